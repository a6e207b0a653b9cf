// Parametric building blocks shared by the models.
#pragma once

#include "mesh.h"

#include <functional>
#include <vector>

namespace ag {

// Lat-long sphere grid (pole on +y). `shape` maps a unit direction to a
// position; uv = (longitude fraction * uvScale.x, (1 - latitude fraction) * uvScale.y).
void addSphere(Mesh& m, int lon, int lat, const std::function<glm::vec3(glm::vec3)>& shape,
               glm::vec2 uvScale = glm::vec2(1.0f));

// Tube along a polyline with per-point radius. Ends with radius 0 close by
// themselves; otherwise `capEnds` adds flat fans. uv.x goes around
// (0..uvAround), uv.y along (accumulated length * uvPerUnit).
void addTube(Mesh& m, const std::vector<glm::vec3>& path, const std::vector<float>& radius, int sides,
             float uvAround, float uvPerUnit, bool capEnds = false,
             const std::function<float(glm::vec3 pos, float around, float along)>& radialNoise = nullptr);

// Point on a quadratic/cubic Bezier.
glm::vec3 bezier3(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float t);

// A tube along a cubic Bezier curve sampled at steps + 1 points, in a smooth
// group of its own; radiusAt(t) gives the radius at t in [0, 1].
void addCurvedTube(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, int steps,
                   const std::function<float(float)>& radiusAt, int sides, float uvAround,
                   float uvPerUnit, bool capEnds = false);

constexpr float kPi = 3.14159265358979f;

} // namespace ag
