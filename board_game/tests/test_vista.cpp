// What the player sees around the snake: the HUD (text, icon, bar) and the
// end text at both window sizes, the floor, textures from 32-bit images, the
// light's fixed settings, the game's art as loaded, a drawn frame before and
// after the t key, and the F11 switch of size, projection and viewport.
#include <FreeImage.h>
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/gamestate.h"
#include "globals.h"
#include "modelo.h"
#include "nivel.h"
#include "ondrik.h"
#include "ondrik_juego.h"
#include "ondrik_support.h"
#include "serpiente.h"
#include "vista.h"

namespace {

namespace fs = std::filesystem;

struct Punto2 {
    float x, y;
};

// The polygon vertices of `p` include one at (x, y) with that texture coordinate.
bool tieneEsquina(const std::vector<PrimitivaGL>& p, Punto2 en, Punto2 tex) {
    for (const PrimitivaGL& q : p) {
        for (const VerticeVentana& v : q.vertices) {
            if (q.token == GL_POLYGON_TOKEN && std::fabs(v.x - en.x) < 0.01f && std::fabs(v.y - en.y) < 0.01f &&
                std::fabs(v.tex[0] - tex.x) < 1e-4f && std::fabs(v.tex[1] - tex.y) < 1e-4f) {
                return true;
            }
        }
    }
    return false;
}

std::vector<PrimitivaGL> deToken(const std::vector<PrimitivaGL>& p, int token) {
    std::vector<PrimitivaGL> r;
    for (const PrimitivaGL& q : p) {
        if (q.token == token) r.push_back(q);
    }
    return r;
}

class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(abrirVentanaGL());
        iniciarFuentes();
        reiniciarGlobales();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override {
        gamestate_destroy(&gstate);
        reiniciarGlobales();
    }
};

// The text sits 60 from the left and 30 below the top; the icon keeps its
// place and size (the size factor is the integer quotient w / h, 1 for
// both); the dark blue half-clear bar follows the window's size.
TEST_F(Hud, TextIconAndBarAtBothWindowSizes) {
    struct Caso {
        const char* name;
        int w, h;
        float barraDerecha, barraArriba, barraAbajo;
    } casos[] = {
        {"640 x 480", 640, 480, 522, 475, 441.4f},
        {"1024 x 768", 1024, 768, 829.2f, 763, 709.24f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        char pts[64];
        // The frame's colour before the HUD, which the icon keeps.
        glColor3f(1, 0.2f, 0);
        glDisable(GL_LIGHTING);
        const std::vector<PrimitivaGL> p =
            primitivasEnVentana(c.w, c.h, [&] { dibujarHud(c.w, c.h, pts, sizeof pts); });
        const std::vector<PrimitivaGL> letras = deToken(p, GL_BITMAP_TOKEN);
        ASSERT_EQ(letras.size(), std::strlen(pts)) << pts;
        EXPECT_NEAR(letras[0].vertices[0].x, 60, 1e-3f);
        EXPECT_NEAR(letras[0].vertices[0].y, c.h - 30, 1e-3f);
        const float verde[3] = {0.12f, 0.77f, 0.1f};
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(letras[0].vertices[0].color[k], verde[k], 1e-3f) << "text colour";

        // The HUD's small font, letter after letter.
        EXPECT_NEAR(letras.back().vertices[0].x - letras[0].vertices[0].x,
                    glutBitmapLength(GLUT_BITMAP_HELVETICA_18, reinterpret_cast<const unsigned char*>(pts)) -
                        glutBitmapWidth(GLUT_BITMAP_HELVETICA_18, pts[std::strlen(pts) - 1]),
                    1e-3f);

        // The bar reaches far to the right; the icon ends at 58.75.
        std::vector<PrimitivaGL> icono, barra;
        for (const PrimitivaGL& q : deToken(p, GL_POLYGON_TOKEN)) {
            float derecha = 0;
            for (const VerticeVentana& v : q.vertices) derecha = std::max(derecha, v.x);
            (derecha > 100 ? barra : icono).push_back(q);
        }
        ASSERT_FALSE(icono.empty()) << "no icon in the window";
        ASSERT_FALSE(barra.empty()) << "no bar in the window";
        // The texture's t runs along the icon's width, s along its height.
        EXPECT_TRUE(tieneEsquina(icono, {3.75f, 390}, {0, 0}));
        EXPECT_TRUE(tieneEsquina(icono, {58.75f, 390}, {0, 1}));
        EXPECT_TRUE(tieneEsquina(icono, {58.75f, 478}, {1, 1}));
        EXPECT_TRUE(tieneEsquina(icono, {3.75f, 478}, {1, 0}));
        const float naranja[4] = {1, 0.2f, 0, 1};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(icono[0].vertices[0].color[k], naranja[k], 1e-3f) << "icon colour";

        float izquierda = 1e9f, derecha = -1e9f, abajo = 1e9f, arriba = -1e9f;
        for (const PrimitivaGL& q : barra) {
            for (const VerticeVentana& v : q.vertices) {
                izquierda = std::min(izquierda, v.x);
                derecha = std::max(derecha, v.x);
                abajo = std::min(abajo, v.y);
                arriba = std::max(arriba, v.y);
                const float azul[4] = {0, 0, 0.5f, 0.5f};
                for (int k = 0; k < 4; ++k) EXPECT_NEAR(v.color[k], azul[k], 1e-3f) << "bar colour";
            }
        }
        EXPECT_NEAR(izquierda, 10, 0.01f);
        EXPECT_NEAR(derecha, c.barraDerecha, 0.01f);
        EXPECT_NEAR(arriba, c.barraArriba, 0.01f);
        EXPECT_NEAR(abajo, c.barraAbajo, 0.01f);
        EXPECT_GT(p.back().vertices[1].x, 100) << "the bar is drawn last, over the text";
    }
}

// "GANASTE" in blue or "PERDISTE" in red, big, at (w / 2.5, h / 1.8) from
// the bottom left, both cut to whole pixels.
TEST_F(Hud, EndTextFollowsTheWindow) {
    gstate = gamestate_create();
    struct Caso {
        const char* name;
        int w, h;
        bool perdio;
        float x, y;
        unsigned letras;
        float rojo, azul;
    } casos[] = {
        {"won at 640 x 480", 640, 480, false, 256, 266, 7, 0, 1},
        {"lost at 1024 x 768", 1024, 768, true, 409, 426, 8, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        gstate->gameOver = c.perdio;
        gstate->success = !c.perdio;
        const std::vector<PrimitivaGL> letras =
            deToken(primitivasEnVentana(c.w, c.h, [&] { dibujarTextoFin(c.w, c.h); }), GL_BITMAP_TOKEN);
        ASSERT_EQ(letras.size(), c.letras);
        EXPECT_NEAR(letras[0].vertices[0].x, c.x, 1e-3f);
        EXPECT_NEAR(letras[0].vertices[0].y, c.y, 1e-3f);
        EXPECT_NEAR(letras[0].vertices[0].color[0], c.rojo, 1e-3f);
        EXPECT_NEAR(letras[0].vertices[0].color[1], 0, 1e-3f);
        EXPECT_NEAR(letras[0].vertices[0].color[2], c.azul, 1e-3f);
        // The big font, letter after letter.
        const char* texto = c.perdio ? "PERDISTE" : "GANASTE";
        EXPECT_NEAR(letras.back().vertices[0].x - letras[0].vertices[0].x,
                    glutBitmapLength(GLUT_BITMAP_TIMES_ROMAN_24, reinterpret_cast<const unsigned char*>(texto)) -
                        glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, texto[std::strlen(texto) - 1]),
                    1e-3f);
    }
}

// One square of side 2r at height y around (x, z), one texture repeat per 5
// units: its corners seen from above (x to the right, z down the window).
TEST_F(Hud, FloorSquareAndItsTextureRepeats) {
    struct Caso {
        const char* name;
        float x, y, z, r;
        Punto2 esquinas[4];  // window (x, -z) of (x-r, z-r), (x+r, z-r), (x+r, z+r), (x-r, z+r)
        float s;             // texture coordinate at (x+r, z+r)
    } casos[] = {
        {"the game's floor", 0, 0, 0, 100, {{50, 250}, {250, 250}, {250, 50}, {50, 50}}, 20},
        {"off centre and raised", 10, 2, -4, 5, {{155, 159}, {165, 159}, {165, 149}, {155, 149}}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-150, 150, -150, 150, -150, 150);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90, 1, 0, 0);  // looking down: world z runs down the window
        const std::vector<PrimitivaGL> p =
            deToken(primitivasEnVentana(300, 300, [&] { dibujarPiso(c.x, c.y, c.z, c.r); }), GL_POLYGON_TOKEN);
        ASSERT_FALSE(p.empty());
        const float s = c.s;
        EXPECT_TRUE(tieneEsquina(p, c.esquinas[0], {-s, -s}));
        EXPECT_TRUE(tieneEsquina(p, c.esquinas[1], {s, -s}));
        EXPECT_TRUE(tieneEsquina(p, c.esquinas[2], {s, s}));
        EXPECT_TRUE(tieneEsquina(p, c.esquinas[3], {-s, s}));
        // Height y: depth (1 - y / 150) / 2.
        for (const PrimitivaGL& q : p) {
            for (const VerticeVentana& v : q.vertices) EXPECT_NEAR(v.z, (1 - c.y / 150) / 2, 1e-4f);
        }
    }
}

// A fresh context's state changed everywhere setLuz sets it.
TEST_F(Hud, SetLuzGivesTheSkyTheShadingAndTheDefaultMaterial) {
    glClearColor(0, 0, 0, 0);
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHT0);
    glDisable(GL_DEPTH_TEST);
    const GLfloat cero[4] = {0, 0, 0, 0};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, cero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, cero);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    setLuz();
    GLfloat cielo[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, cielo);
    const float esperado[4] = {0.6f, 0.8f, 0.8f, 1};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(cielo[k], esperado[k], 1e-6f) << "sky colour";
    GLint sombreado = 0, entorno = 0;
    glGetIntegerv(GL_SHADE_MODEL, &sombreado);
    EXPECT_EQ(sombreado, GL_SMOOTH);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &entorno);
    EXPECT_EQ(entorno, GL_MODULATE);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    for (const GLenum cara : {GL_FRONT, GL_BACK}) {
        GLfloat difusa[4], especular[4], brillo = 0;
        glGetMaterialfv(cara, GL_DIFFUSE, difusa);
        glGetMaterialfv(cara, GL_SPECULAR, especular);
        glGetMaterialfv(cara, GL_SHININESS, &brillo);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(difusa[k], 1) << (cara == GL_FRONT ? "front" : "back");
            EXPECT_FLOAT_EQ(especular[k], 1) << (cara == GL_FRONT ? "front" : "back");
        }
        EXPECT_FLOAT_EQ(brillo, 50) << (cara == GL_FRONT ? "front" : "back");
    }
}

struct Texel {
    unsigned char r, g, b, a;
};

// Saves a w x h image given top row first, at 32 bits (with alpha) or 24.
void guardarImagen(const std::string& ruta, int w, int h, const std::vector<Texel>& px, bool alfa,
                   FREE_IMAGE_FORMAT formato = FIF_PNG) {
    FIBITMAP* b = FreeImage_Allocate(w, h, alfa ? 32 : 24);
    const int paso = alfa ? 4 : 3;
    for (int fila = 0; fila < h; ++fila) {
        BYTE* linea = FreeImage_GetScanLine(b, h - 1 - fila);
        for (int col = 0; col < w; ++col) {
            const Texel& t = px[static_cast<size_t>(fila) * w + col];
            linea[col * paso + FI_RGBA_RED] = t.r;
            linea[col * paso + FI_RGBA_GREEN] = t.g;
            linea[col * paso + FI_RGBA_BLUE] = t.b;
            if (alfa) linea[col * paso + FI_RGBA_ALPHA] = t.a;
        }
    }
    FreeImage_Save(formato, b, ruta.c_str(), formato == FIF_JPEG ? JPEG_QUALITYSUPERB : 0);
    FreeImage_Unload(b);
}

// A 32-bit image (stored BGRA) becomes an RGBA texture with its colours and
// alpha in place; asked for RGB it keeps the colours and drops the alpha.
// Rows go up from the image's bottom; filters linear, wrap mirrored.
TEST_F(Hud, TexturesFromA32BitImage) {
    const std::string ruta = (fs::temp_directory_path() / ("ondrik-rgba-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    const std::vector<Texel> arriba = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}};
    const std::vector<Texel> abajo = {{10, 20, 30, 40}, {200, 100, 50, 255}, {1, 2, 3, 4}};
    std::vector<Texel> px = arriba;
    px.insert(px.end(), abajo.begin(), abajo.end());
    guardarImagen(ruta, 3, 2, px, true);
    for (const bool rgba : {true, false}) {
        SCOPED_TRACE(rgba ? "as RGBA" : "as RGB");
        const GLuint tex = cargarTextura(ruta.c_str(), rgba);
        ASSERT_TRUE(glIsTexture(tex));
        GLint w = 0, h = 0, formato = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &formato);
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(formato, rgba ? GL_RGBA : GL_RGB);
        std::vector<unsigned char> leido(3 * 2 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, leido.data());
        for (int i = 0; i < 6; ++i) {
            const Texel& t = i < 3 ? abajo[i] : arriba[i - 3];  // GL's first row is the image's bottom
            const unsigned char* g = &leido[i * 4];
            EXPECT_EQ(g[0], t.r) << "texel " << i << " red";
            EXPECT_EQ(g[1], t.g) << "texel " << i << " green";
            EXPECT_EQ(g[2], t.b) << "texel " << i << " blue";
            EXPECT_EQ(g[3], rgba ? t.a : 255) << "texel " << i << " alpha";
        }
        GLint minimo = 0, maximo = 0, envolverS = 0, envolverT = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minimo);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &maximo);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &envolverS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &envolverT);
        EXPECT_EQ(minimo, GL_LINEAR);
        EXPECT_EQ(maximo, GL_LINEAR);
        EXPECT_EQ(envolverS, GL_MIRRORED_REPEAT);
        EXPECT_EQ(envolverT, GL_MIRRORED_REPEAT);
        glDeleteTextures(1, &tex);
    }
    fs::remove(ruta);
}

// A game in a scratch folder, started as the program starts (after the
// fonts), on its own board and with the game's art.
class Juego : public ::testing::Test {
protected:
    void SetUp() override {
        iniciarFuentes();
        // The snake along row 2, its head at column 2; the apple far behind the camera.
        juego.escribirNivel(1, textoTablero(12, 12, {{2, 4, "TAIL", 0}, {2, 3, "BODY", 0}, {2, 2, "HEAD", 0},
                                                     {11, 11, "FOOD", 0}}));
    }
    bool arrancar() {
        juego.enlazarArte();
        // A window left by an earlier test of this process: start from its
        // identity projection, as a new one does.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        return iniciarVideoYNivel();
    }
    void TearDown() override { limpiarEscenas(); }
    JuegoPrueba juego;
};

// Wall first, apple as FOOD_MODEL; the wall fits 2 x 2 x 2, the apple 1 x 1 x 1.
TEST_F(Juego, LoadsTheWallFirstAndFitsBothModels) {
    ASSERT_TRUE(arrancar());
    ASSERT_EQ(escenas.size(), 2u);
    EXPECT_EQ(FOOD_MODEL, 1);
    struct Caso {
        const char* name;
        int indice;
        float lado;
    } casos[] = {{"wall", 0, 2}, {"apple", FOOD_MODEL, 1}};
    for (const Caso& c : casos) {
        const EscenaContainer* e = getEscena(c.indice);
        ASSERT_TRUE(e && e->scene) << c.name;
        const vmath::Vector3f s = e->boundingBox.size();
        const float mayor = std::max({s.x, s.y, s.z}) * e->escala;
        EXPECT_NEAR(mayor, c.lado, 1e-3f) << c.name << ": its longest side fits the box";
    }
    GLint formato = 0;
    for (const GLuint tex : {TEXTURA_SERPIENTE, TEXTURA_PISO, TEXTURA_HUD}) {
        ASSERT_TRUE(glIsTexture(tex));
        glBindTexture(GL_TEXTURE_2D, tex);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &formato);
        EXPECT_EQ(formato, tex == TEXTURA_HUD ? GL_RGBA : GL_RGB) << "texture " << tex;
    }
}

// Colour classes of the picture.
bool azul(const unsigned char* p) { return p[2] > p[0] + 60 && p[2] > p[1] + 60; }
bool gris(const unsigned char* p) {
    return std::abs(p[0] - p[1]) < 10 && std::abs(p[1] - p[2]) < 10 && p[0] > 30;
}
bool cerca(const unsigned char* p, int r, int g, int b, int tolerancia) {
    return std::abs(p[0] - r) <= tolerancia && std::abs(p[1] - g) <= tolerancia && std::abs(p[2] - b) <= tolerancia;
}

// The t key takes the textures off the snake and the HUD icon, which shows
// orange; the floor keeps its texture. The art here is plain: a blue skin,
// a magenta floor and an icon of four coloured quarters.
TEST_F(Juego, TheTKeyTakesTheTexturesOffTheSnakeAndTheIconNotTheFloor) {
    const std::string res = juego.carpeta + "/res/";
    guardarImagen(res + "Orvandi_Reptiles0090_S.jpg", 32, 32, std::vector<Texel>(32 * 32, {0, 0, 255, 255}), false,
                  FIF_JPEG);
    guardarImagen(res + "floor.jpg", 32, 32, std::vector<Texel>(32 * 32, {200, 40, 160, 255}), false, FIF_JPEG);
    // Image column runs along the icon's height, image row (from the bottom)
    // along its width.
    const Texel rojo{255, 0, 0, 255}, verde{0, 255, 0, 255}, azulT{0, 0, 255, 255}, amarillo{255, 255, 0, 255};
    std::vector<Texel> icono(16 * 16);
    for (int fila = 0; fila < 16; ++fila) {
        for (int col = 0; col < 16; ++col) {
            const bool derecha = 15 - fila >= 8, alto = col >= 8;
            icono[fila * 16 + col] = alto ? (derecha ? amarillo : azulT) : (derecha ? verde : rojo);
        }
    }
    guardarImagen(res + "hudsnake_v4.png", 16, 16, icono, true);
    ASSERT_TRUE(arrancar());

    struct Muestra {
        const char* name;
        int x, y;  // from the bottom left
        Texel color;
    } iconoMuestras[] = {
        {"icon, lower left", 15, 405, rojo},
        {"icon, lower right", 45, 405, verde},
        {"icon, upper left", 6, 460, azulT},
        {"icon, upper right", 45, 437, amarillo},
    };
    for (const bool texturas : {true, false}) {
        SCOPED_TRACE(texturas ? "textures on" : "after t");
        if (!texturas) juego.frame(0.02f, {}, {SDLK_t});
        ASSERT_EQ(USAR_TEXTURAS, texturas);
        // The second frame has the eye that the first one computed.
        dibujarFrame();
        dibujarFrame();
        glFinish();
        const std::vector<unsigned char> rgb = leerVentana(640, 480);
        guardarPng(rgb, 640, 480, texturas ? "ondrik_textures_on.png" : "ondrik_textures_off.png");
        auto pixel = [&](int x, int yAbajo) { return &rgb[(static_cast<size_t>(479 - yAbajo) * 640 + x) * 3]; };

        for (const Muestra& m : iconoMuestras) {
            const unsigned char* p = pixel(m.x, m.y);
            const Texel t = texturas ? m.color : Texel{255, 51, 0, 255};
            EXPECT_TRUE(cerca(p, t.r, t.g, t.b, 2))
                << m.name << ": " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
        }
        // The snake lies left of the middle, along the view's left-right.
        int azules = 0, grises = 0;
        for (int yy = 150; yy < 330; ++yy) {
            for (int xx = 60; xx < 330; ++xx) {
                azules += azul(pixel(xx, yy));
                grises += gris(pixel(xx, yy));
            }
        }
        if (texturas) {
            EXPECT_GT(azules, 400) << "the blue skin";
        } else {
            EXPECT_EQ(azules, 0) << "no skin left";
            EXPECT_GT(grises, 400) << "the snake's plain lit white";
        }
        // The floor shows its image unlit, textures or not.
        for (const int xx : {100, 320, 540}) {
            const unsigned char* p = pixel(xx, 20);
            EXPECT_TRUE(cerca(p, 200, 40, 160, 8))
                << "floor at x " << xx << ": " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
        }
    }
}

// The model-view matrix applied to a point.
Vector3f enVista(const GLfloat m[16], Vector3f p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// A frame looks from the eye that the camera computed one frame earlier at
// the head, or at the board's middle in the board view, up being +y.
TEST_F(Juego, TheFrameLooksFromTheEyeAtTheHeadOrTheBoard) {
    ASSERT_TRUE(arrancar());
    for (const bool cabeza : {true, false}) {
        SCOPED_TRACE(cabeza ? "head view" : "board view");
        if (!cabeza) juego.frame(0.02f, {}, {SDLK_v});
        dibujarFrame();
        // Head view: 10 away at azimuth 90 and elevation 45, from where the
        // head stands now. Board view of the 12 x 12 board (middle (12, 12)):
        // 30 away at 90 and 60, 2 higher.
        const Vector3f h = *serpiente->cabeza;
        const Vector3f objetivo = cabeza ? h : Vector3f{12, 0, 12};
        const Vector3f ojo = cabeza ? Vector3f{h.x + 7.0711f, h.y + 7.0711f, h.z} : Vector3f{27, 27.9808f, 12};
        dibujarFrame();
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        const Vector3f o = enVista(m, ojo), t = enVista(m, objetivo), arriba = enVista(m, {ojo.x, ojo.y + 1, ojo.z});
        const float distancia = std::hypot(ojo.x - objetivo.x, ojo.y - objetivo.y, ojo.z - objetivo.z);
        EXPECT_NEAR(o.x, 0, 1e-3f) << "the eye";
        EXPECT_NEAR(o.y, 0, 1e-3f) << "the eye";
        EXPECT_NEAR(o.z, 0, 1e-3f) << "the eye";
        EXPECT_NEAR(t.x, 0, 1e-3f) << "straight ahead";
        EXPECT_NEAR(t.y, 0, 1e-3f) << "straight ahead";
        EXPECT_NEAR(t.z, -distancia, 1e-3f) << "straight ahead";
        EXPECT_NEAR(arriba.x, 0, 1e-3f) << "up is +y";
        EXPECT_GT(arriba.y, 0.4f) << "up is +y";
    }
}

// The f key draws every polygon as lines: the floor, a single square, leaves
// only its far edges, and the sky shows where it was.
TEST_F(Juego, TheFKeyDrawsLines) {
    guardarImagen(juego.carpeta + "/res/floor.jpg", 32, 32, std::vector<Texel>(32 * 32, {200, 40, 160, 255}), false,
                  FIF_JPEG);
    ASSERT_TRUE(arrancar());
    for (const bool lineas : {true, false}) {
        SCOPED_TRACE(lineas ? "after f" : "after f again");
        juego.frame(0.02f, {}, {SDLK_f});
        // The second frame has the eye that the first one computed.
        dibujarFrame();
        dibujarFrame();
        glFinish();
        const std::vector<unsigned char> rgb = leerVentana(640, 480);
        guardarPng(rgb, 640, 480, lineas ? "ondrik_wireframe.png" : "ondrik_wireframe_off.png");
        for (const int xx : {100, 320, 540}) {
            const unsigned char* p = &rgb[(static_cast<size_t>(479 - 20) * 640 + xx) * 3];
            EXPECT_TRUE(lineas ? cerca(p, 153, 204, 204, 2) : cerca(p, 200, 40, 160, 8))
                << "at x " << xx << ": " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
        }
    }
}

// The perspective of 45 degrees at 4:3 from `cerca` to 100, alone.
void esperarPerspectiva(float cerca, const char* name) {
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    const float f = 2.4142136f;  // 1 / tan(22.5 degrees)
    const float esperado[16] = {f * 0.75f, 0, 0, 0, 0, f, 0, 0, 0, 0, -(100 + cerca) / (100 - cerca), -1,
                                0, 0, -2 * 100 * cerca / (100 - cerca), 0};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], esperado[i], 1e-5f) << name << ", element " << i;
}

void esperarVista(int w, int h, const char* name) {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    EXPECT_EQ(v[0], 0) << name;
    EXPECT_EQ(v[1], 0) << name;
    EXPECT_EQ(v[2], w) << name;
    EXPECT_EQ(v[3], h) << name;
}

// F11 switches between full screen at 1024 x 768 and the window at 640 x 480:
// the picture fills the new size, under a new perspective whose near plane
// is 0.1 (0.01 at start-up); the level, its snake and its counters stay,
// and the models are loaded again.
TEST_F(Juego, F11SwitchesSizeProjectionAndViewportAndKeepsTheLevel) {
    ASSERT_TRUE(arrancar());
    esperarPerspectiva(0.01f, "at start-up");
    esperarVista(640, 480, "at start-up");
    const Serpiente* s = serpiente;
    const GameState* g = gstate;
    gstate->food = 0;
    struct Caso {
        const char* name;
        int w, h;
    } casos[] = {{"full screen", 1024, 768}, {"windowed again", 640, 480}};
    for (const Caso& c : casos) {
        juego.frame(0.02f, {SDLK_F11});
        ASSERT_EQ(principal.estadoSalida, 0) << c.name;
        EXPECT_EQ(principal.screenW, c.w) << c.name;
        EXPECT_EQ(principal.screenH, c.h) << c.name;
        esperarVista(c.w, c.h, c.name);
        esperarPerspectiva(0.1f, c.name);
        EXPECT_EQ(escenas.size(), 2u) << c.name;
        EXPECT_TRUE(getEscena(0) && getEscena(0)->scene) << c.name;
        EXPECT_EQ(serpiente, s) << c.name;
        EXPECT_EQ(gstate, g) << c.name;
        EXPECT_EQ(nivelActual, 1) << c.name;
    }
}

}  // namespace
