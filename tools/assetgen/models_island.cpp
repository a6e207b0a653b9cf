// Floating islands: a flat grassy top (the snake's arena lives on y = 0 inside
// radius 1.5, trees stand out to radius ~2.2), a rounded grassy lip, and a
// rocky underside hanging down like an inverted cone with some extra
// stalactites and dangling roots.
#include "models.h"
#include "noise.h"
#include "shapes.h"

#include <cmath>
#include <vector>

namespace ag {
namespace {

struct IslandStyle {
    uint32_t seed;
    float rimBase;     // mean outline radius
    float rimNoise;    // amplitude of the smooth outline wobble
    int lobes;
    float lobeAmp;
    float ellipse;     // stretch along x
    float depth;       // depth of the main cone's tip below y = 0
    float taper;       // profile exponent: < 1 bulgy, > 1 pointy
    float shelf;       // how quickly the underside first pulls inwards
    glm::vec2 lean;    // tip offset of the main cone
    float rockNoise;   // radial roughness of the underside
    int spikes;        // extra stalactites
    float spikeLen;
    int roots;
    const char* grassTex;
    const char* earthTex;
    glm::vec3 grassKd;
    glm::vec3 earthKd;
};

const IslandStyle kStyles[3] = {
    // island3: the first one everyone sees; lush, round-ish, one deep cone.
    {11u, 2.5f, 0.16f, 3, 0.04f, 0.0f, 2.5f, 0.85f, 0.12f, {0.12f, -0.06f}, 0.16f, 4, 0.8f, 7,
     "island_grass.png", "island_earth.png", {0.88f, 0.90f, 0.88f}, {0.95f, 0.92f, 0.9f}},
    // island2: spring green, scalloped outline, a shallow body with long spikes.
    {23u, 2.5f, 0.08f, 5, 0.08f, 0.0f, 1.6f, 0.65f, 0.1f, {0.0f, 0.0f}, 0.12f, 5, 1.3f, 5,
     "island_grass_spring.png", "island_stone.png", {0.90f, 0.90f, 0.88f}, {0.92f, 0.92f, 0.94f}},
    // island: dry grass with sandy patches, elongated, leaning tip, chunky.
    {37u, 2.46f, 0.15f, 2, 0.05f, 0.07f, 2.1f, 1.05f, 0.3f, {-0.4f, 0.25f}, 0.2f, 6, 0.6f, 4,
     "island_grass_dry.png", "island_earth_red.png", {0.90f, 0.88f, 0.86f}, {0.95f, 0.9f, 0.86f}},
};

constexpr int kCols = 72;          // around
constexpr float kFlatRadius = 2.24f; // top is exactly y = 0 out to here (chords stay past 2.2)
constexpr float kLip = 0.10f;      // radius of the rounded edge
constexpr int kUnderRows = 18;

float outlineRadius(const IslandStyle& s, float theta) {
    float c = std::cos(theta), sn = std::sin(theta);
    float r = s.rimBase + s.rimNoise * fbm3(c * 1.3f + 7.0f, sn * 1.3f, 0.3f, s.seed, 3);
    r += s.lobeAmp * std::cos(s.lobes * theta + 0.7f * s.seed);
    r *= 1.0f + s.ellipse * std::cos(2.0f * theta);
    return std::fmax(2.38f, std::fmin(2.7f, r));
}

struct ProfilePoint {
    glm::vec3 p;
    bool grass;
};

// One radial slice through the island from the centre out over the lip and
// down to the tip.
std::vector<ProfilePoint> profile(const IslandStyle& s, float theta) {
    std::vector<ProfilePoint> out;
    const float c = std::cos(theta), sn = std::sin(theta);
    const float R = outlineRadius(s, theta);
    const float rin = R - kLip;
    // The lip rises a touch above the arena, like turf rolling over the edge.
    const float hump = 0.012f + 0.018f * (0.5f + 0.5f * gnoise3(c * 2.0f, sn * 2.0f, 1.7f, s.seed + 5));
    auto at = [&](float r, float y) { return glm::vec3(r * c, y, r * sn); };

    for (float r : {0.0f, 0.45f, 0.9f, 1.3f, 1.65f, 1.95f, kFlatRadius}) out.push_back({at(r, 0.0f), true});
    for (float a : {0.5f, 1.0f}) {
        float r = kFlatRadius + (rin - kFlatRadius) * a;
        out.push_back({at(r, hump * std::sin(a * kPi * 0.5f)), true});
    }
    for (float deg : {35.0f, 65.0f, 90.0f}) {
        float ph = deg * kPi / 180.0f;
        out.push_back({at(rin + kLip * std::sin(ph), hump - kLip + kLip * std::cos(ph)), true});
    }
    // Earth starts here; the first point repeats the last grass one so the
    // two materials get their own texture coordinates.
    out.push_back({at(R, hump - kLip), false});
    {
        float ph = 130.0f * kPi / 180.0f;
        out.push_back({at(rin + kLip * std::sin(ph), hump - kLip + kLip * std::cos(ph)), false});
    }
    const glm::vec3 start = out.back().p;
    const float r0 = glm::length(glm::vec2(start.x, start.z));
    const float y0 = start.y;
    for (int j = 1; j <= kUnderRows; ++j) {
        float t = static_cast<float>(j) / kUnderRows;
        // The first rows pull in quickly (a shelf under the lip), then the
        // body narrows towards the tip.
        float shelfT = 1.0f - std::exp(-t * 6.0f);
        float f = std::pow(1.0f - t, s.taper) * (1.0f - s.shelf * shelfT * (1.0f - t));
        float y = j == kUnderRows ? -s.depth : y0 - (s.depth + y0) * std::pow(t, 0.9f);
        glm::vec3 p = at(r0 * f, y);
        glm::vec2 lean = s.lean * t * t;
        p.x += lean.x;
        p.z += lean.y;
        if (j < kUnderRows) {
            float w = smoothstepf(0.0f, 0.25f, t);
            float n = fbm3(p.x * 1.1f, p.y * 1.6f, p.z * 1.1f, s.seed + 101, 4);
            float rn = 1.0f + s.rockNoise * w * n;
            glm::vec3 axis(lean.x, p.y, lean.y);
            p = axis + (p - axis) * rn;
            p.y += 0.08f * w * fbm3(p.x * 2.0f, 3.0f, p.z * 2.0f, s.seed + 202, 3);
        }
        out.push_back({p, false});
    }
    return out;
}

} // namespace

Mesh buildIsland(int variant) {
    const IslandStyle& s = kStyles[variant - 1];
    Mesh m;
    Material grass;
    grass.name = "grass";
    grass.ka = grass.kd = s.grassKd;
    grass.ns = 8.0f;
    grass.texture = s.grassTex;
    Material earth;
    earth.name = "earth";
    earth.ka = earth.kd = s.earthKd;
    earth.ns = 6.0f;
    earth.texture = s.earthTex;
    Material root;
    root.name = "roots";
    root.ka = root.kd = glm::vec3(0.75f, 0.7f, 0.65f);
    root.ns = 4.0f;
    root.texture = "bark.png";
    int mGrass = m.addMaterial(grass), mEarth = m.addMaterial(earth), mRoot = m.addMaterial(root);

    std::vector<std::vector<ProfilePoint>> slices;
    for (int i = 0; i <= kCols; ++i) slices.push_back(profile(s, 2.0f * kPi * (i % kCols) / kCols));
    const int rows = static_cast<int>(slices[0].size());
    int firstEarth = 0;
    while (slices[0][firstEarth].grass) ++firstEarth;

    // Texture repeats per model unit on the top. The game does not mipmap, so
    // keep texels near one per screen pixel from the usual camera.
    const float grassUv = 0.42f;
    m.useMaterial(mGrass);
    m.addGrid(kCols, firstEarth - 1, [&](int i, int j) {
        Vertex v;
        v.p = slices[i][j].p;
        v.uv = glm::vec2(v.p.x * grassUv, -v.p.z * grassUv);
        // The arena must light evenly.
        if (j < 7) v.n = glm::vec3(0, 1, 0);
        return v;
    });
    m.useMaterial(mEarth);
    m.addGrid(kCols, rows - 1 - firstEarth, [&](int i, int j) {
        Vertex v;
        v.p = slices[i][firstEarth + j].p;
        v.uv = glm::vec2(4.0f * i / kCols, v.p.y * 0.4f);
        return v;
    });

    // Extra stalactites poking out of the underside.
    Rng rng(s.seed * 977u + 3u);
    for (int k = 0; k < s.spikes; ++k) {
        float theta = 2.0f * kPi * (k + rng.range(0.1f, 0.9f)) / s.spikes;
        int col = static_cast<int>(theta / (2.0f * kPi) * kCols) % kCols;
        int row = firstEarth + 4 + static_cast<int>(rng.range(0.1f, 0.4f) * kUnderRows);
        glm::vec3 top = slices[col][row].p;
        glm::vec3 inward = glm::normalize(glm::vec3(-top.x, 0.0f, -top.z));
        top += inward * 0.2f + glm::vec3(0, 0.12f, 0);
        float len = s.spikeLen * rng.range(0.6f, 1.2f);
        float rad = rng.range(0.18f, 0.32f) * (0.6f + 0.4f * s.spikeLen);
        glm::vec3 bottom = top + glm::vec3(-inward.x * 0.15f, -len, -inward.z * 0.15f);
        std::vector<glm::vec3> path;
        std::vector<float> radius;
        for (int q = 0; q <= 6; ++q) {
            float t = q / 6.0f;
            path.push_back(glm::mix(top, bottom, t));
            radius.push_back(rad * std::pow(1.0f - t, 0.8f));
        }
        m.newSmoothGroup();
        uint32_t seed = s.seed + 300u + static_cast<uint32_t>(k);
        addTube(m, path, radius, 7, 1.0f, 0.5f, false, [seed](glm::vec3 p, float, float) {
            return 1.0f + 0.25f * fbm3(p.x * 3.0f, p.y * 3.0f, p.z * 3.0f, seed, 2);
        });
    }
    // Roots dangling from under the lip.
    m.useMaterial(mRoot);
    for (int k = 0; k < s.roots; ++k) {
        float theta = 2.0f * kPi * (k + rng.range(0.0f, 0.8f)) / s.roots + 0.4f;
        int col = static_cast<int>(theta / (2.0f * kPi) * kCols) % kCols;
        glm::vec3 a = slices[col][firstEarth + 2].p;
        glm::vec3 inward = glm::normalize(glm::vec3(-a.x, 0.0f, -a.z));
        a += inward * 0.06f + glm::vec3(0, 0.03f, 0);
        float len = rng.range(0.35f, 0.8f);
        glm::vec3 b = a + glm::vec3(0, -len * 0.4f, 0) - inward * 0.06f;
        glm::vec3 c = a + glm::vec3(rng.range(-0.1f, 0.1f), -len * 0.8f, rng.range(-0.1f, 0.1f)) + inward * 0.02f;
        glm::vec3 d = a + glm::vec3(rng.range(-0.15f, 0.15f), -len, rng.range(-0.15f, 0.15f)) + inward * 0.1f;
        float r0 = rng.range(0.018f, 0.03f);
        addCurvedTube(m, a, b, c, d, 7, [r0](float t) { return r0 * (1.0f - 0.9f * t); }, 5, 1.0f, 2.0f);
    }
    m.computeSmoothNormals();
    return m;
}

} // namespace ag
