/*
 * Draws the 3D part of each frame from the shared Brisquel state. Most steps return at once when
 * con_dibujo is off. dibujar_modelos_escena and paso_cabeza still sink the barrier and move and
 * wall-test the snake, so the game advances without a picture. compilar_modelos records display
 * lists once, and pintar calls a list when con_listas is set and the model has one, otherwise it
 * sends the triangles directly. Pieces placed through a_suelo take game units under the 90-degree
 * x turn that preparar_mundo applies.
 */
#include "escena.h"

#include <cmath>

#include "colisiones.h"
#include "plataforma.h"
#include "recursos.h"
#include "serpiente.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// Immediate drawing is the fallback when lists are off or the model's list is 0.
void pintar(const Brisquel& p, const modelo& m) {
    if (p.con_listas && m.lista) {
        glCallList(m.lista);
    } else {
        dibujar_modelo(m);
    }
}

void compilar(modelo& m) {
    // An empty model gets list 0 rather than an empty list, so pintar draws it directly, which
    // sends nothing.
    if (m.posiciones.empty()) {
        m.lista = 0;
        return;
    }
    m.lista = glGenLists(1);
    glNewList(m.lista, GL_COMPILE);
    dibujar_modelo(m);
    glEndList();
}

// Game units to the world: scale 0.3 and undo the world turn, so y is up.
void a_suelo() {
    glScalef(0.3f, 0.3f, 0.3f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
}

}  // namespace

void dibujar_modelo(const modelo& m) {
    dibujar_modelo_desplazado(m, 0.0f);
}

void dibujar_modelo_desplazado(const modelo& m, float dz) { dibujar_triangulos(m.posiciones, m.uvs, m.normales, dz); }

// One index reads all three lists, so uvs and normales must be at least as long as posiciones.
void dibujar_triangulos(const std::vector<vec3f>& posiciones, const std::vector<vec2f>& uvs,
                        const std::vector<vec3f>& normales, float dz) {
    glBegin(GL_TRIANGLES);
    for (size_t i = 0; i < posiciones.size(); ++i) {
        glTexCoord2f(uvs[i].u, uvs[i].v);
        glNormal3d(normales[i].x, normales[i].y, normales[i].z);
        glVertex3d(posiciones[i].x, posiciones[i].y, posiciones[i].z + dz);
    }
    glEnd();
}

// Each band is a quad strip between two latitudes 180/lats degrees apart, starting from the pole
// at -90. With lats 100, each of the 51 bands spans 1.8 degrees. A negative lats draws nothing.
void dibujar_esfera(int lats, int longs, float radio) {
    const int m = lats / 2;
    if (m < 0) return;
    for (int i = 0; i <= m; ++i) {
        const double lat0 = PI * (static_cast<double>(i - 1) / lats - 0.5);
        const double z0 = std::sin(lat0);
        const double r0 = std::cos(lat0);
        const double lat1 = PI * (static_cast<double>(i) / lats - 0.5);
        const double z1 = std::sin(lat1);
        const double r1 = std::cos(lat1);
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j <= longs; ++j) {
            const double lng = 2.0 * PI * static_cast<double>(j - 1) / longs;
            const double x = std::cos(lng);
            const double y = std::sin(lng);
            glTexCoord2d(static_cast<double>(i) / m, static_cast<double>(j) / longs);
            glNormal3d(x * r0, y * r0, z0);
            glVertex3d(radio * x * r0, radio * y * r0, radio * z0);
            glTexCoord2d(static_cast<double>(i + 1) / m, static_cast<double>(j) / longs);
            glNormal3d(x * r1, y * r1, z1);
            glVertex3d(radio * x * r1, radio * y * r1, radio * z1);
        }
        glEnd();
    }
}

// n corners on a circle of radius r at height z. The normal points along z with the sign of z.
void dibujar_disco(int n, float z, float r) {
    if (n <= 0) return;
    glBegin(GL_POLYGON);
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * static_cast<float>(PI) * static_cast<float>(i) / static_cast<float>(n);
        glNormal3f(0.0f, 0.0f, z);
        glVertex3f(r * std::cos(a), r * std::sin(a), z);
    }
    glEnd();
}

// Joins the rings xa/ya and xb/yb at height -z, so each array needs n+1 entries. v runs from 0 up
// to 2·pi·t at i = n.
void dibujar_tapa_anillo(int n, const float* xa, const float* xb, const float* ya, const float* yb, float z,
                         float t) {
    if (n < 0) return;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= n; ++i) {
        const float v = 2.0f * static_cast<float>(i) * t * static_cast<float>(PI) / static_cast<float>(n);
        glNormal3f(0.0f, 0.0f, -z);
        glTexCoord2f(0.0f, v);
        glVertex3f(xa[i], ya[i], -z);
        glNormal3f(0.0f, 0.0f, -z);
        glTexCoord2f(0.2f * t, v);
        glVertex3f(xb[i], yb[i], -z);
    }
    glEnd();
}

// Writes n+1 ring points into xs/ys, so the caller must give room for n+1. The ring closes back on
// its first point, and the points can feed dibujar_tapa_anillo. The side spans -h to h, and v
// follows arc length.
void dibujar_tubo(int n, float r, float h, float* xs, float* ys) {
    if (n < 0) return;
    const float paso = 2.0f * static_cast<float>(PI) / static_cast<float>(n);
    float a = 0.0f;
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= n; ++i) {
        const float c = std::cos(a);
        const float s = std::sin(a);
        xs[i] = r * c;
        ys[i] = r * s;
        const float v = 2.0f * static_cast<float>(PI) * static_cast<float>(i) * r / static_cast<float>(n);
        glNormal3f(c, s, 0.0f);
        glTexCoord2f(0.0f, v);
        glVertex3f(r * c, r * s, -h);
        glNormal3f(c, s, 0.0f);
        glTexCoord2f(2.0f * h, v);
        glVertex3f(r * c, r * s, h);
        a += paso;
    }
    glEnd();
}

// Needs a current GL context. The sky list is made unconditionally, even though each model list
// depends on its vertices.
void compilar_modelos(Brisquel& p) {
    for (modelo* m : {&p.tumbo, &p.cono, &p.cabeza, &p.medio, &p.cola}) compilar(*m);
    for (modelo& m : p.modelos_escena) compilar(m);
    p.lista_cielo = glGenLists(1);
    glNewList(p.lista_cielo, GL_COMPILE);
    dibujar_esfera(100, 100, 300.0f);
    glEndList();
}

void preambulo(Brisquel& p) {
    if (p.con_dibujo) glEnable(GL_LIGHT1);
    // Stamped every frame, drawn or not.
    p.inicio_cuadro = juego_reloj();
    if (p.con_dibujo) {
        glEnable(GL_NORMALIZE);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, MATERIAL_DIFUSO);
        glMaterialfv(GL_FRONT, GL_AMBIENT, MATERIAL_AMBIENTE);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, paleta_luz[p.color_luz]);
        glMaterialfv(GL_FRONT, GL_SPECULAR, MATERIAL_ESPECULAR);
        glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
    }
    // At 0.03 radians per frame, the food's bob in dibujar_comida repeats about every 209 frames
    // (2π/0.03).
    p.fase_comida += 0.03;
    if (p.con_dibujo) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
    }
}

void preparar_mundo(Brisquel& p) {
    if (!p.con_dibujo) return;
    glEnable(GL_DEPTH_TEST);
    // The world turn that a_suelo undoes for pieces placed in game units.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    if (p.texturas_activas) glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, p.modo_alambre ? GL_LINE : GL_FILL);
}

// Scene models get a half turn about x and a fixed shift. At level 2, model 7 is the barrier. Its
// height drops by 0.005 each frame, even when drawing is off, and stops once it is no longer
// positive: from 5 that takes 1000 frames. At level 1, model 7 is drawn like the rest.
// banderas_escena decides whether each model is drawn at all.
void dibujar_modelos_escena(Brisquel& p) {
    if (p.con_dibujo) {
        glPushMatrix();
        glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
        glTranslatef(-165.0f, -120.0f, -0.08f);
    }
    for (int k = 0; k < NUM_MODELOS_ESCENA; ++k) {
        if (k == 7 && p.nivel == 2) {
            // The barrier sinks into the ground once the city opens.
            if (p.altura_barrera > 0.0f) {
                if (p.con_dibujo) {
                    glPushMatrix();
                    glBindTexture(GL_TEXTURE_2D, p.tabla_texturas[TEX_BARRERA]);
                    glTranslatef(0.0f, 0.0f, p.altura_barrera - 5.0f);
                    if (p.banderas_escena[7]) pintar(p, p.modelos_escena[7]);
                    glPopMatrix();
                }
                p.altura_barrera = static_cast<float>(p.altura_barrera - 0.005);
            }
        } else if (p.con_dibujo) {
            glBindTexture(GL_TEXTURE_2D, p.tabla_texturas[TEX_ESCENA + k]);
            if (p.banderas_escena[k]) pintar(p, p.modelos_escena[k]);
        }
    }
    if (p.con_dibujo) glPopMatrix();
}

void dibujar_cielo(Brisquel& p) {
    if (!p.con_dibujo) return;
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, p.tabla_texturas[TEX_CIELO]);
    glTranslatef(0.0f, 0.0f, 20.0f);
    if (p.con_listas && p.lista_cielo) {
        glCallList(p.lista_cielo);
    } else {
        dibujar_esfera(100, 100, 300.0f);
    }
    glPopMatrix();
}

void dibujar_conos(Brisquel& p) {
    if (!p.con_dibujo) return;
    // Level 1 uses the stadium's cones, and any other level the city's. dibujar_comida picks the
    // food spot the same way.
    const std::deque<punto2d>& conos = p.nivel == 1 ? p.conos_estadio : p.conos_ciudad;
    for (const punto2d& c : conos) {
        glPushMatrix();
        glBindTexture(GL_TEXTURE_2D, p.tabla_texturas[TEX_CONO]);
        a_suelo();
        glTranslatef(c.x, 0.0f, c.z);
        pintar(p, p.cono);
        glPopMatrix();
    }
}

void dibujar_comida(Brisquel& p) {
    if (!p.con_dibujo) return;
    const punto2d& f = p.nivel == 1 ? p.comida_nivel1 : p.comida_nivel2;
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, p.tabla_texturas[TEX_TUMBO]);
    a_suelo();
    // The height bobs between -0.5 and -0.1 game units.
    glTranslatef(f.x, static_cast<float>(std::sin(p.fase_comida) / 5.0 - 0.3), f.z);
    pintar(p, p.tumbo);
    glPopMatrix();
}

// The motion step and the wall test run even without drawing. The early return is safe, since no
// matrix was pushed when con_dibujo is off.
void paso_cabeza(Brisquel& p) {
    if (p.con_dibujo) {
        glBindTexture(GL_TEXTURE_2D, p.tabla_texturas[TEX_CONO]);
        glPushMatrix();
        glScalef(0.3f, 0.3f, 0.3f);
    }
    paso_de_movimiento(p);
    prueba_de_muros(p);
    if (!p.con_dibujo) return;
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(static_cast<float>(p.pos_x), -0.4f, static_cast<float>(p.pos_z));
    glRotatef(static_cast<float>(p.rumbo), 0.0f, 1.0f, 0.0f);
    if (p.cabeza_cargada) pintar(p, p.cabeza);
    glPopMatrix();
}

// Each body node is drawn at its own position and angle. Every node but the last gets the middle
// piece, and the last gets the tail.
void dibujar_cuerpo(Brisquel& p) {
    if (!p.con_dibujo) return;
    // Texture 1 stays bound from the head.
    for (const nodo_cuerpo* n = p.cuerpo; n; n = n->siguiente) {
        glPushMatrix();
        a_suelo();
        glTranslatef(static_cast<float>(n->x), static_cast<float>(n->y), static_cast<float>(n->z));
        glRotatef(static_cast<float>(n->angulo), 0.0f, 1.0f, 0.0f);
        if (n->siguiente) {
            if (p.medio_cargado) pintar(p, p.medio);
        } else if (p.cola_cargada) {
            // The tail piece is drawn shifted forward by this frame's step.
            if (p.con_listas && p.cola.lista) {
                // The translation comes before the list call, so both paths shift the tail by
                // velocidad along its own z.
                glTranslatef(0.0f, 0.0f, p.velocidad);
                glCallList(p.cola.lista);
            } else {
                dibujar_modelo_desplazado(p.cola, p.velocidad);
            }
        }
        glPopMatrix();
    }
}
