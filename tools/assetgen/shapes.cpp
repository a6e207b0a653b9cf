/*
 * Builds sphere and tube geometry by giving Mesh::addGrid a callback that returns the vertex for
 * each grid coordinate, i around and j along. addSphere turns grid coordinates into unit
 * directions and lets the caller's shape place them. addCurvedTube samples a cubic Bezier and a
 * radius function, starts a new smooth group and passes the points to addTube. addTube carries a
 * non-twisting frame along the path, places a ring at each point and can add flat end fans.
 */
#include "shapes.h"

#include <cmath>

namespace ag {

void addSphere(Mesh& m, int lon, int lat, const std::function<glm::vec3(glm::vec3)>& shape, glm::vec2 uvScale) {
    m.addGrid(lon, lat, [&](int i, int j) {
        // For the seam column i = lon, i % lon brings theta back to 0, so positions match the
        // first column while uv.x still reaches uvScale.x.
        float theta = 2.0f * kPi * static_cast<float>(i % lon) / lon;
        float phi = kPi * static_cast<float>(j) / lat;
        glm::vec3 dir(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
        // Poles are forced to exactly ±y so every vertex in the first and last rows coincides
        // despite sin(phi) rounding.
        if (j == 0) dir = glm::vec3(0, 1, 0);
        if (j == lat) dir = glm::vec3(0, -1, 0);
        Vertex v;
        v.p = shape(dir);
        // v runs from 1 at +y to 0 at -y: lat = 4, j = 1 gives 0.75 times uvScale.y.
        v.uv = glm::vec2(static_cast<float>(i) / lon * uvScale.x, (1.0f - static_cast<float>(j) / lat) * uvScale.y);
        return v;
    });
}

glm::vec3 bezier3(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float t) {
    float u = 1.0f - t;
    // Cubic Bernstein form: t = 0 gives a and t = 1 gives d, while b and c shape the curve.
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

void addCurvedTube(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, int steps,
                   const std::function<float(float)>& radiusAt, int sides, float uvAround,
                   float uvPerUnit, bool capEnds) {
    std::vector<glm::vec3> path;
    std::vector<float> radius;
    for (int q = 0; q <= steps; ++q) {
        // steps + 1 samples include both ends: steps = 4 gives t = 0, 0.25, 0.5, 0.75 and 1.
        float t = q / static_cast<float>(steps);
        path.push_back(bezier3(a, b, c, d, t));
        radius.push_back(radiusAt(t));
    }
    m.newSmoothGroup();
    addTube(m, path, radius, sides, uvAround, uvPerUnit, capEnds);
}

void addTube(Mesh& m, const std::vector<glm::vec3>& path, const std::vector<float>& radius, int sides,
             float uvAround, float uvPerUnit, bool capEnds,
             const std::function<float(glm::vec3, float, float)>& radialNoise) {
    const int n = static_cast<int>(path.size());
    std::vector<glm::vec3> tang(n), nor(n), bin(n);
    std::vector<float> along(n, 0.0f);
    for (int k = 0; k < n; ++k) {
        // Central difference inside the path and one-sided at the ends. along accumulates chord
        // length for uv.y and the noise input.
        glm::vec3 d = (k + 1 < n ? path[k + 1] : path[k]) - (k > 0 ? path[k - 1] : path[k]);
        tang[k] = glm::normalize(d);
        if (k > 0) along[k] = along[k - 1] + glm::length(path[k] - path[k - 1]);
    }
    // Parallel transport keeps the rings from twisting.
    glm::vec3 ref = std::fabs(tang[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The start normal is perpendicular to the first tangent. It uses +y unless the tangent is
    // nearly vertical, where x avoids a near-zero cross product.
    nor[0] = glm::normalize(glm::cross(ref, tang[0]));
    for (int k = 1; k < n; ++k) {
        // Removing the new tangent's component from the previous normal turns it as little as
        // possible. If almost nothing is left, the previous normal is reused.
        glm::vec3 nn = nor[k - 1] - tang[k] * glm::dot(nor[k - 1], tang[k]);
        nor[k] = glm::length(nn) > 1e-6f ? glm::normalize(nn) : nor[k - 1];
    }
    for (int k = 0; k < n; ++k) bin[k] = glm::cross(tang[k], nor[k]);

    m.addGrid(sides, n - 1, [&](int i, int j) {
        // i % sides wraps the seam column to angle 0 while uv.x still reaches uvAround.
        float a = 2.0f * kPi * static_cast<float>(i % sides) / sides;
        glm::vec3 off = std::cos(a) * nor[j] + std::sin(a) * bin[j];
        float r = radius[j];
        // radialNoise gets the unscaled surface point, the angle and the distance along, and
        // multiplies the radius.
        if (radialNoise) r *= radialNoise(path[j] + off * r, a, along[j]);
        Vertex v;
        v.p = path[j] + off * r;
        v.uv = glm::vec2(static_cast<float>(i) / sides * uvAround, along[j] * uvPerUnit);
        return v;
    });
    if (!capEnds) return;
    for (int end = 0; end < 2; ++end) {
        int k = end == 0 ? 0 : n - 1;
        glm::vec3 outward = end == 0 ? -tang[k] : tang[k];
        // Each cap gets its own centre and rim vertices with the outward tangent as normal, so
        // caps shade flat, apart from the smooth sides.
        uint32_t c = m.addVertex(path[k], glm::vec2(0.5f * uvAround, along[k] * uvPerUnit), outward);
        std::vector<uint32_t> ring;
        for (int i = 0; i <= sides; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i % sides) / sides;
            glm::vec3 off = std::cos(a) * nor[k] + std::sin(a) * bin[k];
            float r = radius[k];
            if (radialNoise) r *= radialNoise(path[k] + off * r, a, along[k]);
            ring.push_back(m.addVertex(path[k] + off * r,
                                       glm::vec2(static_cast<float>(i) / sides * uvAround, along[k] * uvPerUnit),
                                       outward));
        }
        // Winding is reversed between the two ends so both fans face outward along their normals.
        for (int i = 0; i < sides; ++i) {
            if (end == 0) m.addTri(c, ring[i + 1], ring[i]);
            else m.addTri(c, ring[i], ring[i + 1]);
        }
    }
}

} // namespace ag
