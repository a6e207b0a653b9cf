// Textures, sky, screens and HUD images of the stadium game.
//
// The game adds every image to the lit colour (texture mode add), so model
// textures stay mid-to-dark and text is light on dark or dark on light.
#include "brisquel_parts.h"
#include "brisquel_text.h"
#include "image.h"
#include "noise.h"
#include "parallel.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ag::brisquel {

namespace {

constexpr int kScreenW = 1056, kScreenH = 594;
// Corners of the menu and settings images: the settings boxes are drawn
// with the bound image's corner texels, so this is their colour.
const glm::vec3 kMarker(1.0f, 0.78f, 0.0f);
const glm::vec3 kInk(0.06f, 0.07f, 0.12f);
const glm::vec3 kPaper(0.93f, 0.91f, 0.84f);
const glm::vec3 kWhite(0.97f, 0.96f, 0.92f);
const glm::vec3 kHudBack(0.05f, 0.07f, 0.15f);

using Shader = std::function<glm::vec3(float u, float v)>;

// Fills the image from a shader of (u, v), u across, v from the image's
// BOTTOM (as the game's texture coordinates run), sampled at pixel centres.
Image shade(int w, int h, const Shader& f) {
    Image img(w, h);
    parallelFor(h, [&](int y) {
        const float v = 1.0f - (static_cast<float>(y) + 0.5f) / h;
        for (int x = 0; x < w; ++x) img.at(x, y) = f((static_cast<float>(x) + 0.5f) / w, v);
    });
    return img;
}

// Blends `colour` where the signed distance (pixels, negative inside) says.
void fillSdf(Image& img, int x0, int y0, int x1, int y1, const std::function<float(float, float)>& sdf,
             glm::vec3 colour, float alpha = 1.0f) {
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(img.width(), x1), y1 = std::min(img.height(), y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float d = sdf(x + 0.5f, y + 0.5f);
            float a = clamp01(0.5f - d) * alpha;
            if (a > 0.0f) img.at(x, y) = mix3(img.at(x, y), colour, a);
        }
    }
}

float roundBoxSdf(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Rounded rectangle given by its edges in pixels.
void roundRect(Image& img, float x0, float y0, float x1, float y1, float r, glm::vec3 colour, float alpha = 1.0f) {
    const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1), hw = 0.5f * (x1 - x0), hh = 0.5f * (y1 - y0);
    fillSdf(img, static_cast<int>(x0) - 2, static_cast<int>(y0) - 2, static_cast<int>(x1) + 3, static_cast<int>(y1) + 3,
            [&](float x, float y) { return roundBoxSdf(x, y, cx, cy, hw, hh, r); }, colour, alpha);
}

// A frame in the marker colour round the whole image, so its four corner
// texels are the marker colour.
void markerFrame(Image& img, int width) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (x < width || y < width || x >= img.width() - width || y >= img.height() - width) img.at(x, y) = kMarker;
}

bool save(const Image& img, const std::string& path, std::string& err) { return saveImage(img, path, err); }

// ---------------------------------------------------------------- textures

glm::vec3 grassColour(float u, float v, int period, uint32_t seed) {
    float n = tileFbm(u, v, period, seed, 4);
    float blades = tileFbm2(u, v, period * 16, period * 4, seed + 7u, 2);
    glm::vec3 c = mix3(rgb255(12, 52, 22), rgb255(30, 80, 30), clamp01(0.5f + 0.8f * n));
    c *= 0.85f + 0.3f * clamp01(0.5f + blades);
    return c;
}

Image grassTexture(int size, uint32_t seed) {
    return shade(size, size, [&](float u, float v) { return grassColour(u, v, 4, seed); });
}

// Pitch: mown stripes and the white lines, the image spread over the
// pitch's bounding rectangle (80 by 108 game units from (-40, -52)).
Image pitchTexture() {
    const float W = 80.0f, H = 108.0f, X0 = -40.0f, Z0 = -52.0f;
    const float lineW = 0.45f;
    const float lx0 = -35.0f, lx1 = 35.0f, lz0 = -47.0f, lz1 = 51.0f, midZ = 2.0f;
    auto lineDist = [&](float x, float z) {
        float d = 1e9f;
        auto seg = [&](float ax, float az, float bx, float bz) {
            float px = x - ax, pz = z - az, dx = bx - ax, dz = bz - az;
            float t = clamp01((px * dx + pz * dz) / (dx * dx + dz * dz));
            float ex = px - dx * t, ez = pz - dz * t;
            d = std::min(d, std::sqrt(ex * ex + ez * ez));
        };
        seg(lx0, lz0, lx1, lz0);
        seg(lx1, lz0, lx1, lz1);
        seg(lx1, lz1, lx0, lz1);
        seg(lx0, lz1, lx0, lz0);
        seg(lx0, midZ, lx1, midZ);
        // Centre circle and spot.
        float rc = std::sqrt(x * x + (z - midZ) * (z - midZ));
        d = std::min(d, std::fabs(rc - 9.0f));
        d = std::min(d, rc - 0.5f);
        for (int end = 0; end < 2; ++end) {
            float gz = end == 0 ? lz0 : lz1, s = end == 0 ? 1.0f : -1.0f;
            // Penalty area, goal area, spot and arc.
            seg(-20, gz, -20, gz + s * 16);
            seg(-20, gz + s * 16, 20, gz + s * 16);
            seg(20, gz + s * 16, 20, gz);
            seg(-9, gz, -9, gz + s * 5.5f);
            seg(-9, gz + s * 5.5f, 9, gz + s * 5.5f);
            seg(9, gz + s * 5.5f, 9, gz);
            float sz = gz + s * 11.0f;
            float rs = std::sqrt(x * x + (z - sz) * (z - sz));
            d = std::min(d, rs - 0.4f);
            if ((z - (gz + s * 16)) * s > 0) d = std::min(d, std::fabs(rs - 9.0f));
            // Goal: a net outline behind the line.
            seg(-3.7f, gz, -3.7f, gz - s * 2.0f);
            seg(-3.7f, gz - s * 2.0f, 3.7f, gz - s * 2.0f);
            seg(3.7f, gz - s * 2.0f, 3.7f, gz);
        }
        // Corner arcs.
        for (float cx : {lx0, lx1})
            for (float cz : {lz0, lz1}) {
                float rr = std::sqrt((x - cx) * (x - cx) + (z - cz) * (z - cz));
                if ((x - cx) * (cx < 0 ? 1 : -1) > 0 && (z - cz) * (cz < 0 ? 1 : -1) > 0)
                    d = std::min(d, std::fabs(rr - 1.0f));
            }
        return d;
    };
    const int size = 1024;
    return shade(size, size, [&](float u, float v) {
        const float x = X0 + u * W, z = Z0 + v * H;
        const int stripe = static_cast<int>(std::floor((z - Z0) / (H / 14.0f)));
        glm::vec3 c = (stripe % 2 == 0) ? rgb255(24, 78, 20) : rgb255(34, 98, 28);
        float n = fbm2(x * 0.35f, z * 0.35f, 91u, 4);
        float fine = gnoise2(x * 6.0f, z * 2.0f, 17u);
        c *= 0.9f + 0.12f * n + 0.06f * fine;
        // Worn patches in the goal mouths and the centre.
        float wear = std::exp(-(x * x) / 30.0f) * (std::exp(-std::pow(z - lz0 - 3, 2) / 20.0f) +
                                                  std::exp(-std::pow(z - lz1 + 3, 2) / 20.0f) +
                                                  0.5f * std::exp(-std::pow(z - midZ, 2) / 30.0f));
        c = mix3(c, rgb255(70, 68, 34), clamp01(wear * (0.45f + 0.3f * n)));
        // Lines, anti-aliased over about a texel.
        const float texel = H / size;
        float a = clamp01((lineW * 0.5f - lineDist(x, z)) / texel + 0.5f);
        c = mix3(c, rgb255(200, 204, 196), a);
        // Outside the touchlines a darker run-off.
        if (x < lx0 - 1.5f || x > lx1 + 1.5f || z < lz0 - 2.5f || z > lz1 + 2.5f) c *= 0.85f;
        return c;
    });
}

// Asphalt across a street: kerb, edge lines and a dashed centre line.
Image streetTexture() {
    return shade(512, 512, [](float u, float v) {
        float n = tileFbm(u, v, 8, 301u, 4);
        float grit = hashUnit3(static_cast<int>(u * 512), static_cast<int>(v * 512), 0, 302u);
        glm::vec3 c = rgb255(34, 35, 38) * (0.85f + 0.2f * n + 0.12f * grit);
        // Patches of darker repairs.
        float patch = tileFbm(u, v, 3, 303u, 2);
        if (patch > 0.35f) c *= 0.8f;
        const float kerb = 0.03f;
        if (u < kerb || u > 1.0f - kerb) c = rgb255(105, 104, 98) * (0.9f + 0.1f * n);
        auto line = [&](float at, float half) { return std::fabs(u - at) < half; };
        if (line(0.075f, 0.008f) || line(0.925f, 0.008f)) c = rgb255(190, 190, 180) * (0.9f + 0.1f * n);
        if (line(0.5f, 0.009f) && std::fmod(v, 0.5f) < 0.28f) c = rgb255(200, 160, 40) * (0.9f + 0.1f * n);
        return c;
    });
}

// Four facade styles, one floor each in a band of the image (style s in
// v from s/4 to (s+1)/4), four window bays across.
Image facadeTexture() {
    const glm::vec3 walls[4] = {rgb255(92, 40, 28), rgb255(112, 98, 70), rgb255(78, 80, 84), rgb255(40, 52, 70)};
    return shade(512, 512, [&](float u, float v) {
        const int style = std::min(3, static_cast<int>(v * 4.0f));
        const float fv = v * 4.0f - style;            // 0..1 within the floor, bottom up
        const float bu = u * 4.0f, fu = bu - std::floor(bu); // 0..1 within the bay
        const int bay = static_cast<int>(std::floor(bu));
        float n = tileFbm(u, v, 16, 410u + style, 3);
        glm::vec3 c = walls[style] * (0.9f + 0.15f * n);
        if (style == 0) { // brick courses
            float row = fv * 24.0f;
            float off = (static_cast<int>(row) % 2) * 0.5f;
            float col = fu * 8.0f + off;
            if (row - std::floor(row) < 0.12f || col - std::floor(col) < 0.06f) c = rgb255(70, 62, 55);
        }
        const float wx0 = style == 3 ? 0.06f : 0.18f, wx1 = style == 3 ? 0.94f : 0.82f;
        const float wy0 = style == 3 ? 0.12f : 0.3f, wy1 = style == 3 ? 0.92f : 0.85f;
        if (fu > wx0 && fu < wx1 && fv > wy0 && fv < wy1) {
            const float frame = 0.035f;
            bool edge = fu < wx0 + frame || fu > wx1 - frame || fv < wy0 + frame || fv > wy1 - frame;
            bool mullion = std::fabs(fu - 0.5f) < 0.015f;
            uint32_t h = hash3i(bay, style, 0, 420u);
            bool lit = hashUnit(h) < 0.3f;
            glm::vec3 glass = lit ? rgb255(170, 140, 60) : mix3(rgb255(12, 18, 32), rgb255(60, 80, 110), fv * 0.8f);
            c = (edge || mullion) ? rgb255(150, 148, 140) * 0.6f : glass;
        }
        // Sill line below the windows.
        if (fv > 0.24f && fv < 0.28f && style != 3) c = rgb255(120, 118, 110) * 0.8f;
        // Floor slab at the foot of each floor; the roofs take this colour.
        if (fv < 0.045f) c = rgb255(54, 54, 58) * (0.9f + 0.15f * n);
        return c;
    });
}

// Stadium's outer wall, bottom (v = 0) to top (v = 1): plinth, ribbed
// concrete panels, the club's band, a row of lights under the coping.
Image outerWallTexture() {
    return shade(512, 512, [](float u, float v) {
        float n = tileFbm(u, v, 8, 510u, 4);
        glm::vec3 c = rgb255(88, 88, 92) * (0.85f + 0.2f * n);
        float fu = u * 4.0f - std::floor(u * 4.0f);
        if (fu < 0.06f) c *= 0.6f; // ribs between the panels
        if (std::fabs(v - 0.45f) < 0.004f) c *= 0.7f; // panel joint
        if (v < 0.08f) c = rgb255(52, 50, 48) * (0.9f + 0.15f * n); // plinth
        if (v > 0.72f && v < 0.86f) { // the club's band with stripes
            c = rgb255(110, 14, 22) * (0.9f + 0.1f * n);
            if (std::fabs(v - 0.79f) < 0.012f) c = rgb255(150, 150, 150);
        }
        if (v > 0.895f && v < 0.935f) c = rgb255(215, 210, 180); // lights
        if (v >= 0.935f) c = rgb255(130, 130, 128) * (0.9f + 0.1f * n); // coping
        return c;
    });
}

// Stands' image in four bands (from the bottom): seat rows with spectators,
// risers, advertising boards, plain concrete.
Image bleachersTexture(const Font& font) {
    // A seated spectator (or an empty seat) per seat, the same on the
    // risers seen from the pitch and on the rows seen from above.
    auto spectator = [](int seat, glm::vec3& shirt, glm::vec3& skin) {
        uint32_t h = hash3i(seat, 0, 0, 611u);
        const glm::vec3 shirts[6] = {rgb255(150, 20, 30), rgb255(200, 200, 200), rgb255(20, 70, 150),
                                     rgb255(190, 150, 20), rgb255(30, 30, 34),   rgb255(150, 20, 30)};
        shirt = shirts[hash32(h) % 6u];
        skin = (hash32(h + 1) % 3u == 0) ? rgb255(100, 64, 40) : rgb255(190, 140, 105);
        return hashUnit(h) < 0.7f;
    };
    const glm::vec3 seatCol = rgb255(20, 44, 120), seatAlt = rgb255(150, 115, 15);
    Image img = shade(512, 512, [&](float u, float v) {
        float n = tileFbm(u, v, 8, 610u, 3);
        const int band = std::min(3, static_cast<int>(v * 4.0f));
        const float fv = v * 4.0f - band;
        const float su = u * 8.0f;
        const int seat = static_cast<int>(std::floor(su));
        const float fs = su - seat, dx = fs - 0.5f;
        glm::vec3 shirt, skin;
        const bool taken = spectator(seat, shirt, skin);
        const glm::vec3 seatC = (seat % 8 == 3) ? seatAlt : seatCol;
        if (band == 0) {
            // Row seen from above: concrete in front, seat pans and heads.
            glm::vec3 c = rgb255(66, 66, 70) * (0.85f + 0.2f * n);
            if (fv > 0.4f && std::fabs(dx) < 0.42f) c = seatC;
            if (taken) {
                if (fv > 0.35f && fv < 0.8f && std::fabs(dx) < 0.3f) c = shirt * 0.85f;
                float hy = fv - 0.62f;
                if (dx * dx + hy * hy < 0.02f) c = skin * 0.8f;
            }
            return c;
        }
        if (band == 1) {
            // Riser seen from the pitch: seat backs and people.
            glm::vec3 c = rgb255(58, 58, 62) * (0.85f + 0.2f * n);
            if (fv > 0.15f && fv < 0.6f && std::fabs(dx) < 0.42f) c = seatC;
            if (taken) {
                if (fv > 0.12f && fv < 0.62f && std::fabs(dx) < 0.33f) c = shirt;
                float hy = (fv - 0.75f) * 1.3f;
                if (dx * dx + hy * hy < 0.022f) c = skin;
                // Raised arms now and then.
                if ((hash3i(seat, 1, 0, 612u) & 7u) == 0u && fv > 0.55f && std::fabs(std::fabs(dx) - 0.3f) < 0.05f)
                    c = skin;
            }
            if (fv > 0.92f) c = rgb255(100, 100, 100); // nosing
            return c;
        }
        if (band == 2) {
            const int panel = static_cast<int>(std::floor(u * 2.0f));
            glm::vec3 c = panel == 0 ? rgb255(20, 40, 120) : rgb255(120, 16, 20);
            if (fv < 0.08f || fv > 0.92f) c = rgb255(20, 20, 20);
            return c;
        }
        return rgb255(92, 92, 96) * (0.85f + 0.2f * n);
    });
    // Advertising on the boards (band 2: rows 128..255 from the top), one
    // word per panel.
    font.drawCentred(img, "BRISQUEL", 128.0f, 192.0f, 40, rgb255(240, 220, 120));
    font.drawCentred(img, "SNAKE", 384.0f, 192.0f, 52, rgb255(240, 240, 240));
    return img;
}

// Herringbone brick pavers, tiling every 4 bricks.
Image paversTexture() {
    const int cells = 16; // cell = half a brick
    return shade(512, 512, [&](float u, float v) {
        const float x = u * cells, y = v * cells;
        const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
        const int m = ((i - j) % 4 + 4) % 4;
        // Brick's rectangle in cell units.
        float bx0, by0, bx1, by1;
        if (m == 0) { bx0 = i; by0 = j; bx1 = i + 2; by1 = j + 1; }
        else if (m == 1) { bx0 = i - 1; by0 = j; bx1 = i + 1; by1 = j + 1; }
        else if (m == 2) { bx0 = i; by0 = j - 1; bx1 = i + 1; by1 = j + 1; }
        else { bx0 = i; by0 = j; bx1 = i + 1; by1 = j + 2; }
        const float edge = std::min(std::min(x - bx0, bx1 - x), std::min(y - by0, by1 - y));
        uint32_t h = hash3i(wrapIndex(static_cast<int>(bx0), cells), wrapIndex(static_cast<int>(by0), cells), 0, 700u);
        const glm::vec3 tones[3] = {rgb255(110, 64, 50), rgb255(96, 74, 60), rgb255(120, 82, 58)};
        glm::vec3 c = tones[h % 3u] * (0.8f + 0.3f * hashUnit(hash32(h)));
        float n = tileFbm(u, v, 8, 701u, 3);
        c *= 0.9f + 0.15f * n;
        if (edge < 0.07f) c = rgb255(40, 36, 32);
        return c;
    });
}

// The corridor's barrier: painted red and white diagonal bands with dark
// seams, unlike the brick pavers round it, so its sinking shows from above.
// The bands run along u + v, so they tile and cross every face the same way.
Image barrierTexture() {
    return shade(512, 512, [](float u, float v) {
        const float n = tileFbm(u, v, 8, 720u, 3);
        const float t = (u + v) * 2.0f;
        const float f = t - std::floor(t);
        glm::vec3 c = f < 0.5f ? rgb255(150, 24, 26) : rgb255(178, 176, 168);
        c *= 0.9f + 0.12f * n;
        if (f < 0.025f || std::fabs(f - 0.5f) < 0.025f || f > 0.975f) c = rgb255(38, 30, 28);
        return c;
    });
}

// Cone on the left half (v = height up the cone), snake skin bottom right,
// flat spots for eyes, pupils, tongue and chin top right.
Image canonTexture() {
    return shade(512, 512, [](float u, float v) {
        float n = tileFbm(u, v, 8, 800u, 3);
        if (u < 0.5f) {
            if (v < 0.04f) return rgb255(26, 22, 20) * (0.9f + 0.2f * n);
            float h = (v - 0.06f) / 0.93f;
            glm::vec3 c = rgb255(170, 52, 6) * (0.92f + 0.12f * n);
            if ((h > 0.38f && h < 0.5f) || (h > 0.64f && h < 0.74f)) c = rgb255(200, 200, 190) * (0.95f + 0.08f * n);
            return c;
        }
        if (v < 0.5f) {
            // Skin: u round the body (belly at both ends, back in the middle),
            // v along it.
            const float a = (u - 0.5f) * 2.0f; // 0..1 round
            const float back = 0.5f - 0.5f * std::cos(2.0f * kPi * a); // 0 belly, 1 back
            const float along = v * 2.0f;
            // Stripes along the body, the same all along a piece, since
            // pieces overlap by varying amounts.
            glm::vec3 c;
            if (back < 0.16f) c = rgb255(160, 150, 90);                               // belly
            else if (back < 0.26f) c = mix3(rgb255(160, 150, 90), rgb255(40, 115, 30), (back - 0.16f) / 0.1f);
            else if (std::fabs(back - 0.42f) < 0.05f) c = rgb255(175, 165, 35);         // lateral line
            else if (back < 0.8f) c = rgb255(40, 115, 30);                              // flanks
            else c = rgb255(16, 60, 14);                                               // dorsal band
            if (std::fabs(back - 0.8f) < 0.02f) c = rgb255(10, 30, 8);
            (void)along;
            // Scales.
            CellResult cell = cells2(a * 2.0f, along, 12, 801u);
            c *= 0.8f + 0.35f * smoothstepf(0.0f, 0.35f, cell.f2 - cell.f1);
            return c;
        }
        // Flat spots.
        const float su = u, sv = v;
        if (sv > 0.51f && sv < 0.64f) {
            if (su < 0.64f) return rgb255(235, 232, 220); // eye white
            if (su < 0.77f) return rgb255(8, 8, 10);      // pupil
            if (su < 0.9f) return rgb255(170, 10, 20);    // tongue
        }
        if (sv > 0.64f && sv < 0.77f && su < 0.64f) return rgb255(150, 140, 80); // chin
        return rgb255(20, 72, 16);
    });
}

// Tumbo: golden skin with freckles on the left half, leaves top right, flat
// spots (eye white, pupil, mouth, limbs, cheeks) bottom right.
Image tumboTexture() {
    return shade(512, 512, [](float u, float v) {
        float n = tileFbm(u, v, 8, 900u, 4);
        if (u < 0.5f) {
            glm::vec3 c = mix3(rgb255(190, 140, 20), rgb255(150, 170, 30), clamp01(0.35f + 0.6f * n));
            float a = u * 2.0f;
            float rib = 0.5f + 0.5f * std::cos(2.0f * kPi * a * 8.0f);
            c *= 0.88f + 0.12f * rib;
            CellResult cell = cells2(a, v, 24, 901u);
            if (cell.f1 < 0.09f && (cell.id & 3u) == 0u) c = rgb255(110, 80, 20);
            // Darker near the top (v near 1) where the crown sits.
            c *= 1.0f - 0.25f * smoothstepf(0.85f, 1.0f, v);
            return c;
        }
        if (v > 0.5f) {
            float lu = (u - 0.5f) * 2.0f, lv = (v - 0.5f) * 2.0f;
            glm::vec3 c = rgb255(40, 120, 30) * (0.85f + 0.25f * n);
            if (std::fabs(lu - 0.5f) < 0.03f) c = rgb255(120, 170, 60);
            if (std::fabs(std::fmod(lv * 6.0f + std::fabs(lu - 0.5f) * 4.0f, 1.0f) - 0.5f) < 0.05f) c *= 0.8f;
            return c;
        }
        if (v < 0.135f) {
            if (u < 0.64f) return rgb255(245, 245, 240);
            if (u < 0.77f) return rgb255(10, 10, 14);
            if (u < 0.9f) return rgb255(120, 10, 30);
        }
        if (v > 0.145f && v < 0.265f) {
            if (u < 0.64f) return rgb255(130, 70, 20);
            if (u < 0.77f) return rgb255(230, 110, 110);
        }
        return rgb255(190, 140, 20);
    });
}

// Sky dome: s runs from the zenith (0) to the horizon (1), t round the
// horizon; clouds thicken toward the horizon.
Image skyTexture() {
    return shade(512, 512, [](float s, float t) {
        const glm::vec3 zenith = rgb255(18, 44, 110), mid = rgb255(60, 110, 170), horizon = rgb255(150, 175, 190);
        glm::vec3 c = s < 0.6f ? mix3(zenith, mid, s / 0.6f) : mix3(mid, horizon, smoothstepf(0.6f, 1.0f, s));
        float cloud = tileFbm2(s, t, 3, 12, 1000u, 5);
        float amount = smoothstepf(0.05f, 0.45f, cloud + 0.25f * s - 0.1f);
        glm::vec3 cloudCol = mix3(rgb255(235, 235, 240), rgb255(170, 175, 190), clamp01(cloud * 1.5f));
        c = mix3(c, cloudCol, amount * 0.85f * smoothstepf(0.0f, 0.3f, s));
        // The band s > 1 (wrapping to the zenith) lies below the ground.
        return c;
    });
}

// ---------------------------------------------------------------- screens

// Night stadium backdrop for the full-window screens.
Image backdrop(uint32_t seed, glm::vec3 tint) {
    return shade(kScreenW, kScreenH, [&](float u, float v) {
        const float y = 1.0f - v; // from the top
        glm::vec3 c = mix3(rgb255(8, 14, 40), rgb255(20, 40, 80), clamp01(y * 1.6f));
        // Floodlight glows.
        for (float lx : {0.12f, 0.88f}) {
            float dx = (u - lx) * 1.78f, dy = y - 0.12f;
            c += glm::vec3(0.5f, 0.48f, 0.35f) * std::exp(-(dx * dx + dy * dy) * 60.0f);
        }
        // Stands' silhouette and the pitch below.
        float standTop = 0.5f - 0.04f * std::cos((u - 0.5f) * 3.0f);
        if (y > standTop) {
            float sy = (y - standTop) / (0.62f - standTop);
            uint32_t h = hash3i(static_cast<int>(u * 260), static_cast<int>(y * 120), 0, seed);
            c = rgb255(20, 22, 34) * (0.8f + 0.4f * hashUnit(h));
            if (hashUnit(hash32(h)) < 0.12f) c = mix3(c, rgb255(180, 160, 120), 0.5f);
            if (sy > 1.0f) {
                // Pitch in perspective: stripes converging on a vanishing point.
                float py = (y - 0.62f) / 0.38f; // 0 far .. 1 near
                float depth = 1.0f / (0.15f + py);
                int stripe = static_cast<int>(std::floor(depth * 3.0f));
                c = (stripe % 2 == 0) ? rgb255(22, 80, 24) : rgb255(30, 100, 32);
                c *= 0.6f + 0.5f * py;
            }
        }
        return c * tint;
    });
}

// Distance from (x, y) to the segment a-b.
float segDist(float x, float y, glm::vec2 a, glm::vec2 b, float* along = nullptr) {
    glm::vec2 p(x, y), d = b - a;
    float t = clamp01(glm::dot(p - a, d) / glm::dot(d, d));
    if (along) *along = t;
    return glm::length(p - (a + d * t));
}

// A cartoon snake winding up toward the menu, head on the right.
void drawSnake(Image& img, float x0, float y0, float w, float h) {
    std::vector<glm::vec2> pts;
    for (int k = 0; k <= 40; ++k) {
        float t = k / 40.0f;
        pts.push_back({x0 + w * t, y0 + h * (0.55f + 0.3f * std::sin(t * 2.6f * kPi)) - h * 0.25f * t});
    }
    const float r0 = h * 0.02f, r1 = h * 0.085f;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
            float t = static_cast<float>(k) / (pts.size() - 1);
            float r = r0 + (r1 - r0) * std::sqrt(t);
            glm::vec2 a = pts[k], b = pts[k + 1];
            glm::vec3 col = pass == 0 ? rgb255(10, 40, 8) : rgb255(60, 150, 40);
            float rr = pass == 0 ? r + 3.0f : r;
            fillSdf(img, static_cast<int>(std::min(a.x, b.x) - rr - 2), static_cast<int>(std::min(a.y, b.y) - rr - 2),
                    static_cast<int>(std::max(a.x, b.x) + rr + 3), static_cast<int>(std::max(a.y, b.y) + rr + 3),
                    [&](float x, float y) { return segDist(x, y, a, b) - rr; }, col);
            if (pass == 1) // pale belly stripe
                fillSdf(img, static_cast<int>(std::min(a.x, b.x) - r), static_cast<int>(std::min(a.y, b.y) - r),
                        static_cast<int>(std::max(a.x, b.x) + r + 1), static_cast<int>(std::max(a.y, b.y) + r + 1),
                        [&](float x, float y) { return segDist(x, y, a + glm::vec2(0, r * 0.45f), b + glm::vec2(0, r * 0.45f)) - r * 0.3f; },
                        rgb255(190, 200, 90));
        }
    }
    glm::vec2 head = pts.back() + glm::vec2(h * 0.06f, -h * 0.01f);
    const float hr = h * 0.12f;
    roundRect(img, head.x - hr * 1.3f - 3, head.y - hr - 3, head.x + hr * 1.3f + 3, head.y + hr + 3, hr + 3, rgb255(10, 40, 8));
    roundRect(img, head.x - hr * 1.3f, head.y - hr, head.x + hr * 1.3f, head.y + hr, hr, rgb255(60, 150, 40));
    for (float ex : {-0.35f, 0.45f}) {
        glm::vec2 e = head + glm::vec2(ex * hr, -hr * 0.75f);
        roundRect(img, e.x - hr * 0.38f, e.y - hr * 0.38f, e.x + hr * 0.38f, e.y + hr * 0.38f, hr * 0.38f, rgb255(245, 245, 240));
        roundRect(img, e.x - hr * 0.05f, e.y - hr * 0.2f, e.x + hr * 0.3f, e.y + hr * 0.15f, hr * 0.17f, rgb255(10, 10, 10));
    }
    // Tongue.
    glm::vec2 m = head + glm::vec2(hr * 1.3f, hr * 0.3f);
    for (glm::vec2 d : {glm::vec2(1.0f, 0.0f)}) {
        glm::vec2 tip = m + d * hr * 0.7f;
        fillSdf(img, static_cast<int>(m.x - 4), static_cast<int>(m.y - hr), static_cast<int>(tip.x + hr), static_cast<int>(m.y + hr),
                [&](float x, float y) {
                    return std::min({segDist(x, y, m, tip), segDist(x, y, tip, tip + glm::vec2(hr * 0.3f, -hr * 0.25f)),
                                     segDist(x, y, tip, tip + glm::vec2(hr * 0.3f, hr * 0.25f))}) - 2.5f;
                }, rgb255(200, 20, 30));
    }
}

// Tumbo, the food character, waving.
void drawTumbo(Image& img, float cx, float cy, float r) {
    auto ellipse = [&](glm::vec2 c, float rx, float ry, glm::vec3 col) {
        fillSdf(img, static_cast<int>(c.x - rx - 2), static_cast<int>(c.y - ry - 2), static_cast<int>(c.x + rx + 3),
                static_cast<int>(c.y + ry + 3), [&](float x, float y) {
                    float dx = (x - c.x) / rx, dy = (y - c.y) / ry;
                    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
                }, col);
    };
    for (int k = -2; k <= 2; ++k) {
        glm::vec2 c(cx + k * r * 0.22f, cy - r * 1.05f - (2 - std::abs(k)) * r * 0.06f);
        ellipse(c, r * 0.14f, r * 0.36f, rgb255(30, 110, 30));
    }
    ellipse({cx + r * 0.95f, cy - r * 0.45f}, r * 0.12f, r * 0.12f, rgb255(150, 80, 20)); // waving hand
    fillSdf(img, static_cast<int>(cx + r * 0.6f), static_cast<int>(cy - r * 0.6f), static_cast<int>(cx + r * 1.1f),
            static_cast<int>(cy + r * 0.1f), [&](float x, float y) {
                return segDist(x, y, {cx + r * 0.8f, cy}, {cx + r * 0.95f, cy - r * 0.45f}) - r * 0.06f;
            }, rgb255(150, 80, 20));
    ellipse({cx, cy}, r * 0.88f + 3, r + 3, rgb255(90, 60, 10));
    ellipse({cx, cy}, r * 0.88f, r, rgb255(235, 180, 30));
    ellipse({cx - r * 0.25f, cy - r * 0.3f}, r * 0.3f, r * 0.35f, rgb255(250, 215, 90)); // shine
    for (float ex : {-0.3f, 0.3f}) {
        ellipse({cx + ex * r, cy - r * 0.15f}, r * 0.2f, r * 0.25f, rgb255(250, 250, 245));
        ellipse({cx + ex * r + r * 0.04f, cy - r * 0.1f}, r * 0.09f, r * 0.12f, rgb255(12, 12, 16));
        ellipse({cx + ex * r * 1.55f, cy + r * 0.22f}, r * 0.12f, r * 0.07f, rgb255(240, 120, 120));
    }
    fillSdf(img, static_cast<int>(cx - r * 0.5f), static_cast<int>(cy), static_cast<int>(cx + r * 0.5f),
            static_cast<int>(cy + r * 0.6f), [&](float x, float y) {
                float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                return (y < cy + r * 0.15f) ? 1e9f : std::fabs(d - r * 0.42f) - r * 0.05f;
            }, rgb255(120, 20, 30));
}

Image menuScreen(const Font& bold) {
    Image img = backdrop(1200u, glm::vec3(1.0f));
    const float W = kScreenW, H = kScreenH;
    // Title.
    bold.drawCentred(img, "BRISQUEL SNAKE", W * 0.5f + 4, H * 0.2f + 4, 84, rgb255(0, 0, 0));
    bold.drawCentred(img, "BRISQUEL SNAKE", W * 0.5f, H * 0.2f, 84, kMarker);
    bold.drawCentred(img, "Catch Tumbo in the stadium, then chase him through the city", W * 0.5f, H * 0.33f, 22,
                     kWhite);
    roundRect(img, W * 0.30f, H * 0.505f, W * 0.70f, H * 0.565f, 14, rgb255(6, 10, 26), 0.85f);
    bold.drawCentred(img, "UP / DOWN to choose,  RETURN to select", W * 0.5f, H * 0.535f, 20, rgb255(220, 225, 235));
    // Light panel behind the entries, wide enough for the black arrow
    // (x 0.33 to 0.37, y 0.64 to 0.96).
    roundRect(img, W * 0.30f + 6, H * 0.60f + 6, W * 0.70f + 6, H * 0.985f + 6, 18, rgb255(0, 0, 0), 0.5f);
    roundRect(img, W * 0.30f, H * 0.60f, W * 0.70f, H * 0.985f, 18, kPaper);
    drawSnake(img, W * 0.03f, H * 0.66f, W * 0.2f, H * 0.3f);
    drawTumbo(img, W * 0.85f, H * 0.8f, H * 0.11f);
    const char* entries[4] = {"PLAY", "SETTINGS", "CONTROLS", "EXIT"};
    for (int s = 0; s < 4; ++s) {
        const float cy = H * (0.665f + 0.09f * s);
        if (s > 0) {
            for (int x = static_cast<int>(W * 0.39f); x < static_cast<int>(W * 0.66f); ++x)
                img.at(x, static_cast<int>(cy - H * 0.045f)) = mix3(kPaper, kInk, 0.15f);
        }
        bold.drawLeft(img, entries[s], W * 0.395f, cy, 34, kInk);
    }
    markerFrame(img, 5);
    return img;
}

Image settingsScreen(const Font& bold, const Font& book) {
    Image img = backdrop(1300u, glm::vec3(0.7f));
    const float W = kScreenW, H = kScreenH;
    bold.drawCentred(img, "SETTINGS", W * 0.5f, H * 0.13f, 64, kMarker);
    book.drawCentred(img, "The yellow frames show what the next game uses.", W * 0.5f, H * 0.26f, 22, kWhite);
    book.drawCentred(img, "Press the key named beside each setting to change it.", W * 0.5f, H * 0.32f, 22, kWhite);
    // Rows: label on the left; choices in the two columns the boxes frame
    // (x 0.45-0.60 and 0.70-0.85), colours in seven cells 0.0625 apart.
    struct Row {
        const char* label;
        float y0, y1;
        const char* left;
        const char* right;
    };
    const Row rows[3] = {{"SPEED  (S)", 0.50f, 0.60f, "SLOW", "QUICK"},
                         {"WIREFRAME  (W)", 0.60f, 0.68f, "ON", "OFF"},
                         {"TEXTURES  (T)", 0.69f, 0.77f, "ON", "OFF"}};
    roundRect(img, W * 0.05f, H * 0.47f, W * 0.95f, H * 0.89f, 16, rgb255(6, 10, 26), 0.75f);
    for (const Row& r : rows) {
        const float cy = H * 0.5f * (r.y0 + r.y1);
        bold.drawLeft(img, r.label, W * 0.08f, cy, 24, kWhite);
        for (int col = 0; col < 2; ++col) {
            const float x0 = W * (0.45f + 0.25f * col), x1 = W * (0.60f + 0.25f * col);
            roundRect(img, x0 + 9, H * r.y0 + 8, x1 - 9, H * r.y1 - 8, 6, rgb255(40, 52, 90));
            bold.drawCentred(img, col == 0 ? r.left : r.right, 0.5f * (x0 + x1), cy, 22, kWhite);
        }
    }
    bold.drawLeft(img, "LIGHT COLOUR  (1-7)", W * 0.08f, H * 0.82f, 24, kWhite);
    const glm::vec3 palette[7] = {{0.6235f, 0.3765f, 0.0f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                  {1, 0, 1},                {1, 1, 0}, {0, 1, 1}};
    for (int c = 0; c < 7; ++c) {
        const float x0 = W * (0.45f + 0.0625f * c), x1 = W * (0.51f + 0.0625f * c);
        roundRect(img, x0 + 9, H * 0.78f + 8, x1 - 9, H * 0.86f - 8, 5, palette[c]);
        const std::string digit(1, static_cast<char>('1' + c));
        const bool dark = c == 2 || c == 5 || c == 6 || c == 0;
        bold.drawCentred(img, digit, 0.5f * (x0 + x1), H * 0.82f, 18, dark ? kInk : kWhite);
    }
    bold.drawCentred(img, "BACKSPACE: back to the menu", W * 0.5f, H * 0.94f, 24, kMarker);
    markerFrame(img, 5);
    return img;
}

Image controlsScreen(const Font& bold, const Font& book) {
    Image img = backdrop(1400u, glm::vec3(0.6f));
    const float W = kScreenW, H = kScreenH;
    bold.drawCentred(img, "CONTROLS", W * 0.5f, H * 0.1f, 60, kMarker);
    roundRect(img, W * 0.04f, H * 0.19f, W * 0.96f, H * 0.88f, 16, rgb255(6, 10, 26), 0.8f);
    struct Line {
        const char* key;
        const char* what;
    };
    const Line play[] = {{"LEFT / RIGHT", "turn the snake"},     {"UP / DOWN", "zoom the camera"},
                         {"RIGHT DRAG", "turn the camera"},     {"V", "change the camera"},
                         {"P", "pause"},                        {"T / W", "textures / wireframe"},
                         {"1 - 7", "light colour"},             {"L", "print the positions"},
                         {"F11", "full screen"},                {"Q", "end the game"},
                         {"ESC", "quit after this game"}};
    bold.drawLeft(img, "IN THE GAME", W * 0.07f, H * 0.25f, 26, kMarker);
    float y = H * 0.32f;
    for (const Line& l : play) {
        bold.drawLeft(img, l.key, W * 0.07f, y, 20, kWhite);
        book.drawLeft(img, l.what, W * 0.25f, y, 20, rgb255(210, 215, 230));
        y += H * 0.05f;
    }
    const Line menu[] = {{"UP / DOWN", "choose"}, {"RETURN", "select"}, {"BACKSPACE", "back"},
                         {"ESC", "play once, then quit"}};
    bold.drawLeft(img, "IN THE MENUS", W * 0.56f, H * 0.25f, 26, kMarker);
    y = H * 0.32f;
    for (const Line& l : menu) {
        bold.drawLeft(img, l.key, W * 0.56f, y, 20, kWhite);
        book.drawLeft(img, l.what, W * 0.72f, y, 20, rgb255(210, 215, 230));
        y += H * 0.05f;
    }
    bold.drawLeft(img, "GAME OVER", W * 0.56f, H * 0.56f, 26, kMarker);
    bold.drawLeft(img, "S", W * 0.56f, H * 0.63f, 20, kWhite);
    book.drawLeft(img, "play again", W * 0.72f, H * 0.63f, 20, rgb255(210, 215, 230));
    bold.drawLeft(img, "N / ESC", W * 0.56f, H * 0.68f, 20, kWhite);
    book.drawLeft(img, "quit", W * 0.72f, H * 0.68f, 20, rgb255(210, 215, 230));
    book.drawLeft(img, "Two catches open the gate.", W * 0.56f, H * 0.76f, 18, rgb255(190, 200, 220));
    book.drawLeft(img, "Mind the cones, the walls and your tail.", W * 0.56f, H * 0.81f, 18, rgb255(190, 200, 220));
    bold.drawCentred(img, "BACKSPACE: back to the menu", W * 0.5f, H * 0.94f, 24, kMarker);
    return img;
}

// Game over: the final score's three digits are drawn by the game at
// x 0.35-0.65, y 0.45-0.55; that area is left as a plain panel.
Image gameOverScreen(const Font& bold) {
    Image img = backdrop(1500u, glm::vec3(1.0f, 0.55f, 0.55f));
    const float W = kScreenW, H = kScreenH;
    bold.drawCentred(img, "GAME OVER", W * 0.5f + 5, H * 0.22f + 5, 96, rgb255(0, 0, 0));
    bold.drawCentred(img, "GAME OVER", W * 0.5f, H * 0.22f, 96, rgb255(250, 70, 60));
    bold.drawCentred(img, "FINAL SCORE", W * 0.5f, H * 0.39f, 28, kWhite);
    roundRect(img, W * 0.33f, H * 0.435f, W * 0.67f, H * 0.565f, 12, kMarker);
    roundRect(img, W * 0.335f, H * 0.443f, W * 0.665f, H * 0.557f, 10, kHudBack);
    roundRect(img, W * 0.25f, H * 0.66f, W * 0.75f, H * 0.78f, 14, rgb255(6, 10, 26), 0.85f);
    bold.drawCentred(img, "S: play again        N / ESC: quit", W * 0.5f, H * 0.72f, 28, kMarker);
    return img;
}

// HUD pieces share one dark band with a gold rule along its foot.
Image hudPiece(int w, int h) {
    Image img(w, h, kHudBack);
    for (int y = h - 5; y < h - 2; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = kMarker;
    return img;
}

// A digit: its glyph in the right four fifths, since the digit to its left
// covers the first fifth on the HUD.
Image digitImage(const Font& bold, int d) {
    Image img = hudPiece(160, 90);
    bold.drawCentred(img, std::string(1, static_cast<char>('0' + d)), 160.0f * 0.6f, 42.0f, 84, kWhite);
    return img;
}

Image labelImage(const Font& bold, const char* text) {
    Image img = hudPiece(240, 90);
    bold.drawCentred(img, text, 120.0f, 42.0f, 44, kMarker);
    return img;
}

} // namespace

bool writeImages(const std::string& runDir, std::string& err) {
    Font bold(true), book(false);
    if (!bold.ok()) {
        err = bold.error();
        return false;
    }
    if (!book.ok()) {
        err = book.error();
        return false;
    }
    const std::string m = runDir + "/modelos/", t = runDir + "/texturas/", i = runDir + "/imagenes/";
    bool ok = save(grassTexture(256, 11u), t + "grass.jpg", err) && save(canonTexture(), t + "canon.png", err) &&
              save(skyTexture(), t + "cielo.jpg", err) && save(tumboTexture(), t + "tumbo.png", err) &&
              save(grassTexture(512, 12u), m + "edif_pasto/_Grass_.jpg", err) &&
              save(streetTexture(), m + "edif_calle/_123.jpg", err) &&
              save(facadeTexture(), m + "edif_corti/Color_001.jpg", err) &&
              save(outerWallTexture(), m + "edif_pared/Quorral_outside.jpg", err) &&
              save(pitchTexture(), m + "edif_pasto_depo/Vegetation_Grass_Pattern.jpg", err) &&
              save(bleachersTexture(bold), m + "edif_tribuna/Quorral_Bleachers.jpg", err) &&
              save(paversTexture(), m + "edif_vereda/Brick_Pavers_Herringbone.jpg", err) &&
              save(barrierTexture(), m + "edif_barrera/Brick_Pavers_Herringbone.jpg", err);
    ok = ok && save(menuScreen(bold), i + "menu.png", err) && save(settingsScreen(bold, book), i + "settings.png", err) &&
         save(controlsScreen(bold, book), i + "controles.png", err) &&
         save(gameOverScreen(bold), i + "game_over.png", err) && save(labelImage(bold, "LEVEL"), i + "nivel.png", err) &&
         save(labelImage(bold, "SCORE"), i + "score.png", err) && save(Image(16, 16, glm::vec3(0.0f)), i + "negro.png", err);
    for (int d = 0; d < 10 && ok; ++d) ok = save(digitImage(bold, d), i + std::to_string(d) + ".png", err);
    return ok;
}

} // namespace ag::brisquel
