/*
 * Holds a rock's position, collision radius and yaw; after construction only move changes the
 * position, and the getters feed collision tests and drawing.
 */
#pragma once

// A rock on the island.
class Obstacle {
public:
    Obstacle(float x, float y, float z);
    ~Obstacle();
    void draw();
    void move(float dx, float dy, float dz);
    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }
    float getRadius() const { return radius; }
    float getYaw() const { return yaw; }

private:
    float x, y, z;
    float radius;
    float yaw;
};
