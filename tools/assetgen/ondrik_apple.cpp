// The food, res/Apple.obj with Apple.mtl and three textures: a shiny red
// apple with a stalk and a leaf. Built at any size, then moved and scaled so
// its box is centred on the origin and exactly 1 high (y up, stalk on top):
// the game fits it to 1 x 1 x 1, so it is drawn at scale 1 with unit normals,
// and standing at height 0.5 it rests on the floor.
#include "noise.h"
#include "ondrik_art.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ag::ondrik {
namespace {

constexpr int kAround = 32, kAlong = 20; // drawn vertex by vertex every frame
constexpr int kSkinW = 512, kSkinH = 256;

// Body profile at f in [0, 1] from the bottom pole to the top pole: radius
// from the axis and height. A sphere a little wider at the shoulders, with a
// deep stalk cavity and a shallow one underneath.
glm::vec2 profile(float f) {
    float phi = f * kPi; // 0 at the bottom
    float rho = std::sin(phi) * (0.43f + 0.05f * (0.5f - 0.5f * std::cos(phi)));
    float y = -std::cos(phi) * 0.46f;
    float top = 1.0f - f, bottom = f;
    y -= 0.19f * std::exp(-(top * top) / (0.17f * 0.17f));
    y += 0.07f * std::exp(-(bottom * bottom) / (0.13f * 0.13f));
    return glm::vec2(rho, y);
}

void addBody(Mesh& m) {
    // Arc length along the profile sets v, so the skin is not squeezed at
    // the cavities.
    std::vector<float> along(kAlong + 1, 0.0f);
    for (int j = 1; j <= kAlong; ++j)
        along[j] = along[j - 1] + glm::length(profile(j / float(kAlong)) - profile((j - 1) / float(kAlong)));
    m.newSmoothGroup();
    m.addGrid(kAround, kAlong, [&](int i, int j) {
        float f = j / float(kAlong);
        float theta = 2.0f * kPi * (i % kAround) / kAround;
        glm::vec2 pr = profile(f);
        // Five faint lobes, strongest around the shoulders.
        float lobe = 1.0f + 0.03f * std::cos(5.0f * theta) * std::pow(std::sin(f * kPi), 2.0f) * f;
        Vertex v;
        v.p = glm::vec3(std::cos(theta) * pr.x * lobe, pr.y, std::sin(theta) * pr.x * lobe);
        // v stays half a texel inside the image: at 0 or 1 the texture's
        // repeat would blend the cavity with the calyx.
        float t = along[j] / along[kAlong];
        v.uv = glm::vec2(i / float(kAround), (0.5f + t * (kSkinH - 1)) / kSkinH);
        return v;
    }, true);
}

// Stalk from inside the cavity up and slightly aside; returns its top.
glm::vec3 addStalk(Mesh& m) {
    const float base = profile(1.0f).y;
    const glm::vec3 a(0.0f, base - 0.03f, 0.0f), b(0.0f, base + 0.12f, 0.0f), c(0.02f, base + 0.22f, 0.02f),
        d(0.07f, base + 0.3f, 0.05f);
    float len = glm::length(d - a) * 1.1f;
    addCurvedTube(m, a, b, c, d, 6, [](float t) { return 0.028f - 0.008f * t; }, 8, 1.0f, 1.0f / len, true);
    return d;
}

// A leaf on the stalk: pointed, folded a little along the midrib, rising and
// then drooping. u runs from its base to its tip, v across it.
void addLeaf(Mesh& m, glm::vec3 base) {
    const glm::vec3 dir = glm::normalize(glm::vec3(-0.8f, 0.0f, 0.55f));
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
    const float len = 0.4f, halfW = 0.11f;
    m.newSmoothGroup();
    m.addGrid(12, 6, [&](int i, int j) {
        float x = i / 12.0f, w = (j / 6.0f) * 2.0f - 1.0f;
        float width = halfW * std::pow(std::sin(kPi * std::min(1.0f, x * 0.95f + 0.05f)), 0.8f) *
                      (1.0f - 0.25f * x);
        if (i == 12) width = 0.0015f;
        glm::vec3 p = base + dir * (x * len) + side * (w * width);
        p.y += 0.16f * x * len * (1.0f - 1.6f * x) + 0.02f; // rise, then droop
        p.y += 0.35f * std::fabs(w) * width;              // fold along the midrib
        Vertex v;
        v.p = p;
        v.uv = glm::vec2(x, (w + 1.0f) * 0.5f);
        return v;
    });
}

// Skin: u around, v from the bottom pole (0) to the stalk cavity (1).
glm::vec3 skinTexel(float u, float v) {
    // Streaks run from pole to pole, so they vary with u (periodic) and
    // slowly with v.
    float streak = gnoise2(u * 64.0f, v * 4.0f, 3101u, 64, 0) * 0.6f + gnoise2(u * 23.0f, v * 2.0f, 3102u, 23, 0) * 0.4f;
    float flush = tileFbm2(u, v, 4, 2, 3103u, 3);
    glm::vec3 red = mix3(rgb255(178, 18, 22), rgb255(214, 40, 34), clamp01(0.5f + streak));
    red = mix3(red, rgb255(132, 10, 24), clamp01(-flush * 1.5f));
    // Yellow-green ground colour shows through at the cavity and in a few
    // streaks on the shoulder.
    glm::vec3 ground = rgb255(196, 190, 70);
    float showGround = smoothstepf(0.84f, 0.97f, v) + smoothstepf(0.35f, 0.7f, streak) * smoothstepf(0.6f, 0.85f, v) * 0.4f;
    glm::vec3 c = mix3(red, ground, clamp01(showGround));
    // Russet rays in the cavity, dark calyx underneath.
    float rays = smoothstepf(0.3f, 0.6f, gnoise2(u * 40.0f, v * 6.0f, 3104u, 40, 0));
    c = mix3(c, rgb255(128, 92, 40), rays * smoothstepf(0.9f, 1.0f, v) * 0.8f);
    c = mix3(c, rgb255(96, 30, 22), smoothstepf(0.1f, 0.02f, v) * 0.7f);
    c = mix3(c, rgb255(70, 60, 30), smoothstepf(0.025f, 0.0f, v));
    // Lenticels: small pale dots.
    CellResult dot = cells2(u, v * 0.5f, 40, 3105u, 1.0f);
    float lent = smoothstepf(0.1f, 0.04f, dot.f1) * (hashUnit(dot.id) < 0.35f ? 1.0f : 0.0f);
    c = mix3(c, rgb255(236, 196, 120), lent * 0.55f);
    return glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f));
}

// Stalk: woody brown with fine streaks, darker at the cut end (v = 1).
glm::vec3 stalkTexel(float u, float v) {
    float streak = gnoise2(u * 12.0f, v * 2.0f, 3201u, 12, 0);
    glm::vec3 c = mix3(rgb255(104, 74, 40), rgb255(140, 104, 58), clamp01(0.5f + streak));
    return c * (1.0f - 0.35f * smoothstepf(0.85f, 1.0f, v));
}

// Leaf: u from base to tip, v across with the midrib at 0.5.
glm::vec3 leafTexel(float u, float v) {
    float across = std::fabs(v - 0.5f) * 2.0f;
    glm::vec3 c = mix3(rgb255(60, 140, 44), rgb255(40, 110, 36), across);
    c *= 0.94f + 0.1f * fbm2(u * 12.0f, v * 6.0f, 3301u, 3);
    // Side veins leave the midrib towards the tip.
    float vein = std::fabs(std::sin((u * 9.0f - across * 1.4f) * kPi));
    c = mix3(c, rgb255(120, 178, 80), smoothstepf(0.14f, 0.02f, vein) * (1.0f - across) * 0.6f);
    c = mix3(c, rgb255(150, 196, 96), smoothstepf(0.06f, 0.02f, std::fabs(v - 0.5f)));
    return glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f));
}

Mesh buildApple() {
    Mesh m;
    auto material = [&](const char* name, const char* tex, float ka, float ks, float ns) {
        Material mat;
        mat.name = name;
        mat.ka = glm::vec3(ka);
        mat.kd = glm::vec3(1.0f);
        mat.ks = glm::vec3(ks);
        mat.ns = ns;
        mat.texture = tex;
        return m.addMaterial(mat);
    };
    // Ambient above 1 keeps the shaded side from going black under the
    // game's dim ambient light.
    const int skin = material("AppleSkin", "Apple_skin.jpg", 1.3f, 0.8f, 80.0f);
    const int stalk = material("AppleStalk", "Apple_stalk.jpg", 1.3f, 0.05f, 8.0f);
    const int leaf = material("AppleLeaf", "Apple_leaf.jpg", 1.3f, 0.3f, 30.0f);
    m.useMaterial(skin);
    addBody(m);
    m.useMaterial(stalk);
    glm::vec3 top = addStalk(m);
    m.useMaterial(leaf);
    addLeaf(m, glm::vec3(0.01f, top.y - 0.22f, 0.0f));
    m.computeSmoothNormals();

    // Centre the box on the origin and make it 1 high.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : m.vertices()) {
        lo = glm::min(lo, v.p);
        hi = glm::max(hi, v.p);
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float k = 1.0f / (hi.y - lo.y);
    for (Vertex& v : m.vertices()) v.p = (v.p - centre) * k;
    return m;
}

} // namespace

bool writeApple(const std::string& resDir, std::string& err) {
    Mesh m = buildApple();
    return writeImportObj(m, resDir, "Apple", err) &&
           saveImage(paint(kSkinW, kSkinH, skinTexel, 2), resDir + "/Apple_skin.jpg", err) &&
           saveImage(paint(64, 128, stalkTexel, 2), resDir + "/Apple_stalk.jpg", err) &&
           saveImage(paint(256, 128, leafTexel, 2), resDir + "/Apple_leaf.jpg", err);
}

} // namespace ag::ondrik
