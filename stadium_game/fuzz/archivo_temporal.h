// The file a fuzz target hands to a reader: one per name and process, in
// memory only (a memfd, opened by the reader through /proc/self/fd).
// libFuzzer ends a run on a time-out or a crash through _Exit, past every
// atexit handler: with nothing on disk, nothing is left behind however the
// run ends.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace fuzz {

// Writes the input to the process's file called <nombre>, replacing what it
// held, and returns its path.
inline std::string escribir(const char* nombre, const uint8_t* data, size_t size) {
    static std::map<std::string, int> archivos;
    auto it = archivos.find(nombre);
    if (it == archivos.end()) {
        const int fd = memfd_create((std::string("brisquel-fuzz-") + nombre).c_str(), MFD_CLOEXEC);
        if (fd < 0) std::abort();
        it = archivos.emplace(nombre, fd).first;
    }
    const int fd = it->second;
    if (ftruncate(fd, 0) != 0) std::abort();
    for (size_t hecho = 0; hecho < size;) {
        const ssize_t n = pwrite(fd, data + hecho, size - hecho, static_cast<off_t>(hecho));
        if (n <= 0) std::abort();
        hecho += static_cast<size_t>(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace fuzz
