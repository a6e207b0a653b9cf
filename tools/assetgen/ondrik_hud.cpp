// The HUD icon, res/hudsnake_v4.png: a green banded snake rearing up, head at
// the top, on a transparent background. Drawn as a 55 x 88 picture (the size
// the HUD shows it at) and stored on its side (ondrik_hud.h).
#include "image.h"
#include "noise.h"
#include "ondrik_art.h"
#include "ondrik_hud.h"
#include "parallel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ag::ondrik {
namespace {

constexpr int kIconW = 55, kIconH = 88;

// Body centre line, picture pixels with y down, from the neck to the tail.
struct BodyPoint {
    glm::vec2 p;
    float r, along;
};

glm::vec2 catmull(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float t) {
    return 0.5f * ((2.0f * b) + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                   (-a + 3.0f * b - 3.0f * c + d) * t * t * t);
}

std::vector<BodyPoint> bodyLine() {
    const glm::vec2 k[] = {{34, 14}, {27, 23}, {19, 34}, {16, 46}, {24, 57}, {38, 63},
                           {43, 73}, {33, 81}, {19, 81}, {11, 74}, {13, 67}};
    const int n = static_cast<int>(sizeof k / sizeof k[0]);
    std::vector<BodyPoint> line;
    float along = 0.0f;
    for (int i = 1; i + 2 < n; ++i) {
        for (int q = 0; q < 16; ++q) {
            glm::vec2 p = catmull(k[i - 1], k[i], k[i + 1], k[i + 2], q / 16.0f);
            if (!line.empty()) along += glm::length(p - line.back().p);
            line.push_back({p, 0.0f, along});
        }
    }
    for (BodyPoint& b : line) {
        float f = b.along / along;                          // 0 at the neck, 1 at the tail
        b.r = 5.2f + 2.0f * std::sin(std::min(f, 0.6f) / 0.6f * 1.5708f) * (1.0f - f) - 4.0f * f * f;
        b.r = std::max(b.r, 0.9f);
    }
    return line;
}

struct Layer {
    float d = 1e9f; // signed distance, negative inside
    float across = 0.0f, along = 0.0f, r = 1.0f;
    glm::vec2 side{0.0f};
};

Layer bodyAt(const std::vector<BodyPoint>& line, glm::vec2 p) {
    Layer best;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        glm::vec2 a = line[i].p, b = line[i + 1].p, ab = b - a;
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        float r = line[i].r + (line[i + 1].r - line[i].r) * t;
        glm::vec2 q = a + ab * t;
        float d = glm::length(p - q) - r;
        if (d < best.d) {
            glm::vec2 normal(-ab.y, ab.x);
            best = {d, glm::dot(p - q, glm::normalize(normal)) / r, line[i].along + glm::length(ab) * t, r,
                    glm::normalize(normal)};
        }
    }
    return best;
}

// Head: an egg pointing up and to the right, snout at the narrow end.
const glm::vec2 kHeadCentre(34.0f, 12.5f);
const glm::vec2 kHeadDir = glm::normalize(glm::vec2(1.0f, -0.9f));

float headDist(glm::vec2 p, glm::vec2& local) {
    glm::vec2 d = p - kHeadCentre;
    local = glm::vec2(glm::dot(d, kHeadDir), glm::dot(d, glm::vec2(-kHeadDir.y, kHeadDir.x)));
    float halfW = 6.6f - 1.6f * std::clamp(local.x / 10.0f, -1.0f, 1.0f);
    glm::vec2 e(local.x / 10.5f, local.y / halfW);
    return (glm::length(e) - 1.0f) * std::min(10.5f, halfW);
}

const glm::vec3 kOutline = rgb255(16, 34, 18);

// Colour and coverage of one sample point.
glm::vec4 iconSample(const std::vector<BodyPoint>& line, glm::vec2 p) {
    const float outline = 1.3f;
    glm::vec2 hl;
    float head = headDist(p, hl);
    Layer body = bodyAt(line, p);
    // Forked tongue from the snout, drawn behind the outline.
    glm::vec2 tip = kHeadCentre + kHeadDir * 10.0f;
    glm::vec2 fork = tip + kHeadDir * 6.0f;
    auto segDist = [](glm::vec2 q, glm::vec2 a, glm::vec2 b) {
        glm::vec2 ab = b - a;
        float t = std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(q - a - ab * t);
    };
    glm::vec2 sideDir(-kHeadDir.y, kHeadDir.x);
    float tongue = std::min({segDist(p, tip, fork), segDist(p, fork, fork + kHeadDir * 3.5f + sideDir * 2.2f),
                             segDist(p, fork, fork + kHeadDir * 3.5f - sideDir * 2.2f)});
    if (head > 0.0f && body.d > outline && tongue < 0.75f) return glm::vec4(rgb255(214, 34, 40), 1.0f);

    if (head > outline && body.d > outline) return glm::vec4(kOutline, 0.0f);
    if (head > 0.0f && body.d > 0.0f) return glm::vec4(kOutline, 1.0f);

    glm::vec3 c;
    if (head <= 0.0f) {
        // Lit from the upper left: lighter towards the top of the head.
        float shade = 0.75f + 0.35f * std::clamp(-hl.y / 6.0f, -1.0f, 1.0f) * 0.5f + 0.15f;
        c = rgb255(70, 170, 70) * shade;
        // A glossy spot on the crown and a pale lip line.
        c = mix3(c, rgb255(170, 230, 140), smoothstepf(3.0f, 0.5f, glm::length(hl - glm::vec2(-2.5f, -3.0f))) * 0.6f);
        if (hl.y > 3.6f && hl.x > -6.0f) c = rgb255(226, 214, 120);
        // Eye: yellow iris, slit pupil, a glint.
        glm::vec2 eye = hl - glm::vec2(3.2f, -2.6f);
        float er = glm::length(eye);
        if (er < 2.9f) c = rgb255(16, 24, 16);
        if (er < 2.3f) c = rgb255(255, 214, 24);
        if (std::fabs(eye.x) < 0.55f && er < 2.1f) c = rgb255(10, 10, 10);
        if (glm::length(eye - glm::vec2(-0.7f, -0.8f)) < 0.5f) c = glm::vec3(1.0f);
        // Nostril.
        if (glm::length(hl - glm::vec2(8.0f, -1.2f)) < 0.7f) c = rgb255(16, 30, 18);
    } else {
        // Round body: light along the upper-left edge, darker below.
        float across = body.across * (body.side.x - body.side.y < 0.0f ? -1.0f : 1.0f);
        float shade = 0.62f + 0.5f * std::sqrt(std::max(0.0f, 1.0f - across * across)) - 0.16f * across;
        float band = std::fmod(body.along + 4.0f, 11.0f);
        glm::vec3 base = rgb255(64, 160, 66);
        if (band < 4.4f) base = rgb255(244, 214, 80);
        if (band > 0.9f && band < 3.5f) base = rgb255(26, 32, 28);
        c = base * shade;
    }
    return glm::vec4(glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f)), 1.0f);
}

IconPicture drawIcon() {
    const std::vector<BodyPoint> line = bodyLine();
    IconPicture pic(kIconW, kIconH);
    const int ss = 4;
    parallelFor(kIconH, [&](int y) {
        for (int x = 0; x < kIconW; ++x) {
            glm::vec3 colour(0.0f);
            float cover = 0.0f;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    glm::vec4 s = iconSample(line, glm::vec2(x + (sx + 0.5f) / ss, y + (sy + 0.5f) / ss));
                    colour += glm::vec3(s) * s.a;
                    cover += s.a;
                }
            // Transparent texels take the outline colour so filtering at the
            // rim does not pull in a foreign colour.
            glm::vec3 c = cover > 0.0f ? colour / cover : kOutline;
            pic.at(x, y) = glm::vec4(c, cover / (ss * ss));
        }
    });
    return pic;
}

} // namespace

bool writeHudIcon(const std::string& resDir, std::string& err) {
    return saveHudIcon(drawIcon(), resDir + "/hudsnake_v4.png", err);
}

} // namespace ag::ondrik
