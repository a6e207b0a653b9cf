/*
 * Builds and draws one island level. A constructor creates the lights, the snake and obstacles
 * (non-static levels only), random cherries and grass tufts, and makes sure the shared island,
 * scenery and sky-box objects exist. The setters reshape a level and reset gives it a fresh snake.
 * draw derives the frame's time step from the global tick clock, the paused flag and gameSpeed,
 * then draws sky, terrain, scenery, bursts, snake, cherries, obstacles, the edge dome and the
 * score. The level owns everything it creates except the shared models and the sky box.
 */
#include "level.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <map>
#include <string>

#include "cherry.h"
#include "explosion.h"
#include "globals.h"
#include "light.h"
#include "model.h"
#include "obstacle.h"
#include "platform.h"
#include "player_snake.h"
#include "skybox.h"
#include "text.h"

namespace {

// Preset2File and Preset2Editor differ only in the fourth array. Light preset 2 therefore looks
// different when chosen in the editor than when read from a file.
enum class LightKind { Main, StaticSecond, Preset1, Preset2File, Preset2Editor, Preset3 };

float* four(float a, float b, float c, float d) { return new float[4]{a, b, c, d}; }

Light* makeLight(LightKind kind) {
    switch (kind) {
        // Only the main light takes GL_LIGHT0. Every other kind uses GL_LIGHT1, and a level keeps
        // it in lights[1].
        case LightKind::Main:
            return new Light(four(100, 100, 100, 1), four(0.4f, 0.4f, 0.4f, 0.01f),
                             four(1, 1, 1, 0.03f), four(1, 1, 1, 0.03f), GL_LIGHT0);
        case LightKind::StaticSecond:
            return new Light(four(-40, 90, 10, 1), four(0, 0, 0, 0), four(0, 0, 0, 0),
                             four(0, 0, 0, 0), GL_LIGHT1);
        case LightKind::Preset1:
            return new Light(four(100, 100, 100, 1), four(0, 0, 0, 0), four(0, 0, 0, 0),
                             four(0, 0, 0, 0), GL_LIGHT1);
        case LightKind::Preset2File:
            return new Light(four(40, 100, -50, 1), four(0.1f, 0.3f, 0.4f, 0.01f),
                             four(1, 0, 0, 0.6f), four(1, 1, 0, 0.6f), GL_LIGHT1);
        case LightKind::Preset2Editor:
            return new Light(four(40, 100, -50, 1), four(0.1f, 0.3f, 0.4f, 0.01f),
                             four(1, 0, 0, 0.6f), four(3, 1, 0, 0.3f), GL_LIGHT1);
        case LightKind::Preset3:
            return new Light(four(40, 50, -50, 0), four(0.8f, 0, 0, 0.01f), four(0, 0, 1, 0.6f),
                             four(0.4f, 0.3f, 0, 0.9f), GL_LIGHT1);
    }
    return nullptr;
}

// Terrain 2 maps to island2 and 3 to island. Every other number, 1 included, falls back to
// island3.
Model* terrainModelFor(int terrain) {
    switch (terrain) {
        case 2:
            return island2Model;
        case 3:
            return islandModel;
        default:
            return island3Model;
    }
}

// The result is gameRand() scaled by 1/32767, so a draw of 32767 maps to 1.0.
float randomUnit() { return static_cast<float>(gameRand()) / 32767.0f; }

// The translucent edge dome is the same sphere every frame: compile it once
// per radius instead of tessellating 7500 quads each time.
GLuint domeList(float radius) {
    // The cache is keyed by the exact float radius, so each distinct level size compiles one more
    // list. A failed glGenLists result of 0 is stored too, and that radius is never tried again.
    static std::map<float, GLuint> lists;
    auto found = lists.find(radius);
    if (found != lists.end()) return found->second;
    GLuint list = glGenLists(1);
    if (list != 0) {
        GLUquadric* quadric = gluNewQuadric();
        glNewList(list, GL_COMPILE);
        gluSphere(quadric, radius, 15, 500);
        glEndList();
        gluDeleteQuadric(quadric);
    }
    lists[radius] = list;
    return list;
}

}  // namespace

// For example, randomFloat(2, 6) with a unit draw of 0.5 gives 2 + 0.5 * 4 = 4.
float randomFloat(float a, float b) { return a + randomUnit() * (b - a); }

// A static level, used as the menu background, has no snake, obstacles or score label. Its second
// light is the all-zero StaticSecond.
Level::Level(const std::string& levelName, bool isStatic)
    : snake(nullptr),
      cherryCount(2),
      size(20.0f),
      cherryHeight(0.0f),
      accumulator(0.0f),
      speed(20.0f),
      terrain(1),
      staticLevel(isStatic),
      drawClock(0),
      updateClock(0),
      terrainModel(nullptr),
      lightPreset(1),
      scoreLabel(nullptr) {
    lights.push_back(makeLight(LightKind::Main));
    lights.push_back(makeLight(LightKind::StaticSecond));
    if (!staticLevel) {
        snake = new PlayerSnake();
        obstacles.push_back(new Obstacle(-20.0f, 0.0f, -3.0f));
        obstacles.push_back(new Obstacle(10.0f, 0.0f, 6.0f));
    }
    name = levelName;
    // The three island models are loaded before terrainModel points at one of them, so the pointer
    // is never null here.
    ensureModel(island3Model, "island3");
    ensureModel(island2Model, "island2");
    ensureModel(islandModel, "island");
    terrainModel = island3Model;
    // Cherry placement reads size and cherryHeight, which the initializer list has already set.
    for (int i = 0; i < cherryCount; ++i) addRandomCherry();
    loadSharedScenery();
    for (int i = 0; i < 50; ++i) addRandomTuft();
    ensureSkybox();
    if (!staticLevel) makeScoreLabel(640);
}

Level::Level(const std::string& levelName, int count, float levelSize,
             std::vector<Obstacle*> rocks, int terrainNumber, int preset)
    : snake(nullptr),
      cherryCount(count),
      size(levelSize),
      cherryHeight(0.0f),
      accumulator(0.0f),
      speed(20.0f),
      terrain(terrainNumber),
      staticLevel(false),
      drawClock(0),
      updateClock(0),
      terrainModel(nullptr),
      lightPreset(preset),
      scoreLabel(nullptr) {
    lights.push_back(makeLight(LightKind::Main));
    if (preset == 1) lights.push_back(makeLight(LightKind::Preset1));
    if (preset == 2) lights.push_back(makeLight(LightKind::Preset2File));
    if (preset == 3) lights.push_back(makeLight(LightKind::Preset3));
    // The shared island models must exist before terrainModelFor reads their slots.
    ensureModel(island3Model, "island3");
    ensureModel(island2Model, "island2");
    ensureModel(islandModel, "island");
    name = levelName;
    obstacles = std::move(rocks);
    terrainModel = terrainModelFor(terrain);
    snake = new PlayerSnake();
    for (int i = 0; i < cherryCount; ++i) addRandomCherry();
    loadSharedScenery();
    for (int i = 0; i < 50; ++i) addRandomTuft();
    ensureSkybox();
    // This label sits at y 660, lower than the static constructor's 640.
    makeScoreLabel(660);
}

// Shared models and levelSkybox are global and are not freed with a level.
Level::~Level() {
    delete snake;
    for (Cherry* c : cherries) delete c;
    for (Obstacle* o : obstacles) delete o;
    for (Explosion* e : explosions) delete e;
    for (GrassTuft* t : grassTufts) delete t;
    for (Light* l : lights) delete l;
    delete scoreLabel;
}

void Level::ensureSkybox() {
    if (!levelSkybox) {
        levelSkybox = new Skybox();
        levelSkybox->load("cloudtop");
    }
}

void Level::loadSharedScenery() {
    ensureModel(treeModel, "tree");
    ensureModel(cloud1Model, "cloud1");
    ensureModel(cloud2Model, "cloud2");
    ensureModel(cloud3Model, "cloud3");
    ensureModel(grassModel, "grass");
}

void Level::addRandomCherry() {
    // Each axis covers [-size, size]. With size 20 and a draw of 0.75, x = 30 - 20 = 10.
    float x = randomUnit() * 2.0f * size - size;
    float z = randomUnit() * 2.0f * size - size;
    cherries.push_back(new Cherry(x, cherryHeight, z));
}

void Level::addRandomTuft() {
    // Tufts spread over [-1.5 size, 1.5 size], wider than the cherries. With size 20 and a draw of
    // 0.5, x = -30 + 30 = 0.
    float x = -1.5f * size + randomUnit() * 3.0f * size;
    float z = -1.5f * size + randomUnit() * 3.0f * size;
    float yaw = randomUnit() * 360.0f;
    grassTufts.push_back(new GrassTuft{x, 0.0f, z, yaw});
}

void Level::makeScoreLabel(int centreY) {
    int score = snake ? snake->getScore() : 0;
    // The label is centred on x 640 by its measured width. A width of 200 gives x = 540.
    scoreLabel = new Text(640, centreY, 0, 0, 0, 255, "Score: " + std::to_string(score), 25);
    scoreLabel->setX(640 - scoreLabel->getWidth() / 2);
    scoreLabel->setY(centreY - scoreLabel->getHeight() / 2);
}

void Level::setName(const std::string& newName) { name = newName; }

void Level::setTerrain(int t) {
    terrain = t;
    terrainModel = terrainModelFor(t);
}

void Level::setLight(int preset) {
    // Asking for the current preset or a number outside 1..3 changes nothing.
    if (preset == lightPreset) return;
    LightKind kind;
    switch (preset) {
        case 1:
            kind = LightKind::Preset1;
            break;
        case 2:
            kind = LightKind::Preset2Editor;
            break;
        case 3:
            kind = LightKind::Preset3;
            break;
        default:
            return;  // only 1..3 exist
    }
    lightPreset = preset;
    Light* replacement = makeLight(kind);
    // Slot 1 holds the second light. A level built with only the main light gets the new one
    // appended instead.
    if (lights.size() > 1) {
        delete lights[1];
        lights[1] = replacement;
    } else {
        lights.push_back(replacement);
    }
}

void Level::setCherryCount(int count) {
    // Extra cherries are removed from the front, oldest first. The emptiness guard stops the loop
    // for a negative count, which would otherwise always exceed the size.
    cherryCount = count;
    while (static_cast<int>(cherries.size()) < count) addRandomCherry();
    while (static_cast<int>(cherries.size()) > count && !cherries.empty()) {
        delete cherries.front();
        cherries.erase(cherries.begin());
    }
}

void Level::setSize(float newSize) {
    // Any other size throws away and re-scatters every cherry (cherryCount of them) and all 50
    // tufts. Obstacles keep their places.
    if (newSize == size) return;
    size = newSize;
    for (Cherry* c : cherries) delete c;
    cherries.clear();
    for (int i = 0; i < cherryCount; ++i) addRandomCherry();
    for (GrassTuft* t : grassTufts) delete t;
    grassTufts.clear();
    for (int i = 0; i < 50; ++i) addRandomTuft();
}

void Level::addObstacle(Obstacle* obstacle) { obstacles.push_back(obstacle); }

void Level::reset() {
    // Only the snake and the clocks restart. Cherries, obstacles and running bursts stay as they
    // are.
    delete snake;
    snake = new PlayerSnake();
    accumulator = 0.0f;
    drawClock = 0;
    updateClock = 0;
}

void Level::draw() {
    const uint32_t now = gameTicks();
    float dt = 0.0f;
    // The subtraction is done on uint32_t, so it stays correct across a tick wrap. With now 5000,
    // drawClock 4980 and gameSpeed 1.5, dt = 20 * 1.5 / 1000 = 0.03.
    if (!paused) dt = static_cast<float>(static_cast<uint32_t>(now - drawClock)) * gameSpeed / 1000.0f;

    if (lightsOn) {
        for (Light* l : lights) l->apply();
    }

    glPushMatrix();
    if (levelSkybox) levelSkybox->draw(texturesOn);
    glPopMatrix();

    glPushMatrix();
    // The translate runs after the scale, so its offset is multiplied by size again. With size 20,
    // the island shifts 0.2 * 20 = 4 units in x.
    glScalef(size, size, size);
    glTranslatef(0.01f * size, 0.0f, -0.002f * size);
    if (terrainModel) terrainModel->draw();
    glPopMatrix();

    if (grassModel) {
        for (GrassTuft* t : grassTufts) {
            glPushMatrix();
            glTranslatef(t->x, t->y, t->z);
            glRotatef(t->yaw, 0.0f, 1.0f, 0.0f);
            glScalef(1.5f, 1.5f, 1.5f);
            grassModel->draw();
            glPopMatrix();
        }
    }

    struct CloudPlace {
        Model* model;
        float x, y, z, turn;
    };
    // Cloud positions scale with size, so they stay above the island's edge at any level size.
    const CloudPlace clouds[3] = {
        {cloud1Model, -1.5f * size, 2.6f * size, -1.3f * size, 270.0f},
        {cloud2Model, 1.3f * size, 2.8f * size, 1.8f * size, 30.0f},
        {cloud3Model, -1.5f * size, 2.3f * size, 1.1f * size, 140.0f},
    };
    for (const CloudPlace& c : clouds) {
        if (!c.model) continue;
        glPushMatrix();
        glTranslatef(c.x, c.y, c.z);
        glRotatef(c.turn, 0.0f, 1.0f, 0.0f);
        glScalef(5.0f, 5.0f, 5.0f);
        c.model->draw();
        glPopMatrix();
    }

    if (treeModel) {
        glPushMatrix();
        glTranslatef(1.3f * size, 0.0f, 1.5f * size);
        treeModel->draw();
        glPopMatrix();
        glPushMatrix();
        glTranslatef(-1.7f * size, 0.0f, 0.8f * size);
        treeModel->draw();
        glPopMatrix();
    }

    glPushMatrix();
    // A burst whose life has run out is deleted before it is updated again. erase returns the next
    // element, so none is skipped. A burst is drawn in its last frame and removed in the next.
    for (auto it = explosions.begin(); it != explosions.end();) {
        if ((*it)->getLife() <= 0.0f) {
            delete *it;
            it = explosions.erase(it);
        } else {
            (*it)->update(dt);
            ++it;
        }
    }
    glPopMatrix();

    if (!staticLevel && snake) {
        glPushMatrix();
        snake->draw(dt);
        glPopMatrix();
    }

    glPushMatrix();
    for (Cherry* c : cherries) c->draw(dt);
    for (Obstacle* o : obstacles) o->draw();
    glPopMatrix();

    glPushMatrix();
    glEnable(GL_BLEND);
    // The plane keeps every point with y + 3 >= 0, so only the part of the dome above y = -3 is
    // drawn.
    const GLdouble plane[4] = {0.0, 1.0, 0.0, 3.0};
    glClipPlane(GL_CLIP_PLANE0, plane);
    glEnable(GL_CLIP_PLANE0);
    glColor4f(0.01f, 0.01f, 0.1f, 0.2f);
    // The dome radius of 1.5 size matches the edge of the tuft scatter.
    glCallList(domeList(1.5f * size));
    // Resetting to opaque white keeps the dome's tint and alpha off whatever is drawn next.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_BLEND);
    glPopMatrix();

    // The score text is rebuilt every frame from the snake's current score.
    if (!staticLevel && scoreLabel && snake) {
        scoreLabel->setText("Score: " + std::to_string(snake->getScore()));
        scoreLabel->draw();
    }

    // A frame with a dt of zero leaves drawClock where it was, so the ticks it skipped are counted
    // by the next frame with a non-zero dt.
    if (dt != 0.0f) drawClock = gameTicks();
}
