// Feeds arbitrary OBJ and MTL texts to Model::load (and draws the result).
// Input: the OBJ text up to the first 0 byte and the MTL text after it; with
// no 0 byte the input is split in half.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model.h"
#include "scratch.h"

namespace {

// The process's scratch folder: Model::load reads "<base>.obj" and
// "<base>.mtl" side by side.
std::string& scratchDir() {
    static std::string dir;
    return dir;
}

void writeText(const std::string& path, const char* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Every image line points at a file that does not exist: the fuzzer must not
// make the image library open whatever path the input names.
std::string withHarmlessImages(const std::string& mtl, const std::string& missingImage) {
    std::string out;
    out.reserve(mtl.size());
    size_t start = 0;
    while (start <= mtl.size()) {
        size_t end = mtl.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = mtl.size();
        std::string line = mtl.substr(start, end - start);
        if (line.compare(0, 6, "map_Kd") == 0 && line.size() >= 7) line = "map_Kd " + missingImage;
        out += line;
        if (last) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratchDir() = scratch::folderRemovedAtEnd("obj");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(text, 0, size);
    size_t objSize = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : size / 2;
    size_t mtlStart = zero ? objSize + 1 : objSize;

    const std::string& dir = scratchDir();
    const std::string base = dir + "/m";
    writeText(base + ".obj", text, objSize);
    const std::string mtl =
        withHarmlessImages(std::string(text + mtlStart, size - mtlStart), dir + "/no-image.png");
    writeText(base + ".mtl", mtl.data(), mtl.size());

    Model model;
    model.load(base);
    model.draw();
    return 0;
}
