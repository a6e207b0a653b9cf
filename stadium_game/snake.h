// The object form of a snake piece: a model with its texture, a place on the
// ground, a length counter and a path. The game keeps its snake in its own
// state and body list instead; nothing in the program makes one of these.
#pragma once
#include <GL/gl.h>

#include <vector>

#include "tipos.h"

class snake {
public:
    // Copies the three lists of a model as the OBJ reader gives them. Should
    // a copy fail, the lists already made are released and the failure goes
    // on to the caller.
    snake(const std::vector<vec3f>& vertices, const std::vector<vec2f>& uvs, const std::vector<vec3f>& normales,
          GLuint textura);
    virtual ~snake();

    double get_x() const;
    double get_z() const;
    void crecer();
    void mover(double dx, double dz);
    void set_textura(GLuint textura);
    void set_modelo(const std::vector<vec3f>& vertices, const std::vector<vec2f>& uvs,
                    const std::vector<vec3f>& normales);
    std::vector<vec2f> get_camino() const;
    // Draws the model upright at half scale at world 0.5 (x, 0, z), turned by
    // `angulo` degrees, under the game's world turn. Leaves the modelview
    // matrix changed: the caller saves and restores it.
    void dibujar(double angulo) const;

private:
    friend struct snake_a_la_vista;  // the tests read the fields

    double x = 0.0;
    double z = 0.0;
    int largo = 1;  // grows with `crecer`; nothing reads it
    std::vector<vec2f> camino;  // never filled
    std::vector<vec3f> vertices;
    std::vector<vec2f> uvs;
    std::vector<vec3f> normales;
    GLuint textura = 0;
};
