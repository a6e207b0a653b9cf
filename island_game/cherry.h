#pragma once

// A spinning cherry pickup.
class Cherry {
public:
    Cherry(float x, float y, float z);
    ~Cherry();
    void draw(float dt);
    // The spin part of draw: turns by dt seconds of game time (no GL).
    void spin(float dt);
    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }
    float getRadius() const { return radius; }
    float getSpinAngle() const { return spinAngle; }

private:
    float x, y, z;
    float radius;
    float spinAngle;
    float spinSpeed;
};
