// The floor, res/floor.jpg: sandstone pavers in sand joints. The game repeats
// the image every 5 world units, so the picture holds 5 x 5 one-unit cells;
// every joint falls on a whole unit, which puts the board's cell borders (odd
// units) on joints. A few pavers run over the image edge so the repeat shows
// no straight seam. Everything is periodic over the image, so it tiles.
#include "noise.h"
#include "ondrik_art.h"

#include <algorithm>
#include <cmath>

namespace ag::ondrik {
namespace {

constexpr int kSize = 320;  // texels per repeat
constexpr float kUnits = 5.0f;

struct Paver { int x, y, w, h; };
// Fills the 5 x 5 cells exactly once (modulo 5).
constexpr Paver kPavers[] = {
    {0, 0, 1, 2}, {1, 1, 1, 1}, {2, 0, 1, 1}, {3, 0, 2, 1}, {2, 1, 1, 1}, {3, 1, 1, 2}, {4, 1, 1, 1}, {0, 2, 1, 1},
    {1, 2, 2, 1}, {4, 2, 1, 2}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 2, 2}, {1, 4, 1, 2}, {4, 4, 2, 1},
};

const glm::vec3 kTints[] = {rgb255(214, 190, 150), rgb255(200, 172, 132), rgb255(222, 204, 168),
                            rgb255(196, 178, 150), rgb255(210, 178, 146), rgb255(188, 166, 128)};

struct Hit {
    float edge = -1.0f; // distance to the paver's nearest edge, -1 outside
    float lx = 0.0f, ly = 0.0f; // position inside the paver
};

// Coordinates in units; a paver may run past 5 and wrap to 0.
Hit hitPaver(const Paver& p, float x, float y) {
    for (float ox : {0.0f, kUnits})
        for (float oy : {0.0f, kUnits}) {
            float px = x + ox, py = y + oy;
            if (px >= p.x && px < p.x + p.w && py >= p.y && py < p.y + p.h)
                return {std::min({px - p.x, p.x + p.w - px, py - p.y, p.y + p.h - py}), px - p.x, py - p.y};
        }
    return {};
}

glm::vec3 floorTexel(float u, float v) {
    const float x = u * kUnits, y = v * kUnits;
    int which = 0;
    Hit hit;
    for (int i = 0; i < static_cast<int>(sizeof kPavers / sizeof kPavers[0]) && hit.edge < 0.0f; ++i) {
        hit = hitPaver(kPavers[i], x, y);
        which = i;
    }
    float edge = hit.edge;
    // Slightly wavy joints read as cut stone, not a printed grid.
    float wobble = 0.012f * tileFbm(u, v, 10, 7101u, 2);
    edge += wobble;

    const Paver& p = kPavers[which];
    const uint32_t id = hash3i(p.x, p.y, 0, 7102u);
    glm::vec3 c = kTints[id % (sizeof kTints / sizeof kTints[0])];
    // Mottling and fine grain, both periodic over the repeat.
    float mottle = tileFbm(u, v, 6, 7103u + id % 5u, 4);
    float grain = tileFbm(u, v, 80, 7104u, 2);
    c *= 0.9f + 0.16f * mottle + 0.05f * grain;
    // Faint bedding lines across each paver, the way sandstone splits.
    float angle = hashUnit(id) * 3.14159265f;
    float along = hit.lx * std::cos(angle) + hit.ly * std::sin(angle);
    c *= 1.0f - 0.04f * (0.5f + 0.5f * std::sin(along * 23.0f + 3.0f * mottle));
    // Worn, slightly darker rim and a soft shadow into the joint.
    c *= 0.84f + 0.16f * smoothstepf(0.03f, 0.12f, edge);
    const float joint = 0.035f;
    glm::vec3 sand = rgb255(150, 128, 96) * (0.9f + 0.2f * grain);
    // Now and then a little moss in the joint.
    float moss = smoothstepf(0.35f, 0.7f, tileFbm(u, v, 12, 7105u, 3));
    sand = mix3(sand, rgb255(96, 120, 58), moss * 0.8f);
    return glm::clamp(mix3(sand, c, smoothstepf(joint - 0.012f, joint + 0.012f, edge)), glm::vec3(0.0f),
                      glm::vec3(1.0f));
}

} // namespace

bool writeFloor(const std::string& resDir, std::string& err) {
    return saveImage(paint(kSize, kSize, floorTexel, 3), resDir + "/floor.jpg", err);
}

} // namespace ag::ondrik
