#include "explosion.h"

#include <GL/gl.h>

#include <cmath>
#include <random>

Particle::Particle(float x, float y, float z, float vx, float vy, float vz, float red, float green,
                   float blue, float life)
    : position{x, y, z}, velocity{vx, vy, vz}, colour{red, green, blue}, life(life) {}

Particle::~Particle() {}

void Particle::update(float dt) {
    life -= dt;
    if (!(life > 0.0f)) return;
    for (int i = 0; i < 3; ++i) position[i] += dt * velocity[i];

    // Size and alpha follow the remaining life, so the particle shrinks and fades.
    glPushMatrix();
    glPointSize(2.0f * life);
    glBegin(GL_POINTS);
    glColor4f(colour[0], colour[1], colour[2], life);
    glVertex3f(position[0], position[1], position[2]);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPopMatrix();
}

Explosion::Explosion(float x, float y, float z, float vx, float vy, float vz, float red,
                     float green, float blue, float burstLife, int count) {
    // Each burst gets its own seed, so two bursts at one spot still scatter differently.
    std::random_device device;
    std::mt19937 engine(device());
    std::normal_distribution<float> normal(0.0f, 1.0f);

    if (count > 0) particles.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Named draws keep the order fixed (argument evaluation order is not).
        float d[10];
        for (float& v : d) v = normal(engine);
        float particleLife = static_cast<float>(std::fabs(d[9] * burstLife + 0.4));
        particles.push_back(new Particle(x + d[0] / 10.0f, y + d[1] / 10.0f, z + d[2] / 10.0f,
                                         d[3] * vx, d[4] * vy, d[5] * vz, red + d[6] / 10.0f,
                                         green + d[7] / 10.0f, blue + d[8] / 10.0f, particleLife));
    }
    life = burstLife;
}

Explosion::~Explosion() {
    for (Particle* p : particles) delete p;
}

void Explosion::update(float dt) {
    life -= dt;
    // Dead particles stay in the list; they only lose more life.
    for (Particle* p : particles) p->update(dt);
}

float Explosion::getLife() const { return life; }
