#include "light.h"

Light::Light(float* position, float* ambient, float* diffuse, float* specular, GLenum lightId)
    : position(position), ambient(ambient), diffuse(diffuse), specular(specular), lightId(lightId) {}

Light::~Light() {
    delete[] position;
    delete[] ambient;
    delete[] diffuse;
    delete[] specular;
}

void Light::apply() {
    glEnable(lightId);
    glLightfv(lightId, GL_AMBIENT, ambient);
    glLightfv(lightId, GL_DIFFUSE, diffuse);
    glLightfv(lightId, GL_SPECULAR, specular);
    // Taken through the current model-view matrix, so the light turns with the scene.
    glLightfv(lightId, GL_POSITION, position);
}
