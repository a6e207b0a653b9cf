// Strict re-reader for our OBJ/MTL output: parses exactly the subset the game
// understands and reports anything it would trip over.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace ag {

struct ObjMaterial {
    std::string name;
    glm::vec3 ka{0.0f}, kd{0.0f}, ks{0.0f};
    float ns = 0.0f;
    std::string texture; // as written after map_Kd
};

struct ObjTri {
    int v[3], t[3], n[3]; // 0-based
    int material;
};

struct ObjModel {
    std::vector<glm::vec3> v, vn;
    std::vector<glm::vec2> vt;
    std::vector<ObjTri> tris;
    std::vector<ObjMaterial> materials;
};

// Loads <dir>/<name>.obj and its .mtl. Problems go to `errors`; returns false
// if there were any. `assetsRoot` is the folder holding models/ and
// textures/, used to check that map_Kd files exist.
bool loadObjStrict(const std::string& assetsRoot, const std::string& name, ObjModel& out,
                   std::vector<std::string>& errors);

} // namespace ag
