#pragma once
#include <vector>

// One point particle of a burst.
class Particle {
public:
    Particle(float x, float y, float z, float vx, float vy, float vz,
             float red, float green, float blue, float life);
    ~Particle();
    void update(float dt);  // ages, moves and draws

    float position[3];
    float velocity[3];
    float colour[3];
    float life;
};

// A short-lived burst of coloured particles (cherry splash, dust, fireworks).
class Explosion {
public:
    Explosion(float x, float y, float z, float vx, float vy, float vz,
              float red, float green, float blue, float life, int count);
    ~Explosion();
    Explosion(const Explosion&) = delete;
    Explosion& operator=(const Explosion&) = delete;

    void update(float dt);  // ages the burst, then updates every particle
    float getLife() const;
    const std::vector<Particle*>& getParticles() const { return particles; }

private:
    std::vector<Particle*> particles;
    float life;
};
