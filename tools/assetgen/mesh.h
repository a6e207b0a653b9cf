// Triangle mesh builder and writer for the game's OBJ/MTL reader.
//
// That reader is deliberately tiny, so the writer sticks to one shape of file:
// all v/vt/vn lines first, then one usemtl block per material with
// "f a/b/c a/b/c a/b/c" triangles, and MTL keys followed by a single space.
#pragma once

#include <glm/glm.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ag {

struct Material {
    std::string name;     // plain ASCII, no spaces
    glm::vec3 ka{0.8f}, kd{0.8f}, ks{0.0f};
    float ns = 10.0f;     // goes straight to GL_SHININESS, keep in 0..128
    std::string texture;  // file name under assets/textures, empty for none
};

struct Vertex {
    glm::vec3 p{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec3 n{0.0f}; // zero = fill in with computeSmoothNormals()
    int smoothGroup = 0;
};

struct Triangle {
    uint32_t a, b, c;
    int material;
};

class Mesh {
public:
    int addMaterial(const Material& m);
    void useMaterial(int index) { current_ = index; }
    void setSmoothGroup(int g) { group_ = g; }
    int newSmoothGroup() { group_ = ++lastGroup_; return group_; }

    uint32_t addVertex(glm::vec3 p, glm::vec2 uv, glm::vec3 n = glm::vec3(0.0f));
    // Skips slivers with (near) zero area, e.g. at the poles of a sphere grid.
    void addTri(uint32_t a, uint32_t b, uint32_t c);

    // Regular (cols+1) x (rows+1) vertex grid; gen(i, j) gives each vertex.
    // Quads are split along the shorter diagonal. Returns the first vertex.
    uint32_t addGrid(int cols, int rows, const std::function<Vertex(int, int)>& gen, bool flip = false);

    // Averages area-weighted face normals over vertices that share a position
    // and smoothing group; only touches vertices whose normal is still zero.
    void computeSmoothNormals();

    void translate(glm::vec3 d);

    size_t triangleCount() const { return tris_.size(); }
    const std::vector<Vertex>& vertices() const { return verts_; }
    std::vector<Vertex>& vertices() { return verts_; }
    const std::vector<Triangle>& triangles() const { return tris_; }
    const std::vector<Material>& materials() const { return mats_; }

    // Writes <dir>/<name>.obj and <dir>/<name>.mtl. Normals are written with
    // length `normalScale` (the game draws the model scaled by that amount and
    // does not renormalise).
    bool write(const std::string& dir, const std::string& name, float normalScale, std::string& err) const;

private:
    std::vector<Vertex> verts_;
    std::vector<Triangle> tris_;
    std::vector<Material> mats_;
    int current_ = -1;
    int group_ = 0;
    int lastGroup_ = 0;
};

// Compact decimal without exponent, trailing zeros or "-0".
std::string fmtFloat(float v, int decimals = 5);

} // namespace ag
