#include <gtest/gtest.h>

#include <cmath>

#include "camera.h"
#include "globals.h"
#include "player_snake.h"
#include "test_support.h"

namespace {

struct CameraTest : ::testing::Test {
    void SetUp() override { cameraActive = true; }
    void TearDown() override { cameraActive = false; }
};

TEST_F(CameraTest, DefaultOrbitLooksAtIslandCentreFromAbove) {
    Camera cam;
    float eye[3];
    float centre[3];
    ASSERT_TRUE(cam.computeView(eye, centre));
    EXPECT_NEAR(eye[0], 0.0f, 1e-4);
    EXPECT_NEAR(eye[1], 50.0f, 1e-4);
    EXPECT_NEAR(eye[2], 100.0f, 1e-4);
    EXPECT_FLOAT_EQ(centre[1], 10.0f);
    EXPECT_FLOAT_EQ(cam.getDistance(), -100.0f);
}

TEST_F(CameraTest, OrbitPoseFollowsPitchAndYaw) {
    Camera cam;
    cam.rotate(-30.0f, 90.0f);
    float eye[3];
    float centre[3];
    ASSERT_TRUE(cam.computeView(eye, centre));
    // d = -100, yaw 90, pitch -30: x = d cos30, y = -d/2 + 50, z ~ 0.
    EXPECT_NEAR(eye[0], -100.0f * std::cos(30.0f * 3.14159265f / 180.0f), 1e-3);
    EXPECT_NEAR(eye[1], 100.0f, 1e-3);
    EXPECT_NEAR(eye[2], 0.0f, 1e-3);
}

TEST_F(CameraTest, PitchIsClampedYawIsNot) {
    struct Case {
        float pitchChange, yawChange, pitch, yaw;
    };
    const Case cases[] = {
        {10.0f, 5.0f, 10.0f, 5.0f},
        {45.0f, 5.0f, 20.0f, 5.0f},
        {-200.0f, 720.0f, -80.0f, 720.0f},
        {-79.0f, -400.0f, -79.0f, -400.0f},
    };
    for (const Case& c : cases) {
        Camera cam;
        cam.rotate(c.pitchChange, c.yawChange);
        cam.rotate(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(cam.getPitch(), c.pitch) << c.pitchChange;
        EXPECT_FLOAT_EQ(cam.getYaw(), c.yaw) << c.yawChange;
    }
    Camera cam;
    cam.rotate(50.0f, 0.0f);
    cam.rotate(10.0f, 3.0f);  // further drags keep the pitch at the limit
    EXPECT_FLOAT_EQ(cam.getPitch(), 20.0f);
    EXPECT_FLOAT_EQ(cam.getYaw(), 3.0f);
}

TEST_F(CameraTest, ZoomStaysBetween5And350) {
    Camera cam;
    for (int i = 0; i < 200; ++i) cam.zoom(1.0f);
    EXPECT_FLOAT_EQ(cam.getDistance(), -5.0f);
    for (int i = 0; i < 500; ++i) cam.zoom(-1.0f);
    EXPECT_FLOAT_EQ(cam.getDistance(), -350.0f);
    cam.zoom(0.0f);
    EXPECT_FLOAT_EQ(cam.getDistance(), -350.0f);
}

TEST_F(CameraTest, InactiveCameraIgnoresMouse) {
    cameraActive = false;
    Camera cam;
    cam.rotate(10.0f, 10.0f);
    cam.zoom(1.0f);
    EXPECT_FLOAT_EQ(cam.getPitch(), 0.0f);
    EXPECT_FLOAT_EQ(cam.getYaw(), 0.0f);
    EXPECT_FLOAT_EQ(cam.getDistance(), -100.0f);
}

TEST_F(CameraTest, FollowTrailsTheHeadAndResetTurnsItOff) {
    ensureGLContext();
    PlayerSnake snake;  // head at the origin, head segment angle 90 (+x)
    Camera cam;
    float eye[3];
    float centre[3];
    cam.toggleFollow();
    EXPECT_FALSE(cam.computeView(eye, centre)) << "follow without a target loads nothing";
    cam.setTarget(&snake);
    ASSERT_TRUE(cam.computeView(eye, centre));
    EXPECT_NEAR(eye[0], -25.0f, 1e-4);
    EXPECT_NEAR(eye[1], 9.0f, 1e-4);
    EXPECT_NEAR(eye[2], 0.0f, 1e-4);
    EXPECT_NEAR(centre[0], 25.0f, 1e-4);

    cam.rotate(-10.0f, 30.0f);
    cam.zoom(-1.0f);
    cam.toggleFollow();  // off: pitch and yaw back to 0, distance kept
    EXPECT_FALSE(cam.isFollowing());
    EXPECT_FLOAT_EQ(cam.getPitch(), 0.0f);
    EXPECT_FLOAT_EQ(cam.getYaw(), 0.0f);
    EXPECT_FLOAT_EQ(cam.getDistance(), -101.0f);

    cam.toggleFollow();
    cam.reset();
    EXPECT_FALSE(cam.isFollowing());
    EXPECT_EQ(cam.getTarget(), &snake) << "reset leaves the target";
    EXPECT_FLOAT_EQ(cam.getDistance(), -100.0f);
}

TEST(CameraConstruction, MakesNoGLCallWithoutAContext) {
    // Built before any window exists (as the global one is): must not touch GL.
    Camera cam;
    EXPECT_FALSE(cam.isFollowing());
    cam.reset();
    EXPECT_FLOAT_EQ(cam.getEye()[2], -100.0f);
}

}  // namespace
