#include "snake.h"

#include "escena.h"

// Members are built in order: when a later copy throws, the earlier lists
// are destroyed before the exception leaves the constructor.
snake::snake(const std::vector<vec3f>& vertices, const std::vector<vec2f>& uvs,
             const std::vector<vec3f>& normales, GLuint textura)
    : vertices(vertices), uvs(uvs), normales(normales), textura(textura) {}

snake::~snake() = default;

double snake::get_x() const { return x; }

double snake::get_z() const { return z; }

void snake::crecer() { ++largo; }

void snake::mover(double dx, double dz) {
    x += dx;
    z += dz;
}

void snake::set_textura(GLuint nueva) { textura = nueva; }

void snake::set_modelo(const std::vector<vec3f>& nuevos_vertices, const std::vector<vec2f>& nuevos_uvs,
                       const std::vector<vec3f>& nuevas_normales) {
    // Copied aside first: a failed copy leaves the old model whole, never
    // lists of different lengths.
    std::vector<vec3f> v(nuevos_vertices);
    std::vector<vec2f> t(nuevos_uvs);
    std::vector<vec3f> n(nuevas_normales);
    vertices.swap(v);
    uvs.swap(t);
    normales.swap(n);
}

std::vector<vec2f> snake::get_camino() const { return camino; }

void snake::dibujar(double angulo) const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textura);
    glScalef(0.5f, 0.5f, 0.5f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(static_cast<float>(x), 0.0f, static_cast<float>(z));
    glRotatef(static_cast<float>(angulo), 0.0f, 1.0f, 0.0f);
    dibujar_triangulos(vertices, uvs, normales, 0.0f);
}
