// Feeds arbitrary text to the shape-file reader and tests points against
// the result: counts and arrays agree, every vertex is a finite number.
#include <cmath>
#include <cstdlib>

#include "archivo_temporal.h"
#include "contorno.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string ruta = fuzz::escribir("shape.txt", data, size);
    const contorno c = leer_contorno(ruta.c_str());
    if (c.num_vertices < 0 || c.xs.size() != static_cast<size_t>(c.num_vertices) ||
        c.zs.size() != static_cast<size_t>(c.num_vertices)) {
        std::abort();
    }
    for (int i = 0; i < c.num_vertices; ++i) {
        if (!std::isfinite(c.xs[i]) || !std::isfinite(c.zs[i])) std::abort();
    }
    for (float x : {-50.0f, 0.0f, 0.5f, 3.0f, 1e6f}) {
        for (float z : {-50.0f, 0.0f, 0.5f, 7.0f}) {
            const int r = punto_en_contorno(c, x, z);
            if (r != 0 && r != 1) std::abort();
        }
    }
    return 0;
}
