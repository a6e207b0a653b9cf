// The HUD band and the game-over screen as pixels of a real GL window: where
// the band stands, which of two overlapping digits shows, images upright, the
// band in wireframe, the first game frame keeping the menus' texturing when
// textures are switched off, and the game-over screen filled and textured
// whatever the game left.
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
        const Color colores[6] = {ROJO, VERDE, AZUL, AMARILLO, MAGENTA, CIAN};
        for (int i = 0; i < 6; ++i) imagenes[i] = imagen_de({{colores[i]}});
    }
    void TearDown() override {
        glDeleteTextures(6, imagenes);
        if (!de_dos.empty()) glDeleteTextures(static_cast<GLsizei>(de_dos.size()), de_dos.data());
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

    // An image whose top half is `arriba` and bottom half `abajo`.
    GLuint imagen_de_dos(Color arriba, Color abajo) {
        de_dos.push_back(imagen_de({{arriba}, {abajo}}));
        return de_dos.back();
    }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
    GLuint imagenes[6] = {};
    std::vector<GLuint> de_dos;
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

    comprobar_pixeles({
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
    });
}

TEST_F(Hud, ImagesStandUprightAndWireframeDrawsOutlines) {
    // Each image's top row has one colour, its bottom row the next.
    p.tabla_texturas[TEX_SCORE] = imagen_de_dos(ROJO, VERDE);
    p.textura_centenas = imagen_de_dos(VERDE, AZUL);
    p.textura_decenas = imagen_de_dos(AZUL, AMARILLO);
    p.textura_unidades = imagen_de_dos(AMARILLO, MAGENTA);
    p.tabla_texturas[TEX_NIVEL] = imagen_de_dos(MAGENTA, CIAN);
    p.textura_digito_nivel = imagen_de_dos(CIAN, ROJO);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    paso_hud(p);
    comprobar_pixeles({
        {"score label, top", 0.12, 0.07, ROJO},        {"score label, bottom", 0.12, 0.13, VERDE},
        {"hundreds, top", 0.24, 0.07, VERDE},          {"hundreds, bottom", 0.24, 0.13, AZUL},
        {"tens, top", 0.33, 0.07, AZUL},               {"tens, bottom", 0.33, 0.13, AMARILLO},
        {"units, top", 0.42, 0.07, AMARILLO},          {"units, bottom", 0.42, 0.13, MAGENTA},
        {"level label, top", 0.72, 0.07, MAGENTA},     {"level label, bottom", 0.72, 0.13, CIAN},
        {"level digit, top", 0.85, 0.07, CIAN},        {"level digit, bottom", 0.85, 0.13, ROJO},
    });

    // The frame's wireframe stays in force for the band: outlines only.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    paso_hud(p);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    comprobar_pixeles({{"inside the score label", 0.12, 0.10, NEGRO}, {"inside the level digit", 0.85, 0.10, NEGRO}});
    int bordes = 0;
    for (int dx = -3; dx <= 3; ++dx) bordes += color_en(0.05 + dx / double(ANCHO_VENTANA), 0.10) != NEGRO;
    EXPECT_GT(bordes, 0) << "the score label's left side is drawn";
}

TEST_F(Hud, TheGameOverScreenIsFilledTexturedAndUprightWhateverTheGameLeft) {
    salida_de([&] { preparar_partida(p); });
    p.modo_alambre = true;
    p.texturas_activas = false;
    p.tabla_texturas[TEX_GAME_OVER] = imagen_de_dos(ROJO, AZUL);
    p.textura_centenas = imagen_de_dos(VERDE, AMARILLO);
    p.textura_decenas = imagen_de_dos(MAGENTA, CIAN);
    p.textura_unidades = imagen_de_dos(AMARILLO, VERDE);
    p.fin_juego = true;
    bucle_de_juego(p);  // one frame in wireframe, without textures
    glDisable(GL_LIGHT1);  // so the screen shows the images' own colours
    EXPECT_FALSE(pasada_fin_de_juego(p));
    comprobar_pixeles({
        {"image, top", 0.50, 0.20, ROJO},
        {"image, top left", 0.10, 0.30, ROJO},
        {"image, bottom", 0.50, 0.80, AZUL},
        {"image, bottom right", 0.90, 0.70, AZUL},
        {"hundreds, top", 0.40, 0.47, VERDE},
        {"hundreds, bottom", 0.40, 0.53, AMARILLO},
        {"tens, top", 0.50, 0.47, MAGENTA},
        {"tens, bottom", 0.50, 0.53, CIAN},
        {"units, top", 0.60, 0.47, AMARILLO},
        {"units, bottom", 0.60, 0.53, VERDE},
        {"left of the digits", 0.34, 0.47, ROJO},
        {"right of the digits", 0.66, 0.53, AZUL},
        {"above the digits", 0.40, 0.44, ROJO},
        {"below the digits", 0.60, 0.56, AZUL},
    });
    terminar_partida(p);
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
        EXPECT_STREQ(nombre_de(color_en(0.12, 0.10)), "green") << "first frame";
        cuadro_de_juego(p);
        EXPECT_STREQ(nombre_de(color_en(0.12, 0.10)), texturas ? "green" : "black") << "second frame";
        terminar_partida(p);
    }
}

}  // namespace
