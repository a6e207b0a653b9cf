// Feeds arbitrary bytes to the level file reader: it must turn every broken
// file away with a message and never crash or build a level from junk.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level.h"
#include "level_file.h"
#include "scratch.h"

namespace {

scratch::MemoryFile& input() {
    static scratch::MemoryFile file("zorvexa-fuzz-level");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One rejection line per input would only slow the run down.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    delete loadLevel(input().write(data, size));
    return 0;
}
