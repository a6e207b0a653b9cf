// Model textures, the snake skin and the menu buttons. Textures that the
// models repeat are built from periodic noise so they tile without seams.
#include "assets.h"
#include "image.h"
#include "noise.h"
#include "parallel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace ag {
namespace {

// Colour at texel centre (u, v); u runs left to right, v top to bottom.
using Shader = std::function<glm::vec3(float u, float v)>;

glm::vec3 clampColour(glm::vec3 c) { return glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f)); }

// Distance from (u,v) to (cu,cv) on the unit torus.
float torusDist(float u, float v, float cu, float cv) {
    float du = std::fabs(u - cu), dv = std::fabs(v - cv);
    du = std::fmin(du, 1.0f - du);
    dv = std::fmin(dv, 1.0f - dv);
    return std::sqrt(du * du + dv * dv);
}

// ---------------------------------------------------------------------------
// Grass seen from above.
struct GrassStyle {
    uint32_t seed;
    glm::vec3 dark, mid, light;
    glm::vec3 dry;     // tint of dry/yellowed tufts
    float dryAmount;
    float flowers;     // density of tiny flowers
    float sand;        // amount of sandy patches
};

glm::vec3 grassTexel(const GrassStyle& s, float u, float v) {
    float broad = tileFbm(u, v, 3, s.seed, 4);
    float mid = tileFbm(u, v, 10, s.seed + 1, 3);
    float fine = tileFbm(u, v, 96, s.seed + 2, 2, 0.6f);
    float dryMask = smoothstepf(0.1f, 0.5f, tileFbm(u, v, 5, s.seed + 6, 3) + 0.2f * mid) * s.dryAmount;
    float tone = clamp01(0.5f + 0.6f * broad + 0.35f * mid);

    // Dark ground between the blades, then three layers of short blade
    // strokes in random directions on top.
    glm::vec3 c = mix3(s.dark * 0.75f, s.dark, tone);
    const int periods[3] = {56, 72, 88};
    for (int layer = 0; layer < 3; ++layer) {
        float ou = 0.31f * layer, ov = 0.57f * layer;
        CellResult r = cells2(u + ou, v + ov, periods[layer], s.seed + 20 + layer, 1.0f);
        uint32_t h = r.id;
        float ang = hashUnit(h) * 3.14159265f;
        float len = 0.45f + 0.35f * hashUnit(hash32(h + 1u));
        float wid = 0.09f + 0.07f * hashUnit(hash32(h + 2u));
        float dx = (u + ou) * periods[layer] - r.cx, dy = (v + ov) * periods[layer] - r.cy;
        float along = dx * std::cos(ang) + dy * std::sin(ang);
        float across = -dx * std::sin(ang) + dy * std::cos(ang);
        float a = std::fabs(along) / len;
        float taper = wid * (1.0f - 0.7f * a);
        float m = smoothstepf(1.0f, 0.8f, a) * smoothstepf(taper, taper * 0.4f, std::fabs(across));
        float bright = hashUnit(hash32(h + 3u));
        float k = clamp01(0.28f + 0.55f * bright + 0.7f * (tone - 0.5f) + 0.12f * layer);
        glm::vec3 blade = k < 0.5f ? mix3(s.dark, s.mid, k * 2.0f) : mix3(s.mid, s.light, (k - 0.5f) * 2.0f);
        // Lit along one side of the blade.
        blade *= 0.9f + 0.2f * clamp01(0.5f + across / (taper + 1e-4f) * 0.5f);
        if (hashUnit(hash32(h + 4u)) < dryMask) blade = s.dry * (0.75f + 0.5f * bright);
        c = mix3(c, blade, m);
    }
    c *= 0.92f + 0.16f * clamp01(0.5f + fine);

    if (s.sand > 0.0f) {
        float patch = tileFbm(u, v, 4, s.seed + 7, 4) + 0.06f * fine;
        // Bare earth fringes the sand before the grass takes over.
        float fringe = smoothstepf(0.14f, 0.22f, patch) * s.sand;
        c = mix3(c, mix3(c, rgb255(120, 104, 66), 0.6f), fringe * (0.5f + 0.5f * clamp01(0.5f + 2.0f * fine)));
        float m = smoothstepf(0.21f, 0.27f, patch) * s.sand;
        float grain = tileFbm(u, v, 128, s.seed + 8, 2);
        float pebble = cells2(u, v, 48, s.seed + 9).f1;
        glm::vec3 sandCol = mix3(rgb255(196, 172, 122), rgb255(222, 204, 156), clamp01(0.5f + 1.4f * grain));
        sandCol *= 0.9f + 0.1f * smoothstepf(0.1f, 0.5f, pebble);
        c = mix3(c, sandCol, m);
    }
    if (s.flowers > 0.0f) {
        CellResult f = cells2(u, v, 32, s.seed + 10, 0.7f);
        float pick = hashUnit(hash32(f.id + 3u));
        if (pick < s.flowers) {
            float r = 0.17f;
            float k = smoothstepf(r, r * 0.5f, f.f1);
            float which = hashUnit(hash32(f.id + 7u));
            glm::vec3 petal = which < 0.5f ? rgb255(250, 248, 235) : (which < 0.8f ? rgb255(250, 220, 70)
                                                                                   : rgb255(235, 150, 190));
            glm::vec3 centre = rgb255(240, 190, 40);
            glm::vec3 fl = f.f1 < r * 0.35f ? centre : petal;
            c = mix3(c, fl, k);
        }
    }
    return clampColour(c);
}

// ---------------------------------------------------------------------------
// Layered earth and rock for the islands' undersides; v runs down the strata.
struct StrataStyle {
    uint32_t seed;
    glm::vec3 bands[5];
    float rockiness;
};

glm::vec3 strataTexel(const StrataStyle& s, float u, float v) {
    const int nb = 9;
    float warp = 0.06f * tileFbm(u, v, 3, s.seed, 3) + 0.015f * tileFbm(u, v, 16, s.seed + 1, 2);
    float y = (v + warp) * nb;
    float fy = std::floor(y);
    float f = y - fy;
    int band = wrapIndex(static_cast<int>(fy), nb);
    int next = wrapIndex(band + 1, nb);
    auto bandColour = [&](int b) {
        uint32_t h = hash3i(b, 0, 0, s.seed + 2);
        glm::vec3 c = s.bands[h % 5u];
        return c * (0.85f + 0.3f * hashUnit(hash32(h)));
    };
    // Mostly flat layers with a soft transition to the next.
    glm::vec3 c = mix3(bandColour(band), bandColour(next), smoothstepf(0.8f, 1.0f, f));
    // Dark seam along the top of each layer.
    c *= 1.0f - 0.25f * smoothstepf(0.12f, 0.0f, f);

    // Embedded stones: Worley cells, lighter and bevelled.
    CellResult st = cells2(u, v, 14, s.seed + 3, 1.0f);
    float edge = st.f2 - st.f1;
    float stone = smoothstepf(0.05f, 0.18f, edge) * s.rockiness;
    float stoneShade = 0.75f + 0.5f * clamp01((st.cy - v * 14) * 0.8f + 0.5f);
    glm::vec3 stoneCol = mix3(rgb255(118, 112, 104), rgb255(160, 154, 142), hashUnit(st.id)) * stoneShade;
    float pick = hashUnit(hash32(st.id + 11u));
    if (pick < 0.22f) c = mix3(c, stoneCol, stone);
    else if (pick < 0.6f) c *= 1.0f - 0.25f * smoothstepf(0.04f, 0.0f, edge) * s.rockiness; // cracks

    float grain = tileFbm(u, v, 64, s.seed + 4, 3);
    float speck = tileFbm(u, v, 256, s.seed + 5, 1);
    c *= 0.88f + 0.2f * grain + 0.08f * speck;
    // Vertical streaks from water running down.
    float streak = tileFbm2(u, v, 48, 2, s.seed + 6, 2);
    c *= 0.95f + 0.1f * streak;
    return clampColour(c);
}

// ---------------------------------------------------------------------------
glm::vec3 barkTexel(float u, float v) {
    // Fibres run along v (up the trunk).
    float warp = 0.03f * tileFbm(u, v, 4, 301, 2);
    float fib = tileFbm2(u + warp, v, 14, 2, 302, 4);
    float ridge = 1.0f - std::fabs(fib) * 2.2f;
    float plates = tileFbm2(u + warp, v, 6, 6, 303, 3);
    float crack = smoothstepf(0.05f, -0.1f, fib * 0.7f + 0.3f * plates);
    float fine = tileFbm(u, v, 64, 304, 2);
    glm::vec3 c = mix3(rgb255(78, 56, 38), rgb255(146, 112, 78), clamp01(0.55f + 0.45f * ridge + 0.2f * fine));
    c = mix3(c, rgb255(40, 28, 20), crack * 0.8f);
    // Patches of greyish-green moss.
    float moss = smoothstepf(0.2f, 0.45f, tileFbm(u, v, 3, 305, 3));
    c = mix3(c, rgb255(98, 112, 60) * (0.8f + 0.4f * fine), moss * 0.45f);
    return clampColour(c);
}

glm::vec3 leavesTexel(float u, float v) {
    // Lots of small overlapping leaves: per-cell colour, lit from one side.
    glm::vec3 c(0.0f);
    float gap = 1.0f;
    for (int layer = 0; layer < 2; ++layer) {
        CellResult r = cells2(u + 0.37f * layer, v + 0.21f * layer, 14 + 4 * layer, 401 + layer, 0.95f);
        float h = hashUnit(r.id);
        glm::vec3 leaf = mix3(rgb255(38, 86, 28), rgb255(112, 158, 48), h);
        if (hashUnit(hash32(r.id)) < 0.12f) leaf = mix3(leaf, rgb255(150, 168, 60), 0.6f);
        float lit = clamp01(0.65f + 1.4f * (r.f2 - r.f1) - 0.6f * r.f1);
        glm::vec3 lc = leaf * (0.55f + 0.6f * lit);
        float edge = smoothstepf(0.0f, 0.08f, r.f2 - r.f1);
        if (layer == 0) {
            c = lc;
            gap = edge;
        } else {
            // Second layer only where the first leaves a gap.
            c = mix3(lc * 0.8f, c, gap);
        }
    }
    float fine = tileFbm(u, v, 64, 410, 2);
    float shadow = tileFbm(u, v, 4, 411, 3);
    c *= (0.88f + 0.2f * fine) * (0.85f + 0.3f * clamp01(0.5f + shadow));
    return clampColour(c);
}

glm::vec3 stoneTexel(float u, float v) {
    float n = tileFbm(u, v, 4, 501, 5);
    float m = tileFbm(u, v, 16, 502, 3);
    float speck = tileFbm(u, v, 64, 503, 2);
    glm::vec3 c = mix3(rgb255(96, 96, 98), rgb255(160, 158, 152), clamp01(0.5f + 0.8f * n + 0.3f * m));
    // Light and dark mineral flecks.
    c *= 0.9f + 0.22f * speck;
    // Cracks.
    CellResult cr = cells2(u, v, 5, 505, 1.0f);
    float crack = smoothstepf(0.035f, 0.0f, cr.f2 - cr.f1 + 0.02f * m);
    c *= 1.0f - 0.3f * crack * smoothstepf(-0.1f, 0.2f, m);
    // Lichen.
    float lichen = smoothstepf(0.3f, 0.45f, tileFbm(u, v, 6, 506, 3));
    c = mix3(c, rgb255(150, 158, 96) * (0.85f + 0.3f * speck), lichen * 0.5f);
    return clampColour(c);
}

glm::vec3 cloudTexel(float u, float v) {
    // v = 0 is the top row of the image, which is the top of the cloud (the
    // models map height to OBJ v, whose origin is the bottom row).
    float height = 1.0f - v;
    float n = tileFbm(u, v, 8, 601, 3);
    glm::vec3 under = rgb255(206, 214, 230), top = rgb255(255, 255, 255);
    glm::vec3 c = mix3(under, top, smoothstepf(0.05f, 0.6f, height + 0.08f * n));
    return clampColour(c * (0.97f + 0.03f * n));
}

glm::vec3 bladeTexel(float u, float v) {
    float t = 1.0f - v; // up the blade
    glm::vec3 c = mix3(rgb255(34, 78, 22), rgb255(120, 176, 58), smoothstepf(0.0f, 0.9f, t));
    c = mix3(c, rgb255(178, 190, 92), smoothstepf(0.75f, 1.0f, t) * 0.6f);
    // Central vein a touch lighter, edges darker.
    float across = std::fabs(u - 0.5f) * 2.0f;
    c *= 1.06f - 0.2f * across * across;
    c *= 0.95f + 0.1f * tileFbm2(u, v, 2, 16, 701, 2);
    return clampColour(c);
}

// ---------------------------------------------------------------------------
// Snake scales. A staggered lattice of rhombic scales (nu x nv, nv even so
// the staggering tiles), each bevelled and outlined.
struct ScaleSample {
    float shade;  // 0 at the scale's rim, 1 in its middle
    float outline;
    uint32_t id;
    float cu, cv; // scale centre in texture space (wrapped to [0,1))
};

ScaleSample scaleAt(float u, float v, int nu, int nv, uint32_t seed) {
    float x = u * nu, y = v * nv;
    int row = static_cast<int>(std::floor(y));
    float best = 1e9f, second = 1e9f;
    float bx = 0, by = 0;
    int bi = 0, bj = 0;
    for (int j = row - 1; j <= row + 1; ++j) {
        float off = (wrapIndex(j, nv) & 1) ? 0.5f : 0.0f;
        int col = static_cast<int>(std::floor(x - off));
        for (int i = col - 1; i <= col + 1; ++i) {
            float cx = i + 0.5f + off, cy = j + 0.5f;
            // Rhombus metric, scales overlap towards +u.
            float d = std::fabs(x - cx) * 1.0f + std::fabs(y - cy) * 1.0f;
            d += 0.25f * (x - cx); // drop the shared edges towards the back
            if (d < best) {
                second = best;
                best = d;
                bx = cx;
                by = cy;
                bi = i;
                bj = j;
            } else if (d < second) {
                second = d;
            }
        }
    }
    ScaleSample s;
    s.id = hash3i(wrapIndex(bi, nu), wrapIndex(bj, nv), 0, seed);
    s.outline = smoothstepf(0.09f, 0.0f, second - best);
    s.shade = clamp01(1.0f - best * 1.3f);
    s.cu = bx / nu - std::floor(bx / nu);
    s.cv = by / nv - std::floor(by / nv);
    return s;
}

// Body skin: u along one segment, v around the body (repeated 8 times).
glm::vec3 skinTexel(float u, float v) {
    ScaleSample sc = scaleAt(u, v, 6, 4, 801);
    glm::vec3 base = mix3(rgb255(88, 118, 38), rgb255(128, 150, 56), hashUnit(sc.id));
    // Diamond mark centred in the tile, quantised to whole scales.
    float dmd = std::fabs(sc.cu - 0.5f) * 1.6f + std::fabs(sc.cv - 0.5f) * 2.0f;
    float dmdPix = std::fabs(u - 0.5f) * 1.6f + std::fabs(v - 0.5f) * 2.0f;
    float d = 0.7f * dmd + 0.3f * dmdPix;
    glm::vec3 c = base;
    c = mix3(c, rgb255(182, 176, 86), smoothstepf(0.72f, 0.62f, d) * 0.9f); // pale rim
    c = mix3(c, rgb255(44, 56, 22), smoothstepf(0.55f, 0.48f, d));          // dark diamond
    c = mix3(c, rgb255(104, 88, 36), smoothstepf(0.22f, 0.12f, d) * 0.7f);  // warm centre
    // Small dark spots where four tiles meet.
    float corner = torusDist(sc.cu, sc.cv, 0.0f, 0.0f);
    c = mix3(c, rgb255(52, 62, 26), smoothstepf(0.22f, 0.14f, corner));
    // Bevel and outline.
    c *= 0.72f + 0.4f * sc.shade;
    c = mix3(c, rgb255(28, 36, 14), sc.outline * 0.8f);
    c *= 0.94f + 0.12f * tileFbm(u, v, 32, 802, 2);
    return clampColour(c);
}

// Head: u goes around (0 = right side, 0.25 = top, 0.5 = left, 0.75 = chin),
// OBJ v along (1 = snout tip, i.e. the top image row).
glm::vec3 headTexel(float u, float v) {
    float a = u * 2.0f * 3.14159265f;
    float up = std::sin(a);  // +1 on top, -1 under the chin
    float side = std::cos(a);
    float along = 1.0f - v;  // 0 back .. 1 snout (image rows run top-down)
    // Crown plates are bigger than the side scales.
    ScaleSample small = scaleAt(u, v, 28, 16, 811);
    ScaleSample big = scaleAt(u, v, 12, 6, 812);
    float crown = smoothstepf(0.55f, 0.8f, up);
    float shade = glm::mix(small.shade, big.shade, crown);
    float outline = glm::mix(small.outline, big.outline, crown);
    uint32_t id = crown > 0.5f ? big.id : small.id;
    glm::vec3 c = mix3(rgb255(92, 122, 40), rgb255(132, 152, 58), hashUnit(id));
    // Dark chevron on the crown pointing at the snout.
    float sideDist = std::fabs(u - 0.25f) * 4.0f; // 0 on top line
    float chevron = std::fabs((0.62f - along) - 0.9f * sideDist);
    c = mix3(c, rgb255(44, 56, 22), smoothstepf(0.09f, 0.05f, chevron) * smoothstepf(0.3f, 0.6f, up));
    // Pale belly and lips.
    float belly = smoothstepf(-0.35f, -0.7f, up);
    c = mix3(c, rgb255(214, 204, 138), belly);
    // Stripe from the eye backwards along the side.
    float stripe = std::fabs(up - 0.25f - 0.25f * (along - 0.6f));
    c = mix3(c, rgb255(48, 60, 24), smoothstepf(0.09f, 0.05f, stripe) * smoothstepf(0.65f, 0.5f, along) *
                                        smoothstepf(0.1f, 0.3f, std::fabs(side)));
    // Mouth line low on each side, from the snout to the jaw hinge.
    float mouthY = -0.2f - 0.12f * (1.0f - along);
    float mouth = std::fabs(up - mouthY);
    c = mix3(c, rgb255(30, 26, 14), smoothstepf(0.045f, 0.02f, mouth) * smoothstepf(0.2f, 0.3f, along) *
                                        smoothstepf(0.2f, 0.5f, std::fabs(side)));
    c *= 0.72f + 0.4f * shade;
    c = mix3(c, rgb255(28, 36, 14), outline * 0.7f * (1.0f - belly));
    return clampColour(c);
}

// ---------------------------------------------------------------------------
// Buttons: panels whose corners take the border colour, since the game loads
// them as 24-bit and a transparent corner would show as a solid patch. Black text is drawn over them, so keep the faces light.
struct ButtonStyle {
    glm::vec3 top, bottom;  // face gradient
    glm::vec3 border;
    glm::vec3 glow;         // inner glow along the border
    float glowWidth;
    glm::vec3 background;   // outside the rounded corners
};

float roundedBoxDist(float x, float y, float hw, float hh, float r) {
    float qx = std::fabs(x) - (hw - r), qy = std::fabs(y) - (hh - r);
    float ox = std::fmax(qx, 0.0f), oy = std::fmax(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0.0f) - r;
}

constexpr int kButtonW = 256, kButtonH = 128;

Shader button(const ButtonStyle& s) {
    const float W = kButtonW, H = kButtonH;
    return [s, W, H](float u, float v) {
        float x = (u - 0.5f) * W, y = (v - 0.5f) * H;
        float d = roundedBoxDist(x, y, W * 0.5f - 2.0f, H * 0.5f - 2.0f, 10.0f);
        glm::vec3 face = mix3(s.top, s.bottom, v);
        // Soft bevel: bright upper rim, darker lower rim.
        float rim = smoothstepf(-12.0f, 0.0f, d);
        float light = v < 0.5f ? 1.0f : -1.0f;
        face += glm::vec3(0.06f) * rim * light;
        face = mix3(face, s.glow, smoothstepf(-s.glowWidth, -3.0f, d) * 0.8f);
        // Gloss on the upper half.
        face += glm::vec3(0.05f) * smoothstepf(0.5f, 0.15f, v) * smoothstepf(-6.0f, -14.0f, d);
        glm::vec3 c = mix3(face, s.border, smoothstepf(-4.5f, -2.5f, d));
        c = mix3(c, s.background, smoothstepf(-0.5f, 0.5f, d));
        return clampColour(c);
    };
}

glm::vec3 textFieldTexel(float u, float v) {
    const float W = kButtonW, H = kButtonH;
    {
        float x = (u - 0.5f) * W, y = (v - 0.5f) * H;
        float outer = roundedBoxDist(x, y, W * 0.5f - 2.0f, H * 0.5f - 2.0f, 12.0f);
        float inner = roundedBoxDist(x, y, W * 0.5f - 12.0f, H * 0.5f - 12.0f, 6.0f);
        glm::vec3 frame = mix3(rgb255(232, 232, 228), rgb255(200, 200, 196), v);
        glm::vec3 box(1.0f);
        // Faint inset shadow along the inner top edge.
        box -= glm::vec3(0.07f) * smoothstepf(-8.0f, 0.0f, inner) * (v < 0.5f ? 1.0f : 0.3f);
        glm::vec3 c = mix3(box, rgb255(60, 64, 70), smoothstepf(-2.5f, -1.0f, inner)); // thin dark line
        c = mix3(c, frame, smoothstepf(-0.5f, 0.5f, inner));
        c = mix3(c, rgb255(150, 150, 150), smoothstepf(-2.0f, -1.0f, outer));
        c = mix3(c, rgb255(150, 150, 150), smoothstepf(-0.5f, 0.5f, outer));
        return clampColour(c);
    }
}

struct Job {
    const char* file;
    int w, h;
    Shader shade;
};

} // namespace

bool writeTextures(const std::string& dir, std::string& err) {
    const GrassStyle lush{101, rgb255(46, 100, 28), rgb255(88, 152, 46), rgb255(146, 196, 72), rgb255(150, 160, 70),
                          0.35f, 0.0f, 0.0f};
    const GrassStyle spring{131, rgb255(62, 118, 30), rgb255(104, 164, 48), rgb255(160, 204, 76),
                            rgb255(170, 190, 80), 0.3f, 0.22f, 0.0f};
    const GrassStyle dry{151, rgb255(70, 98, 34), rgb255(112, 138, 52), rgb255(160, 168, 82), rgb255(178, 160, 92),
                         0.65f, 0.0f, 1.0f};
    const StrataStyle earth{201,
                            {rgb255(112, 80, 52), rgb255(136, 98, 62), rgb255(92, 66, 44), rgb255(128, 112, 92),
                             rgb255(150, 118, 80)},
                            0.8f};
    const StrataStyle stone{221,
                            {rgb255(118, 112, 104), rgb255(140, 134, 124), rgb255(100, 96, 92), rgb255(128, 110, 90),
                             rgb255(156, 150, 138)},
                            1.0f};
    const StrataStyle redEarth{241,
                               {rgb255(150, 88, 56), rgb255(176, 118, 76), rgb255(122, 74, 50), rgb255(190, 146, 100),
                                rgb255(140, 100, 72)},
                               0.7f};
    const ButtonStyle common{rgb255(250, 248, 240), rgb255(226, 222, 210), rgb255(120, 116, 104),
                             rgb255(236, 232, 220), 8.0f, rgb255(120, 116, 104)};
    const ButtonStyle hover{rgb255(255, 238, 182), rgb255(250, 208, 120), rgb255(196, 120, 20),
                            rgb255(255, 248, 215), 14.0f, rgb255(196, 120, 20)};

    auto grass = [](const GrassStyle& g) { return [g](float u, float v) { return grassTexel(g, u, v); }; };
    auto strata = [](const StrataStyle& st) { return [st](float u, float v) { return strataTexel(st, u, v); }; };
    const Job jobs[] = {
        {"island_grass.png", 512, 512, grass(lush)},
        {"island_grass_spring.png", 512, 512, grass(spring)},
        {"island_grass_dry.png", 512, 512, grass(dry)},
        {"island_earth.png", 512, 512, strata(earth)},
        {"island_stone.png", 512, 512, strata(stone)},
        {"island_earth_red.png", 512, 512, strata(redEarth)},
        {"bark.png", 256, 256, barkTexel},
        {"leaves.png", 256, 256, leavesTexel},
        {"stone.png", 256, 256, stoneTexel},
        {"cloud.png", 128, 128, cloudTexel},
        {"grass_blade.png", 64, 128, bladeTexel},
        {"head_scales.png", 256, 256, headTexel},
        {"tx3ds001.bmp", 256, 256, skinTexel},
        {"buttonCommon.png", kButtonW, kButtonH, button(common)},
        {"buttonHover.png", kButtonW, kButtonH, button(hover)},
        {"buttonText.png", kButtonW, kButtonH, textFieldTexel},
    };
    const int n = static_cast<int>(sizeof jobs / sizeof jobs[0]);
    std::vector<Image> images;
    // Split every texture into bands of 16 rows so the threads stay busy.
    std::vector<std::pair<int, int>> tasks;
    for (int i = 0; i < n; ++i) {
        images.emplace_back(jobs[i].w, jobs[i].h);
        for (int y = 0; y < jobs[i].h; y += 16) tasks.emplace_back(i, y);
    }
    parallelFor(static_cast<int>(tasks.size()), [&](int k) {
        const Job& j = jobs[tasks[k].first];
        Image& img = images[tasks[k].first];
        for (int y = tasks[k].second; y < std::min(j.h, tasks[k].second + 16); ++y)
            for (int x = 0; x < j.w; ++x) img.at(x, y) = j.shade((x + 0.5f) / j.w, (y + 0.5f) / j.h);
    });
    // Encoding stays on one thread; FreeImage makes no promises otherwise.
    for (int i = 0; i < n; ++i)
        if (!saveImage(images[i], dir + "/" + jobs[i].file, err)) return false;
    return true;
}

} // namespace ag
