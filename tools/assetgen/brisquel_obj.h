// OBJ files for the stadium game's reader, which takes only v, vt, vn and
// "f a/b/c a/b/c a/b/c" lines: any other word (comments, materials, groups)
// would be read as a statement, so none is written.
#pragma once

#include "mesh.h"

#include <functional>
#include <string>

namespace ag::brisquel {

// A mesh ready for triangles: the shared Mesh wants a material even though
// this game's files name none.
Mesh newMesh();

// Writes `m` to `path`, each position and normal passed through `toFile`
// (the normal with a zero offset); normals come out unit length.
bool writePlainObj(const Mesh& m, const std::string& path, std::string& err,
                   const std::function<glm::vec3(glm::vec3)>& pointToFile = nullptr,
                   const std::function<glm::vec3(glm::vec3)>& normalToFile = nullptr);

// Writes a whole text file; false with `err` set when it cannot.
bool writeText(const std::string& path, const std::string& text, std::string& err);

// Scene models are drawn z-up: a model point (px, py, pz) lands in the world
// at (px - 165, pz - 0.08, 120 - py). These map world points the other way.
glm::vec3 worldToScene(glm::vec3 w);
glm::vec3 worldToSceneNormal(glm::vec3 n);

// Adds a quad a-b-c-d (in order round its edge) with one flat normal.
void addQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ta, glm::vec2 tb, glm::vec2 tc,
             glm::vec2 td, glm::vec3 n);
// Same with the normal taken from the corners, facing the side `towards`
// points to (or the geometric normal when towards is zero).
void addQuadAuto(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ta, glm::vec2 tb,
                 glm::vec2 tc, glm::vec2 td, glm::vec3 towards = glm::vec3(0.0f));

} // namespace ag::brisquel
