/*
 * Moves, tests and draws the player's snake. advance puts a new head one step along the heading
 * and then calls dropTail, which moves the last point to the front of a capped dropped-tail store,
 * so the length stays the same. grow, called when eatCherry finds a cherry, takes the most recent
 * dropped point back. Collision tests compare ground-plane distances from the head. draw renders
 * the head model and a tapering tube through the points, then updates the dust bursts and frees
 * spent ones.
 */
#include "player_snake.h"

#include <GL/gl.h>

#include <cmath>

#include "cherry.h"
#include "explosion.h"
#include "globals.h"
#include "level.h"
#include "model.h"
#include "obstacle.h"
#include "texture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRingPoints = 8;

// Computes in double, then narrows to float.
float radians(float degrees) { return static_cast<float>(degrees * kPi / 180.0); }

float distance(float ax, float ay, float bx, float by) {
    float dx = ax - bx;
    float dy = ay - by;
    return std::sqrt(dx * dx + dy * dy);
}

// One ring of the tube: eight points of radius r around the ground point
// (cx, cz), in the vertical plane across the heading (radians).
void makeRing(float ring[kRingPoints][3], float cx, float cz, float r, float heading) {
    float ch = std::cos(heading);
    float sh = std::sin(heading);
    for (int j = 0; j < kRingPoints; ++j) {
        float a = radians(j * 45.0f);
        // Example: j = 0 with heading 90 gives ch = 0 and sh = 1, so the point is (cx, 0, cz - r),
        // beside the centre across a heading that runs along +x.
        ring[j][0] = cx + r * std::cos(a) * ch;
        ring[j][1] = r * std::sin(a);
        ring[j][2] = cz - r * std::cos(a) * sh;
    }
}

}  // namespace

// Three points 1.5 apart plus one dropped point next in line, so the first cherry can lengthen the
// snake; width 0.5 sets every collision margin.
PlayerSnake::PlayerSnake()
    : heading(90.0f),
      step(1.5f),
      segments{Vec2(0.0f, 0.0f), Vec2(0.0f, 1.5f), Vec2(0.0f, 3.0f)},
      segmentAngles{90.0f, 90.0f, 90.0f},
      droppedTails{Vec2(0.0f, 4.5f)},
      droppedTailAngles{90.0f},
      droppedTailLimit(10),
      width(0.5f),
      fireworksDone(false) {
    ensureModel(headModel, "head");
    ensureModel(tailModel, "tail");
    // The skin texture is shared and loaded only once; -1 means not yet loaded.
    if (snakeSkinTexture == -1) {
        snakeSkinTexture = static_cast<int>(loadTexture("assets/textures/tx3ds001.bmp"));
    }
}

PlayerSnake::~PlayerSnake() {
    for (Explosion* e : dust) delete e;
}

void PlayerSnake::turn(int direction) {
    // While paused, turns are ignored; direction values other than 2 and 3 do nothing.
    if (paused) return;
    if (direction == 2) heading -= 10.0f;
    if (direction == 3) heading += 10.0f;
}

void PlayerSnake::advance() {
    // sin gives the x step and cos the z step, so heading 0 moves along +z and heading 90 along
    // +x.
    double a = heading * kPi / 180.0;
    const Vec2 head = segments.front();
    segments.insert(segments.begin(),
                    Vec2(static_cast<float>(head.getX() + step * std::sin(a)),
                         static_cast<float>(head.getY() + step * std::cos(a))));
    segmentAngles.insert(segmentAngles.begin(), heading);

    // Dust puff where the tail leaves, blown along the tail's own heading.
    const Vec2 tail = segments.back();
    // Read before dropTail, so the puff marks the point that is about to leave.
    float t = radians(segmentAngles.back());
    dust.push_back(new Explosion(tail.getX(), 0.0f, tail.getY(), 5.0f * std::sin(t), 0.2f,
                                 5.0f * std::cos(t), 0.5f, 0.3f, 0.1f, 0.2f, 40));
    // After the insert there are at least four points, so one always leaves and the length stays
    // the same.
    dropTail();
}

void PlayerSnake::dropTail() {
    // Never below the three segments a snake is made of: the head and the
    // tube need them, and an empty body would be read past its end.
    if (segments.size() <= 3) return;
    // Cap of droppedTailLimit: the oldest dropped point, at the back, is discarded first.
    if (droppedTails.size() >= static_cast<size_t>(droppedTailLimit)) {
        droppedTails.pop_back();
        droppedTailAngles.pop_back();
    }
    droppedTails.insert(droppedTails.begin(), segments.back());
    droppedTailAngles.insert(droppedTailAngles.begin(), segmentAngles.back());
    segments.pop_back();
    segmentAngles.pop_back();
}

// The front of the store is the point dropped most recently, just behind the current tail, so the
// snake lengthens at its end; with the store empty nothing grows.
void PlayerSnake::grow() {
    if (droppedTails.empty()) return;
    segments.push_back(droppedTails.front());
    segmentAngles.push_back(droppedTailAngles.front());
    droppedTails.erase(droppedTails.begin());
    droppedTailAngles.erase(droppedTailAngles.begin());
}

Cherry* PlayerSnake::eatCherry(Level& level) {
    const Vec2& head = segments.front();
    std::vector<Cherry*>& cherries = level.getCherries();
    for (auto it = cherries.begin(); it != cherries.end(); ++it) {
        Cherry* c = *it;
        // Hit when centres are within half the snake width plus half the cherry radius; Vec2's
        // second component is matched against the cherry's z.
        if (distance(head.getX(), head.getY(), c->getX(), c->getZ()) <=
            0.5f * width + 0.5f * c->getRadius()) {
            // Returns right after the erase, so the invalidated iterator is never used; the
            // returned cherry is no longer in the level's list.
            cherries.erase(it);
            grow();
            return c;
        }
    }
    return nullptr;
}

Obstacle* PlayerSnake::hitObstacle(const std::vector<Obstacle*>& obstacles) {
    const Vec2& head = segments.front();
    for (Obstacle* o : obstacles) {
        // Example: an obstacle radius of 5 gives 0.25 + 2.5 = 2.75 units; the first match in list
        // order is returned.
        if (distance(head.getX(), head.getY(), o->getX(), o->getZ()) <=
            0.5f * width + 0.5f * o->getRadius()) {
            return o;
        }
    }
    return nullptr;
}

bool PlayerSnake::hitsItself() {
    const Vec2& head = segments.front();
    // The neck point sits 1.5 away, beyond the 0.5 width, so it does not count as a hit while step
    // exceeds width.
    for (size_t i = 1; i < segments.size(); ++i) {
        if (distance(head.getX(), head.getY(), segments[i].getX(), segments[i].getY()) <= width) {
            return true;
        }
    }
    return false;
}

bool PlayerSnake::isOffIsland(float limit) {
    const Vec2& head = segments.front();
    // Off once the head is at least limit + 0.25 from the origin.
    return distance(head.getX(), head.getY(), 0.0f, 0.0f) >= 0.5f * width + limit;
}

int PlayerSnake::getScore() {
    // Three points score 0 and each extra point adds 50, so 1000 is reached at 23 points; the
    // fireworks fire only if a call sees exactly 1000, and only once.
    int score = static_cast<int>(segments.size()) * 50 - 150;
    if (score == 1000 && !fireworksDone) {
        fireworksDone = true;
        const float hx = segments.front().getX();
        const float hz = segments.front().getY();
        dust.push_back(new Explosion(hx + 5.0f, 10.0f, hz + 4.0f, 20.0f, 20.0f, 20.0f, 0.7f, 0.1f,
                                     0.1f, 1.0f, 300));
        dust.push_back(new Explosion(hx - 3.0f, 15.0f, hz - 1.0f, 20.0f, 20.0f, 20.0f, 0.1f, 0.1f,
                                     0.6f, 1.0f, 300));
        dust.push_back(new Explosion(hx - 6.0f, 15.0f, hz + 8.0f, 20.0f, 20.0f, 20.0f, 0.8f, 0.8f,
                                     0.0f, 1.2f, 300));
        dust.push_back(new Explosion(hx + 7.0f, 15.0f, hz - 2.0f, 25.0f, 20.0f, 20.0f, 0.1f, 0.8f,
                                     0.2f, 1.4f, 300));
    }
    return score;
}

float PlayerSnake::getStep() const { return step; }

Vec2 PlayerSnake::getHeadPosition() const { return segments.front(); }

float PlayerSnake::getHeadAngle() const { return segmentAngles.front(); }

// Gives callers write access to the live point list.
std::vector<Vec2>* PlayerSnake::getSegments() { return &segments; }

void PlayerSnake::draw(float dt) {
    const Vec2 head = segments.front();

    // Head ring across the current heading, so a turn shows at once.
    float previous[kRingPoints][3];
    // This ring at radius 0.35 starts the first strip.
    makeRing(previous, head.getX(), head.getY(), 0.35f, radians(heading));

    const float theta0 = segmentAngles.front();
    const float t0 = radians(theta0);
    glPushMatrix();
    // The head model sits 0.8 ahead along the heading of the last advance and is scaled fivefold.
    glTranslatef(head.getX() + 0.8f * std::sin(t0), 0.0f, head.getY() + 0.8f * std::cos(t0));
    glScalef(5.0f, 5.0f, 5.0f);
    glRotatef(theta0, 0.0f, 1.0f, 0.0f);
    if (headModel) headModel->draw();
    glPopMatrix();

    // Body tube: one quad strip from each ring to the next; the skin repeats
    // once per segment and eight times around.
    glPushMatrix();
    // Read once so the enable and disable calls stay paired within this draw.
    const bool textured = texturesOn;
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(snakeSkinTexture));
    }
    const size_t n = segments.size();
    float r = 0.45f;
    float ring[kRingPoints][3];
    for (size_t i = 1; i < n; ++i) {
        // Taper: the last two rings lose 0.2 each, 0.45 to 0.25 to 0.05.
        if (i == n - 2) r -= 0.2f;
        if (i == n - 1) r -= 0.2f;
        const float sx = segments[i].getX();
        const float sz = segments[i].getY();
        makeRing(ring, sx, sz, r, radians(segmentAngles[i]));
        glBegin(GL_QUAD_STRIP);
        // k runs to 8 so that point 0 is repeated and the strip closes around the tube.
        for (int k = 0; k <= kRingPoints; ++k) {
            const int j = k % kRingPoints;
            const float* p = previous[j];
            const float* q = ring[j];
            if (textured) glTexCoord2f(0.0f, static_cast<float>(k));
            // Each normal is the vector from the vertex toward this segment's ground point.
            glNormal3f(sx - p[0], -p[1], sz - p[2]);
            glVertex3f(p[0], p[1], p[2]);
            if (textured) glTexCoord2f(1.0f, static_cast<float>(k));
            glNormal3f(sx - q[0], -q[1], sz - q[2]);
            glVertex3f(q[0], q[1], q[2]);
        }
        glEnd();
        for (int j = 0; j < kRingPoints; ++j) {
            for (int c = 0; c < 3; ++c) previous[j][c] = ring[j][c];
        }
    }
    if (textured) glDisable(GL_TEXTURE_2D);
    glPopMatrix();

    // Dust and fireworks: spent bursts go, the others age and draw.
    glPushMatrix();
    size_t kept = 0;
    // In-place compaction: kept advances only for live bursts, and resize drops the rest. A burst
    // that runs out during update is freed on the next call.
    for (size_t i = 0; i < dust.size(); ++i) {
        Explosion* e = dust[i];
        if (e->getLife() <= 0.0f) {
            delete e;
        } else {
            e->update(dt);
            dust[kept++] = e;
        }
    }
    dust.resize(kept);
    glPopMatrix();
}
