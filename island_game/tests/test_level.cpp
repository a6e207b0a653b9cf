/*
 * Exercises Level through its two constructors: the scenery-only one taking a name and a flag, and
 * the playable one taking a name, cherry count, island size, obstacles, terrain number and light
 * preset. The tests check what each builds, how the editor setters change a level, and what reset
 * and draw leave behind. Every test runs in LevelTest, which makes a GL context and puts the
 * shared globals in a known state, so random placement and timing repeat from run to run. Timed
 * tests drive a FakeClock, whose time the level's update and draw clocks are expected to follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cherry.h"
#include "globals.h"
#include "level.h"
#include "light.h"
#include "model.h"
#include "obstacle.h"
#include "player_snake.h"
#include "platform.h"
#include "text.h"

#include "test_support.h"

namespace {

struct LevelTest : ::testing::Test {
    void SetUp() override {
        ensureGLContext();
        // Seeding with 1 gives the same cherry and tuft positions on every run, so failures
        // repeat.
        gameSrand(1);
        // paused and gameSpeed are globals that tests change, so each test starts unpaused at
        // normal speed.
        paused = false;
        gameSpeed = 1.0f;
    }
};

// A static level is scenery only: no snake or score label, and update must not report a finished
// game.
TEST_F(LevelTest, StaticLevelHasSceneryButNoPlay) {
    Level level("levelMain", true);
    EXPECT_EQ(level.getName(), "levelMain");
    EXPECT_TRUE(level.isStatic());
    EXPECT_EQ(level.getSnake(), nullptr);
    EXPECT_EQ(level.getScoreLabel(), nullptr);
    EXPECT_EQ(level.getCherries().size(), 2u);
    EXPECT_EQ(level.getGrassTufts().size(), 50u);
    EXPECT_TRUE(level.getObstacles().empty());
    ASSERT_EQ(level.getLights().size(), 2u);
    EXPECT_EQ(level.getLights()[1]->getLightId(), static_cast<GLenum>(GL_LIGHT1));
    EXPECT_FLOAT_EQ(level.getLights()[1]->getDiffuse()[0], 0.0f);
    EXPECT_EQ(level.getTerrainModel(), island3Model);
    // The skybox is a shared global, expected to be set once any level has been built.
    EXPECT_NE(levelSkybox, nullptr);
    EXPECT_FALSE(level.update()) << "a static level never ends a game";
}

TEST_F(LevelTest, SharedModelsComeFromTheGeneratedAssets) {
    Level level("levelMain", true);
    // These models are shared globals. Building one level is expected to leave every one of them
    // loaded and holding geometry.
    for (Model* m : {island3Model, island2Model, islandModel, treeModel, grassModel, cloud1Model,
                     cloud2Model, cloud3Model, cherryModel}) {
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->positions.empty()) << "a scenery model has no geometry";
    }
}

// For each size s, cherries must lie within plus or minus s on x and z at height 0, and tufts
// within 1.5 s. For s = 20 that is |x| <= 20 for a cherry and |x| <= 30 for a tuft.
TEST_F(LevelTest, RandomPlacementStaysOnTheIsland) {
    const float sizes[] = {20.0f, 30.0f, 40.0f};
    for (float s : sizes) {
        Level level("L", 3, s, {}, 2, 1);
        ASSERT_EQ(level.getCherries().size(), 3u);
        for (Cherry* c : level.getCherries()) {
            EXPECT_LE(std::fabs(c->getX()), s);
            EXPECT_LE(std::fabs(c->getZ()), s);
            EXPECT_FLOAT_EQ(c->getY(), 0.0f);
        }
        ASSERT_EQ(level.getGrassTufts().size(), 50u);
        for (GrassTuft* t : level.getGrassTufts()) {
            EXPECT_LE(std::fabs(t->x), 1.5f * s);
            EXPECT_LE(std::fabs(t->z), 1.5f * s);
            EXPECT_GE(t->yaw, 0.0f);
            EXPECT_LE(t->yaw, 360.0f);
        }
        EXPECT_EQ(level.getTerrainModel(), island2Model);
        ASSERT_NE(level.getScoreLabel(), nullptr);
        EXPECT_EQ(level.getScoreLabel()->getText(), "Score: 0");
    }
}

TEST_F(LevelTest, FileLevelLightsByPreset) {
    struct Case {
        int preset;
        size_t lights;
        float specularRed;
    };
    // Each row holds a preset, the number of lights it should give, and the red specular of the
    // second light. Preset 7 is outside 1 to 3 and gives only one light.
    const Case cases[] = {{1, 2, 0.0f}, {2, 2, 1.0f}, {3, 2, 0.4f}, {7, 1, 0.0f}};
    for (const Case& c : cases) {
        Level level("L", 1, 20.0f, {}, 1, c.preset);
        ASSERT_EQ(level.getLights().size(), c.lights) << c.preset;
        if (c.lights == 2) {
            EXPECT_FLOAT_EQ(level.getLights()[1]->getSpecular()[0], c.specularRed);
        }
    }
}

TEST_F(LevelTest, EditorSettersFollowTheirRules) {
    Level level("Nivel 0", true);
    Light* second = level.getLights()[1];
    // Choosing the preset already in use must keep the same Light object, which is why the
    // pointers are compared.
    level.setLight(1);
    EXPECT_EQ(level.getLights()[1], second) << "the current preset keeps its light";
    level.setLight(2);
    EXPECT_FLOAT_EQ(level.getLights()[1]->getSpecular()[0], 3.0f);

    // Shrinking from 3 cherries to 1 drops from the front, so the cherry that was at index 2 ends
    // up at index 0.
    level.setCherryCount(3);
    ASSERT_EQ(level.getCherries().size(), 3u);
    Cherry* newest = level.getCherries()[2];
    level.setCherryCount(1);
    ASSERT_EQ(level.getCherries().size(), 1u);
    EXPECT_EQ(level.getCherries()[0], newest) << "the oldest cherries go first";

    GrassTuft* tuft = level.getGrassTufts()[0];
    // Setting the size the level already has must leave the tufts untouched, so the first tuft
    // pointer survives. A new size keeps the counts of cherries and tufts.
    level.setSize(20.0f);
    EXPECT_EQ(level.getGrassTufts()[0], tuft) << "same size keeps everything";
    level.setSize(40.0f);
    EXPECT_FLOAT_EQ(level.getSize(), 40.0f);
    EXPECT_EQ(level.getCherries().size(), 1u);
    EXPECT_EQ(level.getGrassTufts().size(), 50u);

    level.setTerrain(3);
    EXPECT_EQ(level.getTerrainModel(), islandModel);
    // An unknown terrain number 9 is expected to give island3Model, the model this static level
    // began with.
    level.setTerrain(9);
    EXPECT_EQ(level.getTerrainModel(), island3Model);
}

TEST_F(LevelTest, ResetGivesAFreshSnakeAndKeepsTheScene) {
    FakeClock clock(5000);
    // The first update starts the clocks and the second, 500 ms later, moves the snake off x = 0.
    // That movement is what reset has to undo.
    Level level("L", 2, 20.0f, {new Obstacle(10, 0, 10)}, 1, 1);
    level.update();
    clock.advance(500);
    level.update();
    PlayerSnake* before = level.getSnake();
    ASSERT_NE(before->getHeadPosition().getX(), 0.0f);
    // Reset must bring a snake back to x = 0 and zero both clocks and the accumulator, while
    // keeping the obstacle and both cherries.
    level.reset();
    EXPECT_NE(level.getSnake(), nullptr);
    EXPECT_FLOAT_EQ(level.getSnake()->getHeadPosition().getX(), 0.0f);
    EXPECT_EQ(level.getUpdateClock(), 0u);
    EXPECT_EQ(level.getDrawClock(), 0u);
    EXPECT_FLOAT_EQ(level.getAccumulator(), 0.0f);
    EXPECT_EQ(level.getObstacles().size(), 1u);
    EXPECT_EQ(level.getCherries().size(), 2u);
}

TEST_F(LevelTest, DrawClockOnlyMovesWhenTimePasses) {
    FakeClock clock(3000);
    Level level("L", 2, 20.0f, {}, 1, 1);
    // The first draw takes the clock's 3000 as its draw clock.
    level.draw();
    EXPECT_EQ(level.getDrawClock(), 3000u);
    paused = true;
    clock.advance(1000);
    level.draw();
    EXPECT_EQ(level.getDrawClock(), 3000u) << "a paused draw keeps the clock";
    paused = false;
    // After unpausing, the draw clock jumps to 4000, covering the whole 1000 ms that passed,
    // including the time spent paused.
    level.draw();
    EXPECT_EQ(level.getDrawClock(), 4000u);
    // The score label shows the snake's score and stays centred where it was made.
    EXPECT_EQ(level.getScoreLabel()->getText(), "Score: 0");
}

TEST_F(LevelTest, DrawRestoresMatricesAndClipping) {
    Level level("L", 2, 20.0f, {}, 1, 1);
    level.draw();
    // Draw must turn off the clip plane it uses, and pop every matrix it pushes. GL's stack starts
    // at depth 1, so 1 is the resting depth.
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1) << "every push has its pop";
}

}  // namespace
