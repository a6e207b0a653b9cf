// zorvexa_assetgen <assets_dir>
//
// Writes every model, texture and font the game loads. Output depends only on
// this code, so repeated runs give byte-identical files.
#include "assets.h"

#include <FreeImage.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool copyFile(const fs::path& from, const fs::path& to, std::string& err) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        err = "cannot read " + from.string();
        return false;
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) {
        err = "cannot open " + to.string() + " for writing";
        return false;
    }
    out << in.rdbuf();
    out.flush();
    if (!out) {
        err = "write failed: " + to.string();
        return false;
    }
    return true;
}

bool makeDir(const fs::path& p, std::string& err) {
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p)) {
        err = "cannot create directory " + p.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets_dir>\n", argc > 0 ? argv[0] : "zorvexa_assetgen");
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path fontDir = "/usr/share/fonts/truetype/dejavu";
    fs::path font = fontDir / "DejaVuSans-Bold.ttf";
    if (!fs::exists(font)) font = fontDir / "DejaVuSans.ttf";
    const fs::path licence = "/usr/share/doc/fonts-dejavu-core/copyright";
    if (!fs::exists(font)) {
        std::fprintf(stderr,
                     "zorvexa_assetgen: DejaVu font not found in %s\n"
                     "  install it with: apt-get install fonts-dejavu-core\n",
                     fontDir.c_str());
        return 1;
    }

    std::string err;
    bool ok = makeDir(root / "models", err) && makeDir(root / "textures", err) && makeDir(root / "fonts", err);
    FreeImage_Initialise(FALSE);
    ok = ok && ag::writeTextures((root / "textures").string(), err);
    ok = ok && ag::writeSky((root / "textures").string(), err);
    ok = ok && ag::writeModels((root / "models").string(), err);
    FreeImage_DeInitialise();
    ok = ok && copyFile(font, root / "fonts" / "default.ttf", err);
    if (ok && fs::exists(licence)) ok = copyFile(licence, root / "fonts" / "LICENSE-DejaVu.txt", err);
    else if (ok) {
        err = "font licence not found at " + licence.string();
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "zorvexa_assetgen: %s\n", err.c_str());
        return 1;
    }
    std::printf("zorvexa_assetgen: assets written to %s\n", root.c_str());
    return 0;
}
