/*
 * Turns float RGB images into files. sampleWrap gives a bilinear lookup that tiles in both
 * directions, and small helpers build and blend colours. saveImage picks the FreeImage format and
 * flags from the path's extension, then rounds each channel to a byte into a 24-bit bitmap. Rows
 * are stored top first, so saving flips them into FreeImage's bottom-up scanline order.
 */
#include "image.h"

#include <FreeImage.h>
#include <algorithm>
#include <cmath>

namespace ag {

glm::vec3 Image::sampleWrap(float u, float v) const {
    // The half-pixel shift puts texel centres at (i+0.5)/w. For example, with w=4 and u=0.5,
    // x=1.5, so columns 1 and 2 are blended equally.
    float x = u * w_ - 0.5f, y = v * h_ - 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    float tx = x - fx, ty = y - fy;
    // In C++, % keeps the sign of the dividend, so -1 % 4 is -1, which is corrected to 3. This is
    // how u near 0 blends the first and last columns.
    auto wrap = [](int i, int n) { int r = i % n; return r < 0 ? r + n : r; };
    int x0 = wrap(static_cast<int>(fx), w_), x1 = wrap(static_cast<int>(fx) + 1, w_);
    int y0 = wrap(static_cast<int>(fy), h_), y1 = wrap(static_cast<int>(fy) + 1, h_);
    glm::vec3 a = glm::mix(at(x0, y0), at(x1, y0), tx);
    glm::vec3 b = glm::mix(at(x0, y1), at(x1, y1), tx);
    return glm::mix(a, b, ty);
}

glm::vec3 rgb255(int r, int g, int b) { return glm::vec3(r, g, b) / 255.0f; }

glm::vec3 mix3(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

static BYTE toByte(float c) {
    // Clamping before scaling pins out-of-range values to 0 or 255. For example, 0.5 becomes
    // round(127.5) = 128.
    float v = std::round(std::clamp(c, 0.0f, 1.0f) * 255.0f);
    return static_cast<BYTE>(v);
}

bool saveImage(const Image& img, const std::string& path, std::string& err) {
    std::string ext;
    size_t dot = path.rfind('.');
    if (dot != std::string::npos) ext = path.substr(dot + 1);
    // Lowercasing lets "PNG" match. A path without a dot leaves ext empty and falls through to the
    // unsupported-extension error.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    FREE_IMAGE_FORMAT fif;
    int flags;
    if (ext == "png") {
        fif = FIF_PNG;
        flags = PNG_DEFAULT;
    } else if (ext == "jpg" || ext == "jpeg") {
        // 4:4:4 keeps the sky's cube edges from smearing across faces.
        fif = FIF_JPEG;
        flags = JPEG_QUALITYSUPERB | JPEG_SUBSAMPLING_444 | JPEG_OPTIMIZE;
    } else if (ext == "bmp") {
        fif = FIF_BMP;
        flags = BMP_DEFAULT;
    } else {
        err = "unsupported image extension: " + path;
        return false;
    }
    FIBITMAP* bmp = FreeImage_Allocate(img.width(), img.height(), 24);
    if (!bmp) {
        err = "out of memory allocating " + path;
        return false;
    }
    for (int y = 0; y < img.height(); ++y) {
        // FreeImage scanlines run bottom-up.
        BYTE* line = FreeImage_GetScanLine(bmp, img.height() - 1 - y);
        for (int x = 0; x < img.width(); ++x) {
            const glm::vec3& c = img.at(x, y);
            line[x * 3 + FI_RGBA_RED] = toByte(c.r);
            line[x * 3 + FI_RGBA_GREEN] = toByte(c.g);
            line[x * 3 + FI_RGBA_BLUE] = toByte(c.b);
        }
    }
    bool ok = FreeImage_Save(fif, bmp, path.c_str(), flags) != 0;
    // The bitmap is freed whether or not the save succeeded.
    FreeImage_Unload(bmp);
    if (!ok) err = "cannot write image " + path;
    return ok;
}

} // namespace ag
