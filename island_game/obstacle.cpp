/*
 * Places a rock at a point, with a collision radius of 5 and a random yaw, and draws the rock
 * model there once that model is loaded.
 */
#include "obstacle.h"

#include <GL/gl.h>

#include "globals.h"
#include "model.h"
#include "platform.h"

Obstacle::Obstacle(float x, float y, float z) {
    ensureModel(rockModel, "rock");
    this->x = x;
    this->y = y;
    this->z = z;
    radius = 5.0f;
    // Whole degrees 0..359, taken from the game's fixed-start sequence, so the turns repeat
    // between runs.
    yaw = static_cast<float>(gameRand() % 360);
}

Obstacle::~Obstacle() {}

void Obstacle::move(float dx, float dy, float dz) {
    x += dx;
    y += dy;
    z += dz;
}

void Obstacle::draw() {
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(yaw, 0.0f, 1.0f, 0.0f);
    if (rockModel) rockModel->draw();
    glPopMatrix();
}
