// The HUD icon's storage. The game draws the icon as a quad whose texture
// coordinate t runs across the icon's width and s up its height, so the
// image file holds the picture on its side: file column c is the picture's
// row c counted from the bottom, and file row r counted from the bottom is
// the picture's column r. The checker uses the same routine on a test image.
#pragma once

#include <FreeImage.h>
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace ag::ondrik {

// The icon as a player sees it: row 0 at the top, straight alpha.
struct IconPicture {
    int w = 0, h = 0;
    std::vector<glm::vec4> px;
    IconPicture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
    glm::vec4& at(int x, int yTop) { return px[static_cast<size_t>(yTop) * w + x]; }
    const glm::vec4& at(int x, int yTop) const { return px[static_cast<size_t>(yTop) * w + x]; }
};

// Writes `pic` as a 32-bit PNG of pic.h x pic.w pixels laid out for the quad.
inline bool saveHudIcon(const IconPicture& pic, const std::string& path, std::string& err) {
    FIBITMAP* bmp = FreeImage_Allocate(pic.h, pic.w, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!bmp) {
        err = "out of memory allocating " + path;
        return false;
    }
    auto byte = [](float c) { return static_cast<BYTE>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    // FreeImage scanline 0 is the bottom row, which the game uploads first
    // (t = 0): the picture's left column.
    for (int line = 0; line < pic.w; ++line) {
        BYTE* p = FreeImage_GetScanLine(bmp, line);
        for (int col = 0; col < pic.h; ++col) {
            const glm::vec4& c = pic.at(line, pic.h - 1 - col);
            p[col * 4 + FI_RGBA_RED] = byte(c.r);
            p[col * 4 + FI_RGBA_GREEN] = byte(c.g);
            p[col * 4 + FI_RGBA_BLUE] = byte(c.b);
            p[col * 4 + FI_RGBA_ALPHA] = byte(c.a);
        }
    }
    bool ok = FreeImage_Save(FIF_PNG, bmp, path.c_str(), PNG_DEFAULT) != 0;
    FreeImage_Unload(bmp);
    if (!ok) err = "cannot write image " + path;
    return ok;
}

} // namespace ag::ondrik
