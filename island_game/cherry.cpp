/*
 * Places a cherry pickup whose draw first advances its spin by the frame time, then draws the
 * shared cherry model turned about the vertical axis and doubled in size.
 */
#include "cherry.h"

#include <GL/gl.h>

#include "globals.h"
#include "model.h"

Cherry::Cherry(float x, float y, float z)
    : x(x), y(y), z(z), radius(3.0f), spinAngle(0.0f), spinSpeed(150.1f) {
    ensureModel(cherryModel, "cherry");
}

Cherry::~Cherry() {}

void Cherry::spin(float dt) {
    spinAngle = spinAngle + dt * spinSpeed;
    // The angle wraps to 0 rather than by subtracting 360: 359 plus 0.016 s at 150.1 degrees per
    // second is about 361.4, which becomes 0.
    if (spinAngle > 360.0f) spinAngle = 0.0f;
}

void Cherry::draw(float dt) {
    spin(dt);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(spinAngle, 0.0f, 1.0f, 0.0f);
    glScalef(2.0f, 2.0f, 2.0f);
    if (cherryModel) cherryModel->draw();
    glPopMatrix();
}
