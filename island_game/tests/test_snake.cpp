// The player snake: its shape, steps, growth, hit tests, score and drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cherry.h"
#include "explosion.h"
#include "globals.h"
#include "level.h"
#include "model.h"
#include "obstacle.h"
#include "player_snake.h"
#include "test_support.h"

namespace {

// Mean particle position of an explosion. It is used to check where a burst was centred without
// depending on random spread.
struct Mean3 {
    float x, y, z;
};

Mean3 meanPosition(const Explosion& e) {
    Mean3 m{0, 0, 0};
    for (const Particle* p : e.getParticles()) {
        m.x += p->position[0];
        m.y += p->position[1];
        m.z += p->position[2];
    }
    float n = static_cast<float>(e.getParticles().size());
    return {m.x / n, m.y / n, m.z / n};
}

// paused is a global read by the snake's turn. It is reset before and after each test so one case
// setting it cannot leak into another.
class SnakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        paused = false;
    }
    void TearDown() override { paused = false; }

    // Writes straight into the body through getSegments. A Vec2's second component holds world z,
    // as the checks on getY throughout show.
    static void placeSegment(PlayerSnake& s, size_t i, float x, float z) {
        (*s.getSegments())[i] = Vec2(x, z);
    }
};

// The start state is a 3-segment body 1.5 apart along +z, plus one spare tail at z 4.5 kept in the
// dropped list for the first grow.
TEST_F(SnakeTest, StartsAtCentreHeadingPlusXWithBodyAlongZ) {
    PlayerSnake s;
    const std::vector<Vec2>& seg = *s.getSegments();
    ASSERT_EQ(seg.size(), 3u);
    const float z[3] = {0.0f, 1.5f, 3.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seg[i].getX(), 0.0f);
        EXPECT_EQ(seg[i].getY(), z[i]);
        EXPECT_EQ(s.getSegmentAngles()[i], 90.0f);
    }
    ASSERT_EQ(s.getDroppedTails().size(), 1u);
    EXPECT_EQ(s.getDroppedTails()[0].getY(), 4.5f);
    EXPECT_EQ(s.getDroppedTailAngles()[0], 90.0f);
    EXPECT_EQ(s.getHeading(), 90.0f);
    EXPECT_EQ(s.getHeadAngle(), 90.0f);
    EXPECT_EQ(s.getStep(), 1.5f);
    EXPECT_EQ(s.getScore(), 0);
    EXPECT_TRUE(s.getDust().empty());
    EXPECT_NE(snakeSkinTexture, -1);
}

// Each turn code 2 lowers the heading by 10 and code 3 raises it. The head then moves by 1.5 *
// (sin h, cos h): h = 90 gives (1.5, 0), and h = 180 gives (0, -1.5).
TEST_F(SnakeTest, StepMovesHeadAlongHeadingAndDropsTheTail) {
    // Right turns lower the heading: 9 of them point the snake along +z.
    struct Case {
        int rightTurns;
        float heading, headX, headZ;
    } cases[] = {{0, 90, 1.5f, 0}, {9, 0, 0, 1.5f}, {18, -90, -1.5f, 0}, {-9, 180, 0, -1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        PlayerSnake s;
        // A negative count turns with code 3 that many times, so -9 turns take the heading from 90
        // to 180.
        for (int i = 0; i < std::abs(c.rightTurns); ++i) s.turn(c.rightTurns > 0 ? 2 : 3);
        ASSERT_EQ(s.getHeading(), c.heading);
        s.advance();
        const std::vector<Vec2>& seg = *s.getSegments();
        ASSERT_EQ(seg.size(), 3u);
        EXPECT_NEAR(seg[0].getX(), c.headX, 1e-6);
        EXPECT_NEAR(seg[0].getY(), c.headZ, 1e-6);
        EXPECT_EQ(s.getHeadAngle(), c.heading);
        // The body shifts one place: the old head (0, 0) becomes segment 1 and the old segment 1
        // (0, 1.5) becomes segment 2.
        EXPECT_EQ(seg[1].getY(), 0.0f);
        EXPECT_EQ(seg[2].getY(), 1.5f);
        // The old tail (0, 3) with its own angle heads the dropped list.
        ASSERT_EQ(s.getDroppedTails().size(), 2u);
        EXPECT_EQ(s.getDroppedTails()[0].getY(), 3.0f);
        EXPECT_EQ(s.getDroppedTailAngles()[0], 90.0f);
        EXPECT_EQ(s.getDroppedTails()[1].getY(), 4.5f);
    }
}

TEST_F(SnakeTest, DroppedTailKeepsTheAngleItWasMadeWith) {
    PlayerSnake s;
    // The first step after this turn makes a head at 1.5 * (sin 100°, cos 100°) with angle 100.
    // Three more steps push it off the tail.
    s.turn(3);  // 100 degrees
    for (int i = 0; i < 4; ++i) s.advance();
    // The fourth step drops the segment made by the first one.
    const float a = 100.0f * 3.14159265f / 180.0f;
    EXPECT_EQ(s.getDroppedTailAngles()[0], 100.0f);
    EXPECT_NEAR(s.getDroppedTails()[0].getX(), 1.5f * std::sin(a), 1e-5);
    EXPECT_NEAR(s.getDroppedTails()[0].getY(), 1.5f * std::cos(a), 1e-5);
    // The entry behind it is the start's head (0, 0), dropped on the third step, still with angle
    // 90.
    EXPECT_EQ(s.getDroppedTailAngles()[1], 90.0f);
}

// Each advance adds one dust burst of 40 particles with a life of 0.2, centred on the tail just
// dropped at (0, 3).
TEST_F(SnakeTest, EachStepPuffsDustAtTheOldTailBlownAlongItsAngle) {
    PlayerSnake s;
    // The heading is 180 but the tail segment still carries 90, which shows the burst follows the
    // tail's angle.
    for (int i = 0; i < 9; ++i) s.turn(3);  // heading 180; the tail still has 90
    s.advance();
    ASSERT_EQ(s.getDust().size(), 1u);
    const Explosion& puff = *s.getDust()[0];
    EXPECT_EQ(puff.getParticles().size(), 40u);
    EXPECT_FLOAT_EQ(puff.getLife(), 0.2f);
    Mean3 m = meanPosition(puff);
    EXPECT_NEAR(m.x, 0.0f, 0.1f);
    EXPECT_NEAR(m.y, 0.0f, 0.1f);
    EXPECT_NEAR(m.z, 3.0f, 0.1f);
    // Tail angle 90: spread 5 along x, none along z.
    float spreadX = 0;
    for (const Particle* p : puff.getParticles()) {
        // At angle 90, cos is 0, so no particle moves along z while some move well along x.
        EXPECT_NEAR(p->velocity[2], 0.0f, 1e-5);
        spreadX = std::max(spreadX, std::fabs(p->velocity[0]));
    }
    EXPECT_GT(spreadX, 1.0f);
    s.advance();
    EXPECT_EQ(s.getDust().size(), 2u);
}

// Going straight along +x, step k drops a tail at x = 1.5 (k - 3). After 25 steps the newest tail
// is at 1.5 * 22 = 33 and the tenth newest, from step 16, is at 1.5 * 13 = 19.5.
TEST_F(SnakeTest, DroppedListKeepsOnlyTheTenMostRecentTails) {
    PlayerSnake s;
    for (int i = 0; i < 25; ++i) s.advance();
    // Going straight along +x, step k >= 3 drops (1.5 (k - 3), 0).
    ASSERT_EQ(s.getDroppedTails().size(), 10u);
    ASSERT_EQ(s.getDroppedTailAngles().size(), 10u);
    EXPECT_NEAR(s.getDroppedTails().front().getX(), 33.0f, 1e-4);
    EXPECT_NEAR(s.getDroppedTails().back().getX(), 19.5f, 1e-4);
    EXPECT_EQ(s.getSegments()->size(), 3u);
}

// Only codes 2 and 3 turn, each by 10 degrees. Codes 0, 1, 4 and -2 change nothing, and no code
// turns while paused is set.
TEST_F(SnakeTest, TurnCodesAndPause) {
    struct Case {
        int code;
        bool paused;
        float heading;
    } cases[] = {{2, false, 80}, {3, false, 100}, {0, false, 90}, {1, false, 90},
                 {4, false, 90}, {-2, false, 90}, {2, true, 90}, {3, true, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " paused " << c.paused);
        PlayerSnake s;
        paused = c.paused;
        s.turn(c.code);
        // Cleared at once so the remaining cases start unpaused.
        paused = false;
        EXPECT_EQ(s.getHeading(), c.heading);
        // A turn shows in the head segment only with the next step.
        EXPECT_EQ(s.getHeadAngle(), 90.0f);
    }
}

// grow moves the newest dropped tail to the back of the body. After one advance that tail is the
// old (0, 3).
TEST_F(SnakeTest, GrowBringsBackTheLatestDroppedTailOnlyIfThereIsOne) {
    PlayerSnake s;
    s.advance();
    s.grow();
    ASSERT_EQ(s.getSegments()->size(), 4u);
    EXPECT_EQ(s.getSegments()->back().getY(), 3.0f);
    EXPECT_EQ(s.getSegmentAngles().size(), 4u);
    EXPECT_EQ(s.getDroppedTails().size(), 1u);
    // The score follows the body length: each segment past the start's 3 is worth 50.
    EXPECT_EQ(s.getScore(), 50);

    PlayerSnake fresh;
    fresh.grow();  // takes the start's one dropped tail (0, 4.5)
    // With the dropped list empty, grow adds no segment and the score stays 50.
    fresh.grow();  // nothing left to bring back
    EXPECT_EQ(fresh.getSegments()->size(), 4u);
    EXPECT_EQ(fresh.getSegments()->back().getY(), 4.5f);
    EXPECT_TRUE(fresh.getDroppedTails().empty());
    EXPECT_EQ(fresh.getScore(), 50);
}

// dropTail never cuts the body below its starting 3 segments. Above that, it sends the back
// segment to the front of the dropped list.
TEST_F(SnakeTest, DropTailAloneNeverEmptiesTheBody) {
    PlayerSnake s;
    for (int i = 0; i < 5; ++i) s.dropTail();
    EXPECT_EQ(s.getSegments()->size(), 3u);
    EXPECT_EQ(s.getSegmentAngles().size(), 3u);
    s.advance();
    s.grow();
    s.dropTail();
    EXPECT_EQ(s.getSegments()->size(), 3u);
    EXPECT_EQ(s.getDroppedTails().front().getY(), 3.0f);
}

TEST_F(SnakeTest, HitTestBoundaries) {
    enum Kind { CherryAt, RockAt, NeckAt, TailAt, HeadAt };
    struct Case {
        Kind kind;
        float x, z;
        bool hit;
    } cases[] = {
        {CherryAt, 1.75f, 0, true},   {CherryAt, 1.76f, 0, false}, {CherryAt, 0, -1.75f, true},
        {CherryAt, 0, 1.76f, false},  {RockAt, 2.75f, 0, true},    {RockAt, 2.76f, 0, false},
        {RockAt, 0, 2.75f, true},     {RockAt, 0, -2.76f, false},  {NeckAt, 0.5f, 0, true},
        {NeckAt, 0.51f, 0, false},    {TailAt, 0, -0.5f, true},    {TailAt, 0, 0.51f, false}, {HeadAt, 30.25f, 0, true},
        {HeadAt, 30.24f, 0, false},   {HeadAt, 0, -30.25f, true},  {HeadAt, 0, 0, false},
    };
    Level level("hits", 0, 20.0f, {}, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x << ", " << c.z);
        PlayerSnake s;
        switch (c.kind) {
            case CherryAt: {
                // Height plays no part: only the ground plane counts.
                level.getCherries().push_back(new Cherry(c.x, 7.0f, c.z));
                Cherry* eaten = s.eatCherry(level);
                EXPECT_EQ(eaten != nullptr, c.hit);
                // A hit removes the cherry from the level, returns it to the caller to delete, and
                // grows the snake by one segment.
                EXPECT_EQ(level.getCherries().size(), c.hit ? 0u : 1u);
                EXPECT_EQ(s.getSegments()->size(), c.hit ? 4u : 3u);
                delete eaten;
                for (Cherry* left : level.getCherries()) delete left;
                level.getCherries().clear();
                break;
            }
            case RockAt: {
                // The far rock comes first in the list, so a hit shows the search goes past
                // non-hits.
                Obstacle far(-40.0f, 0.0f, 0.0f);
                Obstacle rock(c.x, 9.0f, c.z);
                std::vector<Obstacle*> rocks{&far, &rock};
                EXPECT_EQ(s.hitObstacle(rocks), c.hit ? &rock : nullptr);
                break;
            }
            case NeckAt:
            case TailAt:
                EXPECT_FALSE(s.hitsItself());
                // Moves only segment 1 (neck) or segment 2 (tail) next to the head. The first
                // check shows the start body does not collide with itself.
                placeSegment(s, c.kind == NeckAt ? 1 : 2, c.x, c.z);
                EXPECT_EQ(s.hitsItself(), c.hit);
                break;
            case HeadAt:
                placeSegment(s, 0, c.x, c.z);
                EXPECT_EQ(s.isOffIsland(30.0f), c.hit);
                break;
        }
    }
}

// With two rocks both in reach, the first in list order is returned; an empty list gives nullptr.
TEST_F(SnakeTest, FirstRockInListOrderIsReported) {
    PlayerSnake s;
    Obstacle a(1.0f, 0.0f, 0.0f), b(-1.0f, 0.0f, 0.0f);
    EXPECT_EQ(s.hitObstacle({&a, &b}), &a);
    EXPECT_EQ(s.hitObstacle({&b, &a}), &b);
    EXPECT_EQ(s.hitObstacle({}), nullptr);
}

// Each round advances, grows and then asks for the score. The dust count is taken before getScore,
// so a difference of 4 shows that getScore itself launches the four rockets. A second getScore
// call at 1000 launches nothing more.
TEST_F(SnakeTest, ScoreFollowsLengthAndFireworksFireOnceAtExactly1000) {
    PlayerSnake s;
    for (int i = 1; i <= 21; ++i) {
        s.advance();
        s.grow();
        size_t before = s.getDust().size();
        int score = s.getScore();
        EXPECT_EQ(score, i * 50);
        EXPECT_EQ(s.getDust().size() - before, score == 1000 ? 4u : 0u) << "score " << score;
        EXPECT_EQ(s.getScore(), score);
        EXPECT_EQ(s.getDust().size() - before, score == 1000 ? 4u : 0u) << "second ask " << score;
        EXPECT_EQ(s.getFireworksDone(), score >= 1000);
        if (score != 1000) continue;

        // The four rockets sit around the head (30, 0).
        struct Rocket {
            float x, y, z, red, green, blue, life;
        } rockets[] = {{35, 10, 4, 0.7f, 0.1f, 0.1f, 1.0f},
                       {27, 15, -1, 0.1f, 0.1f, 0.6f, 1.0f},
                       {24, 15, 8, 0.8f, 0.8f, 0.0f, 1.2f},
                       {37, 15, -2, 0.1f, 0.8f, 0.2f, 1.4f}};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const Explosion& e = *s.getDust()[before + k];
            ASSERT_EQ(e.getParticles().size(), 300u);
            EXPECT_FLOAT_EQ(e.getLife(), rockets[k].life);
            Mean3 m = meanPosition(e);
            EXPECT_NEAR(m.x, rockets[k].x, 0.05f);
            EXPECT_NEAR(m.y, rockets[k].y, 0.05f);
            EXPECT_NEAR(m.z, rockets[k].z, 0.05f);
            float red = 0, blue = 0;
            for (const Particle* p : e.getParticles()) {
                red += p->colour[0];
                blue += p->colour[2];
            }
            EXPECT_NEAR(red / 300, rockets[k].red, 0.05f);
            EXPECT_NEAR(blue / 300, rockets[k].blue, 0.05f);
        }
    }

    // A score first seen past 1000 never launches them.
    PlayerSnake skipped;
    for (int i = 0; i < 20; ++i) {
        skipped.advance();
        skipped.grow();
    }
    skipped.advance();
    skipped.grow();
    EXPECT_EQ(skipped.getScore(), 1050);
    EXPECT_EQ(skipped.getDust().size(), 21u);
    EXPECT_FALSE(skipped.getFireworksDone());
}

// Draws the snake into a feedback buffer and reads back the tube's vertices.
std::vector<Mean3> drawnVertices(PlayerSnake& s) {
    // static keeps the 64K-float buffer off the stack and reuses it across calls.
    static GLfloat buffer[65536];
    glViewport(0, 0, 1000, 1000);
    // A 1000-pixel viewport over a half-width of 5 gives 100 pixels per world unit.
    const ScopedOrthoView view(5);
    glFeedbackBuffer(65536, GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    s.draw(0.0f);
    const GLint size = glRenderMode(GL_RENDER);

    std::vector<Mean3> out;
    auto toWorld = [](const GLfloat* v) {
        // Inverts the view: window x 500 maps to 0. Window depth d comes from eye z via ndc = -z /
        // 5, so z = -(2d - 1) * 5.
        return Mean3{v[0] / 100.0f - 5.0f, v[1] / 100.0f - 5.0f, -(2.0f * v[2] - 1.0f) * 5.0f};
    };
    // Walks GL_3D feedback records. A polygon is followed by a count and then 3 floats per vertex.
    // Point, bitmap and pixel tokens take 3 floats, line tokens 6, and a pass-through token 1. An
    // unknown token stops the walk, because the record size is then unknown.
    for (GLint i = 0; i < size;) {
        GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            GLint n = static_cast<GLint>(buffer[i++]);
            for (GLint k = 0; k < n; ++k, i += 3) out.push_back(toWorld(&buffer[i]));
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                   token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            i += 3;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            ADD_FAILURE() << "feedback token " << token;
            break;
        }
    }
    return out;
}

// The empty head model replaces the global headModel only while drawing and is restored before any
// assertion can return early.
TEST_F(SnakeTest, TubeRingsNarrowTowardsTheTail) {
    // An empty head model keeps the feedback to the tube alone.
    Model empty;
    Model* saved = headModel;
    headModel = &empty;
    PlayerSnake s;
    std::vector<Mean3> vertices = drawnVertices(s);
    headModel = saved;
    ASSERT_FALSE(vertices.empty());

    // Heading 90: every ring lies in the plane x = 0 around its segment.
    struct Ring {
        float z, radius;
        int seen;
    } rings[] = {{0.0f, 0.35f, 0}, {1.5f, 0.25f, 0}, {3.0f, 0.05f, 0}};
    for (const Mean3& v : vertices) {
        EXPECT_NEAR(v.x, 0.0f, 2e-3);
        bool matched = false;
        for (Ring& r : rings) {
            if (std::fabs(std::hypot(v.y, v.z - r.z) - r.radius) < 3e-3) {
                ++r.seen;
                matched = true;
                break;
            }
        }
        EXPECT_TRUE(matched) << v.x << ", " << v.y << ", " << v.z;
    }
    for (const Ring& r : rings) EXPECT_GT(r.seen, 0) << "ring at z " << r.z;
}

}  // namespace
