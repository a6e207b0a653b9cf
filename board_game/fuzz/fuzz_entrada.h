// The fuzz targets read files, not memory: each input is written to one
// scratch file of the process, made at start and removed at exit.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_entrada {

inline std::string& ruta() {
    static std::string r;
    return r;
}

inline void borrar() {
    if (!ruta().empty()) unlink(ruta().c_str());
}

// Makes the scratch file, named after `objetivo`, for LLVMFuzzerInitialize.
inline void crear(const char* objetivo) {
    std::string patron = std::string("/tmp/ondrik-fuzz-") + objetivo + "-XXXXXX";
    const int fd = mkstemp(patron.data());
    if (fd < 0) std::abort();
    close(fd);
    ruta() = patron;
    std::atexit(borrar);
}

// Writes one input into the scratch file; its path.
inline const char* escribir(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(ruta().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return ruta().c_str();
}

}  // namespace fuzz_entrada
