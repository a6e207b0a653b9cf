/*
 * Computes the GL view for one shared camera in two modes: an orbit whose pitch, yaw and distance
 * change through rotate and zoom, and a follow mode that puts the eye behind the snake given to
 * setTarget. computeView does the maths without any GL call; apply loads its result with gluLookAt
 * onto a freshly reset modelview. rotate, zoom and apply do nothing while the shared cameraActive
 * flag is false. reset restores the defaults and, when a context is current, loads the default
 * view.
 */
#include "camera.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL2/SDL.h>

#include <cmath>

#include "globals.h"
#include "player_snake.h"

namespace {
const float kPi = 3.14159265358979f;
float rad(float degrees) { return degrees * kPi / 180.0f; }
}  // namespace

// The global camera is built before any GL context exists, so construction
// makes no GL call; the default look-at is reloaded every frame anyway.
Camera::Camera() : groundA(), groundB(), target(nullptr) { setDefaults(); }

Camera::~Camera() {}

void Camera::setDefaults() {
    pitch = 0.0f;
    yaw = 0.0f;
    eye[0] = 0.0f;
    eye[1] = 0.0f;
    eye[2] = -100.0f;
    centre[0] = 0.0f;
    centre[1] = 10.0f;
    centre[2] = 0.0f;
    up[0] = 0.0f;
    up[1] = 1.0f;
    up[2] = 0.0f;
    follow = false;
    distance = -100.0f;
}

void Camera::defaultLookAt() {
    // Skipped when no context is current, so reset can run before GL exists.
    if (!SDL_GL_GetCurrentContext()) return;
    gluLookAt(0.0, 0.0, -100.0, 0.0, 10.0, 0.0, 0.0, 1.0, 0.0);
}

void Camera::reset() {
    setDefaults();
    defaultLookAt();
}

bool Camera::computeView(float eyeOut[3], float centreOut[3]) const {
    if (follow) {
        if (!target) return false;
        Vec2 head = target->getHeadPosition();
        float a = rad(target->getHeadAngle());
        float s = std::sin(a);
        float c = std::cos(a);
        // The eye is 25 units behind the head along its heading and the centre 25 units ahead,
        // both at height 9; the head's 2D y becomes the world z. At angle 0, a head at (10, 4)
        // gives eye (10, 9, -21) and centre (10, 9, 29).
        eyeOut[0] = head.getX() - 25.0f * s;
        eyeOut[1] = 9.0f;
        eyeOut[2] = head.getY() - 25.0f * c;
        centreOut[0] = head.getX() + 25.0f * s;
        centreOut[1] = 9.0f;
        centreOut[2] = head.getY() + 25.0f * c;
        return true;
    }
    float p = rad(pitch);
    float w = rad(yaw);
    // distance is negative, so the negation places the default eye in front: pitch 0, yaw 0 and
    // distance -100 give eye (0, 50, 100).
    eyeOut[0] = distance * std::sin(w) * std::cos(p);
    eyeOut[1] = distance * std::sin(p) + 50.0f;
    eyeOut[2] = -(distance * std::cos(w) * std::cos(p));
    centreOut[0] = centre[0];
    centreOut[1] = centre[1];
    centreOut[2] = centre[2];
    return true;
}

void Camera::apply() {
    if (!cameraActive) return;
    glLoadIdentity();
    float e[3];
    float c[3];
    if (!computeView(e, c)) return;
    // Only the orbit eye is stored, so getEye keeps the last orbit position while following.
    if (!follow) {
        eye[0] = e[0];
        eye[1] = e[1];
        eye[2] = e[2];
    }
    gluLookAt(e[0], e[1], e[2], c[0], c[1], c[2], up[0], up[1], up[2]);
}

void Camera::setTarget(PlayerSnake* snake) { target = snake; }

void Camera::toggleFollow() {
    if (follow) {
        // Leaving follow mode clears pitch and yaw, so the orbit starts again from the front;
        // distance is kept.
        follow = false;
        pitch = 0.0f;
        yaw = 0.0f;
    } else {
        follow = true;
    }
}

void Camera::rotate(float pitchChange, float yawChange) {
    if (!cameraActive) return;
    pitch += pitchChange;
    yaw += yawChange;
    // Pitch is clamped to [-80, 20] degrees after both changes are added.
    if (pitch > 20.0f) pitch = 20.0f;
    if (pitch < -80.0f) pitch = -80.0f;
}

void Camera::zoom(float step) {
    if (!cameraActive) return;
    // distance moves only while it lies inside (-350, -5), so one step can pass a bound: -6 with
    // step 2 ends at -4, and further positive steps are then ignored.
    if (step > 0.0f && distance < -5.0f) distance += step;
    if (step < 0.0f && distance > -350.0f) distance += step;
}

void Camera::setGroundPoints(Vec2 a, Vec2 b) {
    groundA = a;
    groundB = b;
}
