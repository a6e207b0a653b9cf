// Play rules of a level frame: stepping on game time, game over, eating and
// the refill of cherries; plus the small cherry, rock and light classes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cherry.h"
#include "explosion.h"
#include "globals.h"
#include "level.h"
#include "light.h"
#include "obstacle.h"
#include "platform.h"
#include "player_snake.h"
#include "test_support.h"

namespace {

// Each test gets a GL context and a fake clock starting at 1000 ms. The process-wide globals
// paused and gameSpeed are reset before and after every test, so a test that changes them cannot
// affect the next one.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        paused = false;
        gameSpeed = 1.0f;
    }
    // Runs even when a test fails partway, so a paused game or changed speed never carries into
    // the next test.
    void TearDown() override {
        paused = false;
        gameSpeed = 1.0f;
    }

    // A size-20 level (edge at 30.25) with only the cherries a test puts in.
    static std::unique_ptr<Level> makeLevel(int cherryCount, std::vector<Obstacle*> rocks = {}) {
        // The edge at 30.25 is 1.5 × 20 + 0.25, the rule checked by
        // IslandEdgeIsAtOneAndAHalfSizesPlusHalfTheWidth.
        auto level = std::make_unique<Level>("play", cherryCount, 20.0f, std::move(rocks), 1, 1);
        // The constructor's own cherries are deleted before the clear, because the vector holds
        // raw pointers. The count passed in still decides how far eating refills, as
        // RefillStopsAtTheCount shows.
        for (Cherry* c : level->getCherries()) delete c;
        level->getCherries().clear();
        return level;
    }

    // In these tests the snake heads along +x, so every step adds 1.5 to this value.
    static float headX(Level& level) { return level.getSnake()->getHeadPosition().getX(); }

    FakeClock clock{1000};
};

// A new level's first update records the clock (5000 here) and takes no step, even though time
// passed since the fixture was built.
TEST_F(PlayTest, FirstUpdateOnlyStartsTheClock) {
    auto level = makeLevel(0);
    clock.set(5000);
    EXPECT_FALSE(level->update());
    EXPECT_EQ(level->getUpdateClock(), 5000u);
    EXPECT_EQ(level->getAccumulator(), 0.0f);
    EXPECT_EQ(headX(*level), 0.0f);
}

// Worked example at speed 1 over 200 ms: 0.2 s / 0.075 gives 2 steps using 0.15 s, leaving 0.05 s.
// At speed 2 the same 200 ms is 0.4 s, giving 5 steps and leaving 0.025 s. At speed 0.5, 100 ms is
// 0.05 s, which gives no step. Each step leaves one dust entry.
TEST_F(PlayTest, GameTimeBecomesWholeStepsWithTheRestCarried) {
    // One step per 0.075 s of game time (step 1.5 at speed 20).
    struct Case {
        float speed;
        uint32_t ms;
        int steps;
        float rest;
    } cases[] = {{1.0f, 200, 2, 0.05f}, {2.0f, 200, 5, 0.025f}, {1.0f, 74, 0, 0.074f},
                 {1.0f, 1000, 13, 0.025f}, {0.5f, 100, 0, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at speed " << c.speed);
        auto level = makeLevel(0);
        gameSpeed = c.speed;
        // Starts the clock, so only the advance below counts as game time.
        level->update();
        clock.advance(c.ms);
        EXPECT_FALSE(level->update());
        EXPECT_NEAR(headX(*level), 1.5f * c.steps, 1e-4);
        EXPECT_EQ(level->getSnake()->getDust().size(), static_cast<size_t>(c.steps));
        EXPECT_NEAR(level->getAccumulator(), c.rest, 1e-5);
        EXPECT_EQ(level->getUpdateClock(), clock.get());
    }
}

TEST_F(PlayTest, CarriedRestCompletesAStepInALaterFrame) {
    auto level = makeLevel(0);
    level->update();
    clock.advance(200);
    level->update();  // two steps, 0.05 s left
    clock.advance(30);
    // The carried 0.05 s plus 0.03 s gives 0.08 s, so one step is taken (head 3 × 1.5 = 4.5) and
    // 0.005 s is left.
    level->update();  // 30 ms alone would not make a step
    EXPECT_NEAR(headX(*level), 4.5f, 1e-4);
    EXPECT_NEAR(level->getAccumulator(), 0.005f, 1e-5);
}

TEST_F(PlayTest, PauseStopsStepsButKeepsTheClockRunning) {
    auto level = makeLevel(0);
    level->update();
    clock.advance(50);
    level->update();
    // 50 ms is below one 75 ms step, so 0.05 s is carried and the head stays at 0.
    const float carried = level->getAccumulator();

    // While paused, update still moves the stored clock forward but adds nothing to the carried
    // time. The 5000 ms are therefore dropped rather than saved for later.
    paused = true;
    clock.advance(5000);
    EXPECT_FALSE(level->update());
    EXPECT_EQ(headX(*level), 0.0f);
    EXPECT_EQ(level->getAccumulator(), carried);
    EXPECT_EQ(level->getUpdateClock(), clock.get());

    // No jump after the pause: only the 10 ms since count.
    paused = false;
    clock.advance(10);
    level->update();
    EXPECT_EQ(headX(*level), 0.0f);
    // 0.05 + 0.01 = 0.06 s, still short of 0.075, so there is no step yet.
    EXPECT_NEAR(level->getAccumulator(), 0.06f, 1e-5);
}

TEST_F(PlayTest, StaticLevelOnlyFollowsTheClock) {
    // A level built with the true flag has no snake. Its update only tracks the clock and never
    // reports game over.
    Level background("levelMain", true);
    for (int i = 0; i < 3; ++i) {
        clock.advance(10000);
        EXPECT_FALSE(background.update());
        EXPECT_EQ(background.getUpdateClock(), clock.get());
        EXPECT_EQ(background.getAccumulator(), 0.0f);
    }
    EXPECT_EQ(background.getSnake(), nullptr);
}

TEST_F(PlayTest, RockSelfOrEdgeEndsTheGameBeforeAnythingIsEaten) {
    struct Case {
        bool rock, self, edge;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false},
                 {false, false, true},  {true, true, false},  {true, false, true},
                 {false, true, true},   {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rock " << c.rock << " self " << c.self << " edge "
                                        << c.edge);
        // For edge cases the head is put at x 31, past the 30.25 edge of a size-20 level.
        const float hx = c.edge ? 31.0f : 0.0f;
        std::vector<Obstacle*> rocks;
        // A far rock at z 10 is always present, so the no-collision case still has a rock list to
        // check.
        rocks.push_back(new Obstacle(hx - 20.0f, 0.0f, 10.0f));
        // This rock sits 2 from the head; with the radius of 5 seen in ObstacleTest it overlaps
        // the head.
        if (c.rock) rocks.push_back(new Obstacle(hx + 2.0f, 0.0f, 0.0f));
        auto level = makeLevel(0, rocks);
        std::vector<Vec2>& seg = *level->getSnake()->getSegments();
        seg[0] = Vec2(hx, 0.0f);
        // A body segment 0.3 from the head counts as the snake hitting itself.
        if (c.self) seg[2] = Vec2(hx, 0.3f);
        level->getCherries().push_back(new Cherry(hx - 1.0f, 0.0f, 0.0f));

        const bool over = c.rock || c.self || c.edge;
        // This is the level's first update, so no step happens, yet collisions and eating are
        // still judged. The cherry 1 behind the head is eaten only when nothing ends the game.
        clock.advance(7);
        EXPECT_EQ(level->update(), over);
        EXPECT_EQ(level->getUpdateClock(), clock.get());
        // The cherry count is 0, so an eaten cherry is not replaced and the list drops to empty.
        EXPECT_EQ(level->getCherries().size(), over ? 1u : 0u);
        EXPECT_EQ(level->getExplosions().size(), over ? 0u : 1u);
        EXPECT_EQ(level->getSnake()->getScore(), over ? 0 : 50);
    }
}

TEST_F(PlayTest, IslandEdgeIsAtOneAndAHalfSizesPlusHalfTheWidth) {
    struct Case {
        float size, headX;
        bool over;
    } cases[] = {{20, 30.24f, false}, {20, 30.25f, true}, {10, 15.24f, false}, {10, 15.25f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " head " << c.headX);
        Level level("edge", 0, c.size, {}, 1, 1);
        (*level.getSnake()->getSegments())[0] = Vec2(0.0f, -c.headX);
        EXPECT_EQ(level.update(), c.over);
    }
}

TEST_F(PlayTest, CollisionsAreJudgedAfterAllStepsOfTheFrame) {
    // A rock the head passes through within one long frame does not count.
    auto level = makeLevel(0, {new Obstacle(6.0f, 0.0f, 0.0f)});
    level->update();
    // The rock at x 6 with radius 5 covers 1 to 11, and the head passes through it during these
    // steps. Only the position after the last step is tested.
    clock.advance(1000);  // 13 steps: head at 19.5, past the rock
    EXPECT_FALSE(level->update());
    EXPECT_NEAR(headX(*level), 19.5f, 1e-4);
    // 26 steps put the head at 39, beyond the 30.25 edge.
    clock.advance(1000);  // 13 more: 39, beyond the edge
    EXPECT_TRUE(level->update());
}

TEST_F(PlayTest, EatingACherryAheadGrowsScoresBurstsAndRefills) {
    // A fixed seed makes the refill positions and the splash repeatable.
    gameSrand(7);
    auto level = makeLevel(2);
    level->getCherries().push_back(new Cherry(3.0f, 0.0f, 0.0f));
    level->update();
    // 0.1 s gives one 0.075 s step with 0.025 s carried. A gap of exactly 1.5 is still within
    // eating reach.
    clock.advance(100);  // one step: head at 1.5, 1.5 from the cherry
    EXPECT_FALSE(level->update());

    PlayerSnake& snake = *level->getSnake();
    EXPECT_EQ(snake.getSegments()->size(), 4u);
    EXPECT_EQ(snake.getScore(), 50);

    ASSERT_EQ(level->getExplosions().size(), 1u);
    const Explosion& splash = *level->getExplosions()[0];
    ASSERT_EQ(splash.getParticles().size(), 200u);
    EXPECT_FLOAT_EQ(splash.getLife(), 0.6f);
    // The first three entries average particle positions and the last three average colours, each
    // over all 200 particles.
    float mean[6] = {0, 0, 0, 0, 0, 0};
    for (const Particle* p : splash.getParticles()) {
        for (int i = 0; i < 3; ++i) {
            mean[i] += p->position[i] / 200;
            mean[3 + i] += p->colour[i] / 200;
        }
    }
    const float expected[6] = {3.0f, 1.0f, 0.0f, 0.2611f, 0.0f, 0.003438f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(mean[i], expected[i], 0.03f) << i;

    // The count is 2 and no cherries remain after eating, so the refill adds two. Each lands
    // within ±20 on x and z, at height 0.
    ASSERT_EQ(level->getCherries().size(), 2u);
    for (const Cherry* c : level->getCherries()) {
        EXPECT_GE(c->getX(), -20.0f);
        EXPECT_LE(c->getX(), 20.0f);
        EXPECT_GE(c->getZ(), -20.0f);
        EXPECT_LE(c->getZ(), 20.0f);
        EXPECT_EQ(c->getY(), 0.0f);
    }
}

TEST_F(PlayTest, RefillDrawsXThenZFromTheGameRandomNumbers) {
    auto level = makeLevel(1);
    level->getCherries().push_back(new Cherry(-1.0f, 0.0f, 0.0f));
    gameSrand(11);
    // These are the same two draws the refill makes, scaled by the formula in the expectations
    // below: for example, 0.5 maps to 0.5 × 40 − 20 = 0.
    const float rx = static_cast<float>(gameRand()) / 32767.0f;
    const float rz = static_cast<float>(gameRand()) / 32767.0f;
    // Re-seeding makes the level draw exactly the numbers read above.
    gameSrand(11);
    level->update();
    ASSERT_EQ(level->getCherries().size(), 1u);
    EXPECT_FLOAT_EQ(level->getCherries()[0]->getX(), rx * 40.0f - 20.0f);
    EXPECT_FLOAT_EQ(level->getCherries()[0]->getZ(), rz * 40.0f - 20.0f);
}

TEST_F(PlayTest, RefillStopsAtTheCount) {
    struct Case {
        int count;
        int extraFar;  // cherries out of reach besides the eaten one
        size_t after;
    } cases[] = {{0, 0, 0}, {0, 2, 2}, {2, 2, 2}, {3, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " far " << c.extraFar);
        auto level = makeLevel(c.count);
        level->getCherries().push_back(new Cherry(1.0f, 0.0f, 0.0f));
        for (int i = 0; i < c.extraFar; ++i) {
            level->getCherries().push_back(new Cherry(-10.0f - i, 0.0f, 10.0f));
        }
        EXPECT_FALSE(level->update());
        EXPECT_EQ(level->getSnake()->getScore(), 50);
        EXPECT_EQ(level->getCherries().size(), c.after);
    }
}

TEST_F(PlayTest, OnlyTheEarlierOfTwoCherriesInReachIsEatenPerFrame) {
    auto level = makeLevel(0);
    Cherry* far = new Cherry(-15.0f, 0.0f, 0.0f);
    Cherry* second = new Cherry(-1.0f, 0.0f, 0.0f);
    // The cherries at x 1 and −1 are both within reach of the head at 0. Only the earlier one in
    // list order is eaten in this frame.
    level->getCherries() = {far, new Cherry(1.0f, 0.0f, 0.0f), second};
    level->update();
    EXPECT_EQ(level->getCherries(), (std::vector<Cherry*>{far, second}));
    EXPECT_EQ(level->getExplosions().size(), 1u);
    EXPECT_EQ(level->getSnake()->getScore(), 50);

    // The first cherry took the only dropped tail: this one brings no growth.
    clock.advance(1);
    level->update();
    EXPECT_EQ(level->getCherries(), (std::vector<Cherry*>{far}));
    EXPECT_EQ(level->getExplosions().size(), 2u);
    EXPECT_EQ(level->getSnake()->getScore(), 50);
}

// This is a free test with no fixture, so it sets up its own GL context.
TEST(CherryTest, SpinWrapsToZeroPast360) {
    ensureGLContext();
    Cherry c(1.0f, 0.0f, 2.0f);
    EXPECT_EQ(c.getRadius(), 3.0f);
    EXPECT_EQ(c.getSpinAngle(), 0.0f);
    // Spin adds 150.1 degrees per unit passed in, so this gives 359.
    c.spin(359.0f / 150.1f);
    EXPECT_NEAR(c.getSpinAngle(), 359.0f, 1e-3);
    // The angle reaches 361, which is past 360, so it resets to 0 and the extra degree is dropped
    // rather than kept as 1.
    c.spin(2.0f / 150.1f);
    EXPECT_EQ(c.getSpinAngle(), 0.0f);
    c.spin(1.0f);
    EXPECT_NEAR(c.getSpinAngle(), 150.1f, 1e-3);
}

TEST(ObstacleTest, YawIsOneGameRandomNumberAndMoveShifts) {
    ensureGLContext();
    Obstacle warmUp(0, 0, 0);  // the rock model is loaded once, before the seed
    gameSrand(3);
    // The constructor takes one game random number, modulo 360, as its yaw.
    const int expectedYaw = gameRand() % 360;
    gameSrand(3);
    Obstacle rock(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(rock.getYaw(), static_cast<float>(expectedYaw));
    EXPECT_EQ(rock.getRadius(), 5.0f);
    // Move adds the offsets to the position: 1 + 0.5, 2 − 2 and 3 + 4.
    rock.move(0.5f, -2.0f, 4.0f);
    EXPECT_EQ(rock.getX(), 1.5f);
    EXPECT_EQ(rock.getY(), 0.0f);
    EXPECT_EQ(rock.getZ(), 7.0f);
}

TEST(LightTest, ApplyEnablesAndSetsTheLightThroughTheModelView) {
    ensureGLContext();
    // The arguments are the position, then the ambient, diffuse and specular values, then the GL
    // light to use.
    Light light(new float[4]{1, 2, 3, 1}, new float[4]{0.1f, 0.2f, 0.3f, 0.4f},
                new float[4]{0.5f, 0.6f, 0.7f, 0.8f}, new float[4]{0.9f, 1.0f, 0.0f, 0.3f},
                GL_LIGHT1);
    // Disabling the light first means the check below proves that apply turned it on.
    glDisable(GL_LIGHT1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // GL stores a light position in eye coordinates, so this translation at apply time moves the
    // stored x from 1 to 11. The push and pop keep the translation from leaking into other tests.
    glTranslatef(10.0f, 0.0f, 0.0f);
    light.apply();
    glPopMatrix();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));

    struct Param {
        GLenum name;
        float expected[4];
    } params[] = {{GL_AMBIENT, {0.1f, 0.2f, 0.3f, 0.4f}},
                  {GL_DIFFUSE, {0.5f, 0.6f, 0.7f, 0.8f}},
                  {GL_SPECULAR, {0.9f, 1.0f, 0.0f, 0.3f}},
                  {GL_POSITION, {11.0f, 2.0f, 3.0f, 1.0f}}};
    for (const Param& p : params) {
        // Filling with −1 makes any value that glGetLightfv did not write fail the check.
        float got[4] = {-1, -1, -1, -1};
        glGetLightfv(GL_LIGHT1, p.name, got);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], p.expected[i]) << p.name << "[" << i << "]";
    }
    // Leaves GL_LIGHT1 off for the tests that follow.
    glDisable(GL_LIGHT1);
}

}  // namespace
