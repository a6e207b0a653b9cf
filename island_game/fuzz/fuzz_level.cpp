// Feeds arbitrary bytes to the level file reader: it must turn every broken
// file away with a message and never crash or build a level from junk.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level.h"
#include "level_file.h"

namespace {

std::string& inputPath() {
    static std::string path;
    return path;
}

void removeInput() {
    if (!inputPath().empty()) unlink(inputPath().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/zorvexa-fuzz-level-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    inputPath() = pattern;
    std::atexit(removeInput);
    // One rejection line per input would only slow the run down.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    delete loadLevel(inputPath());
    return 0;
}
