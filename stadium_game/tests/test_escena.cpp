// The 3D half of a game frame in a real GL context: the light colour and
// material of the preamble, where a whole frame puts the scene models, the
// cones, the food and the snake's pieces, and the sky dome and the drawing
// kit's primitives corner by corner, read back through feedback.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apoyo.h"
#include "arranque.h"
#include "bucle.h"
#include "escena.h"
#include "menu.h"
#include "partida.h"
#include "recursos.h"

namespace {

constexpr double PI = 3.14159265358979323846;

std::vector<float> leer_luz(GLenum parametro) {
    std::vector<float> v(4);
    glGetLightfv(GL_LIGHT1, parametro, v.data());
    return v;
}

std::vector<float> leer_material(GLenum cara, GLenum parametro) {
    std::vector<float> v(4);
    glGetMaterialfv(cara, parametro, v.data());
    return v;
}

// A game's rules with a GL context: made-up outlines and texture names, no
// real models, the projection and light of start-up.
class Escena : public ::testing::Test {
protected:
    void SetUp() override {
        partida_con_ventana(p, cola);
        luz_inicial();
        glDisable(GL_LIGHT1);
        glEnable(GL_LIGHTING);
    }
    void TearDown() override { glDisable(GL_LIGHT1); }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
};

TEST_F(Escena, ThePreambleLightsTheFrameInTheChosenColourOverTheFixedMaterial) {
    const float colores[7][4] = {
        {0.6235f, 0.3765f, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
        {1, 0, 1, 1},             {1, 1, 0, 1}, {0, 1, 1, 1},
    };
    // Marks that the preamble must leave alone: the back material and the
    // light's other values.
    const float marca[4] = {0.9f, 0.8f, 0.7f, 1.0f};
    const float posicion[4] = {3, 4, 5, 0};
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, marca);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, marca);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, marca);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
        glLightfv(GL_LIGHT1, GL_POSITION, posicion);
        glLightfv(GL_LIGHT1, GL_AMBIENT, marca);
        glLightfv(GL_LIGHT1, GL_SPECULAR, marca);
        glDisable(GL_LIGHT1);
        glDisable(GL_NORMALIZE);
        p.color_luz = c;
        const double fase = p.fase_comida;

        preambulo(p);

        EXPECT_EQ(leer_luz(GL_DIFFUSE), std::vector<float>(colores[c], colores[c] + 4));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
        EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
        EXPECT_EQ(leer_material(GL_FRONT, GL_DIFFUSE), (std::vector<float>{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_EQ(leer_material(GL_FRONT, GL_AMBIENT), (std::vector<float>{0, 0, 0, 1}));
        EXPECT_EQ(leer_material(GL_FRONT, GL_SPECULAR), (std::vector<float>{0, 0, 0, 1}));
        EXPECT_EQ(leer_material(GL_FRONT, GL_SHININESS)[0], 0.0f);
        for (GLenum parametro : {GL_DIFFUSE, GL_AMBIENT, GL_SPECULAR}) {
            EXPECT_EQ(leer_material(GL_BACK, parametro), std::vector<float>(marca, marca + 4)) << "back faces";
        }
        EXPECT_EQ(leer_luz(GL_POSITION), std::vector<float>(posicion, posicion + 4));
        EXPECT_EQ(leer_luz(GL_AMBIENT), std::vector<float>(marca, marca + 4));
        EXPECT_EQ(leer_luz(GL_SPECULAR), std::vector<float>(marca, marca + 4));
        EXPECT_DOUBLE_EQ(p.fase_comida, fase + 0.03);
    }
}

TEST_F(Escena, Key3InTheSettingsLightsTheNextGameGreen) {
    reiniciar(p);
    const auto tecla = [&](SDLKey k) {
        reloj.avanzar(300);
        tecla_menu(p, k);
    };
    salida_de([&] {
        tecla(SDLK_DOWN);  // settings
        tecla(SDLK_RETURN);
        tecla(SDLK_3);
        tecla(SDLK_BACKSPACE);
        tecla(SDLK_RETURN);  // play
    });
    ASSERT_TRUE(p.fin_menu);
    EXPECT_EQ(leer_luz(GL_DIFFUSE), (std::vector<float>{0.6235f, 0.3765f, 0, 1})) << "not lit before the game";
    salida_de([&] { preparar_partida(p); });
    cuadro_de_juego(p);
    EXPECT_EQ(leer_luz(GL_DIFFUSE), (std::vector<float>{0, 1, 0, 1}));
}

// --- Placement of the models, through feedback ---

// Tags in the texture coordinate u tell the models apart in the feedback:
// scene model k is 10 + k; the sky and the HUD stay within 0..1.02.
constexpr float TAG_ESCENA = 10;
constexpr float TAG_CONO = 20;
constexpr float TAG_TUMBO = 21;
constexpr float TAG_CABEZA = 22;
constexpr float TAG_MEDIO = 23;
constexpr float TAG_COLA = 24;

struct Punto {
    double x, y, z;
};

// One triangle whose corners carry v = 0, 1, 2.
modelo triangulo(float tag, const Punto (&esquinas)[3]) {
    modelo m;
    for (int i = 0; i < 3; ++i) {
        m.posiciones.push_back({static_cast<float>(esquinas[i].x), static_cast<float>(esquinas[i].y),
                                static_cast<float>(esquinas[i].z)});
        m.uvs.push_back({tag, static_cast<float>(i)});
        m.normales.push_back({0, 1, 0});
    }
    return m;
}

// The pieces, cones and food are one small triangle in game units, y up.
constexpr Punto PIEZA[3] = {{0, 0, 1}, {0.5, 0, 0}, {0, 0.8, 0}};

// Scene model k lies in its own z-up frame, where its corners land in the
// world at (k, 0, 0), (k + 1, 0, 0) and (k, 1, 1).
modelo modelo_escena(int k) {
    const Punto esquinas[3] = {{165.0 + k, 120, 0.08}, {166.0 + k, 120, 0.08}, {165.0 + k, 119, 1.08}};
    return triangulo(TAG_ESCENA + k, esquinas);
}

struct Vertice {
    float x, y, profundidad, u, v;
};
using Poligono = std::vector<Vertice>;

// The polygons of a feedback buffer in 3D_COLOR_TEXTURE form.
std::vector<Poligono> poligonos(const std::vector<GLfloat>& f) {
    std::vector<Poligono> r;
    size_t i = 0;
    const auto vertice = [&] {
        const Vertice v{f[i], f[i + 1], f[i + 2], f[i + 7], f[i + 8]};
        i += 11;
        return v;
    };
    while (i < f.size()) {
        const GLenum token = static_cast<GLenum>(f[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const int n = static_cast<int>(f[i++]);
            Poligono pol;
            for (int k = 0; k < n; ++k) pol.push_back(vertice());
            r.push_back(pol);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            vertice();
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            vertice();
            vertice();
        } else {
            ADD_FAILURE() << "unknown feedback token " << token;
            break;
        }
    }
    return r;
}

// A game state small enough to follow by hand: the snake at the origin
// heading 30 degrees, a body of three pieces, two cones per level, and the
// overhead camera settled.
void estado_fijo(Brisquel& p, int nivel, float altura_barrera, float velocidad, double fase) {
    salida_de([&] { preparar_partida(p); });
    for (int k = 0; k < NUM_MODELOS_ESCENA; ++k) {
        p.modelos_escena[k] = modelo_escena(k);
        p.banderas_escena[k] = true;
    }
    p.cono = triangulo(TAG_CONO, PIEZA);
    p.tumbo = triangulo(TAG_TUMBO, PIEZA);
    p.cabeza = triangulo(TAG_CABEZA, PIEZA);
    p.medio = triangulo(TAG_MEDIO, PIEZA);
    p.cola = triangulo(TAG_COLA, PIEZA);
    p.cabeza_cargada = p.medio_cargado = p.cola_cargada = true;
    compilar_modelos(p);

    p.nivel = nivel;
    p.altura_barrera = altura_barrera;
    p.conos_estadio = {{4, 5}, {-3, 6}};
    p.conos_ciudad = {{7, -2}, {-8, -6}};
    p.comida_nivel1 = {6, -5};
    p.comida_nivel2 = {-6, 3};
    p.fase_comida = fase;
    p.pos_x = 0.0;
    p.pos_z = 0.0;
    p.rumbo = 30.0;
    p.velocidad = velocidad;
    p.camara = 1;
    p.mezcla_camara = 1.0;
    liberar_cuerpo(p);
    p.cuerpo = new nodo_cuerpo{1, -0.4, 2, 10, new nodo_cuerpo{3, -0.4, 4, 20, new nodo_cuerpo{5, -0.4, 6, 40}}};
}

// Where a world point lands in the test's view: the overhead camera over the
// origin (eye at height 31, world +x up the screen), an orthographic box of
// +-100 and a 200 x 200 viewport.
Vertice en_ventana(const Punto& w) {
    return Vertice{static_cast<float>(100 + w.z), static_cast<float>(100 + w.x),
                   static_cast<float>(0.5 - (w.y - 31) / 200), 0, 0};
}

// A model point in game units, turned by `grados` about the vertical, moved
// to `en` and scaled to the world.
Punto en_el_mundo(const Punto& v, double grados, const Punto& en) {
    const double a = grados * PI / 180.0;
    const double x = v.x * std::cos(a) + v.z * std::sin(a);
    const double z = -v.x * std::sin(a) + v.z * std::cos(a);
    return {0.3 * (x + en.x), 0.3 * (v.y + en.y), 0.3 * (z + en.z)};
}

struct Triangulo {
    float tag;
    Punto mundo[3];
};

Triangulo pieza(float tag, double grados, const Punto& en, double adelante = 0.0) {
    Triangulo t{tag, {}};
    for (int i = 0; i < 3; ++i) {
        const Punto v{PIEZA[i].x, PIEZA[i].y, PIEZA[i].z + adelante};
        t.mundo[i] = en_el_mundo(v, grados, en);
    }
    return t;
}

// The whole frame sent through feedback.
std::vector<Poligono> cuadro_en_retroalimentacion(Brisquel& p) {
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 100, -100, 100, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> buffer(4 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    cuadro_de_juego(p);
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "the feedback buffer overflowed";
    buffer.resize(n < 0 ? 0 : static_cast<size_t>(n));
    glViewport(0, 0, ANCHO_VENTANA, ALTO_VENTANA);
    return poligonos(buffer);
}

TEST_F(Escena, AFramePlacesEveryModelWhereTheGameSaysInOrder) {
    struct Caso {
        const char* nombre;
        int nivel;
        float altura_barrera;
        float velocidad;
        double fase;  // of the food's bob, before the preamble's step
        bool listas;
    };
    const Caso casos[] = {
        {"stadium", 1, 0.0f, 0.25f, 0.47, true},
        {"stadium, every corner sent each frame", 1, 0.0f, 0.25f, 0.47, false},
        {"stadium, paused", 1, 0.0f, 0.0f, 0.47, true},
        {"city, quick, the barrier 3 units down, the food at its top", 2, 2.0f, 0.5f, PI / 2 - 0.03, true},
        {"city, quick, the barrier gone, the food at its bottom", 2, 0.0f, 0.5f, 3 * PI / 2 - 0.03, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        estado_fijo(p, c.nivel, c.altura_barrera, c.velocidad, c.fase);
        p.con_listas = c.listas;
        const double fase = c.fase + 0.03;  // advanced by the preamble

        std::vector<Triangulo> esperados;
        for (int k = 0; k < NUM_MODELOS_ESCENA; ++k) {
            const bool barrera = k == 7 && c.nivel == 2;
            if (barrera && c.altura_barrera <= 0.0f) continue;
            // The sinking barrier stands lower by what it has sunk.
            const double y = barrera ? c.altura_barrera - 5.0 : 0.0;
            esperados.push_back({TAG_ESCENA + k, {{k + 0.0, y, 0}, {k + 1.0, y, 0}, {k + 0.0, y + 1, 1}}});
        }
        for (const punto2d& cono : c.nivel == 1 ? p.conos_estadio : p.conos_ciudad) {
            esperados.push_back(pieza(TAG_CONO, 0, {cono.x, 0, cono.z}));
        }
        const punto2d comida = c.nivel == 1 ? p.comida_nivel1 : p.comida_nivel2;
        esperados.push_back(pieza(TAG_TUMBO, 0, {comida.x, std::sin(fase) / 5 - 0.3, comida.z}));
        // The head at this frame's new position, one step along 30 degrees.
        const double paso = c.velocidad;
        esperados.push_back(pieza(TAG_CABEZA, 30, {paso * std::sin(PI / 6), -0.4, paso * std::cos(PI / 6)}));
        // The body as it was before this frame's update; the tail shifted
        // forward by the speed.
        esperados.push_back(pieza(TAG_MEDIO, 10, {1, -0.4, 2}));
        esperados.push_back(pieza(TAG_MEDIO, 20, {3, -0.4, 4}));
        esperados.push_back(pieza(TAG_COLA, 40, {5, -0.4, 6}, paso));

        std::vector<Poligono> vistos;
        for (const Poligono& pol : cuadro_en_retroalimentacion(p)) {
            if (!pol.empty() && pol[0].u >= TAG_ESCENA) vistos.push_back(pol);
        }
        ASSERT_EQ(vistos.size(), esperados.size());
        for (size_t t = 0; t < esperados.size(); ++t) {
            SCOPED_TRACE(t);
            ASSERT_EQ(vistos[t].size(), 3u);
            for (int i = 0; i < 3; ++i) {
                const Vertice quiero = en_ventana(esperados[t].mundo[i]);
                const Vertice& veo = vistos[t][i];
                EXPECT_EQ(veo.u, esperados[t].tag) << "corner " << i;
                EXPECT_EQ(veo.v, static_cast<float>(i)) << "corner " << i;
                EXPECT_NEAR(veo.x, quiero.x, 2e-3) << "corner " << i;
                EXPECT_NEAR(veo.y, quiero.y, 2e-3) << "corner " << i;
                EXPECT_NEAR(veo.profundidad, quiero.profundidad, 1e-6) << "corner " << i;
            }
        }
        if (c.nivel == 2 && c.altura_barrera > 0.0f) {
            EXPECT_FLOAT_EQ(p.altura_barrera, c.altura_barrera - 0.005f);
        }
        terminar_partida(p);
    }
}

// --- Which image each model wears, as window pixels ---

// Texture i of the table is one texel of a colour of its own, so a pixel
// names the image drawn there; the lit colour adds nothing, as every model
// faces away from the light.
Color3 color_de_textura(int i) {
    return {static_cast<unsigned char>(8 * i + 4), static_cast<unsigned char>(255 - 8 * i), 128};
}

// The texture whose colour the pixel at window (x, y) has; -1 for none.
int textura_en(int x, int y) {
    unsigned char rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int i = 0; i < NUM_TEXTURAS; ++i) {
        const Color3 c = color_de_textura(i);
        if (std::abs(rgb[0] - c.r) <= 2 && std::abs(rgb[1] - c.g) <= 2 && std::abs(rgb[2] - c.b) <= 2) return i;
    }
    return -1;
}

bool dibujado_en(int x, int y) {
    float profundidad = 1;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &profundidad);
    return profundidad < 1;
}

// A triangle on the ground around `centro`, facing down, wide enough to
// cover the pixel under its centre whatever its turn; for a scene model in
// that model's own z-up axes.
modelo triangulo_abajo(const Punto& centro, double escala, bool eje_z_arriba) {
    const Punto rel[3] = {{-escala, 0, -escala}, {escala, 0, -escala}, {0, 0, 1.25 * escala}};
    modelo m;
    for (const Punto& r : rel) {
        const double x = centro.x + r.x;
        const double z = centro.z + r.z;
        // Scene models stand z up and land at (px - 165, pz - 0.08, 120 - py).
        m.posiciones.push_back(eje_z_arriba ? vec3f{static_cast<float>(x + 165), static_cast<float>(120 - z), 0.08f}
                                            : vec3f{static_cast<float>(x), 0.0f, static_cast<float>(z)});
        m.uvs.push_back({0.5f, 0.5f});
        m.normales.push_back(eje_z_arriba ? vec3f{0, 0, -1} : vec3f{0, -1, 0});
    }
    return m;
}

TEST_F(Escena, EachModelWearsItsImage) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);  // as start-up leaves it
    std::vector<GLuint> imagenes;
    for (int i = 0; i < NUM_TEXTURAS; ++i) {
        const Color3 c = color_de_textura(i);
        imagenes.push_back(imagen_rgb(c));
    }
    struct Caso {
        const char* nombre;
        int nivel;
        bool alambre, texturas;
        int cuadros;
    };
    const Caso casos[] = {
        {"stadium", 1, false, true, 1},
        {"city, the barrier sinking", 2, false, true, 1},
        {"wireframe: nothing inside the outlines", 1, true, true, 1},
        {"textures off: drawn without images from the second frame", 1, false, false, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        estado_fijo(p, c.nivel, 2.0f, 0.0f, 0);  // stopped: the body stays as laid out
        p.tabla_texturas = imagenes;
        // Scene model k in world units; the rest in game units, drawn at 0.3.
        struct Sitio {
            std::string que;
            Punto mundo;
            int textura;
        };
        std::vector<Sitio> sitios;
        for (int k = 0; k < NUM_MODELOS_ESCENA; ++k) {
            const Punto w{-80.0 + 20 * (k / 4), 0, -80.0 + 20 * (k % 4)};
            p.modelos_escena[k] = triangulo_abajo(w, 8, true);
            sitios.push_back({"scene model " + std::to_string(k), w, 5 + k});
        }
        p.cono = triangulo_abajo({0, 0, 0}, 20, false);
        p.tumbo = p.cabeza = p.medio = p.cola = p.cono;
        compilar_modelos(p);
        p.conos_estadio = {{0, 100}, {0, 200}};
        p.conos_ciudad = {{-100, 100}, {-100, 200}};
        const std::deque<punto2d>& conos = c.nivel == 1 ? p.conos_estadio : p.conos_ciudad;
        for (const punto2d& q : conos) sitios.push_back({"cone", {0.3 * q.x, 0, 0.3 * q.z}, 1});
        punto2d& comida = c.nivel == 1 ? p.comida_nivel1 : p.comida_nivel2;
        comida = {0, -150};
        sitios.push_back({"food", {0, 0, -45}, 4});
        sitios.push_back({"head", {0, 0, 0}, 1});
        liberar_cuerpo(p);
        p.cuerpo = new nodo_cuerpo{120, 0, -100, 10, new nodo_cuerpo{120, 0, 0, 20, new nodo_cuerpo{120, 0, 100, 40}}};
        for (const double z : {-30.0, 0.0}) sitios.push_back({"body piece", {36, 0, z}, 1});
        sitios.push_back({"tail piece", {36, 0, 30}, 1});
        p.modo_alambre = c.alambre;
        p.texturas_activas = c.texturas;

        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-100, 100, -100, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        for (int n = 0; n < c.cuadros; ++n) cuadro_de_juego(p);
        glFinish();
        for (const Sitio& s : sitios) {
            const Vertice v = en_ventana(s.mundo);
            const int x = static_cast<int>(v.x);
            const int y = static_cast<int>(v.y);
            const int esperada = c.alambre || !c.texturas ? -1 : s.textura;
            EXPECT_EQ(textura_en(x, y), esperada) << s.que;
            EXPECT_EQ(dibujado_en(x, y), !c.alambre) << s.que;
        }
        glViewport(0, 0, ANCHO_VENTANA, ALTO_VENTANA);
        terminar_partida(p);
    }
    glDeleteTextures(NUM_TEXTURAS, imagenes.data());
}

// --- The sky dome and the primitives, corner by corner ---

// An eye-space corner read back from feedback, with its texture coordinate.
struct Esquina {
    double x, y, z;
    float s, t;
};

// What `dibujo` sends with the identity model-view, as corners of the
// triangles GL makes of it: an orthographic box of +-400 on an 800 x 800
// viewport, so window units are eye units.
std::vector<std::vector<Esquina>> triangulos_de(const std::function<void()>& dibujo) {
    constexpr double L = 400;
    glViewport(0, 0, 800, 800);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-L, L, -L, L, -L, L);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    dibujo();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "the feedback buffer overflowed";
    buffer.resize(n < 0 ? 0 : static_cast<size_t>(n));
    glViewport(0, 0, ANCHO_VENTANA, ALTO_VENTANA);
    std::vector<std::vector<Esquina>> r;
    for (const Poligono& pol : poligonos(buffer)) {
        std::vector<Esquina> t;
        for (const Vertice& v : pol) t.push_back({v.x - L, v.y - L, L * (1 - 2.0 * v.profundidad), v.u, v.v});
        r.push_back(t);
    }
    return r;
}

std::vector<double> normal_actual() {
    std::vector<double> n(3);
    glGetDoublev(GL_CURRENT_NORMAL, n.data());
    return n;
}

// Index of `valor` as a multiple of `paso`, or -1 when it is not one.
int indice(double valor, double paso) {
    const double k = std::round(valor / paso);
    return std::fabs(valor - k * paso) < 1e-4 ? static_cast<int>(k) : -1;
}

// Every corner of the dome lies where its texture coordinate says: s = k/m
// at latitude pi((k - 1)/lats - 1/2), t = j/longs at longitude
// 2 pi (j - 1)/longs. Returns how many different corners there were.
size_t comprobar_cupula(const std::vector<std::vector<Esquina>>& tris, int lats, int longs, double radio,
                        double dz) {
    const int m = lats / 2;
    std::set<std::pair<int, int>> vistas;
    for (const auto& tri : tris) {
        for (const Esquina& e : tri) {
            const int k = indice(e.s, 1.0 / m);
            const int j = indice(e.t, 1.0 / longs);
            EXPECT_TRUE(k >= 0 && k <= m + 1 && j >= 0 && j <= longs) << "texture coordinate " << e.s << ", " << e.t;
            if (!(k >= 0 && k <= m + 1 && j >= 0 && j <= longs)) return 0;
            const double lat = PI * (static_cast<double>(k - 1) / lats - 0.5);
            const double lng = 2 * PI * (j - 1) / longs;
            const double tol = 1e-4 * radio + 1e-3;
            EXPECT_NEAR(e.x, radio * std::cos(lng) * std::cos(lat), tol) << "band " << k << ", corner " << j;
            EXPECT_NEAR(e.y, radio * std::sin(lng) * std::cos(lat), tol) << "band " << k << ", corner " << j;
            EXPECT_NEAR(e.z, radio * std::sin(lat) + dz, tol) << "band " << k << ", corner " << j;
            vistas.insert({k, j});
        }
    }
    return vistas.size();
}

TEST_F(Escena, TheDomeIsBuiltBandByBandAsWritten) {
    struct Caso {
        const char* nombre;
        int lats, longs;
        float radio;
    };
    const Caso casos[] = {
        {"the sky's 100 x 100 of radius 300", 100, 100, 300},
        {"odd latitudes: half of them, rounded down", 7, 5, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto tris = triangulos_de([&] { dibujar_esfera(c.lats, c.longs, c.radio); });
        const int m = c.lats / 2;
        // m + 1 strips of `longs` quads, two triangles each.
        EXPECT_EQ(tris.size(), static_cast<size_t>(2 * c.longs * (m + 1)));
        EXPECT_EQ(comprobar_cupula(tris, c.lats, c.longs, c.radio, 0), static_cast<size_t>((m + 2) * (c.longs + 1)));
        double s_mayor = 0;
        for (const auto& tri : tris) {
            for (const Esquina& e : tri) s_mayor = std::max<double>(s_mayor, e.s);
        }
        EXPECT_NEAR(s_mayor, (m + 1.0) / m, 1e-6) << "the first strip reaches one band past the pole";
        // The last corner: the equator at longitude 2 pi (longs - 1)/longs.
        const double lng = 2 * PI * (c.longs - 1) / c.longs;
        const std::vector<double> n = normal_actual();
        EXPECT_NEAR(n[0], std::cos(lng) * std::cos(PI * (m / double(c.lats) - 0.5)), 1e-6);
        EXPECT_NEAR(n[1], std::sin(lng) * std::cos(PI * (m / double(c.lats) - 0.5)), 1e-6);
        EXPECT_NEAR(n[2], std::sin(PI * (m / double(c.lats) - 0.5)), 1e-6);
    }
    EXPECT_TRUE(triangulos_de([] { dibujar_esfera(-2, 10, 1); }).empty()) << "negative latitudes";
    EXPECT_TRUE(triangulos_de([] { dibujar_esfera(10, -1, 1); }).empty()) << "negative longitudes";
}

TEST_F(Escena, TheSkyIsTheDomeTwentyUpWithItsImage) {
    compilar_modelos(p);
    for (bool listas : {true, false}) {
        SCOPED_TRACE(listas ? "compiled" : "every corner sent");
        p.con_listas = listas;
        glBindTexture(GL_TEXTURE_2D, 0);
        const auto tris = triangulos_de([&] { dibujar_cielo(p); });
        EXPECT_EQ(tris.size(), 2u * 100u * 51u);
        EXPECT_EQ(comprobar_cupula(tris, 100, 100, 300, 20), 52u * 101u);
        GLint ligada = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &ligada);
        EXPECT_EQ(static_cast<GLuint>(ligada), p.tabla_texturas[TEX_CIELO]);
        std::vector<double> m(16);
        glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
        EXPECT_EQ(m[14], 0.0) << "the sky's move is popped";
    }
}

TEST_F(Escena, TheDiscIsOnePolygonOfNCorners) {
    struct Caso {
        int n;
        float z, r;
    };
    for (const Caso& c : {Caso{6, 0.5f, 2.0f}, Caso{3, -1.0f, 1.0f}, Caso{17, 2.0f, 3.0f}}) {
        SCOPED_TRACE(c.n);
        const auto tris = triangulos_de([&] { dibujar_disco(c.n, c.z, c.r); });
        EXPECT_EQ(tris.size(), static_cast<size_t>(c.n - 2)) << "a convex polygon in n - 2 triangles";
        std::set<int> vistas;
        for (const auto& tri : tris) {
            for (const Esquina& e : tri) {
                const double a = std::atan2(e.y, e.x);
                const int i = (indice(a < -1e-6 ? a + 2 * PI : a, 2 * PI / c.n) + c.n) % c.n;
                EXPECT_NEAR(e.x, c.r * std::cos(2 * PI * i / c.n), 1e-3) << "corner " << i;
                EXPECT_NEAR(e.y, c.r * std::sin(2 * PI * i / c.n), 1e-3) << "corner " << i;
                EXPECT_NEAR(e.z, c.z, 1e-3) << "corner " << i;
                vistas.insert(i);
            }
        }
        EXPECT_EQ(vistas.size(), static_cast<size_t>(c.n));
        EXPECT_EQ(normal_actual(), (std::vector<double>{0, 0, c.z}));
    }
    for (int n : {0, -3}) EXPECT_TRUE(triangulos_de([&] { dibujar_disco(n, 1, 1); }).empty()) << n;
}

TEST_F(Escena, TheRingCapJoinsTheTwoRimsAtMinusZ) {
    const int n = 4;
    const float xa[] = {1, 0, -1, 0, 1};
    const float ya[] = {0, 1, 0, -1, 0};
    const float xb[] = {2, 0, -2, 0, 2.5f};
    const float yb[] = {0, 2, 0, -2, 0.5f};
    const float z = 0.75f;
    const float t = 1.5f;
    const auto tris = triangulos_de([&] { dibujar_tapa_anillo(n, xa, xb, ya, yb, z, t); });
    EXPECT_EQ(tris.size(), static_cast<size_t>(2 * n));
    std::set<std::pair<int, bool>> vistas;
    for (const auto& tri : tris) {
        for (const Esquina& e : tri) {
            // v = 2 i t pi / n names the step; s = 0 the inner rim, 0.2 t the outer.
            const int i = indice(e.t, 2 * t * PI / n);
            ASSERT_TRUE(i >= 0 && i <= n) << "texture coordinate t " << e.t;
            const bool exterior = std::fabs(e.s - 0.2f * t) < 1e-6;
            EXPECT_TRUE(exterior || e.s == 0.0f) << "texture coordinate s " << e.s;
            EXPECT_NEAR(e.x, exterior ? xb[i] : xa[i], 1e-3) << "step " << i;
            EXPECT_NEAR(e.y, exterior ? yb[i] : ya[i], 1e-3) << "step " << i;
            EXPECT_NEAR(e.z, -z, 1e-3) << "step " << i;
            vistas.insert({i, exterior});
        }
    }
    EXPECT_EQ(vistas.size(), static_cast<size_t>(2 * (n + 1)));
    EXPECT_EQ(normal_actual(), (std::vector<double>{0, 0, -z}));
    EXPECT_TRUE(triangulos_de([&] { dibujar_tapa_anillo(-1, xa, xb, ya, yb, z, t); }).empty());
}

TEST_F(Escena, TheTubeRunsFromMinusHToHAndReturnsItsRim) {
    struct Caso {
        int n;
        float r, h;
    };
    for (const Caso& c : {Caso{8, 1.5f, 2.0f}, Caso{3, 1.0f, 0.5f}}) {
        SCOPED_TRACE(c.n);
        std::vector<float> xs(c.n + 1, 99.0f);
        std::vector<float> ys(c.n + 1, 99.0f);
        const auto tris = triangulos_de([&] { dibujar_tubo(c.n, c.r, c.h, xs.data(), ys.data()); });
        EXPECT_EQ(tris.size(), static_cast<size_t>(2 * c.n));
        for (int i = 0; i <= c.n; ++i) {
            EXPECT_NEAR(xs[i], c.r * std::cos(2 * PI * i / c.n), 1e-5) << "rim " << i;
            EXPECT_NEAR(ys[i], c.r * std::sin(2 * PI * i / c.n), 1e-5) << "rim " << i;
        }
        std::set<std::pair<int, bool>> vistas;
        for (const auto& tri : tris) {
            for (const Esquina& e : tri) {
                // t = 2 pi i r / n names the step; s = 0 the end at -h, 2h the end at h.
                const int i = indice(e.t, 2 * PI * c.r / c.n);
                ASSERT_TRUE(i >= 0 && i <= c.n) << "texture coordinate t " << e.t;
                const bool arriba = std::fabs(e.s - 2 * c.h) < 1e-6;
                EXPECT_TRUE(arriba || e.s == 0.0f) << "texture coordinate s " << e.s;
                EXPECT_NEAR(e.x, xs[i], 1e-3) << "step " << i;
                EXPECT_NEAR(e.y, ys[i], 1e-3) << "step " << i;
                EXPECT_NEAR(e.z, arriba ? c.h : -c.h, 1e-3) << "step " << i;
                vistas.insert({i, arriba});
            }
        }
        EXPECT_EQ(vistas.size(), static_cast<size_t>(2 * (c.n + 1)));
        const std::vector<double> n = normal_actual();
        EXPECT_NEAR(n[0], 1.0, 1e-5) << "the last step's normal, a full turn round";
        EXPECT_NEAR(n[1], 0.0, 1e-5);
        EXPECT_EQ(n[2], 0.0);
    }
    float xs[1] = {99.0f};
    float ys[1] = {99.0f};
    EXPECT_TRUE(triangulos_de([&] { dibujar_tubo(-1, 1, 1, xs, ys); }).empty());
    EXPECT_EQ(xs[0], 99.0f) << "nothing stored for a negative count";
}

}  // namespace
