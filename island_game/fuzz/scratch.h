// Where the fuzz targets put the files they hand to the readers. libFuzzer
// ends a run on a time-out, a crash or an out-of-memory stop through _Exit,
// which skips atexit handlers, so no file may depend on them to go away.
#pragma once
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace scratch {

// One file of the process that lives in memory only, opened by the readers
// through /proc/self/fd: there is nothing on disk to remove.
class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd(memfd_create(name, MFD_CLOEXEC)) {
        if (fd < 0) std::abort();
        path = "/proc/self/fd/" + std::to_string(fd);
    }

    // Replaces the content with the input; the path to hand to a reader.
    const std::string& write(const uint8_t* data, size_t size) {
        if (ftruncate(fd, 0) != 0) std::abort();
        for (size_t done = 0; done < size;) {
            const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
        return path;
    }

private:
    int fd;
    std::string path;
};

// The process's private folder under the temp dir, for files that must sit
// side by side (a model's .obj and .mtl). It goes at a normal exit, and
// otherwise through a child process that waits until the fuzzer has gone,
// however it went: the pipe it reads reaches its end only then. Call it once,
// while the process still has one thread (from LLVMFuzzerInitialize), so the
// child may allocate.
inline std::string folderRemovedAtEnd(const char* name) {
    static std::string folder =
        (std::filesystem::temp_directory_path() / (std::string("zorvexa-fuzz-") + name + "-XXXXXX")).string();
    if (!mkdtemp(folder.data())) std::abort();
    int alive[2];
    if (pipe2(alive, O_CLOEXEC) != 0) std::abort();
    const pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
        // Out of the fuzzer's process group, so a Ctrl+C or a kill of the
        // group stops only the fuzzer, and off its output.
        setsid();
        close(alive[1]);
        const int null = open("/dev/null", O_RDWR);
        for (int stream = 0; stream < 3; ++stream) dup2(null, stream);
        char byte;
        ssize_t got;
        do {
            got = read(alive[0], &byte, 1);
        } while (got > 0 || (got < 0 && errno == EINTR));
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        _exit(0);
    }
    close(alive[0]);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return folder;
}

}  // namespace scratch
