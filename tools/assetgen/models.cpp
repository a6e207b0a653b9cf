/*
 * Builds the procedural meshes for each game model (tree, clouds, grass tuft, cherries, boulder,
 * snake head and tail) and writes them to disk. Each builder registers its materials on a fresh
 * Mesh, selects one with useMaterial, then adds geometry, starting a new smooth group before each
 * separate part. Most parts come from shape helpers such as addSphere, which take a lambda mapping
 * a unit direction to a surface point, with fbm3/gnoise3 noise and fixed-seed Rng draws so every
 * run gives the same result. computeSmoothNormals is called last, after all positions are final.
 * writeModels walks kModels, picks a builder by name and writes each mesh with its draw scale.
 */
#include "models.h"

#include "assets.h"
#include "noise.h"
#include "shapes.h"

#include <cmath>
#include <vector>

namespace ag {
namespace {

// Ambient is set equal to diffuse, and texture, specular and shininess have defaults, so a plain
// matte material needs only a name and a colour.
Material makeMat(const char* name, glm::vec3 kd, const char* tex = "", glm::vec3 ks = glm::vec3(0.0f),
                 float ns = 8.0f) {
    Material m;
    m.name = name;
    m.ka = kd;
    m.kd = kd;
    m.ks = ks;
    m.ns = ns;
    m.texture = tex;
    return m;
}

// A lumpy ball: radius modulated by fractal noise over the direction.
glm::vec3 lumpy(glm::vec3 centre, glm::vec3 radii, glm::vec3 dir, uint32_t seed, float amount, float freq) {
    // Scaling the direction by freq sets how many lumps fit around the ball. fbm3 is roughly in
    // [-1,1], so with amount 0.25 and n = 0.4 the radius grows by 10%.
    float n = fbm3(dir.x * freq, dir.y * freq, dir.z * freq, seed, 3);
    // radii multiplies component-wise, so unequal radii give a lumpy ellipsoid.
    return centre + dir * radii * (1.0f + amount * n);
}

struct Puff {
    glm::vec3 c;
    float r;
};

// A chain of big blobs, fattest in the middle, with smaller ones clinging to
// its sides. Each variant differs in length, height and lumpiness.
std::vector<Puff> cloudPuffs(int variant) {
    struct Shape {
        int main, small;
        float halfLen, rMax, depth;
    };
    // Fields are main, small, halfLen, rMax, depth in that order. variant must be 1 to 3, because
    // it indexes this array unchecked.
    const Shape shapes[3] = {{5, 5, 1.0f, 0.62f, 0.35f}, {3, 5, 0.55f, 0.7f, 0.45f}, {6, 4, 1.32f, 0.5f, 0.3f}};
    const Shape& sh = shapes[variant - 1];
    // Seeding from the variant keeps each variant fixed but distinct; variant 2 seeds 1154.
    Rng rng(1000u + 77u * static_cast<uint32_t>(variant));
    std::vector<Puff> out;
    for (int i = 0; i < sh.main; ++i) {
        // Spreads the main blobs evenly over t in [-1,1]: with 5 blobs, t is -1, -0.5, 0, 0.5, 1.
        // The main == 1 case avoids dividing by zero.
        float t = sh.main == 1 ? 0.0f : -1.0f + 2.0f * i / (sh.main - 1);
        // The bell is 1 at the centre and about 0.2 at the ends, so radii run from about rMax down
        // to about 0.64 rMax, before jitter.
        float bell = std::exp(-t * t * 1.6f);
        float r = sh.rMax * (0.55f + 0.45f * bell) * rng.range(0.9f, 1.1f);
        // The centre sits 0.75 to 0.95 radii above -0.28, so every blob dips a little below the
        // floor that buildCloud flattens.
        glm::vec3 c(t * sh.halfLen + rng.range(-0.08f, 0.08f), -0.28f + r * rng.range(0.75f, 0.95f),
                    rng.range(-0.12f, 0.12f));
        out.push_back({c, r});
    }
    for (int i = 0; i < sh.small; ++i) {
        float x = rng.range(-sh.halfLen, sh.halfLen);
        // Alternating sides puts the small puffs on both the front and the back of the chain.
        float side = (i % 2 == 0) ? 1.0f : -1.0f;
        float r = rng.range(0.24f, 0.38f);
        out.push_back({glm::vec3(x, -0.28f + r * 0.7f, side * rng.range(0.25f, sh.depth)), r});
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Tree: drawn unscaled, about 16-17 units tall.
Mesh buildTree() {
    Mesh m;
    int mBark = m.addMaterial(makeMat("bark", glm::vec3(0.85f, 0.8f, 0.75f), "bark.png"));
    int mLeaf = m.addMaterial(makeMat("leaves", glm::vec3(0.85f, 0.9f, 0.85f), "leaves.png", glm::vec3(0.05f), 6.0f));

    m.useMaterial(mBark);
    // Trunk: slightly bent, flared roots at the base.
    {
        std::vector<glm::vec3> path;
        std::vector<float> radius;
        // Eleven samples run from y = -0.4 to 9.6. The radius tapers from 0.82 to 0.40, and two
        // out-of-phase sines bend the trunk in x and z.
        for (int k = 0; k <= 10; ++k) {
            float t = k / 10.0f;
            float y = -0.4f + t * 10.0f;
            path.push_back(glm::vec3(0.35f * std::sin(t * 2.2f), y, 0.2f * std::sin(t * 3.1f + 0.5f)));
            radius.push_back(0.82f - 0.42f * t);
        }
        m.newSmoothGroup();
        // The lambda's factor adds root flare: it is 1 at the trunk base (y = -0.4) and falls to 0
        // at y = 1.2. Five cosine ridges around the angle modulate it, so a base point gets a
        // factor between 1.25 and 1.80, plus slight noise.
        addTube(m, path, radius, 10, 1.0f, 0.12f, true, [](glm::vec3 p, float a, float) {
            float flare = std::pow(std::fmax(0.0f, 1.0f - (p.y + 0.4f) / 1.6f), 2.0f);
            float ridges = 0.5f + 0.5f * std::cos(5.0f * a + 0.3f);
            return 1.0f + flare * (0.25f + 0.55f * ridges) + 0.06f * gnoise3(p.x * 2.0f, p.y * 1.5f, p.z * 2.0f, 71u);
        });
    }
    struct Clump {
        glm::vec3 c;
        float r;
    };
    // A big central crown, five clumps around it and one on top.
    std::vector<Clump> clumps = {{{0.2f, 12.2f, 0.0f}, 4.4f}};
    // Five clumps are spaced 72 degrees apart, starting at 0.4 rad. Ring radius is 3.2 to 4.0 and
    // height 9.7 to 11.5, so no two clumps match.
    for (int k = 0; k < 5; ++k) {
        float a = 2.0f * kPi * k / 5.0f + 0.4f;
        float rr = 3.6f + 0.4f * std::sin(k * 2.1f);
        clumps.push_back({{0.2f + rr * std::cos(a), 10.6f + 0.9f * std::sin(k * 1.7f), rr * std::sin(a)},
                          3.1f + 0.3f * std::cos(k * 1.3f)});
    }
    clumps.push_back({{0.6f, 14.6f, -0.4f}, 2.7f});
    // Branches from the upper trunk into the side clumps.
    for (int k = 1; k < 6; ++k) {
        // k = 1..5 picks exactly the five side clumps; index 0 is the crown and the last one is
        // the top clump. Branch starts step up the trunk from y = 6.6 to 9.0.
        glm::vec3 from(0.3f, 6.0f + k * 0.6f, 0.1f);
        // The end is pulled 20% toward the trunk axis and 0.5 below the clump centre, so it stays
        // hidden inside the foliage.
        glm::vec3 to = clumps[k].c * glm::vec3(0.8f, 1.0f, 0.8f) - glm::vec3(0, 0.5f, 0);
        // Both middle control points use the same sagged midpoint, giving each branch a downward
        // droop. The radius tapers from 0.38 to 0.12.
        glm::vec3 mid = glm::mix(from, to, 0.5f) - glm::vec3(0, 0.6f, 0);
        addCurvedTube(m, from, mid, mid, to, 5, [](float t) { return 0.38f - 0.26f * t; }, 6, 1.0f, 0.15f);
    }
    m.useMaterial(mLeaf);
    // Incremented before each clump, so clump noise seeds start at 501 and no two clumps lump
    // alike.
    uint32_t seed = 500;
    for (const Clump& cl : clumps) {
        m.newSmoothGroup();
        ++seed;
        addSphere(m, 14, 9, [&](glm::vec3 d) {
            glm::vec3 p = lumpy(cl.c, glm::vec3(cl.r), d, seed, 0.25f, 2.4f);
            if (d.y < 0.0f) p.y = cl.c.y + (p.y - cl.c.y) * 0.75f; // flatter undersides
            return p;
        }, glm::vec2(2.0f, 1.0f));
    }
    m.computeSmoothNormals();
    return m;
}

// ---------------------------------------------------------------------------
// Clouds: puffy clusters, drawn scaled by 5.
Mesh buildCloud(int variant) {
    const std::vector<Puff> puffs = cloudPuffs(variant);
    const float floorY = -0.28f;
    // The horizontal extent of all puffs, padded by their radii, is used below to spread u across
    // the texture.
    float xmin = 1e9f, xmax = -1e9f;
    for (const Puff& p : puffs) {
        xmin = std::fmin(xmin, p.c.x - p.r);
        xmax = std::fmax(xmax, p.c.x + p.r);
    }
    const float ytop = 0.95f;
    Mesh m;
    m.useMaterial(m.addMaterial(makeMat("cloud", glm::vec3(1.0f), "cloud.png")));
    uint32_t seed = 900 + 17 * static_cast<uint32_t>(variant);
    for (const Puff& pf : puffs) {
        ++seed;
        m.newSmoothGroup();
        // Below floorY the depth is squashed to 20%, so a point at y = -0.38 ends up at -0.30.
        addSphere(m, 12, 8, [&](glm::vec3 d) {
            glm::vec3 p = lumpy(pf.c, glm::vec3(pf.r), d, seed, 0.22f, 2.2f);
            // Flat-ish bottoms, like real cumulus.
            if (p.y < floorY) p.y = floorY + (p.y - floorY) * 0.2f;
            return p;
        });
    }
    // Texture runs from grey (bottom) to white (top) in v, so shade by height.
    for (Vertex& v : m.vertices()) {
        // Maps x to 0..1 across the whole cloud rather than per puff, so the texture spans the
        // cluster once.
        float u = (v.p.x - xmin) / (xmax - xmin);
        // Maps y from -0.33 to 0.95 onto 0..1; for example, y = 0.31 gives 0.64 / 1.28 = 0.5.
        float h = (v.p.y - (floorY - 0.05f)) / (ytop - floorY + 0.05f);
        // The insets keep coordinates at u 0.05..0.95 and v 0.04..0.96, away from the texture
        // edges.
        v.uv = glm::vec2(0.05f + 0.9f * clamp01(u), 0.04f + 0.92f * clamp01(h));
    }
    m.computeSmoothNormals();
    return m;
}

// ---------------------------------------------------------------------------
// Grass tuft: drawn scaled by 1.5, fifty per frame, so a handful of blades.
Mesh buildGrass() {
    Mesh m;
    int mats[2] = {m.addMaterial(makeMat("blade_dark", glm::vec3(0.75f, 0.85f, 0.7f), "grass_blade.png")),
                   m.addMaterial(makeMat("blade_light", glm::vec3(0.95f, 1.0f, 0.85f), "grass_blade.png"))};
    Rng rng(4242);
    // Blades alternate between the dark and light materials through b % 2.
    const int blades = 14;
    for (int b = 0; b < blades; ++b) {
        m.useMaterial(mats[b % 2]);
        // Each blade gets its own angular slot, jittered by up to 0.6 of a slot, so they never
        // bunch on one side.
        float ang = 2.0f * kPi * (b + rng.range(0.0f, 0.6f)) / blades;
        glm::vec3 out(std::cos(ang), 0.0f, std::sin(ang));
        glm::vec3 side(-out.z, 0.0f, out.x);
        float r0 = rng.range(0.02f, 0.16f);
        float h = rng.range(0.75f, 1.15f);
        float lean = rng.range(0.2f, 0.42f);
        float w = rng.range(0.05f, 0.075f);
        // Twist each blade a little so they don't all face the centre.
        side = glm::normalize(side + out * rng.range(-0.5f, 0.5f));
        // The spine starts r0 from the centre, curves outward by lean * t^2 and rises h * t * (1 -
        // 0.15t). At t = 1 the tip is 0.85h high and r0 + lean out.
        auto spine = [&](float t) { return out * (r0 + lean * t * t) + glm::vec3(0, h * t * (1.0f - 0.15f * t), 0); };
        const float ts[3] = {0.0f, 0.45f, 0.8f};
        uint32_t left[3], right[3];
        for (int k = 0; k < 3; ++k) {
            float t = ts[k];
            glm::vec3 c = spine(t);
            // The tangent comes from a short forward step of 0.05 along the spine.
            glm::vec3 dir = glm::normalize(spine(t + 0.05f) - c);
            glm::vec3 fn = glm::normalize(glm::cross(side, dir));
            // Bias towards up so both faces of the blade light alike.
            glm::vec3 n = glm::normalize(fn * 0.5f + glm::vec3(0, 1, 0));
            // The width tapers toward the tip: at t = 0.8 the half-width is 0.4w.
            float half = w * (1.0f - 0.75f * t);
            left[k] = m.addVertex(c - side * half, glm::vec2(0.0f, t), n);
            right[k] = m.addVertex(c + side * half, glm::vec2(1.0f, t), n);
        }
        glm::vec3 tipPos = spine(1.0f);
        uint32_t tip = m.addVertex(tipPos, glm::vec2(0.5f, 1.0f), glm::vec3(0, 1, 0));
        // Two quads, as triangle pairs, join the three rows, then one triangle closes at the tip.
        // Normals are set per vertex here, so this builder skips computeSmoothNormals.
        for (int k = 0; k < 2; ++k) {
            m.addTri(left[k], right[k], right[k + 1]);
            m.addTri(left[k], right[k + 1], left[k + 1]);
        }
        m.addTri(left[2], right[2], tip);
    }
    return m;
}

// ---------------------------------------------------------------------------
// Cherry pair: drawn scaled by 2 and spun about y.
Mesh buildCherry() {
    Mesh m;
    int mRed = m.addMaterial(makeMat("cherry", glm::vec3(0.78f, 0.04f, 0.07f), "", glm::vec3(0.9f), 80.0f));
    int mStem = m.addMaterial(makeMat("stem", glm::vec3(0.38f, 0.42f, 0.12f), "", glm::vec3(0.1f), 10.0f));
    int mLeaf = m.addMaterial(makeMat("leaf", glm::vec3(0.22f, 0.6f, 0.14f), "", glm::vec3(0.2f), 20.0f));
    const float r = 0.35f;
    // Each centre is just over r above y = 0, so both cherries rest near the ground plane.
    const glm::vec3 centres[2] = {{-0.3f, r + 0.03f, 0.04f}, {0.31f, r + 0.02f, -0.04f}};
    const glm::vec3 joint(0.04f, 1.28f, 0.0f);
    m.useMaterial(mRed);
    for (const glm::vec3& c : centres) {
        m.newSmoothGroup();
        addSphere(m, 20, 13, [&](glm::vec3 d) {
            // Slightly wider than tall, with a dimple where the stem goes in.
            float dimple = 0.12f * std::pow(std::fmax(0.0f, d.y), 12.0f);
            // d.y^12 is near zero except close to the top, so the dimple only shrinks the pole, by
            // 12% at most; at d.y = 0.8 it shrinks by under 1%.
            glm::vec3 p = d * glm::vec3(1.04f, 0.96f, 1.04f) * r * (1.0f - dimple);
            return c + p;
        });
    }
    m.useMaterial(mStem);
    for (int k = 0; k < 2; ++k) {
        // Each stem starts 0.8r above the fruit centre, inside the dimple, so no gap shows.
        glm::vec3 a = centres[k] + glm::vec3(0, r * 0.8f, 0);
        glm::vec3 b = a + glm::vec3(0.0f, 0.45f, 0.0f);
        glm::vec3 c = joint + glm::vec3(k == 0 ? -0.2f : 0.2f, -0.2f, 0.0f);
        // Each stem curves from its cherry up and inward to the shared joint, thinning from 0.028
        // to 0.020.
        addCurvedTube(m, a, b, c, joint, 8, [](float t) { return 0.028f - 0.008f * t; }, 5, 1.0f, 1.0f, true);
    }
    // A small leaf off the joint, curved and slightly folded along its vein.
    m.useMaterial(mLeaf);
    {
        const int n = 6;
        glm::vec3 base = joint + glm::vec3(0.0f, -0.02f, 0.0f);
        glm::vec3 along = glm::normalize(glm::vec3(0.45f, 0.12f, 0.55f));
        // Crossing the vertical with the leaf axis gives a horizontal across direction; up then
        // completes a right-handed frame.
        glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0, 1, 0), along));
        glm::vec3 up = glm::cross(along, across);
        const float len = 0.42f, width = 0.13f;
        m.newSmoothGroup();
        m.addGrid(2, n, [&](int i, int j) {
            float t = static_cast<float>(j) / n;
            float s = static_cast<float>(i) - 1.0f; // -1, 0, 1 across
            // Half-width is zero at both base and tip. The t^0.8 moves the widest point toward the
            // base, to about t = 0.42.
            float halfW = width * std::sin(kPi * std::pow(t, 0.8f));
            // The blade curls up by 0.12 t^2 along its length. Its edges drop 0.03 below the
            // midline, which folds the leaf along its vein.
            glm::vec3 p = base + along * (t * len) + across * (s * halfW) + up * (0.12f * t * t - 0.03f * std::fabs(s));
            Vertex v;
            v.p = p;
            v.uv = glm::vec2(0.5f + 0.5f * s, t);
            return v;
        }, true);
    }
    m.computeSmoothNormals();
    return m;
}

// ---------------------------------------------------------------------------
// Boulder: drawn unscaled; hit radius 2.75.
Mesh buildRock() {
    Mesh m;
    m.useMaterial(m.addMaterial(makeMat("stone", glm::vec3(0.85f), "stone.png", glm::vec3(0.08f), 12.0f)));
    const glm::vec3 centre(0.0f, 1.1f, 0.0f);
    // Unequal radii make the boulder wider than it is tall.
    const glm::vec3 radii(2.4f, 1.55f, 2.15f);
    addSphere(m, 24, 14, [&](glm::vec3 d) {
        float n = fbm3(d.x * 1.6f + 3.0f, d.y * 1.6f, d.z * 1.6f, 77u, 4);
        // Broad flat facets plus fine roughness.
        float facets = std::fabs(gnoise3(d.x * 2.5f, d.y * 2.5f, d.z * 2.5f, 78u));
        // fbm moves the surface in and out by up to 16%. The absolute-value facets only pull
        // inward, by up to 12%, carving flat patches.
        glm::vec3 p = centre + d * radii * (1.0f + 0.16f * n - 0.12f * facets);
        // Squashes anything below y = -0.25 to 15% depth. The ellipsoid bottom at about -0.45 ends
        // near -0.28, giving a flat seat.
        if (p.y < -0.25f) p.y = -0.25f + (p.y + 0.25f) * 0.15f;
        return p;
    }, glm::vec2(2.0f, 1.0f));
    m.computeSmoothNormals();
    return m;
}

// ---------------------------------------------------------------------------
// Snake head, facing +z, drawn scaled by 5. Its back (z = -0.17) meets the
// body tube (radius ~0.08, centred on y = 0).
namespace {
constexpr float kHeadHalfLen = 0.17f;

// Half-width, upper and lower half-height of the head at zn in [-1, 1].
void headSection(float zn, float& w, float& up, float& down) {
    // The bump is Gaussian-shaped, peaking at zn = -0.35, behind the middle, where it widens the
    // jaw by up to 12%.
    float jaw = std::exp(-((zn + 0.35f) / 0.35f) * ((zn + 0.35f) / 0.35f));
    // smoothstep narrows the head toward the snout; at zn = 1 the width is 0.098 * 0.62, about
    // 0.061.
    w = 0.098f * (1.0f - 0.38f * smoothstepf(-0.3f, 1.0f, zn)) * (1.0f + 0.12f * jaw);
    up = 0.072f * (1.0f - 0.32f * smoothstepf(-0.2f, 1.0f, zn));
    down = 0.06f * (1.0f - 0.38f * smoothstepf(-0.2f, 1.0f, zn));
}

// The signed power keeps the sign of negative cos/sin values, so the cross-section stays
// symmetric.
float spow(float x, float e) { return x < 0.0f ? -std::pow(-x, e) : std::pow(x, e); }

glm::vec3 headPoint(float phi, float a) {
    float zn = std::cos(phi);
    float w, up, down;
    headSection(zn, w, up, down);
    // This factor is zero at phi = 0 and phi = pi, closing both ends. The exponent below 1 keeps
    // it near full size over most of the length.
    float body = std::pow(std::fmax(std::sin(phi), 0.0f), 0.55f); // blunter ends than an ellipsoid
    float ca = std::cos(a), sa = std::sin(a);
    float x = w * spow(ca, 0.75f) * body;
    // Points above the midline use the upper half-height and those below use the lower one, so the
    // skull is deeper than the jaw.
    float y = (sa > 0.0f ? up : down) * spow(sa, 0.8f) * body;
    return glm::vec3(x, y + 0.01f, kHeadHalfLen * zn);
}
} // namespace

Mesh buildHead() {
    Mesh m;
    int mSkin = m.addMaterial(makeMat("skin", glm::vec3(0.9f), "head_scales.png", glm::vec3(0.25f), 30.0f));
    int mEye = m.addMaterial(makeMat("eye", glm::vec3(0.95f, 0.78f, 0.12f), "", glm::vec3(0.8f), 70.0f));
    int mPupil = m.addMaterial(makeMat("pupil", glm::vec3(0.03f, 0.03f, 0.02f), "", glm::vec3(0.7f), 90.0f));

    // The column index wraps through i % around for position, but u uses i / around and reaches 1.
    // The seam therefore shares positions but gets two texture coordinates.
    const int around = 24, along = 22;
    m.useMaterial(mSkin);
    m.newSmoothGroup();
    // Rows run from the snout (phi = 0) to the back; u goes around the head
    // starting at the +x side, v runs along it with the snout at v = 1.
    m.addGrid(around, along, [&](int i, int j) {
        float phi = kPi * static_cast<float>(j) / along;
        float a = 2.0f * kPi * static_cast<float>(i % around) / around;
        Vertex v;
        v.p = headPoint(phi, a);
        v.uv = glm::vec2(static_cast<float>(i) / around, 0.5f + 0.5f * std::cos(phi));
        return v;
    }, true);

    for (int side = -1; side <= 1; side += 2) {
        // Eyes sit high on the sides, a little ahead of the middle.
        float phi = std::acos(0.2f);
        float a = side > 0 ? 0.62f : kPi - 0.62f;
        glm::vec3 surf = headPoint(phi, a);
        glm::vec3 out = glm::normalize(glm::vec3(side * 1.0f, 0.75f, 0.15f));
        // Sinking the centre 0.008 below the skin embeds part of the 0.022-radius eyeball.
        glm::vec3 c = surf - out * 0.008f;
        const float er = 0.022f;
        m.useMaterial(mEye);
        m.newSmoothGroup();
        addSphere(m, 10, 7, [&](glm::vec3 d) { return c + d * er; });
        // Vertical slit pupil on the outside of the eyeball.
        m.useMaterial(mPupil);
        m.newSmoothGroup();
        glm::vec3 pc = c + out * (er * 0.72f);
        glm::vec3 ax = out, ay = glm::vec3(0, 1, 0), az = glm::normalize(glm::cross(ax, ay));
        // Recomputing ay makes the frame orthonormal. The pupil ellipsoid is tallest along ay
        // (0.014) and thinnest along az (0.006), giving a vertical slit.
        ay = glm::cross(az, ax);
        addSphere(m, 8, 5, [&](glm::vec3 d) {
            return pc + ax * (d.x * 0.008f) + ay * (d.y * 0.014f) + az * (d.z * 0.006f);
        });
        // Nostril.
        glm::vec3 nose = headPoint(std::acos(0.9f), side > 0 ? 1.1f : kPi - 1.1f);
        m.newSmoothGroup();
        addSphere(m, 6, 4, [&](glm::vec3 d) { return nose + d * glm::vec3(0.006f, 0.004f, 0.008f); });
    }
    m.computeSmoothNormals();
    return m;
}

// Never drawn, but the game loads it.
Mesh buildTail() {
    Mesh m;
    m.useMaterial(m.addMaterial(makeMat("skin", glm::vec3(0.9f), "tx3ds001.bmp")));
    // Three samples run from z = 0 to -0.3, with radius 0.08 tapering to a point, matching the
    // body tube's radius at the join.
    addTube(m, {glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -0.15f), glm::vec3(0.0f, 0.0f, -0.3f)},
            {0.08f, 0.045f, 0.0f}, 8, 1.0f, 2.0f, true);
    m.computeSmoothNormals();
    return m;
}

// ---------------------------------------------------------------------------
bool writeModels(const std::string& dir, std::string& err) {
    for (const ModelInfo& info : kModels) {
        std::string name = info.name;
        Mesh mesh;
        // Island names map to style indices in reverse: island3 is style 1 and island is style 3.
        if (name == "island3") mesh = buildIsland(1);
        else if (name == "island2") mesh = buildIsland(2);
        else if (name == "island") mesh = buildIsland(3);
        else if (name == "tree") mesh = buildTree();
        else if (name == "cloud1") mesh = buildCloud(1);
        else if (name == "cloud2") mesh = buildCloud(2);
        else if (name == "cloud3") mesh = buildCloud(3);
        else if (name == "grass") mesh = buildGrass();
        else if (name == "cherry") mesh = buildCherry();
        else if (name == "rock") mesh = buildRock();
        else if (name == "head") mesh = buildHead();
        else if (name == "tail") mesh = buildTail();
        // A name that matches no branch writes a default-constructed Mesh. The first failing write
        // returns false, and any remaining models are not built.
        if (!mesh.write(dir, name, info.drawScale, err)) return false;
    }
    return true;
}

} // namespace ag
