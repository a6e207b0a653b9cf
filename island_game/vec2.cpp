/*
 * Holds a float ground point, zeroes or compares it exactly, and rotates it about the origin,
 * working in double before storing back.
 */
#include "vec2.h"

#include <cmath>

Vec2::Vec2(float x, float y) : x(x), y(y) {}

float Vec2::getX() const { return x; }
float Vec2::getY() const { return y; }

void Vec2::zero() {
    x = 0.0f;
    y = 0.0f;
}

bool Vec2::equals(float ox, float oy) const { return x == ox && y == oy; }

void Vec2::rotate(float angle) {
    double a = angle;
    // Both results are computed from the old x and y before either is stored; rotating (1, 0) by
    // pi/2 gives about (0, 1).
    double nx = std::cos(a) * x - std::sin(a) * y;
    double ny = std::sin(a) * x + std::cos(a) * y;
    x = static_cast<float>(nx);
    y = static_cast<float>(ny);
}
