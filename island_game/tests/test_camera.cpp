#include <gtest/gtest.h>

#include <GL/gl.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>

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

// The global camera is built before any window exists. Run in a fresh
// process in which the GL library aborts on any call made without a current
// context, the camera's own operations must get through.
TEST(CameraWithoutAContext, MakesNoGLCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process reads the variable below
    ASSERT_EQ(setenv("__GLVND_APP_ERROR_CHECKING", "1", 1), 0);
    // The check is on: a GL call of its own ends that process.
    EXPECT_DEATH(glLoadIdentity(), "without a current context");
    EXPECT_EXIT(
        {
            Camera cam;
            cam.reset();
            cameraActive = true;
            cam.rotate(-10.0f, 20.0f);
            cam.zoom(1.0f);
            cam.toggleFollow();
            cam.toggleFollow();
            float eye[3];
            float centre[3];
            cam.computeView(eye, centre);
            camera = Camera();  // what start-up does after the window exists
            camera.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("__GLVND_APP_ERROR_CHECKING");
}

TEST_F(CameraTest, ResetMultipliesTheDefaultViewIntoTheCurrentMatrix) {
    // With a context the default look-at is multiplied into the matrix.
    ensureGLContext();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    Camera cam;
    GLfloat afterConstruction[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, afterConstruction);
    EXPECT_EQ(afterConstruction[12], 0.0f) << "construction touched the matrix";
    EXPECT_EQ(afterConstruction[0], 1.0f);
    cam.reset();
    GLfloat afterReset[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, afterReset);
    glPopMatrix();
    // From (0, 0, -100) towards (0, 10, 0): x flips, the eye lies 100 units
    // behind along a view tilted by 10 in 100.
    EXPECT_NEAR(afterReset[0], -1.0f, 1e-5);
    EXPECT_NEAR(afterReset[14], -10000.0f / std::sqrt(10100.0f), 1e-3);
}

}  // namespace
