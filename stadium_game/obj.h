// The game's OBJ reader: positions, texture coordinates, normals and
// triangles whose corners give all three indices.
#pragma once
#include <vector>

#include "tipos.h"

// Appends one entry per triangle corner to the three lists (never clears
// them). False, with a line on standard output and nothing appended, when
// the file cannot be opened or holds a face it does not accept.
bool cargar_obj(const char* ruta, std::vector<vec3f>& posiciones, std::vector<vec2f>& uvs,
                std::vector<vec3f>& normales);
