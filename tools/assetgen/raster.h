// Small software renderer used by assetgen_preview to look at the assets the
// way the game's fixed-function pipeline would light them (per-vertex
// lighting, normals not renormalised, texture modulating the lit colour).
#pragma once

#include "objcheck.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace ag {

// Texture loaded the game's way: FreeImage, 24-bit, row 0 = bottom.
struct Texture {
    int w = 0, h = 0;
    std::vector<glm::vec3> px; // bottom row first, displayed colour
    glm::vec3 sample(glm::vec2 uv, bool clampEdge = false) const; // bilinear, GL_REPEAT or CLAMP_TO_EDGE
};

// swapRB: emulate the sky's BGR-as-RGB upload.
std::shared_ptr<Texture> loadTexture(const std::string& path, bool swapRB = false);

struct DrawModel {
    ObjModel obj;
    std::vector<std::shared_ptr<Texture>> textures; // per material, may be null
};

bool loadDrawModel(const std::string& assetsRoot, const std::string& name, DrawModel& out,
                   std::vector<std::string>& errors);

class Renderer {
public:
    Renderer(int w, int h);
    void setCamera(glm::vec3 eye, glm::vec3 target, float fovDeg);
    void clearGradient(glm::vec3 top, glm::vec3 bottom);
    // Background from the six sky images (file order right..front).
    void clearSky(const std::vector<std::shared_ptr<Texture>>& faces);
    // Draws with a model matrix = translate * rotateY * uniform scale, as the
    // game does.
    void draw(const DrawModel& m, glm::vec3 pos, float scale, float yawDeg = 0.0f, float alpha = 1.0f);
    // Writes the picture, box-filtered down by `down`.
    bool save(const std::string& path, int down = 1) const;

    glm::vec3 lightPos{100.0f, 100.0f, 100.0f};
    float lightAmbient = 0.4f;
    float globalAmbient = 0.2f;

private:
    int w_, h_;
    std::vector<glm::vec3> col_;
    std::vector<float> depth_;
    glm::mat4 view_{1.0f}, proj_{1.0f};
    glm::vec3 eye_{0.0f};
};

} // namespace ag
