// Cone, food character (Tumbo), snake pieces and the cow, in game units with
// y up. The game draws them at 0.3 world units per unit with the scene's
// ground at height 0: cones at height 0, the snake's head and pieces 0.4
// below their model origin, the food character between 0.1 and 0.5 below.
#include "brisquel_obj.h"
#include "brisquel_parts.h"
#include "shapes.h"

#include <cmath>
#include <vector>

namespace ag::brisquel {

namespace {

// Texture regions (u0, v0, u1, v1), v = 0 at the image's bottom.
struct Region {
    float u0, v0, u1, v1;
    glm::vec2 at(float fu, float fv) const { return {u0 + (u1 - u0) * fu, v0 + (v1 - v0) * fv}; }
    glm::vec2 centre() const { return at(0.5f, 0.5f); }
};

// canon.png: the cone on the left half; snake skin and the head's details on
// the right.
constexpr Region kConeBody{0.01f, 0.06f, 0.49f, 0.99f};
constexpr Region kConeBase{0.02f, 0.005f, 0.48f, 0.03f};
constexpr Region kSkin{0.505f, 0.01f, 0.995f, 0.49f};
constexpr Region kEyeWhite{0.53f, 0.53f, 0.62f, 0.62f};
constexpr Region kPupil{0.66f, 0.53f, 0.75f, 0.62f};
constexpr Region kTongue{0.79f, 0.53f, 0.88f, 0.62f};
constexpr Region kBelly{0.53f, 0.66f, 0.62f, 0.75f};

// tumbo.png: skin on the left half, details on the right.
constexpr Region kTumboSkin{0.005f, 0.005f, 0.495f, 0.995f};
constexpr Region kTumboLeaf{0.505f, 0.505f, 0.995f, 0.995f};
constexpr Region kTumboWhite{0.53f, 0.03f, 0.62f, 0.12f};
constexpr Region kTumboPupil{0.66f, 0.03f, 0.75f, 0.12f};
constexpr Region kTumboMouth{0.79f, 0.03f, 0.88f, 0.12f};
constexpr Region kTumboLimb{0.53f, 0.16f, 0.62f, 0.25f};
constexpr Region kTumboCheek{0.66f, 0.16f, 0.75f, 0.25f};

// A closed loft along +z: each ring an ellipse (rx across, ry up) round a
// centre; ring vertices start at the bottom and go round through +x.
struct Ring {
    float z, y, rx, ry;
};

void addLoft(Mesh& m, const std::vector<Ring>& rings, int sides, Region uv, glm::vec3 offset = glm::vec3(0.0f)) {
    m.newSmoothGroup();
    const int n = static_cast<int>(rings.size());
    m.addGrid(sides, n - 1, [&](int i, int j) {
        const float a = 2.0f * kPi * static_cast<float>(i % sides) / sides;
        const Ring& r = rings[j];
        Vertex v;
        v.p = offset + glm::vec3(std::sin(a) * r.rx, r.y - std::cos(a) * r.ry, r.z);
        v.uv = uv.at(static_cast<float>(i) / sides, static_cast<float>(j) / (n - 1));
        return v;
    });
}

// Ellipsoid with its own smooth normals; uv over the region (u round, v up).
void addBlob(Mesh& m, glm::vec3 c, glm::vec3 r, int lon, int lat, Region uv) {
    m.newSmoothGroup();
    m.addGrid(lon, lat, [&](int i, int j) {
        float theta = 2.0f * kPi * static_cast<float>(i % lon) / lon;
        float phi = kPi * static_cast<float>(j) / lat;
        glm::vec3 d(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
        if (j == 0) d = glm::vec3(0, 1, 0);
        if (j == lat) d = glm::vec3(0, -1, 0);
        Vertex v;
        v.p = c + d * r;
        v.n = glm::normalize(d / r);
        v.uv = uv.at(static_cast<float>(i) / lon, 1.0f - static_cast<float>(j) / lat);
        return v;
    }, true);
}

// A small sphere in one flat-coloured spot of the texture.
void addSpot(Mesh& m, glm::vec3 c, glm::vec3 r, int lon, int lat, Region spot) {
    Region tiny{spot.centre().x - 0.01f, spot.centre().y - 0.01f, spot.centre().x + 0.01f, spot.centre().y + 0.01f};
    addBlob(m, c, r, lon, lat, tiny);
}

// Points every vertex from `first` on at one flat spot of the texture.
void paint(Mesh& m, size_t first, Region spot) {
    for (size_t i = first; i < m.vertices().size(); ++i) m.vertices()[i].uv = spot.centre();
}

bool save(const Mesh& m, const std::string& path, std::string& err) {
    Mesh copy = m;
    copy.computeSmoothNormals();
    return writePlainObj(copy, path, err);
}

// Traffic cone standing on the ground, 1.9 units tall.
Mesh cone() {
    Mesh m = newMesh();
    const int sides = 12;
    const float plate = 0.85f, plateH = 0.1f;
    // Base plate: a flat square box.
    const glm::vec3 lo(-plate, 0, -plate), hi(plate, plateH, plate);
    const glm::vec2 b0 = kConeBase.at(0, 0), b1 = kConeBase.at(1, 1);
    const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    addQuad(m, c[4], c[5], c[6], c[7], b0, {b1.x, b0.y}, b1, {b0.x, b1.y}, {0, 1, 0});
    addQuad(m, c[0], c[1], c[5], c[4], b0, {b1.x, b0.y}, b1, {b0.x, b1.y}, {0, 0, -1});
    addQuad(m, c[1], c[2], c[6], c[5], b0, {b1.x, b0.y}, b1, {b0.x, b1.y}, {1, 0, 0});
    addQuad(m, c[2], c[3], c[7], c[6], b0, {b1.x, b0.y}, b1, {b0.x, b1.y}, {0, 0, 1});
    addQuad(m, c[3], c[0], c[4], c[7], b0, {b1.x, b0.y}, b1, {b0.x, b1.y}, {-1, 0, 0});
    // Body: a tapering tube with a rounded tip.
    const float h = 1.9f;
    struct Step {
        float y, r;
    };
    const Step steps[] = {{plateH, 0.62f}, {0.6f, 0.49f}, {1.1f, 0.36f}, {1.6f, 0.22f}, {h - 0.05f, 0.12f},
                          {h, 0.0f}};
    const int n = static_cast<int>(sizeof steps / sizeof steps[0]);
    m.newSmoothGroup();
    m.addGrid(sides, n - 1, [&](int i, int j) {
        float a = 2.0f * kPi * static_cast<float>(i % sides) / sides;
        Vertex v;
        v.p = glm::vec3(std::cos(a) * steps[j].r, steps[j].y, std::sin(a) * steps[j].r);
        // Slope of the cone's side: a fixed outward-and-up normal.
        v.n = glm::normalize(glm::vec3(std::cos(a), 0.27f, std::sin(a)));
        if (j == n - 1) v.n = glm::vec3(0, 1, 0);
        v.uv = kConeBody.at(static_cast<float>(i) / sides, (steps[j].y - plateH) / (h - plateH));
        return v;
    }, true);
    return m;
}

// Snake pieces: an elliptic tube, 0.9 wide and 0.72 high, resting on the
// ground when drawn 0.4 below its origin.
constexpr float kBodyRX = 0.45f, kBodyRY = 0.36f, kBodyY = 0.4f + kBodyRY;

Mesh bodyPiece() {
    Mesh m = newMesh();
    // Slightly barrel-shaped so the pieces read as scales of one body.
    std::vector<Ring> rings = {{-0.32f, kBodyY, kBodyRX * 0.97f, kBodyRY * 0.97f},
                               {0.0f, kBodyY, kBodyRX, kBodyRY},
                               {0.32f, kBodyY, kBodyRX * 0.97f, kBodyRY * 0.97f}};
    addLoft(m, rings, 10, kSkin);
    return m;
}

Mesh tailPiece() {
    Mesh m = newMesh();
    std::vector<Ring> rings;
    const int n = 9;
    for (int k = 0; k < n; ++k) {
        float t = static_cast<float>(k) / (n - 1); // 0 at the tip, 1 at the joint
        float z = -2.1f + 2.4f * t;
        float s = std::pow(t, 0.7f);
        float rx = kBodyRX * (0.04f + 0.96f * s), ry = kBodyRY * (0.04f + 0.96f * s);
        rings.push_back({z, 0.4f + ry, rx, ry});
    }
    addLoft(m, rings, 10, kSkin);
    return m;
}

Mesh head() {
    Mesh m = newMesh();
    // Skull: wide at the jaws, tapering to a rounded snout; flat underside
    // on the ground.
    struct Key {
        float z, rx, ry;
    };
    const Key keys[] = {{-0.45f, 0.0f, 0.0f},  {-0.42f, 0.36f, 0.30f}, {-0.30f, 0.50f, 0.40f}, {0.0f, 0.60f, 0.46f},
                        {0.30f, 0.62f, 0.46f}, {0.60f, 0.54f, 0.40f},  {0.85f, 0.42f, 0.31f},  {1.02f, 0.28f, 0.22f},
                        {1.12f, 0.13f, 0.12f}, {1.15f, 0.0f, 0.0f}};
    std::vector<Ring> rings;
    for (const Key& k : keys) rings.push_back({k.z, 0.4f + std::max(k.ry, 0.12f), k.rx, k.ry});
    rings.front().y = rings.back().y = 0.4f + 0.2f;
    addLoft(m, rings, 14, kSkin);
    // Big eyes on top of the head, pupils looking ahead and out.
    for (int side = -1; side <= 1; side += 2) {
        glm::vec3 eye(side * 0.32f, 0.4f + 0.78f, 0.3f);
        addSpot(m, eye, glm::vec3(0.2f), 10, 7, kEyeWhite);
        glm::vec3 look = glm::normalize(glm::vec3(side * 0.45f, 0.2f, 1.0f));
        addSpot(m, eye + look * 0.13f, glm::vec3(0.1f), 8, 5, kPupil);
        addSpot(m, eye + look * 0.2f + glm::vec3(side * -0.03f, 0.05f, 0.0f), glm::vec3(0.03f), 6, 4, kEyeWhite);
    }
    // Nostrils.
    for (int side = -1; side <= 1; side += 2)
        addSpot(m, glm::vec3(side * 0.1f, 0.4f + 0.3f, 1.06f), glm::vec3(0.035f), 6, 4, kPupil);
    // Forked tongue, flicking out of the mouth.
    const glm::vec2 t = kTongue.centre();
    const float y = 0.4f + 0.12f;
    const glm::vec3 up(0, 1, 0);
    auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        uint32_t ia = m.addVertex(a, t, up), ib = m.addVertex(b, t, up), ic = m.addVertex(c, t, up);
        m.addTri(ia, ib, ic);
    };
    tri({-0.05f, y, 1.0f}, {0.05f, y, 1.0f}, {0.05f, y, 1.45f});
    tri({-0.05f, y, 1.0f}, {0.05f, y, 1.45f}, {-0.05f, y, 1.45f});
    tri({-0.05f, y, 1.42f}, {0.0f, y, 1.45f}, {-0.14f, y, 1.62f});
    tri({0.0f, y, 1.45f}, {0.05f, y, 1.42f}, {0.14f, y, 1.62f});
    // A pale chin so the head reads from above and below.
    addBlob(m, glm::vec3(0.0f, 0.4f + 0.1f, 0.35f), glm::vec3(0.36f, 0.1f, 0.5f), 10, 5, kBelly);
    return m;
}

// Tumbo: a round fruit with a leafy crown, big eyes, a smile, little arms
// and feet. Faces -z, toward the camera at the start of a game.
Mesh tumbo() {
    Mesh m = newMesh();
    const float bottom = 0.55f;
    const glm::vec3 body(0.0f, bottom + 1.0f, 0.0f);
    addBlob(m, body, glm::vec3(0.85f, 1.0f, 0.85f), 20, 14, kTumboSkin);
    // Crown of leaves.
    for (int k = 0; k < 5; ++k) {
        float a = 2.0f * kPi * k / 5.0f;
        glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        glm::vec3 c = body + glm::vec3(0, 1.0f, 0) + dir * 0.22f + glm::vec3(0, 0.2f, 0);
        // Leaves lean out; squashed ellipsoids.
        Mesh leaf = newMesh();
        addBlob(leaf, glm::vec3(0), glm::vec3(0.11f, 0.38f, 0.2f), 8, 6, kTumboLeaf);
        glm::vec3 axis = glm::normalize(glm::vec3(0, 1, 0) + dir * 0.8f);
        glm::vec3 side = glm::normalize(glm::cross(axis, dir));
        glm::vec3 fwd = glm::cross(side, axis);
        uint32_t base = static_cast<uint32_t>(m.vertices().size());
        m.newSmoothGroup();
        for (const Vertex& v : leaf.vertices()) {
            glm::vec3 p = side * v.p.x + axis * v.p.y + fwd * v.p.z;
            glm::vec3 n = glm::normalize(side * v.n.x + axis * v.n.y + fwd * v.n.z);
            m.addVertex(c + p, v.uv, n);
        }
        for (const Triangle& t : leaf.triangles()) m.addTri(base + t.a, base + t.b, base + t.c);
    }
    // Eyes on the front (-z).
    for (int side = -1; side <= 1; side += 2) {
        glm::vec3 eye = body + glm::vec3(side * 0.3f, 0.28f, -0.72f);
        addSpot(m, eye, glm::vec3(0.2f, 0.25f, 0.14f), 10, 8, kTumboWhite);
        addSpot(m, eye + glm::vec3(side * -0.02f, -0.03f, -0.11f), glm::vec3(0.1f, 0.13f, 0.06f), 8, 6, kTumboPupil);
        addSpot(m, eye + glm::vec3(side * -0.05f, 0.04f, -0.17f), glm::vec3(0.03f, 0.035f, 0.02f), 6, 4, kTumboWhite);
        // Rosy cheeks.
        addSpot(m, body + glm::vec3(side * 0.5f, -0.08f, -0.66f), glm::vec3(0.14f, 0.09f, 0.05f), 8, 5, kTumboCheek);
    }
    // Smile: a curved tube across the face.
    {
        std::vector<glm::vec3> path;
        std::vector<float> radius;
        for (int k = 0; k <= 8; ++k) {
            float t = static_cast<float>(k) / 8.0f;
            float x = -0.3f + 0.6f * t;
            float y = -0.18f - 0.14f * std::sin(kPi * t);
            float z = -std::sqrt(std::max(0.0f, 1.0f - (x * x) / (0.85f * 0.85f) - (y * y))) * 0.85f - 0.01f;
            path.push_back(body + glm::vec3(x, y, z));
            radius.push_back(0.045f);
        }
        const size_t first = m.vertices().size();
        m.newSmoothGroup();
        addTube(m, path, radius, 6, 0.0f, 0.0f, true);
        paint(m, first, kTumboMouth);
    }
    // Arms and feet.
    for (int side = -1; side <= 1; side += 2) {
        glm::vec3 shoulder = body + glm::vec3(side * 0.8f, -0.1f, 0.0f);
        const size_t first = m.vertices().size();
        addCurvedTube(m, shoulder, shoulder + glm::vec3(side * 0.3f, -0.05f, -0.05f),
                      shoulder + glm::vec3(side * 0.45f, -0.3f, -0.1f), shoulder + glm::vec3(side * 0.42f, -0.5f, -0.2f),
                      5, [](float t) { return 0.07f + 0.02f * t; }, 6, 0.0f, 0.0f, true);
        paint(m, first, kTumboLimb);
        addSpot(m, shoulder + glm::vec3(side * 0.42f, -0.55f, -0.22f), glm::vec3(0.12f), 8, 6, kTumboLimb);
        addSpot(m, glm::vec3(side * 0.35f, bottom + 0.1f, -0.15f), glm::vec3(0.22f, 0.12f, 0.32f), 8, 6, kTumboLimb);
    }
    return m;
}

// The cow the game loads but never draws: a few boxes.
Mesh cow() {
    Mesh m = newMesh();
    auto box = [&](glm::vec3 lo, glm::vec3 hi) {
        const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                                {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        const glm::vec2 t0(0, 0), t1(1, 0), t2(1, 1), t3(0, 1);
        addQuad(m, c[4], c[5], c[6], c[7], t0, t1, t2, t3, {0, 1, 0});
        addQuad(m, c[3], c[2], c[1], c[0], t0, t1, t2, t3, {0, -1, 0});
        addQuad(m, c[0], c[1], c[5], c[4], t0, t1, t2, t3, {0, 0, -1});
        addQuad(m, c[1], c[2], c[6], c[5], t0, t1, t2, t3, {1, 0, 0});
        addQuad(m, c[2], c[3], c[7], c[6], t0, t1, t2, t3, {0, 0, 1});
        addQuad(m, c[3], c[0], c[4], c[7], t0, t1, t2, t3, {-1, 0, 0});
    };
    box({-0.6f, 1.0f, -1.2f}, {0.6f, 2.0f, 1.2f});
    box({-0.35f, 1.6f, 1.2f}, {0.35f, 2.3f, 1.9f});
    for (float x : {-0.45f, 0.3f})
        for (float z : {-1.0f, 0.8f}) box({x, 0.0f, z}, {x + 0.15f, 1.0f, z + 0.2f});
    return m;
}

} // namespace

bool writeProps(const std::string& runDir, std::string& err) {
    const std::string dir = runDir + "/modelos/";
    return save(tumbo(), dir + "ELTUMBO.obj", err) && save(cone(), dir + "cono.obj", err) &&
           save(cow(), dir + "sraVACA.obj", err) && save(head(), dir + "snake_frente.obj", err) &&
           save(bodyPiece(), dir + "snake_medio.obj", err) && save(tailPiece(), dir + "snake_cola.obj", err);
}

} // namespace ag::brisquel
