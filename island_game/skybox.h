#pragma once
#include <GL/gl.h>
#include <string>

// The cube-map sky around every level scene.
class Skybox {
public:
    Skybox();
    virtual ~Skybox();
    void load(std::string name);
    void draw(bool textured);
    GLuint getTextureId() const { return textureId; }

private:
    GLuint textureId;
};

// The 36 corners of the sky cube (positions and cube-map coordinates alike).
extern const float skyboxVertices[108];
