// The HUD band as pixels of a real GL window: where it stands, which of two
// overlapping digits shows, and the first game frame keeping the menus'
// texturing when textures are switched off.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "apoyo.h"
#include "arranque.h"
#include "bucle.h"
#include "hud.h"
#include "menu.h"
#include "partida.h"

namespace {

enum Color { NEGRO, ROJO, VERDE, AZUL, AMARILLO, MAGENTA, CIAN, OTRO };
const char* const NOMBRES[] = {"black", "red", "green", "blue", "yellow", "magenta", "cyan", "other"};

// The colour of the window pixel at (x, y), in fractions from the top-left,
// read as the nearest pure colour.
Color color_en(double x, double y) {
    glFinish();
    glReadBuffer(GL_BACK);
    unsigned char rgb[4] = {};
    glReadPixels(static_cast<GLint>(x * ANCHO_VENTANA), ALTO_VENTANA - 1 - static_cast<GLint>(y * ALTO_VENTANA), 1, 1,
                 GL_RGB, GL_UNSIGNED_BYTE, rgb);
    const int r = rgb[0] > 160 ? 1 : rgb[0] < 96 ? 0 : -1;
    const int g = rgb[1] > 160 ? 1 : rgb[1] < 96 ? 0 : -1;
    const int b = rgb[2] > 160 ? 1 : rgb[2] < 96 ? 0 : -1;
    if (r < 0 || g < 0 || b < 0) return OTRO;
    const Color tabla[2][2][2] = {{{NEGRO, AZUL}, {VERDE, CIAN}}, {{ROJO, MAGENTA}, {AMARILLO, OTRO}}};
    return tabla[r][g][b];
}

std::vector<double> proyeccion() {
    std::vector<double> m(16);
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

// A game's rules with a GL context, the start-up's projection and depth
// test, lighting on, and six one-colour images.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        partida_con_ventana(p, cola);
        glDisable(GL_LIGHT1);
        glEnable(GL_LIGHTING);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        const unsigned char colores[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                             {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
        glGenTextures(6, imagenes);
        for (int i = 0; i < 6; ++i) {
            unsigned char pixeles[2 * 2 * 4];
            for (int k = 0; k < 4; ++k) {
                for (int c = 0; c < 3; ++c) pixeles[4 * k + c] = colores[i][c];
                pixeles[4 * k + 3] = 255;
            }
            glBindTexture(GL_TEXTURE_2D, imagenes[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixeles);
        }
    }
    void TearDown() override {
        glDeleteTextures(6, imagenes);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHT1);
    }
    // Red score label, green, blue and yellow score digits, magenta level
    // label, cyan level digit.
    void imagenes_del_hud() {
        p.tabla_texturas[TEX_SCORE] = imagenes[0];
        p.textura_centenas = imagenes[1];
        p.textura_decenas = imagenes[2];
        p.textura_unidades = imagenes[3];
        p.tabla_texturas[TEX_NIVEL] = imagenes[4];
        p.textura_digito_nivel = imagenes[5];
    }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
    GLuint imagenes[6] = {};
};

TEST_F(Hud, TheBandLiesBetween5And15PercentFromTheTopAndTheFirstOfOverlappingDigitsShows) {
    imagenes_del_hud();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    const std::vector<double> antes = proyeccion();
    paso_hud(p);
    EXPECT_EQ(proyeccion(), antes);
    GLint modo = 0;
    glGetIntegerv(GL_MATRIX_MODE, &modo);
    EXPECT_EQ(modo, GL_MODELVIEW);

    struct Caso {
        const char* donde;
        double x, y;
        Color color;
    };
    const Caso casos[] = {
        {"score label", 0.12, 0.10, ROJO},
        {"score label, near the band's top", 0.12, 0.06, ROJO},
        {"score label, near the band's bottom", 0.12, 0.14, ROJO},
        {"above the band", 0.12, 0.03, NEGRO},
        {"below the band", 0.12, 0.17, NEGRO},
        {"hundreds", 0.24, 0.10, VERDE},
        {"hundreds over the tens", 0.29, 0.10, VERDE},
        {"tens", 0.33, 0.10, AZUL},
        {"tens over the units", 0.37, 0.10, AZUL},
        {"units", 0.42, 0.10, AMARILLO},
        {"between score and level", 0.55, 0.10, NEGRO},
        {"level label", 0.72, 0.10, MAGENTA},
        {"level digit", 0.85, 0.10, CIAN},
        {"right of the band", 0.95, 0.10, NEGRO},
        {"bottom of the window", 0.12, 0.90, NEGRO},
    };
    for (const Caso& c : casos) EXPECT_STREQ(NOMBRES[color_en(c.x, c.y)], NOMBRES[c.color]) << c.donde;
}

TEST_F(Hud, WithTexturesOffOnlyTheFirstFrameKeepsTheMenusTexturing) {
    p.tabla_texturas[TEX_SCORE] = imagenes[1];  // green
    for (bool texturas : {true, false}) {
        SCOPED_TRACE(texturas ? "textures on" : "textures off");
        reiniciar(p);
        glDisable(GL_TEXTURE_2D);
        cuadro_menu(p);  // the menus draw their images textured
        p.texturas_activas = texturas;
        salida_de([&] { preparar_partida(p); });
        cuadro_de_juego(p);
        EXPECT_STREQ(NOMBRES[color_en(0.12, 0.10)], "green") << "first frame";
        cuadro_de_juego(p);
        EXPECT_STREQ(NOMBRES[color_en(0.12, 0.10)], texturas ? "green" : "black") << "second frame";
        terminar_partida(p);
    }
}

}  // namespace
