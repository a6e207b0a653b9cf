// Particle bursts: how particles scatter at creation, and how they age and move.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "explosion.h"
#include "test_support.h"

namespace {

// A GL context is made current before every case.
class ExplosionTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }
};

TEST_F(ExplosionTest, EmptyBurstStillLivesItsLife) {
    // From the means checked below, the arguments are: position, three velocity spreads, three
    // colour means, burst life, particle count. With zero particles the burst life still counts
    // down, 0.6 - 0.25 = 0.35, and a negative count gives no particles either.
    Explosion e(1, 2, 3, 1, 1, 1, 1, 1, 1, 0.6f, 0);
    EXPECT_TRUE(e.getParticles().empty());
    EXPECT_FLOAT_EQ(e.getLife(), 0.6f);
    e.update(0.25f);
    EXPECT_FLOAT_EQ(e.getLife(), 0.35f);
    Explosion negative(0, 0, 0, 1, 1, 1, 1, 1, 1, 0.6f, -5);
    EXPECT_TRUE(negative.getParticles().empty());
}

// With 4000 samples the mean tolerance for vx, spread 5, is 5 * 5 / sqrt(4000), about 0.40.
// Positions and colours use spread 0.1 about the given values.
TEST_F(ExplosionTest, ParticlesScatterAboutTheGivenMeans) {
    const int n = 4000;
    Explosion e(1, 2, 3, 5, 0.2f, 20, 0.5f, 0.3f, 0.1f, 0.6f, n);
    ASSERT_EQ(e.getParticles().size(), static_cast<size_t>(n));

    struct Quantity {
        const char* name;
        float (*get)(const Particle&);
        float mean, sd;
    } quantities[] = {
        {"x", [](const Particle& p) { return p.position[0]; }, 1, 0.1f},
        {"y", [](const Particle& p) { return p.position[1]; }, 2, 0.1f},
        {"z", [](const Particle& p) { return p.position[2]; }, 3, 0.1f},
        {"vx", [](const Particle& p) { return p.velocity[0]; }, 0, 5},
        {"vy", [](const Particle& p) { return p.velocity[1]; }, 0, 0.2f},
        {"vz", [](const Particle& p) { return p.velocity[2]; }, 0, 20},
        {"red", [](const Particle& p) { return p.colour[0]; }, 0.5f, 0.1f},
        {"green", [](const Particle& p) { return p.colour[1]; }, 0.3f, 0.1f},
        {"blue", [](const Particle& p) { return p.colour[2]; }, 0.1f, 0.1f},
    };
    for (const Quantity& q : quantities) {
        double sum = 0, squares = 0;
        for (const Particle* p : e.getParticles()) {
            double v = q.get(*p);
            sum += v;
            squares += v * v;
        }
        double mean = sum / n;
        // Population standard deviation from the mean of squares minus the squared mean.
        double sd = std::sqrt(squares / n - mean * mean);
        // Five standard errors of the mean; ten percent on the spread.
        EXPECT_NEAR(mean, q.mean, 5 * q.sd / std::sqrt(n)) << q.name;
        EXPECT_NEAR(sd, q.sd, 0.1 * q.sd) << q.name;
    }

    // Lives are |N(0.4, 0.6)|: never negative, some folded over from below 0.
    int aboveOne = 0;
    // Particles whose draw was negative come back with positive lives after folding, so no life
    // may be below zero.
    for (const Particle* p : e.getParticles()) {
        EXPECT_GE(p->life, 0.0f);
        if (p->life > 1.0f) ++aboveOne;
    }
    // P(|N(0.4, 0.6)| > 1) is about 0.16 + 0.01.
    EXPECT_NEAR(aboveOne / double(n), 0.17, 0.03);
}

// Two bursts built back to back at one point must not repeat the same scatter; at least one of the
// five first x values differs.
TEST_F(ExplosionTest, TwoBurstsAtOnePointScatterDifferently) {
    Explosion a(0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 5);
    Explosion b(0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 5);
    int same = 0;
    for (int i = 0; i < 5; ++i) {
        if (a.getParticles()[i]->position[0] == b.getParticles()[i]->position[0]) ++same;
    }
    EXPECT_LT(same, 5);
}

// A zero step changes nothing. A 0.3 step takes the burst from 0.6 to 0.3 and takes dt from every
// particle's life. Only particles whose new life is still above zero move by dt * velocity, and
// lives spread about 0.4 put particles on both sides.
TEST_F(ExplosionTest, UpdateAgesThenMovesOnlyLiveParticles) {
    Explosion e(0, 0, 0, 1, 1, 1, 1, 1, 1, 0.6f, 300);
    std::vector<Particle> before;
    for (const Particle* p : e.getParticles()) before.push_back(*p);

    // A paused frame: nothing moves or ages.
    e.update(0.0f);
    EXPECT_FLOAT_EQ(e.getLife(), 0.6f);
    for (size_t i = 0; i < before.size(); ++i) {
        const Particle& p = *e.getParticles()[i];
        EXPECT_EQ(p.life, before[i].life);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p.position[k], before[i].position[k]);
    }

    const float dt = 0.3f;
    e.update(dt);
    EXPECT_FLOAT_EQ(e.getLife(), 0.3f);
    int moved = 0, still = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const Particle& p = *e.getParticles()[i];
        const Particle& old = before[i];
        EXPECT_FLOAT_EQ(p.life, old.life - dt);
        const bool alive = old.life - dt > 0.0f;
        for (int k = 0; k < 3; ++k) {
            float expected = alive ? old.position[k] + dt * old.velocity[k] : old.position[k];
            EXPECT_FLOAT_EQ(p.position[k], expected);
        }
        (alive ? moved : still)++;
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(still, 0);
    // Dead particles stay in the burst.
    EXPECT_EQ(e.getParticles().size(), 300u);
}

// Life 0.5 minus 0.5 lands on exactly 0, which counts as dead, so nothing moves. At 0.25, y moves
// from 2 by 0.25 * 10 to 4.5.
TEST_F(ExplosionTest, ParticleReachingExactlyZeroLifeDoesNotMove) {
    Particle p(1, 2, 3, 10, 10, 10, 1, 1, 1, 0.5f);
    p.update(0.5f);
    EXPECT_EQ(p.life, 0.0f);
    EXPECT_EQ(p.position[0], 1.0f);
    EXPECT_EQ(p.position[2], 3.0f);
    Particle q(1, 2, 3, 10, 10, 10, 1, 1, 1, 0.5f);
    q.update(0.25f);
    EXPECT_FLOAT_EQ(q.position[1], 4.5f);
}

}  // namespace
