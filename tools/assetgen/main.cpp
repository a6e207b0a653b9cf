// assetgen <game> <dir>
//
// Writes every file the named game loads (zorvexa: its assets folder; ondrik
// and brisquel: their run folders). Output depends only on this code, so
// repeated runs give byte-identical files.
#include "assets.h"

#include <FreeImage.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Copies bytes unchanged in binary mode and truncates any existing target. The flush comes before
// the stream check so that buffered write errors are reported as failure.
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
    // Also fails when p already exists but is not a directory. The system error text is appended
    // only when there is one.
    if (ec || !fs::is_directory(p)) {
        err = "cannot create directory " + p.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

// The island game's models, textures, sky faces and font under <root>.
bool writeZorvexaAssets(const fs::path& root, std::string& err) {
    // The bold face is preferred and the regular face is the fallback. If neither exists, the
    // error is returned before any output directory is created.
    const fs::path fontDir = "/usr/share/fonts/truetype/dejavu";
    fs::path font = fontDir / "DejaVuSans-Bold.ttf";
    if (!fs::exists(font)) font = fontDir / "DejaVuSans.ttf";
    const fs::path licence = "/usr/share/doc/fonts-dejavu-core/copyright";
    if (!fs::exists(font)) {
        err = "DejaVu font not found in " + fontDir.string() + " (apt-get install fonts-dejavu-core)";
        return false;
    }
    // Each && stops at the first failing step, and err keeps that step's message.
    bool ok = makeDir(root / "models", err) && makeDir(root / "textures", err) && makeDir(root / "fonts", err);
    ok = ok && ag::writeTextures((root / "textures").string(), err);
    ok = ok && ag::writeSky((root / "textures").string(), err);
    ok = ok && ag::writeModels((root / "models").string(), err);
    ok = ok && copyFile(font, root / "fonts" / "default.ttf", err);
    // The licence is checked only after textures, sky, models and font are written, so a missing
    // licence leaves those files in place.
    if (ok && !fs::exists(licence)) {
        err = "font licence not found at " + licence.string();
        return false;
    }
    return ok && copyFile(licence, root / "fonts" / "LICENSE-DejaVu.txt", err);
}

} // namespace

int main(int argc, char** argv) {
    // Any argument count other than two gives an empty game. That fails the name check, prints
    // usage and exits with 2.
    const std::string game = argc == 3 ? argv[1] : "";
    if (game != "zorvexa" && game != "ondrik" && game != "brisquel") {
        std::fprintf(stderr, "usage: %s zorvexa|ondrik|brisquel <dir>\n", argc > 0 ? argv[0] : "assetgen");
        return 2;
    }
    const fs::path root = argv[2];
    std::string err;
    // FreeImage is initialised once for all generators and deinitialised on both the success and
    // failure paths. Generation failures exit with 1.
    FreeImage_Initialise(FALSE);
    bool ok = makeDir(root, err);
    if (ok && game == "zorvexa") ok = writeZorvexaAssets(root, err);
    if (ok && game == "ondrik") ok = ag::writeOndrikAssets(root.string(), err);
    if (ok && game == "brisquel") ok = ag::writeBrisquelAssets(root.string(), err);
    FreeImage_DeInitialise();
    if (!ok) {
        std::fprintf(stderr, "assetgen %s: %s\n", game.c_str(), err.c_str());
        return 1;
    }
    std::printf("assetgen: %s files written to %s\n", game.c_str(), root.c_str());
    return 0;
}
