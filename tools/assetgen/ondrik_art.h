// The board game's art: one writer per file the game reads from res/, and the
// few helpers they share.
#pragma once

#include "image.h"
#include "mesh.h"

#include <functional>
#include <string>

namespace ag::ondrik {

// Colour of the texel whose centre is at (u, v) in [0, 1): u left to right,
// v bottom to top, the way GL and the OBJ texture coordinates count.
using TexelShader = std::function<glm::vec3(float u, float v)>;

// Paints a w x h image on a few threads, averaging ss x ss samples a texel.
Image paint(int w, int h, const TexelShader& shade, int ss = 1);

// Writes <dir>/<name>.obj and .mtl in the shape the model importer handles:
// one object (so one node and one mesh) per material, usemtl before the
// first face of each, triangles only with position, texture coordinate and
// unit normal on every corner, and a bare texture file name after map_Kd.
bool writeImportObj(const Mesh& m, const std::string& dir, const std::string& name, std::string& err);

// Each writer puts its files into `resDir` and returns false with `err` set
// when a file cannot be written.
bool writeSkin(const std::string& resDir, std::string& err);
bool writeFloor(const std::string& resDir, std::string& err);
bool writeHudIcon(const std::string& resDir, std::string& err);
bool writeWall(const std::string& resDir, std::string& err);
bool writeApple(const std::string& resDir, std::string& err);

} // namespace ag::ondrik
