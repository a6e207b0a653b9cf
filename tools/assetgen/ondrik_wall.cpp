// The wall block, res/wall26.obj with wall26.mtl and wall26.jpg: a 2 x 2 x 2
// block of bevelled granite ashlars in recessed mortar, capped by one
// flagstone, centred on the origin with y up. The game fits it to 2 x 2 x 2,
// so it is drawn at scale 1 and its normals stay unit length.
//
// wall26.jpg is an atlas: the bottom three quarters is stone, the top quarter
// mortar. Every stone takes its own window of the stone part at the same
// texel density, so the stones differ in tint and grain.
#include "noise.h"
#include "ondrik_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ag::ondrik {
namespace {

constexpr int kTex = 512;
constexpr float kStoneTop = 0.75f;     // atlas v where the mortar starts
constexpr float kStoneDensity = 0.25f; // atlas units per world unit (128 texels)
constexpr float kMortarDensity = 0.125f;
constexpr float kGap = 0.02f;   // half the mortar joint
constexpr float kDepth = 0.05f; // how far the mortar lies behind the stone faces

// A face of the block: positions are centre + right * a + up * b - normal *
// depth, with a and b in [-1, 1]; right x up = normal keeps faces outward.
struct Frame {
    glm::vec3 normal, right, up;
    glm::vec3 at(float a, float b, float depth) const { return normal * (1.0f - depth) + right * a + up * b; }
};

Frame frameFor(glm::vec3 normal, glm::vec3 up) { return {normal, glm::cross(up, normal), up}; }

// Adds the quad p0..p3 (counter-clockwise seen from outside) with its own
// flat normal; uv comes from the face coordinates through `uvOf`.
void addQuad(Mesh& m, const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4]) {
    glm::vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]) + glm::cross(p[2] - p[0], p[3] - p[0]));
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = m.addVertex(p[k], uv[k], n);
    m.addTri(i[0], i[1], i[2]);
    m.addTri(i[0], i[2], i[3]);
}

struct Rect { float a0, b0, a1, b1; };

// One bevelled stone: the front face at depth 0, four bevels down to the
// footprint at the mortar's depth. uv = window origin + face position.
void addStone(Mesh& m, const Frame& f, Rect r, float bevel, glm::vec2 window) {
    const Rect in{r.a0 + bevel, r.b0 + bevel, r.a1 - bevel, r.b1 - bevel};
    auto uv = [&](float a, float b) { return window + glm::vec2(a - r.a0, b - r.b0) * kStoneDensity; };
    const glm::vec2 fa[4] = {{in.a0, in.b0}, {in.a1, in.b0}, {in.a1, in.b1}, {in.a0, in.b1}};
    const glm::vec2 ou[4] = {{r.a0, r.b0}, {r.a1, r.b0}, {r.a1, r.b1}, {r.a0, r.b1}};
    glm::vec3 p[4];
    glm::vec2 t[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = f.at(fa[k].x, fa[k].y, 0.0f);
        t[k] = uv(fa[k].x, fa[k].y);
    }
    addQuad(m, p, t);
    for (int e = 0; e < 4; ++e) {
        int n = (e + 1) % 4;
        const glm::vec3 q[4] = {f.at(ou[e].x, ou[e].y, kDepth), f.at(ou[n].x, ou[n].y, kDepth),
                                f.at(fa[n].x, fa[n].y, 0.0f), f.at(fa[e].x, fa[e].y, 0.0f)};
        const glm::vec2 tq[4] = {uv(ou[e].x, ou[e].y), uv(ou[n].x, ou[n].y), uv(fa[n].x, fa[n].y),
                                 uv(fa[e].x, fa[e].y)};
        addQuad(m, q, tq);
    }
}

// A random window of the stone part of the atlas that holds w x h units.
glm::vec2 stoneWindow(Rng& rng, float w, float h) {
    const float margin = 4.0f / kTex;
    float spanU = 1.0f - 2.0f * margin - w * kStoneDensity;
    float spanV = kStoneTop - 2.0f * margin - h * kStoneDensity;
    return glm::vec2(margin + rng.unit() * std::max(spanU, 0.0f), margin + rng.unit() * std::max(spanV, 0.0f));
}

// Four courses of ashlars on one side; the joints of neighbouring courses
// stay apart so the bond looks laid.
void addSide(Mesh& m, const Frame& f, Rng& rng) {
    const float courses[] = {0.56f, 0.48f, 0.52f, 0.44f};
    std::vector<float> below;
    float b = -1.0f;
    for (int c = 0; c < 4; ++c) {
        std::vector<float> joints;
        for (int attempt = 0; attempt < 50; ++attempt) {
            joints.clear();
            float a = -1.0f + rng.range(0.35f, 0.85f);
            while (a < 0.65f) {
                joints.push_back(a);
                a += rng.range(0.55f, 1.05f);
            }
            bool clash = false;
            for (float j : joints)
                for (float k : below) clash = clash || std::fabs(j - k) < 0.2f;
            if (!clash) break;
        }
        float b1 = b + courses[c];
        // No joint at the block's foot: the bottom course stands on the floor.
        float lo = c == 0 ? -1.0f : b + kGap, hi = c == 3 ? 1.0f - kGap : b1 - kGap;
        float a0 = -1.0f + kGap;
        joints.push_back(1.0f);
        for (float j : joints) {
            float a1 = j == 1.0f ? 1.0f - kGap : j - kGap;
            float bevel = rng.range(0.03f, 0.05f);
            addStone(m, f, {a0, lo, a1, hi}, bevel, stoneWindow(rng, a1 - a0, hi - lo));
            a0 = j + kGap;
        }
        below = joints;
        below.pop_back();
        b = b1;
    }
}

// Mortar: the block's core, its sides behind the stones. The mortar part of
// the atlas runs from the foot (bottom, mossy) to the top of the wall.
void addCore(Mesh& m) {
    const float s = 1.0f - kDepth;
    const glm::vec3 ups[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    for (int k = 0; k < 6; ++k) {
        Frame f = frameFor(normals[k], ups[k]);
        // Sides reach down to the floor (y = -1), the top stays under the cap.
        auto corner = [&](float a, float b) {
            glm::vec3 p = f.right * (a * s) + f.up * (b * s) + f.normal * s;
            if (k < 4 && b < 0.0f) p.y = -1.0f;
            if (k == 5) p.y = -1.0f;
            return p;
        };
        glm::vec3 p[4] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
        glm::vec2 t[4];
        const float slot = k < 4 ? 0.0f : 0.5f;
        for (int c = 0; c < 4; ++c) {
            float a = glm::dot(p[c], f.right), bb = glm::dot(p[c], f.up);
            t[c] = glm::vec2(slot + 0.01f + (a + 1.0f) * kMortarDensity, kStoneTop + 0.01f + (bb + 1.0f) * kMortarDensity * 0.92f);
        }
        addQuad(m, p, t);
    }
}

Mesh buildWall() {
    Mesh m;
    Material stone;
    stone.name = "WallStone";
    // More ambient than diffuse: the sides only get the light's ambient part,
    // and at 1 they would show as near black.
    stone.ka = glm::vec3(1.5f);
    stone.kd = glm::vec3(1.0f);
    stone.ks = glm::vec3(0.12f);
    stone.ns = 12.0f;
    stone.texture = "wall26.jpg";
    m.useMaterial(m.addMaterial(stone));
    Rng rng(2602);
    const glm::vec3 up(0, 1, 0);
    for (glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1)})
        addSide(m, frameFor(n, up), rng);
    // The cap: one flagstone over the whole top.
    const Frame top = frameFor(glm::vec3(0, 1, 0), glm::vec3(0, 0, -1));
    addStone(m, top, {-1.0f + kGap, -1.0f + kGap, 1.0f - kGap, 1.0f - kGap}, 0.06f, stoneWindow(rng, 2.0f, 2.0f));
    addCore(m);
    return m;
}

// Granite: a tint that drifts over the atlas (so windows differ), grain,
// dark and light specks, and a few lichen spots.
glm::vec3 stoneTexel(float u, float v) {
    float drift = fbm2(u * 3.0f, v * 3.0f, 2611u, 3);
    glm::vec3 c = mix3(rgb255(168, 168, 166), rgb255(196, 186, 168), clamp01(0.5f + 1.2f * drift));
    c = mix3(c, rgb255(150, 156, 162), clamp01(fbm2(u * 2.0f + 5.0f, v * 2.0f, 2612u, 2) * 1.5f));
    float cloud = fbm2(u * 12.0f, v * 12.0f, 2616u, 4);
    c *= 0.93f + 0.12f * cloud;
    float grain = fbm2(u * 48.0f, v * 48.0f, 2613u, 2);
    c *= 0.95f + 0.08f * grain;
    // Soft specks a few texels wide, so they survive the filtering.
    float speck = gnoise2(u * 90.0f, v * 90.0f, 2614u);
    c = mix3(c, rgb255(92, 94, 98), smoothstepf(0.35f, 0.6f, speck) * 0.45f);
    c = mix3(c, rgb255(232, 228, 220), smoothstepf(0.4f, 0.65f, -speck) * 0.35f);
    float lichen = fbm2(u * 9.0f, v * 9.0f, 2615u, 4);
    c = mix3(c, rgb255(176, 178, 132), smoothstepf(0.3f, 0.45f, lichen) * 0.45f);
    return c;
}

// Mortar, v from 0 at the wall's foot to 1 at its top: sandy lime, greener
// and darker near the ground.
glm::vec3 mortarTexel(float u, float v) {
    float grain = fbm2(u * 60.0f, v * 15.0f, 2621u, 3);
    glm::vec3 c = rgb255(112, 106, 96) * (0.9f + 0.15f * grain);
    float moss = smoothstepf(0.45f, 0.0f, v) * clamp01(0.6f + fbm2(u * 20.0f, v * 5.0f, 2622u, 3));
    return mix3(c, rgb255(64, 88, 44), moss);
}

glm::vec3 atlasTexel(float u, float v) {
    if (v < kStoneTop) return glm::clamp(stoneTexel(u, v), glm::vec3(0.0f), glm::vec3(1.0f));
    return glm::clamp(mortarTexel(u, (v - kStoneTop) / (1.0f - kStoneTop)), glm::vec3(0.0f), glm::vec3(1.0f));
}

} // namespace

bool writeWall(const std::string& resDir, std::string& err) {
    Mesh m = buildWall();
    return writeImportObj(m, resDir, "wall26", err) && saveImage(paint(kTex, kTex, atlasTexel, 2), resDir + "/wall26.jpg", err);
}

} // namespace ag::ondrik
