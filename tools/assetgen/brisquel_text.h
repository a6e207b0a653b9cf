// Text for the stadium game's screens and HUD images, drawn with the DejaVu
// font through FreeType (anti-aliased coverage blended onto the image).
#pragma once

#include "image.h"

#include <memory>
#include <string>

namespace ag::brisquel {

class Font {
public:
    // Opens DejaVu Sans Bold (or Book); ok() tells whether it was found.
    explicit Font(bool bold = true);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const;
    const std::string& error() const { return error_; }

    // Width in pixels of `text` at `px` pixels per em.
    float width(const std::string& text, int px) const;
    // Height of a capital letter at `px`.
    float capHeight(int px) const;
    // Draws `text` with its baseline's left end at (x, baseline); rows count
    // from the top of the image.
    void draw(Image& img, const std::string& text, float x, float baseline, int px, glm::vec3 colour) const;
    // Draws `text` centred on (cx, cy), cy being the middle of the capitals.
    void drawCentred(Image& img, const std::string& text, float cx, float cy, int px, glm::vec3 colour) const;
    // Left-aligned at x, capitals centred on cy.
    void drawLeft(Image& img, const std::string& text, float x, float cy, int px, glm::vec3 colour) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

} // namespace ag::brisquel
