// The few pieces of a vector-math kit the model code needs: a three-float
// vector (difference, scaling, length, dot product) and an axis-aligned box
// (size, corners, empty start), on top of GLM.
#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace vmath {

using Vector3f = glm::vec3;

struct Aabb3f {
    // The empty box: its minimum lies above its maximum.
    Vector3f min{1.0f, 1.0f, 1.0f};
    Vector3f max{-1.0f, -1.0f, -1.0f};

    Aabb3f() = default;
    Aabb3f(const Vector3f& lo, const Vector3f& hi) : min(lo), max(hi) {}
    Vector3f size() const { return max - min; }
    // Corner i takes the minimum in x for bit 0, in y for bit 1, in z for bit 2.
    Vector3f point(int i) const {
        return {(i & 1) ? min.x : max.x, (i & 2) ? min.y : max.y, (i & 4) ? min.z : max.z};
    }
};

}  // namespace vmath
