#pragma once

// A ground point: x, and y standing for the world z.
class Vec2 {
public:
    Vec2(float x = 0.0f, float y = 0.0f);
    float getX() const;
    float getY() const;
    void zero();
    bool equals(float x, float y) const;
    void rotate(float angleRadians);

private:
    float x;
    float y;
};
