/*
 * Draws and measures text with one DejaVu face opened through FreeType, whose library and face
 * handles stay in Impl from construction to destruction. Every measuring or drawing call first
 * sets the face to the requested pixel size, so calls with different sizes can be mixed in any
 * order. width and capHeight measure; draw blends each glyph's anti-aliased coverage onto an
 * Image; drawCentred and drawLeft work out the pen start and baseline from those measurements.
 * Each byte of a string is taken as one character code. When the face did not open, measurements
 * return zero and nothing is drawn.
 */
#include "brisquel_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace ag::brisquel {

struct Font::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

Font::Font(bool bold) : impl_(std::make_unique<Impl>()) {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    std::string path = dir + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    // Without the bold file the regular face is used, so a later error names the regular path.
    if (!std::filesystem::exists(path)) path = dir + "DejaVuSans.ttf";
    if (FT_Init_FreeType(&impl_->lib) != 0) {
        error_ = "FreeType did not start";
        // Cleared so that the destructor never releases a handle FreeType did not hand out.
        impl_->lib = nullptr;
        return;
    }
    if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) != 0) {
        error_ = "font not found: " + path + " (apt-get install fonts-dejavu-core)";
        impl_->face = nullptr;
    }
}

Font::~Font() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Font::ok() const { return impl_->face != nullptr; }

float Font::width(const std::string& text, int px) const {
    if (!ok()) return 0.0f;
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(px));
    float w = 0.0f;
    for (unsigned char ch : text) {
        if (FT_Load_Char(impl_->face, ch, FT_LOAD_DEFAULT) != 0) continue;
        // FreeType gives advances in 26.6 fixed point, so dividing by 64 yields pixels; a
        // character that fails to load adds no width.
        w += static_cast<float>(impl_->face->glyph->advance.x) / 64.0f;
    }
    return w;
}

float Font::capHeight(int px) const {
    if (!ok()) return 0.0f;
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(px));
    // If 'H' cannot be loaded, 0.7 of the size stands in, e.g. 28 pixels at px 40.
    if (FT_Load_Char(impl_->face, 'H', FT_LOAD_DEFAULT) != 0) return 0.7f * px;
    return static_cast<float>(impl_->face->glyph->metrics.horiBearingY) / 64.0f;
}

void Font::draw(Image& img, const std::string& text, float x, float baseline, int px, glm::vec3 colour) const {
    if (!ok()) return;
    FT_Face face = impl_->face;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    float pen = x;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const int ox = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        // bitmap_top is measured upward from the baseline while image rows grow downward, so it is
        // subtracted.
        const int oy = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r) {
            for (unsigned c = 0; c < g->bitmap.width; ++c) {
                const int X = ox + static_cast<int>(c), Y = oy + static_cast<int>(r);
                if (X < 0 || Y < 0 || X >= img.width() || Y >= img.height()) continue;
                // Rows are pitch bytes apart; each byte is coverage 0..255, turned into a 0..1
                // blend weight between the old pixel and the colour.
                const float a = g->bitmap.buffer[r * static_cast<unsigned>(g->bitmap.pitch) + c] / 255.0f;
                img.at(X, Y) = img.at(X, Y) * (1.0f - a) + colour * a;
            }
        }
        pen += static_cast<float>(g->advance.x) / 64.0f;
    }
}

void Font::drawCentred(Image& img, const std::string& text, float cx, float cy, int px, glm::vec3 colour) const {
    // The baseline sits half a capital height below cy because rows grow downward; e.g. width 100
    // and cap height 29 at cx 200, cy 50 put the pen at x 150 and the baseline at 64.5.
    draw(img, text, cx - 0.5f * width(text, px), cy + 0.5f * capHeight(px), px, colour);
}

void Font::drawLeft(Image& img, const std::string& text, float x, float cy, int px, glm::vec3 colour) const {
    draw(img, text, x, cy + 0.5f * capHeight(px), px, colour);
}

} // namespace ag::brisquel
