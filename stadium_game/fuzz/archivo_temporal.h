// The file a fuzz target hands to a reader: one private folder per fuzzing
// process (parallel jobs share nothing), removed when the process ends.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::string& carpeta() {
    static std::string dir;
    return dir;
}

inline void borrar_carpeta() {
    std::error_code ec;
    if (!carpeta().empty()) std::filesystem::remove_all(carpeta(), ec);
}

// Writes the input to <private folder>/<nombre> and returns its path.
inline std::string escribir(const char* nombre, const uint8_t* data, size_t size) {
    if (carpeta().empty()) {
        std::string patron = (std::filesystem::temp_directory_path() / "brisquel-fuzz-XXXXXX").string();
        if (!mkdtemp(patron.data())) std::abort();
        carpeta() = patron;
        std::atexit(borrar_carpeta);
    }
    const std::string ruta = carpeta() + "/" + nombre;
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return ruta;
}

}  // namespace fuzz
