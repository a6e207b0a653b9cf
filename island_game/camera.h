#pragma once
#include "vec2.h"

class PlayerSnake;

// The one view camera of the editor, play and game-over modes: orbit around the
// island centre, or follow the snake's head.
class Camera {
public:
    Camera();
    ~Camera();

    void reset();
    void apply();
    void setTarget(PlayerSnake* snake);
    void toggleFollow();
    void rotate(float pitchChange, float yawChange);
    void zoom(float step);
    void setGroundPoints(Vec2 a, Vec2 b);

    // The look-at apply() would load now: false when nothing is loaded
    // (follow mode without a target). Works without a GL context.
    bool computeView(float eyeOut[3], float centreOut[3]) const;

    float getPitch() const { return pitch; }
    float getYaw() const { return yaw; }
    float getDistance() const { return distance; }
    bool isFollowing() const { return follow; }
    PlayerSnake* getTarget() const { return target; }
    const float* getEye() const { return eye; }

private:
    void setDefaults();
    void defaultLookAt();

    float pitch;
    float yaw;
    float eye[3];
    float centre[3];
    float up[3];
    Vec2 groundA;
    Vec2 groundB;
    PlayerSnake* target;
    bool follow;
    float distance;
};
