// The snake's skin, res/Orvandi_Reptiles0090_S.jpg. The game wraps it with
// mirrored repeat: s (left to right) runs along the body, t (bottom to top)
// around it. The scale lattice has its rows and columns on the image edges,
// so each mirrored copy continues the lattice without a break, and the
// bands, which only depend on s, come out evenly spaced along the body.
#include "noise.h"
#include "ondrik_art.h"

#include <algorithm>
#include <cmath>

namespace ag::ondrik {
namespace {

constexpr int kW = 256, kH = 128;
constexpr int kCols = 14; // scales along the image width
constexpr int kRows = 9;  // scale rows up the image height

struct Scale {
    float d;      // 0 at the scale's centre, 1 on its rim (rhombus metric)
    float keel;   // 0 on the scale's long axis
    float cs, ct; // centre in texture units
    uint32_t id;
};

// Rhombic lattice: row j at t = j / kRows, odd rows shifted half a scale.
Scale scaleAt(float s, float t) {
    const float a = 1.0f / kCols, b = 1.0f / kRows;
    Scale best{1e9f, 0.0f, 0.0f, 0.0f, 0u};
    int row = static_cast<int>(std::floor(t / b));
    for (int j = row - 1; j <= row + 2; ++j) {
        float off = (j & 1) ? 0.5f * a : 0.0f;
        int col = static_cast<int>(std::floor((s - off) / a));
        for (int i = col - 1; i <= col + 2; ++i) {
            float cs = i * a + off, ct = j * b;
            float dx = (s - cs) / (0.5f * a), dy = (t - ct) / b;
            float d = std::fabs(dx) + std::fabs(dy);
            if (d < best.d) {
                best = {d, std::fabs(dy), cs, ct, hash3i(i, j, 0, 9090u)};
            }
        }
    }
    return best;
}

glm::vec3 skinTexel(float s, float t) {
    Scale sc = scaleAt(s, t);
    // Bands centred on s = 0, 0.5 and 1, decided per scale so their edges
    // follow the scales.
    float band = std::min({std::fabs(sc.cs), std::fabs(sc.cs - 0.5f), std::fabs(sc.cs - 1.0f)});
    float tone = hashUnit(sc.id);
    glm::vec3 green = mix3(rgb255(46, 138, 58), rgb255(86, 170, 64), tone);
    glm::vec3 c = green;
    if (band < 0.09f) c = mix3(rgb255(236, 204, 70), rgb255(250, 226, 110), tone); // yellow rim
    if (band < 0.045f) c = mix3(rgb255(22, 30, 26), rgb255(38, 46, 40), tone);     // black band
    // Broad light and dark patches so the body does not look printed.
    float broad = 0.5f + 0.5f * gnoise2(s * 6.0f, t * 3.0f, 9091u);
    c *= 0.9f + 0.2f * broad;
    // Domed scale: lighter middle, a faint keel, dark seams between scales.
    float dome = 1.0f - sc.d * sc.d;
    c *= 0.72f + 0.38f * dome;
    c = mix3(c, c * 1.18f + glm::vec3(0.03f), smoothstepf(0.12f, 0.0f, sc.keel) * (1.0f - sc.d) * 0.6f);
    c = mix3(c, rgb255(12, 20, 14), smoothstepf(0.8f, 1.0f, sc.d) * 0.6f);
    return glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f));
}

} // namespace

bool writeSkin(const std::string& resDir, std::string& err) {
    return saveImage(paint(kW, kH, skinTexel, 3), resDir + "/Orvandi_Reptiles0090_S.jpg", err);
}

} // namespace ag::ondrik
