// The snake's motion, its body list and trail, the catch, the score digits
// and the level change.
#include <gtest/gtest.h>

#include <cmath>

#include "apoyo.h"
#include "bucle.h"
#include "partida.h"
#include "plataforma.h"
#include "serpiente.h"

namespace {

class Serpiente : public ::testing::Test {
protected:
    void SetUp() override {
        partida_de_prueba(p, cola);
        preparar_partida(p);
        p.conos_estadio.clear();  // nothing in the way unless a test puts it there
        p.conos_ciudad.clear();
        p.comida_nivel1 = {30.0f, 40.0f};
    }
    // One whole game frame, as the game loop runs it.
    void cuadro() { cuadro_de_juego(p); }
    int piezas() const {
        int n = 0;
        for (const nodo_cuerpo* c = p.cuerpo; c; c = c->siguiente) ++n;
        return n;
    }
    // Puts the current level's food right where the snake is.
    void comida_aqui() {
        punto2d& f = p.nivel == 1 ? p.comida_nivel1 : p.comida_nivel2;
        f = {static_cast<float>(p.pos_x), static_cast<float>(p.pos_z)};
    }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
};

TEST_F(Serpiente, MovesOneStepAlongItsHeading) {
    p.rumbo = 90.0;
    cuadro();
    EXPECT_NEAR(p.pos_x, 0.25, 1e-12);
    EXPECT_NEAR(p.pos_z, 0.0, 1e-12);
    p.rumbo = 0.0;
    p.velocidad = 0.5f;
    cuadro();
    EXPECT_NEAR(p.pos_x, 0.25, 1e-12);
    EXPECT_NEAR(p.pos_z, 0.5, 1e-12);
}

TEST_F(Serpiente, TheFirstMovingFrameMakesTwoPiecesAndTheLengthThenHolds) {
    EXPECT_EQ(piezas(), 1);
    cuadro();
    EXPECT_EQ(piezas(), 2);
    // The newest piece leads the head by 0.125 at the slow speed; the other
    // is the newest piece's pose of one frame earlier.
    EXPECT_NEAR(p.cuerpo->z, 0.25 + 0.125, 1e-12);
    EXPECT_DOUBLE_EQ(p.cuerpo->y, -0.4);
    EXPECT_DOUBLE_EQ(p.cuerpo->siguiente->z, 0.0);
    for (int i = 0; i < 50; ++i) cuadro();
    EXPECT_EQ(piezas(), 2);
    EXPECT_TRUE(p.rastro.empty());
    EXPECT_NEAR(p.cuerpo->siguiente->z, p.cuerpo->z - 0.25, 1e-9) << "pieces lie one step apart";
}

TEST_F(Serpiente, TheLeadIsThreeEighthsAtTheQuickSpeed) {
    p.velocidad = 0.5f;
    p.rumbo = 90.0;
    cuadro();
    EXPECT_NEAR(p.cuerpo->x, 0.5 + 0.375, 1e-12);
    EXPECT_DOUBLE_EQ(p.cuerpo->angulo, 90.0);
}

TEST_F(Serpiente, PausedNothingMovesButTheCatchIsStillTested) {
    cuadro();
    p.velocidad = 0.0f;
    p.crecimiento = 5;
    p.rastro.push_back({1, 1});
    for (int i = 0; i < 10; ++i) cuadro();
    EXPECT_EQ(piezas(), 2);
    EXPECT_EQ(p.crecimiento, 5);
    EXPECT_EQ(p.rastro.size(), 1u);
    EXPECT_NEAR(p.pos_z, 0.25, 1e-12);
    comida_aqui();
    cuadro();
    EXPECT_EQ(p.capturas, 1);
}

TEST_F(Serpiente, ACatchGrowsTheBodyFor60MovingFrames) {
    cuadro();
    comida_aqui();
    cuadro();  // caught in this frame: the growth starts with the next moving frame
    ASSERT_EQ(p.capturas, 1);
    EXPECT_EQ(p.crecimiento, 60);
    for (int i = 0; i < 60; ++i) cuadro();
    EXPECT_EQ(piezas(), 2 + 60);
    EXPECT_EQ(p.rastro.size(), 60u);
    EXPECT_EQ(p.crecimiento, 0);
    for (int i = 0; i < 30; ++i) cuadro();
    EXPECT_EQ(piezas(), 62);
    EXPECT_EQ(p.rastro.size(), 60u);
    // The trail holds the most recent positions, oldest first.
    EXPECT_NEAR(p.rastro.back().z, p.pos_z, 1e-5);
    EXPECT_NEAR(p.rastro.front().z, p.pos_z - 59 * 0.25, 1e-4);
}

TEST_F(Serpiente, ACatchWhileGrowingAddsToWhatRemains) {
    cuadro();
    comida_aqui();
    cuadro();
    for (int i = 0; i < 20; ++i) cuadro();
    comida_aqui();
    cuadro();
    EXPECT_EQ(p.crecimiento, 60 - 20 - 1 + 60);
}

TEST_F(Serpiente, TheFoodIsCaughtNearerThanTwoUnits) {
    p.comida_nivel1 = {2.0f, 0.0f};
    prueba_de_captura(p);
    EXPECT_EQ(p.capturas, 0) << "exactly 2 away";
    p.comida_nivel1 = {1.99f, 0.0f};
    prueba_de_captura(p);
    EXPECT_EQ(p.capturas, 1);
}

TEST_F(Serpiente, TheNewSpotIsInItsLevelAndClearOfItsCones) {
    // Cones on a grid over the level's ground refuse many draws. The other
    // level's cones do not count; a level-2 spot is drawn over the whole
    // city, south of -148 too, and nothing is printed for a refused draw.
    const struct {
        const char* nombre;
        int nivel;
        float x0, x1, z0, z1, paso;  // the grid
    } niveles[] = {
        {"field", 1, -40, 40, -50, 55, 5},
        {"city", 2, -400, 130, -480, 230, 5},
    };
    for (const auto& n : niveles) {
        SCOPED_TRACE(n.nombre);
        std::deque<punto2d> rejilla;
        for (float x = n.x0; x <= n.x1; x += n.paso) {
            for (float z = n.z0; z <= n.z1; z += n.paso) rejilla.push_back({x, z});
        }
        p.nivel = n.nivel;
        p.capturas = 10;  // past the level change
        (n.nivel == 1 ? p.conos_estadio : p.conos_ciudad) = rejilla;
        (n.nivel == 1 ? p.conos_ciudad : p.conos_estadio).clear();
        bool al_sur = false;
        std::string salida;
        for (int i = 0; i < 30; ++i) {
            comida_aqui();
            salida += salida_de([&] { prueba_de_captura(p); });
            const punto2d f = n.nivel == 1 ? p.comida_nivel1 : p.comida_nivel2;
            EXPECT_TRUE(n.nivel == 1 ? punto_de_campo(p, f) : punto_de_ciudad(p, f)) << f.x << ", " << f.z;
            for (const punto2d& c : rejilla) {
                ASSERT_GE((f.x - c.x) * (f.x - c.x) + (f.z - c.z) * (f.z - c.z), 4.0f) << f.x << ", " << f.z;
            }
            al_sur = al_sur || f.z < -148.0f;
        }
        EXPECT_EQ(p.nivel, n.nivel);
        EXPECT_EQ(salida, "");
        if (n.nivel == 2) {
            EXPECT_TRUE(al_sur) << "no new city spot south of -148 in 30 catches";
        }
    }
}

TEST_F(Serpiente, ScoreDigitsCarry) {
    const struct {
        int capturas;
        int centenas, decenas, unidades;
    } tabla[] = {
        {1, 0, 0, 1},   {9, 0, 0, 9},   {10, 0, 1, 0},  {11, 0, 1, 1},  {99, 0, 9, 9},
        {100, 1, 0, 0}, {109, 1, 0, 9}, {110, 1, 1, 0}, {999, 9, 9, 9}, {1000, 9, 9, 9},
        {1234, 9, 9, 9},
    };
    int hechas = 0;
    for (const auto& fila : tabla) {
        while (hechas < fila.capturas) {
            comida_aqui();
            prueba_de_captura(p);
            ++hechas;
        }
        SCOPED_TRACE(fila.capturas);
        EXPECT_EQ(p.puntaje, fila.capturas);
        EXPECT_EQ(p.textura_centenas, p.tabla_texturas[TEX_DIGITO_0 + fila.centenas]);
        EXPECT_EQ(p.textura_decenas, p.tabla_texturas[TEX_DIGITO_0 + fila.decenas]);
        EXPECT_EQ(p.textura_unidades, p.tabla_texturas[TEX_DIGITO_0 + fila.unidades]);
    }
}

TEST_F(Serpiente, TheSecondCatchOpensTheCityInTheSameFrame) {
    const punto2d ciudad = p.comida_nivel2;
    comida_aqui();
    prueba_de_captura(p);
    EXPECT_EQ(p.nivel, 1);
    EXPECT_EQ(p.textura_digito_nivel, p.tabla_texturas[TEX_DIGITO_0 + 1]);
    const punto2d antes = p.comida_nivel1;
    comida_aqui();
    prueba_de_captura(p);
    EXPECT_EQ(p.nivel, 2);
    EXPECT_FLOAT_EQ(p.altura_barrera, 5.0f);
    EXPECT_EQ(p.textura_digito_nivel, p.tabla_texturas[TEX_DIGITO_0 + 2]);
    // A new field spot is still drawn for the caught food; the city food is
    // the one placed at set-up.
    EXPECT_FALSE(p.comida_nivel1.x == antes.x && p.comida_nivel1.z == antes.z);
    EXPECT_EQ(p.comida_nivel2.x, ciudad.x);
    EXPECT_EQ(p.comida_nivel2.z, ciudad.z);
    // Later catches only score.
    p.pos_x = ciudad.x;
    p.pos_z = ciudad.z;
    prueba_de_captura(p);
    EXPECT_EQ(p.nivel, 2);
    EXPECT_EQ(p.capturas, 3);
    EXPECT_TRUE(punto_de_ciudad(p, p.comida_nivel2));
}

}  // namespace
