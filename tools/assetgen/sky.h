// Sky cube. The game uploads face i of (right, left, bottom, top, back, front)
// to GL_TEXTURE_CUBE_MAP_POSITIVE_X + i straight from FreeImage's bottom-up
// BGR bits as GL_RGB, and draws the cube rotated 180 degrees about z. These
// helpers model exactly that so each texel gets the colour the player sees.
#pragma once

#include <glm/glm.hpp>

namespace ag {

constexpr int kSkySize = 512;

// Cube-map lookup direction for texel (col, row-from-top) of face image i.
glm::vec3 skyTableDir(int face, int col, int row, int size = kSkySize);
// Inverse of the above, following GL's major-axis rule: which face a table
// direction hits and at which (s, t), t = 0 being the image's bottom row.
void skyLookup(glm::vec3 d, int& face, float& s, float& t);

// The cube is drawn rotated 180 degrees about z.
inline glm::vec3 skyTableToWorld(glm::vec3 d) { return glm::vec3(-d.x, -d.y, d.z); }
inline glm::vec3 skyWorldToTable(glm::vec3 w) { return glm::vec3(-w.x, -w.y, w.z); }

// Colour the player should see looking along unit world direction w.
glm::vec3 skyColour(glm::vec3 w);

} // namespace ag
