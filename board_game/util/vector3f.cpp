/*
 * Builds the game's three-float vector: the data library's operations come from the included
 * implementation, and the underscore variants below work on storage the caller owns, all writing
 * through vector3f_set_.
 */
#include "util/vector3f.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace util {

namespace {
// The game goes on with the vector unchanged.
constexpr bool kNormaliseZeroEndsProgram = false;
}

#include "datastructures/vector3f_impl.inc"

Vector3f vector3f_create_(float x, float y, float z) {
    Vector3f v;
    vector3f_set_(&v, x, y, z);
    return v;
}

void vector3f_setxy_(Vector3f* v, float x, float y) {
    v->x = x;
    v->y = y;
}

void vector3f_set_(Vector3f* v, float x, float y, float z) {
    v->z = z;
    vector3f_setxy_(v, x, y);
}

void vector3f_setv_(const Vector3f* src, Vector3f* dest) {
    vector3f_set_(dest, src->x, src->y, src->z);
}

// Each sum is worked out before vector3f_set_ runs, so dest may be left or right itself, here and
// in the difference below.
Vector3f* vector3f_add_(const Vector3f* left, const Vector3f* right, Vector3f* dest) {
    vector3f_set_(dest, left->x + right->x, left->y + right->y, left->z + right->z);
    return dest;
}

Vector3f* vector3f_sub_(const Vector3f* left, const Vector3f* right, Vector3f* dest) {
    vector3f_set_(dest, left->x - right->x, left->y - right->y, left->z - right->z);
    return dest;
}

// The new x and z both come from the old values before the write; at angle pi/2, c = 0 and s = 1,
// so (1, 0, 0) becomes (0, 0, -1).
Vector3f* vector3f_rotateY(Vector3f* v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    vector3f_set_(v, v->x * c + v->z * s, v->y, -v->x * s + v->z * c);
    return v;
}

}  // namespace util
