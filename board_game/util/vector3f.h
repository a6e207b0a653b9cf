// Game build of the three-float vector: the operations of the data library's
// build, plus variants on plain storage (names ending in an underscore; they
// never allocate) and a turn about y. normalise of a zero vector prints its
// line and returns the vector unchanged.
#pragma once

namespace util {
#include "datastructures/vector3f_api.inc"

Vector3f vector3f_create_(float x, float y, float z);
void vector3f_setxy_(Vector3f* v, float x, float y);
void vector3f_set_(Vector3f* v, float x, float y, float z);
void vector3f_setv_(const Vector3f* src, Vector3f* dest);
Vector3f* vector3f_add_(const Vector3f* left, const Vector3f* right, Vector3f* dest);
Vector3f* vector3f_sub_(const Vector3f* left, const Vector3f* right, Vector3f* dest);
// Turns the vector by angle (radians) about +y, in the sense of glRotatef:
// +x goes to -z.
Vector3f* vector3f_rotateY(Vector3f* v, float angle);
}  // namespace util
