// The stadium and the city: eight scene models and the six outline files,
// all from the one layout table. Geometry is built in world units (y up,
// 0.3 world units per game unit) and turned into the scene models' own z-up
// frame on writing.
#include "brisquel_layout.h"
#include "brisquel_obj.h"
#include "brisquel_parts.h"
#include "noise.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace ag::brisquel {

namespace {

// Each layout coordinate is in game units, and S scales it to world units.
constexpr float S = kWorldPerGame;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Lifts a layout point (x, z in game units) to world space at height h; only the horizontal axes
// are scaled.
glm::vec3 W(glm::vec2 g, float h) { return glm::vec3(g.x * S, h, g.y * S); }

// Stands' cross-section, world units: distance from the pitch's edge and
// height. A low front wall, a walkway, ten rows of seats and a top walkway
// up to the outer wall.
struct ProfilePoint {
    // d is the horizontal distance outward from the pitch's edge, h is the height, both in world
    // units.
    float d, h;
};
// Each seat row rises kRowRise, then runs back kRowDepth.
constexpr float kRowDepth = 0.8f, kRowRise = 0.45f;
constexpr int kRows = 10;
constexpr float kFrontWall = 0.5f, kFrontWalk = 0.9f;
// kWallInner is where the top walkway meets the outer wall; kWallOuter is the stadium's depth
// converted to world units.
constexpr float kWallInner = 9.3f, kWallOuter = kStadiumDepth * S, kWallTop = 6.4f;
constexpr float kBarrierHeight = 1.6f;
constexpr float kCityWallHeight = 1.4f, kCityWallThick = 6.0f;

// Points alternate a rise and a run: (0, 0), (0, 0.5), (0.9, 0.5), then per row (d, h + 0.45) and
// (d + 0.8, h + 0.45). After ten rows d is 8.9 and h is 5.0, and a final run reaches (9.3, 5.0),
// for 24 points. Neighbours with equal d form vertical faces.
std::vector<ProfilePoint> standProfile() {
    std::vector<ProfilePoint> p{{0.0f, 0.0f}, {0.0f, kFrontWall}};
    float d = kFrontWalk, h = kFrontWall;
    p.push_back({d, h});
    for (int r = 0; r < kRows; ++r) {
        h += kRowRise;
        p.push_back({d, h});
        d += kRowDepth;
        p.push_back({d, h});
    }
    p.push_back({kWallInner, h});
    return p;
}

// Equals the last profile point's height: 0.5 + 10 × 0.45 = 5.0.
float standTop() { return kFrontWall + kRows * kRowRise; }

// Texture bands of the stands' image (v ranges, bottom of the image = 0).
struct Band {
    float v0, v1;
};
constexpr Band kSeatBand{0.0f, 0.25f}, kRiserBand{0.25f, 0.5f}, kAdBand{0.5f, 0.75f}, kConcreteBand{0.75f, 1.0f};
// The band is inset by 1.5/512 at each end, so f = 0 and f = 1 stay inside it; for example,
// kSeatBand with f = 1 gives v ≈ 0.25 − 0.0029.
glm::vec2 inBand(Band b, float u, float f) {
    const float e = 1.5f / 512.0f;
    return glm::vec2(u, b.v0 + e + (b.v1 - b.v0 - 2.0f * e) * f);
}

// Arc length (world units) along a stadium ring.
std::vector<float> ringLengths(const std::vector<RingPoint>& ring) {
    std::vector<float> s(ring.size(), 0.0f);
    // s[0] is 0 and each entry adds the game-unit step scaled by S, so s[i] is the world distance
    // from the first ring point to point i.
    for (size_t i = 1; i < ring.size(); ++i) s[i] = s[i - 1] + glm::length(ring[i].p - ring[i - 1].p) * S;
    return s;
}

// Five faces with the bottom left out; every face maps the same uv rectangle.
void addBox(Mesh& m, glm::vec3 lo, glm::vec3 hi, glm::vec2 uv0, glm::vec2 uv1) {
    const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const glm::vec2 t0 = uv0, t1(uv1.x, uv0.y), t2 = uv1, t3(uv0.x, uv1.y);
    addQuad(m, c[4], c[5], c[6], c[7], t0, t1, t2, t3, {0, 1, 0});
    addQuad(m, c[0], c[1], c[5], c[4], t0, t1, t2, t3, {0, 0, -1});
    addQuad(m, c[1], c[2], c[6], c[5], t0, t1, t2, t3, {1, 0, 0});
    addQuad(m, c[2], c[3], c[7], c[6], t0, t1, t2, t3, {0, 0, 1});
    addQuad(m, c[3], c[0], c[4], c[7], t0, t1, t2, t3, {-1, 0, 0});
}

// Merges equal ground cells into rectangles.
void greedy(const GroundMap& g, const std::function<int(int, int)>& key,
            const std::function<void(int key, int i0, int j0, int i1, int j1)>& emit) {
    std::vector<bool> used(g.kind.size(), false);
    auto at = [&](int i, int j) { return static_cast<size_t>(j) * g.cols + i; };
    // The scan runs row by row. Each unused cell with a non-negative key grows right while cells
    // match, then grows down while the next row's whole span matches. The rectangle is then marked
    // used and emitted with exclusive ends. For example, a 2×2 grid of key 2 gives one emit(2, 0,
    // 0, 2, 2).
    for (int j = 0; j < g.rows; ++j) {
        for (int i = 0; i < g.cols; ++i) {
            if (used[at(i, j)]) continue;
            const int k = key(i, j);
            // A negative key leaves the cell out of every rectangle.
            if (k < 0) continue;
            int i1 = i + 1;
            while (i1 < g.cols && !used[at(i1, j)] && key(i1, j) == k) ++i1;
            int j1 = j + 1;
            for (;; ++j1) {
                if (j1 >= g.rows) break;
                bool row = true;
                // A row joins only if every cell in [i, i1) is unused and has the same key; one
                // miss stops the growth.
                for (int q = i; q < i1 && row; ++q) row = !used[at(q, j1)] && key(q, j1) == k;
                if (!row) break;
            }
            for (int b = j; b < j1; ++b)
                for (int a = i; a < i1; ++a) used[at(a, b)] = true;
            emit(k, i, j, i1, j1);
        }
    }
}

// One mesh per output file, each starting with newMesh's single material. walls receives pieces
// from both buildStadium and buildCity, and pavers from buildGround and buildStadium.
struct SceneMeshes {
    Mesh grass = newMesh(), street = newMesh(), buildings = newMesh(), walls = newMesh(), pitch = newMesh(),
         stands = newMesh(), pavers = newMesh(), barrier = newMesh();
};

// With x1 > x0 and z1 > z0, the corner order a (x0, z0), b (x0, z1), c (x1, z1), d (x1, z0) makes
// the triangles' cross product point +y, matching the kUp normal.
void groundQuad(Mesh& m, float x0, float z0, float x1, float z1, const std::function<glm::vec2(glm::vec3)>& uv) {
    glm::vec3 a(x0, 0, z0), b(x0, 0, z1), c(x1, 0, z1), d(x1, 0, z0);
    addQuad(m, a, b, c, d, uv(a), uv(b), uv(c), uv(d), kUp);
}

void buildGround(SceneMeshes& sm) {
    const Layout& L = layout();
    const GroundMap g = groundMap();
    // Left edge of cell i in world units; calling it with the exclusive end i1 gives the right
    // edge.
    auto cellX = [&](int i) { return (L.groundGrid.x0 + i * L.cell) * S; };
    auto cellZ = [&](int j) { return (L.groundGrid.z0 + j * L.cell) * S; };
    // Grass repeats every 6 world units and pavers every 2.4, in x and z.
    auto grassUV = [](glm::vec3 p) { return glm::vec2(p.x, p.z) / 6.0f; };
    auto paverUV = [](glm::vec3 p) { return glm::vec2(p.x, p.z) / 2.4f; };

    // Street cells get key 10 + 2 × street index + axis bit, so cells of different streets or
    // directions never merge. For example, street 3 along z gives 17, and (17 − 10) / 2 recovers
    // 3. Kind 0 gives −1 and is skipped; other kinds keep their enum value.
    greedy(g, [&](int i, int j) {
        Ground k = g.at(i, j);
        if (k == Ground::StreetX || k == Ground::StreetZ)
            return 10 + g.street[static_cast<size_t>(j) * g.cols + i] * 2 + (k == Ground::StreetX ? 0 : 1);
        return static_cast<int>(k) == 0 ? -1 : static_cast<int>(k);
    }, [&](int key, int i0, int j0, int i1, int j1) {
        const float x0 = cellX(i0), x1 = cellX(i1), z0 = cellZ(j0), z1 = cellZ(j1);
        if (key == static_cast<int>(Ground::Grass)) {
            groundQuad(sm.grass, x0, z0, x1, z1, grassUV);
        } else if (key == static_cast<int>(Ground::Pavers)) {
            groundQuad(sm.pavers, x0, z0, x1, z1, paverUV);
        } else if (key == static_cast<int>(Ground::Junction)) {
            // Plain asphalt: the part of the street image between kerb and
            // centre line.
            groundQuad(sm.street, x0, z0, x1, z1,
                       [](glm::vec3 p) { return glm::vec2(0.14f + 0.004f * std::fmod(p.x + 500.0f, 40.0f), p.z / 8.0f); });
        } else {
            const Street& st = L.streets[static_cast<size_t>((key - 10) / 2)];
            // u runs 0 to 1 across the street's width and v repeats every 8 world units along it,
            // so kerbs and markings follow the street's direction.
            if (st.alongX) {
                groundQuad(sm.street, x0, z0, x1, z1, [&](glm::vec3 p) {
                    return glm::vec2((p.z / S - st.r.z0) / (st.r.z1 - st.r.z0), p.x / 8.0f);
                });
            } else {
                groundQuad(sm.street, x0, z0, x1, z1, [&](glm::vec3 p) {
                    return glm::vec2((p.x / S - st.r.x0) / (st.r.x1 - st.r.x0), p.z / 8.0f);
                });
            }
        }
    });

    // Land round the city out past the sky's rim, so no gap shows below the
    // horizon.
    const Rect& R = L.groundGrid;
    // Radius in game units, since W scales it like every other layout point.
    const float radius = 1100.0f;
    std::vector<float> angles;
    // The 64 even angles plus the grid's four corner angles, once sorted, make each segment meet
    // the rectangle on one side only. The first angle is repeated plus 2π to close the loop.
    for (int k = 0; k < 64; ++k) angles.push_back(2.0f * kPi * k / 64.0f - kPi);
    for (glm::vec2 c : {glm::vec2(R.x0, R.z0), glm::vec2(R.x1, R.z0), glm::vec2(R.x1, R.z1), glm::vec2(R.x0, R.z1)})
        angles.push_back(std::atan2(c.y, c.x));
    std::sort(angles.begin(), angles.end());
    angles.push_back(angles.front() + 2.0f * kPi);
    // Shortest distance along direction a to a side of the rectangle, found by testing each side
    // the direction heads toward; it gives the point where the ray from the origin meets that
    // side.
    auto rectHit = [&](float a) {
        glm::vec2 d(std::cos(a), std::sin(a));
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, R.x1 / d.x);
        if (d.x < -1e-6f) t = std::min(t, R.x0 / d.x);
        if (d.y > 1e-6f) t = std::min(t, R.z1 / d.y);
        if (d.y < -1e-6f) t = std::min(t, R.z0 / d.y);
        return d * t;
    };
    for (size_t k = 0; k + 1 < angles.size(); ++k) {
        const float a0 = angles[k], a1 = angles[k + 1];
        // Skips a zero-width segment where a corner angle coincides with one of the even angles.
        if (a1 - a0 < 1e-5f) continue;
        glm::vec3 p0 = W(rectHit(a0), 0), p1 = W(rectHit(a1), 0);
        glm::vec3 q0 = W(glm::vec2(std::cos(a0), std::sin(a0)) * radius, 0);
        glm::vec3 q1 = W(glm::vec2(std::cos(a1), std::sin(a1)) * radius, 0);
        // A quad from the rectangle's edge out to the far circle, with grass uv continuing the
        // same 6-unit tiling.
        addQuad(sm.grass, p0, q0, q1, p1, grassUV(p0), grassUV(q0), grassUV(q1), grassUV(p1), kUp);
    }
}

void buildStadium(SceneMeshes& sm) {
    // Pitch: a fan over the pitch's outline, the whole pitch image spread
    // over its bounding rectangle.
    const RoundRect& f = kField;
    const Poly& field = layout().field;
    // Maps the field's bounding rectangle to 0..1 on both axes, so each fan point samples the
    // pitch image at its place in that rectangle.
    auto pitchUV = [&](glm::vec3 p) {
        return glm::vec2((p.x / S - f.x0) / (f.x1 - f.x0), (p.z / S - f.z0) / (f.z1 - f.z0));
    };
    const glm::vec3 centre = W({0.5f * (f.x0 + f.x1), 0.5f * (f.z0 + f.z1)}, 0);
    const uint32_t ic = sm.pitch.addVertex(centre, pitchUV(centre), kUp);
    // A fan from the centre. Each edge adds its own two vertices, and the modulo wraps the last
    // edge back to the first point to close the outline.
    for (size_t i = 0; i < field.size(); ++i) {
        glm::vec3 a = W(field[i], 0), b = W(field[(i + 1) % field.size()], 0);
        uint32_t ia = sm.pitch.addVertex(a, pitchUV(a), kUp), ib = sm.pitch.addVertex(b, pitchUV(b), kUp);
        sm.pitch.addTri(ic, ia, ib);
    }

    // Stands: the profile swept round the pitch, open at the corridor.
    const std::vector<ProfilePoint> prof = standProfile();
    std::vector<std::vector<RingPoint>> rings;
    // One ring per profile point, offset d/S game units from the pitch. The loops below index
    // every ring with i < n, so each ring must have as many points as rings[0].
    for (const ProfilePoint& pp : prof) rings.push_back(stadiumRing(pp.d / S));
    // One u per ring position for every row, measured half-way up the
    // stands, so rows line up; negated so the boards read from the pitch.
    const std::vector<float> along = ringLengths(stadiumRing(0.5f * kWallInner / S));
    const size_t n = rings[0].size();
    for (size_t k = 0; k + 1 < prof.size(); ++k) {
        // Vertical steps take the ad band on the front wall and the riser band elsewhere.
        // Horizontal steps take concrete on the top walkway (the last segment) and seats
        // elsewhere. Front ads repeat every 6 world units along the ring, the rest every 3.
        const bool vertical = prof[k].d == prof[k + 1].d;
        const bool front = k == 0;
        const bool top = k + 2 == prof.size();
        Band band = vertical ? (front ? kAdBand : kRiserBand) : (top ? kConcreteBand : kSeatBand);
        const float uScale = front ? 1.0f / 6.0f : 1.0f / 3.0f;
        for (size_t i = 0; i + 1 < n; ++i) {
            glm::vec3 a = W(rings[k][i].p, prof[k].h), b = W(rings[k][i + 1].p, prof[k].h);
            glm::vec3 c = W(rings[k + 1][i + 1].p, prof[k + 1].h), d = W(rings[k + 1][i].p, prof[k + 1].h);
            const float u0 = -along[i] * uScale, u1 = -along[i + 1] * uScale;
            glm::vec2 ta = inBand(band, u0, 0), tb = inBand(band, u1, 0);
            glm::vec2 tc = inBand(band, u1, 1), td = inBand(band, u0, 1);
            if (vertical) {
                // Risers face opposite the ring normal, and each end takes its own ring point's
                // normal, so the face shades smoothly round the curve.
                glm::vec3 na(-rings[k][i].n.x, 0, -rings[k][i].n.y), nb(-rings[k][i + 1].n.x, 0, -rings[k][i + 1].n.y);
                uint32_t ia = sm.stands.addVertex(a, ta, na), ib = sm.stands.addVertex(b, tb, nb),
                         ic2 = sm.stands.addVertex(c, tc, nb), id = sm.stands.addVertex(d, td, na);
                sm.stands.addTri(ia, ib, ic2);
                sm.stands.addTri(ia, ic2, id);
            } else {
                // Treads are flat, so one up normal serves the whole quad.
                addQuad(sm.stands, a, b, c, d, ta, tb, tc, td, kUp);
            }
        }
    }
    // Corridor side walls: the stands' cross-section, from the ground up.
    for (int side = 0; side < 2; ++side) {
        // The corridor mouth is at the first and last ring points, capped with −z and +z normals.
        const size_t i = side == 0 ? 0 : n - 1;
        const glm::vec3 nrm(0, 0, side == 0 ? -1.0f : 1.0f);
        for (size_t k = 0; k + 1 < prof.size(); ++k) {
            // Only runs need a wall piece; a vertical step's quad between equal-d rings would have
            // zero width.
            if (prof[k].d == prof[k + 1].d) continue;
            glm::vec3 a = W(rings[k][i].p, 0), b = W(rings[k + 1][i].p, 0);
            glm::vec3 c = W(rings[k + 1][i].p, prof[k + 1].h), d = W(rings[k][i].p, prof[k].h);
            auto uv = [&](glm::vec3 p, float hh) {
                // v is height over the stands' top (5.0), capped at 1, so the concrete band spans
                // from the ground to the top walkway.
                return inBand(kConcreteBand, p.x / 3.0f, std::min(1.0f, hh / standTop()));
            };
            addQuad(sm.stands, a, b, c, d, uv(a, 0), uv(b, 0), uv(c, prof[k + 1].h), uv(d, prof[k].h), nrm);
        }
    }

    // Outer wall: inner face above the top walkway, coping, outer face.
    const std::vector<RingPoint> wi = stadiumRing(kWallInner / S), wo = stadiumRing(kWallOuter / S);
    const std::vector<float> li = ringLengths(wi), lo = ringLengths(wo);
    // The inner face starts at the top walkway, so its v starts at h0 / kWallTop = 5.0 / 6.4 ≈
    // 0.78 and shows only the image's upper part.
    const float h0 = standTop();
    for (size_t i = 0; i + 1 < n; ++i) {
        glm::vec3 ni(-wi[i].n.x, 0, -wi[i].n.y), ni1(-wi[i + 1].n.x, 0, -wi[i + 1].n.y);
        auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ta, glm::vec2 tb,
                        glm::vec2 tc, glm::vec2 td, glm::vec3 na, glm::vec3 nb) {
            uint32_t ia = sm.walls.addVertex(a, ta, na), ib = sm.walls.addVertex(b, tb, nb),
                     ic2 = sm.walls.addVertex(c, tc, nb), id = sm.walls.addVertex(d, td, na);
            sm.walls.addTri(ia, ib, ic2);
            sm.walls.addTri(ia, ic2, id);
        };
        // Inner face: the top strip of the wall image.
        quad(W(wi[i].p, h0), W(wi[i + 1].p, h0), W(wi[i + 1].p, kWallTop), W(wi[i].p, kWallTop),
             {li[i] / 6.0f, h0 / kWallTop}, {li[i + 1] / 6.0f, h0 / kWallTop}, {li[i + 1] / 6.0f, 0.995f},
             {li[i] / 6.0f, 0.995f}, ni, ni1);
        // Coping uses a thin v slice, 0.99 to 0.995, with u from each ring's own length, so the
        // inner and outer edges stretch separately.
        addQuad(sm.walls, W(wi[i].p, kWallTop), W(wi[i + 1].p, kWallTop), W(wo[i + 1].p, kWallTop),
                W(wo[i].p, kWallTop), {li[i] / 6.0f, 0.99f}, {li[i + 1] / 6.0f, 0.99f}, {lo[i + 1] / 6.0f, 0.995f},
                {lo[i] / 6.0f, 0.995f}, kUp);
        // Outer-face normals keep the ring normals' sign, facing away from the pitch.
        glm::vec3 no(wo[i].n.x, 0, wo[i].n.y), no1(wo[i + 1].n.x, 0, wo[i + 1].n.y);
        quad(W(wo[i].p, 0), W(wo[i + 1].p, 0), W(wo[i + 1].p, kWallTop), W(wo[i].p, kWallTop),
             {lo[i] / 6.0f, 0.005f}, {lo[i + 1] / 6.0f, 0.005f}, {lo[i + 1] / 6.0f, 0.995f}, {lo[i] / 6.0f, 0.995f},
             no, no1);
    }
    // Wall ends at the corridor's mouth.
    for (int side = 0; side < 2; ++side) {
        const size_t i = side == 0 ? 0 : n - 1;
        const glm::vec3 nrm(0, 0, side == 0 ? -1.0f : 1.0f);
        // Each end cap spans from the inner to the outer ring at the corridor's mouth, using a
        // narrow 0.05-wide u strip.
        addQuad(sm.walls, W(wi[i].p, 0), W(wo[i].p, 0), W(wo[i].p, kWallTop), W(wi[i].p, kWallTop), {0.0f, 0.005f},
                {0.05f, 0.005f}, {0.05f, 0.995f}, {0.0f, 0.995f}, nrm);
    }
    // Floodlight masts on the four corners, rising from the top walkway
    // (inside the stadium outline, so nothing drawn stands in the snake's way).
    for (int corner = 0; corner < 4; ++corner) {
        const std::vector<RingPoint> ring = stadiumRing(30.0f);
        // One fixed point of a ring 30 game units out is taken per corner; the largest index, 1 +
        // 33 + 5 = 39, needs the ring to have at least 40 points.
        const RingPoint& rp = ring[1 + corner * 11 + 5];
        glm::vec3 base = W(rp.p, 0);
        const float half = 0.25f, mastTop = 14.0f;
        addBox(sm.walls, base - glm::vec3(half, 0, half), base + glm::vec3(half, mastTop, half), {0.02f, 0.02f},
               {0.06f, 0.2f});
        // Lamp frame facing the pitch.
        glm::vec3 inward(-rp.n.x, 0, -rp.n.y), side(-rp.n.y, 0, rp.n.x);
        glm::vec3 c = base + glm::vec3(0, mastTop + 0.8f, 0) + inward * 0.4f;
        // The frame is 3.2 wide and 1.6 tall; its top edge sits 0.3 further back than its bottom,
        // tilting the lamp face upward toward the pitch.
        glm::vec3 a = c - side * 1.6f - glm::vec3(0, 0.8f, 0), b = c + side * 1.6f - glm::vec3(0, 0.8f, 0);
        glm::vec3 cc = c + side * 1.6f + glm::vec3(0, 0.8f, 0) - inward * 0.3f,
                  d = c - side * 1.6f + glm::vec3(0, 0.8f, 0) - inward * 0.3f;
        // Front (lamps, bright strip of the wall image) and back.
        addQuadAuto(sm.walls, a, b, cc, d, {0.80f, 0.965f}, {0.98f, 0.965f}, {0.98f, 0.985f}, {0.80f, 0.985f},
                    inward + glm::vec3(0, 0.3f, 0));
        addQuadAuto(sm.walls, b, a, d, cc, {0.02f, 0.5f}, {0.06f, 0.5f}, {0.06f, 0.6f}, {0.02f, 0.6f},
                    -inward);
    }

    // Corridor floor and the barrier across its mouth.
    auto paverUV = [](glm::vec3 p) { return glm::vec2(p.x, p.z) / 2.4f; };
    // The corridor floor runs from the stadium's outer edge to the pitch's x0, across
    // ±kCorridorHalf, using the same paver tiling as the ground.
    groundQuad(sm.pavers, (f.x0 - kStadiumDepth) * S, -kCorridorHalf * S, f.x0 * S, kCorridorHalf * S, paverUV);
    const glm::vec3 lo3(kBarrierX0 * S, 0, -kCorridorHalf * S), hi3(kBarrierX1 * S, kBarrierHeight, kCorridorHalf * S);
    // Each face with the brick image at its real size.
    const glm::vec3 c[8] = {{lo3.x, lo3.y, lo3.z}, {hi3.x, lo3.y, lo3.z}, {hi3.x, lo3.y, hi3.z}, {lo3.x, lo3.y, hi3.z},
                            {lo3.x, hi3.y, lo3.z}, {hi3.x, hi3.y, lo3.z}, {hi3.x, hi3.y, hi3.z}, {lo3.x, hi3.y, hi3.z}};
    auto bq = [&](int a, int b, int cc, int d, glm::vec3 nrm) {
        auto uv = [&](glm::vec3 p) {
            // uv projects each corner onto its face's plane by dropping the normal's axis: (z, y)
            // on x faces, (x, y) on z faces, (x, z) on top, at 1.2 world units per repeat.
            glm::vec3 q = p / 1.2f;
            if (std::fabs(nrm.x) > 0.5f) return glm::vec2(q.z, q.y);
            if (std::fabs(nrm.z) > 0.5f) return glm::vec2(q.x, q.y);
            return glm::vec2(q.x, q.z);
        };
        addQuad(sm.barrier, c[a], c[b], c[cc], c[d], uv(c[a]), uv(c[b]), uv(c[cc]), uv(c[d]), nrm);
    };
    bq(4, 5, 6, 7, {0, 1, 0});
    bq(0, 1, 5, 4, {0, 0, -1});
    bq(1, 2, 6, 5, {1, 0, 0});
    bq(2, 3, 7, 6, {0, 0, 1});
    bq(3, 0, 4, 7, {-1, 0, 0});
}

void addBuilding(Mesh& m, const Building& b) {
    const float x0 = b.r.x0 * S, x1 = b.r.x1 * S, z0 = b.r.z0 * S, z1 = b.r.z1 * S;
    // Floors are height / 3 rounded, with a minimum of 1; for example, heightWorld 10 gives 3
    // floors of 3.33 each.
    const int floors = std::max(1, static_cast<int>(std::lround(b.heightWorld / 3.0f)));
    const float fh = b.heightWorld / floors;
    const float e = 1.0f / 1024.0f;
    // style picks one quarter of the facade image's v range, inset by 1/1024 at each end; style 2
    // gives v from 0.5 + e to 0.75 − e.
    const float v0 = b.style * 0.25f + e, v1 = (b.style + 1) * 0.25f - e;
    const glm::vec3 corners[4] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
    const glm::vec3 normals[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    for (int s = 0; s < 4; ++s) {
        glm::vec3 a = corners[s], bb = corners[(s + 1) % 4];
        float len = glm::length(bb - a);
        // Whole window bays across the face.
        float bays = std::max(1.0f, std::round(len / 3.0f));
        for (int fl = 0; fl < floors; ++fl) {
            glm::vec3 up0(0, fl * fh, 0), up1(0, (fl + 1) * fh, 0);
            addQuad(m, a + up0, bb + up0, bb + up1, a + up1, {0, v0}, {bays / 4.0f, v0}, {bays / 4.0f, v1}, {0, v1},
                    normals[s]);
        }
    }
    // Flat roof in the colour of the facade's floor slabs.
    const glm::vec2 roof(0.5f, b.style * 0.25f + 0.005f);
    const float h = b.heightWorld;
    addQuad(m, {x0, h, z0}, {x1, h, z0}, {x1, h, z1}, {x0, h, z1}, roof, roof + glm::vec2(0.001f, 0),
            roof + glm::vec2(0.001f, 0.001f), roof + glm::vec2(0, 0.001f), kUp);
}

void buildCity(SceneMeshes& sm) {
    const Layout& L = layout();
    for (const Building& b : L.buildings) addBuilding(sm.buildings, b);
    for (const Building& b : L.skyline) addBuilding(sm.buildings, b);

    // The city's wall, standing just outside its edge.
    const Poly& ext = L.exterior;
    const size_t n = ext.size();
    // Twice the signed (shoelace) area: it is positive when the outline winds counter-clockwise in
    // (x, z), and that sign decides which perpendicular points outward.
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = ext[i], b = ext[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    auto outward = [&](size_t i) {
        glm::vec2 d = glm::normalize(ext[(i + 1) % n] - ext[i]);
        glm::vec2 o(d.y, -d.x);
        return area > 0.0f ? o : -o;
    };
    std::vector<glm::vec2> outer(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 n0 = outward((i + n - 1) % n), n1 = outward(i);
        // (n0 + n1) / (1 + n0·n1) has a component of exactly 1 along each edge normal, so both
        // offset edges sit kCityWallThick out. At a right angle n0·n1 = 0, and the corner moves by
        // (n0 + n1) × thick.
        outer[i] = ext[i] + (n0 + n1) / (1.0f + glm::dot(n0, n1)) * kCityWallThick;
    }
    float along = 0.0f;
    // 1.4 / 6.4 ≈ 0.22, the same height-to-v scale as the stadium wall's image.
    const float vTop = kCityWallHeight / kWallTop;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const float len = glm::length(ext[j] - ext[i]) * S;
        const glm::vec2 o = outward(i);
        const glm::vec3 no(o.x, 0, o.y);
        // along carries the world length so far, so the texture runs on across corners at 6 world
        // units per repeat.
        const float u0 = along / 6.0f, u1 = (along + len) / 6.0f;
        // The inner face takes −no, facing into the city; the outer face below takes no.
        addQuad(sm.walls, W(ext[i], 0), W(ext[j], 0), W(ext[j], kCityWallHeight), W(ext[i], kCityWallHeight),
                {u0, 0.005f}, {u1, 0.005f}, {u1, vTop}, {u0, vTop}, -no);
        addQuad(sm.walls, W(outer[i], 0), W(outer[j], 0), W(outer[j], kCityWallHeight), W(outer[i], kCityWallHeight),
                {u0, 0.005f}, {u1, 0.005f}, {u1, vTop}, {u0, vTop}, no);
        addQuad(sm.walls, W(ext[i], kCityWallHeight), W(ext[j], kCityWallHeight), W(outer[j], kCityWallHeight),
                W(outer[i], kCityWallHeight), {u0, 0.99f}, {u1, 0.99f}, {u1, 0.995f}, {u0, 0.995f}, kUp);
        along += len;
    }
}

} // namespace

bool writeScene(const std::string& runDir, std::string& err) {
    SceneMeshes sm;
    buildGround(sm);
    buildStadium(sm);
    buildCity(sm);
    const std::string dir = runDir + "/modelos/";
    const struct {
        const Mesh* mesh;
        const char* file;
    } models[] = {{&sm.grass, "edif_pasto.obj"},     {&sm.street, "edif_calle.obj"},
                  {&sm.buildings, "edif_corti.obj"}, {&sm.walls, "edif_pared.obj"},
                  {&sm.pitch, "edif_pasto_depo.obj"}, {&sm.stands, "edif_tribuna.obj"},
                  {&sm.pavers, "edif_vereda.obj"},   {&sm.barrier, "edif_barrera.obj"}};
    // Stops at the first failing model with err set by that write; files written before it stay on
    // disk.
    for (const auto& m : models)
        if (!writePlainObj(*m.mesh, dir + m.file, err, worldToScene, worldToSceneNormal)) return false;

    const Layout& L = layout();
    // The && chain short-circuits, so after one failure no later outline is written and err keeps
    // that failure's message.
    bool ok = writeText(runDir + "/shape_exterior.txt", outlineText(L.exterior), err) &&
              writeText(runDir + "/shape_estadio.txt", outlineText(L.stadium), err);
    // Only the first three buildings get outline files, each its rectangle as four corners; layout
    // must hold at least three buildings.
    for (size_t i = 0; i < 3 && ok; ++i) {
        const Rect& r = L.buildings[i].r;
        ok = writeText(runDir + "/" + L.buildings[i].outlineFile,
                       outlineText({{r.x0, r.z0}, {r.x1, r.z0}, {r.x1, r.z1}, {r.x0, r.z1}}), err);
    }
    return ok && writeText(runDir + "/shape_interno_estadio.txt", outlineText(L.field), err);
}

} // namespace ag::brisquel
