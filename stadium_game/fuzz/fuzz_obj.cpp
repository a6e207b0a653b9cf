// Feeds arbitrary text to the OBJ reader: no crash, no overflow, and the
// three lists always come back the same length, three entries per face.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "obj.h"

namespace {

std::string archivo;

void borrar() {
    std::error_code ec;
    if (!archivo.empty()) std::filesystem::remove_all(std::filesystem::path(archivo).parent_path(), ec);
}

// One folder per fuzzing process, so parallel jobs do not share files.
const std::string& ruta() {
    if (archivo.empty()) {
        std::string patron = (std::filesystem::temp_directory_path() / "brisquel-fuzz-obj-XXXXXX").string();
        if (!mkdtemp(patron.data())) std::abort();
        archivo = patron + "/m.obj";
        std::atexit(borrar);
        std::cout.setstate(std::ios::failbit);  // the reader's messages
    }
    return archivo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ruta().c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    std::vector<vec3f> pos(1);
    std::vector<vec2f> uv(1);
    std::vector<vec3f> nor(1);
    const bool leido = cargar_obj(ruta().c_str(), pos, uv, nor);
    if (pos.size() != uv.size() || uv.size() != nor.size() || (pos.size() - 1) % 3 != 0) std::abort();
    if (!leido && pos.size() != 1) std::abort();
    return 0;
}
