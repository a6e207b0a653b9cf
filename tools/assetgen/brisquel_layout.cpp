#include "brisquel_layout.h"

#include "mesh.h"
#include "noise.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace ag::brisquel {

std::vector<RingPoint> stadiumRing(float offset, int arcSegments) {
    const RoundRect& f = kField;
    std::vector<RingPoint> pts;
    auto add = [&](glm::vec2 p, glm::vec2 n) { pts.push_back({p + n * offset, n}); };
    add({f.x0, kCorridorHalf}, {-1.0f, 0.0f});
    // Corners in walking order (north-west, north-east, south-east,
    // south-west), each an arc from one side's normal to the next.
    struct Corner {
        glm::vec2 c;
        float a0;
    };
    const Corner corners[4] = {{{f.x0 + f.r, f.z1 - f.r}, kPi},
                               {{f.x1 - f.r, f.z1 - f.r}, 0.5f * kPi},
                               {{f.x1 - f.r, f.z0 + f.r}, 0.0f},
                               {{f.x0 + f.r, f.z0 + f.r}, -0.5f * kPi}};
    for (const Corner& c : corners) {
        for (int k = 0; k <= arcSegments; ++k) {
            float a = c.a0 - 0.5f * kPi * static_cast<float>(k) / static_cast<float>(arcSegments);
            glm::vec2 n(std::cos(a), std::sin(a));
            // Snap the ends so the straight sides stay exactly straight.
            if (k == 0 || k == arcSegments) n = glm::vec2(std::round(n.x), std::round(n.y));
            add(c.c + n * f.r, n);
        }
    }
    add({f.x0, -kCorridorHalf}, {-1.0f, 0.0f});
    return pts;
}

namespace {

Poly ringPoly(float offset) {
    Poly p;
    for (const RingPoint& r : stadiumRing(offset)) p.push_back(r.p);
    return p;
}

Layout build() {
    Layout L;
    L.cell = 2.0f;
    L.sidewalk = 6.0f;
    L.field = ringPoly(0.0f);
    L.stadium = ringPoly(kStadiumDepth);
    Poly inner = L.field;
    std::reverse(inner.begin(), inner.end());
    L.stadium.insert(L.stadium.end(), inner.begin(), inner.end());

    // The city's edge: a big rectangle with cut corners, around the stadium
    // and well inside the box the game places the city's food and cones in.
    L.exterior = {{-400, -430}, {-360, -470}, {90, -470}, {128, -432},
                  {128, 190},   {90, 228},    {-360, 228}, {-400, 188}};

    // Streets: a ring road round the stadium square, the road leaving the
    // corridor westward, two avenues along z and three along x.
    L.streets = {
        {{-110, 102, 110, 126}, true},    // ring, north
        {{-110, -122, 110, -98}, true},   // ring, south
        {{86, -122, 110, 126}, false},    // ring, east
        {{-110, -122, -86, 126}, false},  // ring, west
        {{-206, -12, -110, 12}, true},    // from the corridor to the avenue
        {{-230, -510, -206, 250}, false}, // west avenue
        {{-356, -510, -332, 250}, false}, // far west avenue
        {{-420, 102, -110, 126}, true},   // north street, west part
        {{-420, -122, -230, -98}, true},  // south street, west part
        {{-420, -282, 150, -258}, true},  // long street, south
        {{-40, -258, -16, -122}, false},  // link between the long street and the ring
        {{110, -12, 150, 12}, true},      // east stub out of the city
        {{-40, 126, -16, 250}, false},    // north stub out of the city
        {{-420, -420, 150, -396}, true},  // far south street
    };
    // The square round the stadium.
    L.squares = {{-86, -98, 86, 102}};

    // The three buildings with outlines (files a, b, 2), each standing in a
    // block with sidewalks round it; at least 10 units thick so the snake
    // cannot slip through between two wall tests.
    L.buildings = {
        {"shape_edif_a.txt", {-190, 30, -132, 84}, 16.0f, 0},
        {"shape_edif_b.txt", {-312, -228, -256, -146}, 22.0f, 1},
        {"shape_edif2.txt", {20, -236, 74, -150}, 12.0f, 2},
    };

    // Skyline beyond the city's edge: buildings on the surrounding land.
    Rng rng(0x5eed5u);
    const Rect ring{-500, -580, 230, 330};
    auto row = [&](glm::vec2 a, glm::vec2 b, glm::vec2 outward) {
        glm::vec2 dir = glm::normalize(b - a);
        float len = glm::length(b - a);
        float t = rng.range(0.0f, 20.0f);
        while (t < len - 20.0f) {
            float w = std::round(rng.range(24.0f, 60.0f) / 2.0f) * 2.0f;
            float d = std::round(rng.range(26.0f, 56.0f) / 2.0f) * 2.0f;
            if (t + w > len) break;
            glm::vec2 p0 = a + dir * t + outward * std::round(rng.range(0.0f, 30.0f));
            glm::vec2 p1 = p0 + dir * w + outward * d;
            Building bld{"", {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y)},
                         rng.range(8.0f, 30.0f), static_cast<int>(rng.next() % 4u)};
            L.skyline.push_back(bld);
            t += w + rng.range(8.0f, 26.0f);
        }
    };
    row({ring.x0, ring.z1}, {ring.x1, ring.z1}, {0, 1});
    row({ring.x1, ring.z1}, {ring.x1, ring.z0}, {1, 0});
    row({ring.x1, ring.z0}, {ring.x0, ring.z0}, {0, -1});
    row({ring.x0, ring.z0}, {ring.x0, ring.z1}, {-1, 0});

    L.groundGrid = {-420, -510, 150, 250};
    return L;
}

bool inRect(const Rect& r, float x, float z) { return x > r.x0 && x < r.x1 && z > r.z0 && z < r.z1; }

} // namespace

const Layout& layout() {
    static const Layout L = build();
    return L;
}

std::string outlineText(const Poly& p) {
    std::string s;
    for (const glm::vec2& v : p) s += fmtFloat(v.x, 4) + " " + fmtFloat(v.y, 4) + "\n";
    return s;
}

bool insidePoly(const Poly& p, float x, float z) {
    const int n = static_cast<int>(p.size());
    if (n < 1) return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const double xi = p[i].x, zi = p[i].y, xj = p[j].x, zj = p[j].y;
        if ((zi > z) != (zj > z)) {
            double c = (xj - xi) * (z - zi) / (zj - zi) + xi;
            if (c > x) inside = !inside;
        }
    }
    return inside;
}

GroundMap groundMap() {
    const Layout& L = layout();
    GroundMap g;
    g.cols = static_cast<int>(std::lround((L.groundGrid.x1 - L.groundGrid.x0) / L.cell));
    g.rows = static_cast<int>(std::lround((L.groundGrid.z1 - L.groundGrid.z0) / L.cell));
    g.kind.assign(static_cast<size_t>(g.cols) * g.rows, Ground::Grass);
    g.street.assign(g.kind.size(), -1);
    Poly outer;
    for (const RingPoint& r : stadiumRing(kStadiumDepth)) outer.push_back(r.p);
    for (int j = 0; j < g.rows; ++j) {
        for (int i = 0; i < g.cols; ++i) {
            const float x0 = L.groundGrid.x0 + i * L.cell, z0 = L.groundGrid.z0 + j * L.cell;
            const float cx = x0 + 0.5f * L.cell, cz = z0 + 0.5f * L.cell;
            const size_t k = static_cast<size_t>(j) * g.cols + i;
            Ground kind = Ground::Grass;
            for (const Rect& r : L.squares)
                if (inRect(r, cx, cz)) kind = Ground::Pavers;
            const float s = L.sidewalk;
            for (const Street& st : L.streets)
                if (inRect({st.r.x0 - s, st.r.z0 - s, st.r.x1 + s, st.r.z1 + s}, cx, cz)) kind = Ground::Pavers;
            for (const Building& b : L.buildings)
                if (inRect({b.r.x0 - s, b.r.z0 - s, b.r.x1 + s, b.r.z1 + s}, cx, cz)) kind = Ground::Pavers;
            int streetIdx = -1;
            for (size_t si = 0; si < L.streets.size(); ++si) {
                const Street& st = L.streets[si];
                if (!inRect(st.r, cx, cz)) continue;
                Ground want = st.alongX ? Ground::StreetX : Ground::StreetZ;
                if ((kind == Ground::StreetX || kind == Ground::StreetZ) && kind != want) {
                    kind = Ground::Junction;
                } else if (kind != Ground::Junction) {
                    kind = want;
                    streetIdx = static_cast<int>(si);
                }
            }
            if (kind == Ground::Junction) streetIdx = -1;
            for (const Building& b : L.buildings)
                if (inRect(b.r, cx, cz)) kind = Ground::None;
            // Cells wholly inside the stadium's outer wall: the stadium has
            // its own floor.
            const float e = 0.01f;
            if (insidePoly(outer, x0 + e, z0 + e) && insidePoly(outer, x0 + L.cell - e, z0 + e) &&
                insidePoly(outer, x0 + e, z0 + L.cell - e) && insidePoly(outer, x0 + L.cell - e, z0 + L.cell - e))
                kind = Ground::None;
            g.kind[k] = kind;
            g.street[k] = (kind == Ground::StreetX || kind == Ground::StreetZ) ? streetIdx : -1;
        }
    }
    return g;
}

} // namespace ag::brisquel
