/*
 * One OpenGL light that frees its four arrays on destruction. apply enables its light id and loads
 * the colours, then the position, through glLightfv.
 */
#pragma once
#include <GL/gl.h>

// One OpenGL light. Takes ownership of the four heap arrays (new float[4]).
class Light {
public:
    Light(float* position, float* ambient, float* diffuse, float* specular, GLenum lightId);
    ~Light();
    // Copying is deleted because two copies would each delete the same four arrays.
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;
    void apply();

    const float* getPosition() const { return position; }
    const float* getAmbient() const { return ambient; }
    const float* getDiffuse() const { return diffuse; }
    const float* getSpecular() const { return specular; }
    GLenum getLightId() const { return lightId; }

private:
    float* position;
    float* ambient;
    float* diffuse;
    float* specular;
    GLenum lightId;
};
