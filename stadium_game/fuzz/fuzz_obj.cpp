// Feeds arbitrary text to the OBJ reader: no crash, no overflow, and the
// three lists always come back the same length, three entries per face,
// untouched when the file is refused.
#include <cstdlib>
#include <iostream>

#include "archivo_temporal.h"
#include "obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool callado = [] {
        std::cout.setstate(std::ios::failbit);  // the reader's messages
        return true;
    }();
    (void)callado;
    const std::string ruta = fuzz::escribir("m.obj", data, size);
    std::vector<vec3f> pos(1);
    std::vector<vec2f> uv(1);
    std::vector<vec3f> nor(1);
    const bool leido = cargar_obj(ruta.c_str(), pos, uv, nor);
    if (pos.size() != uv.size() || uv.size() != nor.size() || (pos.size() - 1) % 3 != 0) std::abort();
    if (!leido && pos.size() != 1) std::abort();
    return 0;
}
