// The fuzz targets read files, not memory: each input is written to one
// file of the process that lives in memory only (a memfd, opened by the
// readers through /proc/self/fd). libFuzzer ends a run on a time-out or a
// crash through _Exit, past every atexit handler: with nothing on disk,
// nothing is left behind however the run ends.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_entrada {

inline int& descriptor() {
    static int fd = -1;
    return fd;
}

inline std::string& ruta() {
    static std::string r;
    return r;
}

// Makes the input file, named after `objetivo`, for LLVMFuzzerInitialize.
inline void crear(const char* objetivo) {
    const int fd = memfd_create((std::string("ondrik-fuzz-") + objetivo).c_str(), MFD_CLOEXEC);
    if (fd < 0) std::abort();
    descriptor() = fd;
    ruta() = "/proc/self/fd/" + std::to_string(fd);
}

// Writes one input into the file, replacing the last one; its path.
inline const char* escribir(const uint8_t* data, size_t size) {
    if (ftruncate(descriptor(), 0) != 0) std::abort();
    for (size_t hecho = 0; hecho < size;) {
        const ssize_t n = pwrite(descriptor(), data + hecho, size - hecho, static_cast<off_t>(hecho));
        if (n <= 0) std::abort();
        hecho += static_cast<size_t>(n);
    }
    return ruta().c_str();
}

}  // namespace fuzz_entrada
