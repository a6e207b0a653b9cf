// Feeds arbitrary text to the shape-file reader and tests points against
// the result: counts and arrays agree, every vertex is a finite number.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "contorno.h"

namespace {

std::string archivo;

void borrar() {
    std::error_code ec;
    if (!archivo.empty()) std::filesystem::remove_all(std::filesystem::path(archivo).parent_path(), ec);
}

const std::string& ruta() {
    if (archivo.empty()) {
        std::string patron = (std::filesystem::temp_directory_path() / "brisquel-fuzz-shape-XXXXXX").string();
        if (!mkdtemp(patron.data())) std::abort();
        archivo = patron + "/shape.txt";
        std::atexit(borrar);
    }
    return archivo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ruta().c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    const contorno c = leer_contorno(ruta().c_str());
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
