// The board game's files: everything it reads from res/ besides the boards.
#include "assets.h"
#include "ondrik_art.h"
#include "parallel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ag {

namespace ondrik {

// Splits the rows into bands of eight, and parallelFor runs one task per band. Each task writes
// only its own rows of img.
Image paint(int w, int h, const TexelShader& shade, int ss) {
    Image img(w, h);
    const int band = 8;
    parallelFor((h + band - 1) / band, [&](int k) {
        for (int y = k * band; y < std::min(h, (k + 1) * band); ++y) {
            for (int x = 0; x < w; ++x) {
                glm::vec3 sum(0.0f);
                for (int sy = 0; sy < ss; ++sy)
                    for (int sx = 0; sx < ss; ++sx) {
                        // Samples sit at sub-texel centres: with ss = 2 and x = 0, u is 0.25/w and
                        // 0.75/w.
                        float u = (x + (sx + 0.5f) / ss) / w;
                        float vTop = (y + (sy + 0.5f) / ss) / h;
                        // Image rows count from the top, so v is flipped to count from the bottom
                        // as the shaders expect.
                        sum += shade(u, 1.0f - vTop);
                    }
                img.at(x, y) = sum / static_cast<float>(ss * ss);
            }
        }
    });
    return img;
}

} // namespace ondrik

bool writeOndrikAssets(const std::string& runDir, std::string& err) {
    const std::filesystem::path res = std::filesystem::path(runDir) / "res";
    std::error_code ec;
    std::filesystem::create_directories(res, ec);
    // The directory may already exist, so the result is checked with is_directory and not only
    // through ec.
    if (ec || !std::filesystem::is_directory(res)) {
        err = "cannot create directory " + res.string();
        return false;
    }
    const std::string dir = res.string();
    // The writers run in order and stop at the first failure, leaving that failure's message in
    // err.
    return ondrik::writeSkin(dir, err) && ondrik::writeFloor(dir, err) && ondrik::writeHudIcon(dir, err) &&
           ondrik::writeWall(dir, err) && ondrik::writeApple(dir, err);
}

} // namespace ag
