// Collision outlines: closed polygons on the ground plane, read from the
// shape files (one vertex per line: x, then z).
#pragma once
#include <vector>

struct contorno {
    int num_vertices = 0;
    std::vector<float> xs;
    std::vector<float> zs;
};

// Reads one shape file. A file that cannot be read gives an empty outline;
// nothing is reported.
contorno leer_contorno(const char* archivo);

// Even-odd test with a ray toward increasing x: 1 inside, 0 outside.
int punto_en_poligono(int num_vertices, const float* xs, const float* zs, float x, float z);

inline int punto_en_contorno(const contorno& c, float x, float z) {
    return punto_en_poligono(c.num_vertices, c.xs.data(), c.zs.data(), x, z);
}
