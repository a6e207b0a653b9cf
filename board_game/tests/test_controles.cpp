// Keys and the mouse without a window: speed steps, turning on real time,
// braking and pause on game time, the HUD line, the two camera views and the
// elevation limit, and the bound on one frame's game time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "game/gamestate.h"
#include "globals.h"
#include "nivel.h"
#include "ondrik_juego.h"
#include "serpiente.h"
#include "vista.h"

namespace {

class Controles : public ::testing::Test {
protected:
    void SetUp() override {
        juego.escribirNivel(1, textoTablero(5, 6, {{2, 4, "TAIL", 0}, {2, 3, "BODY", 0}, {2, 2, "HEAD", 0},
                                                   {0, 0, "FOOD", 0}}));
        ASSERT_TRUE(reiniciarNivel(1));
    }
    JuegoPrueba juego;
};

TEST_F(Controles, SpeedStepsDependOnTheOrderOfPresses) {
    struct Caso {
        const char* name;
        int desde;
        int tecla;
        std::vector<int> pasos;
    } casos[] = {
        {"r from 100", 100, SDLK_r, {110, 135, 160, 185, 210, 235, 260, 285, 310, 335, 360, 385, 400, 400}},
        {"l from 100", 100, SDLK_l, {90, 80, 70, 60, 50, 50}},
        {"l from 110", 110, SDLK_l, {85, 75, 65, 55, 55}},
    };
    for (const Caso& c : casos) {
        velocidad_juego = c.desde;
        for (int esperado : c.pasos) {
            teclaSoltada(static_cast<SDLKey>(c.tecla));
            EXPECT_EQ(velocidad_juego, esperado) << c.name;
        }
    }
}

TEST_F(Controles, TurningUsesRealTimeAndBrakingGameTime) {
    juego.frame(0.1f, {}, {SDLK_p});  // pause
    ASSERT_TRUE(PAUSA);
    const float antes = serpiente->angulo_serpiente;
    juego.frame(0.1f, {SDLK_RIGHT, SDLK_RIGHT});
    EXPECT_NEAR(serpiente->angulo_serpiente - antes, 2 * 0.1f * 180, 1e-3f) << "turns while paused";
    juego.frame(0.1f, {SDLK_LEFT});
    EXPECT_NEAR(serpiente->angulo_serpiente - antes, 0.1f * 180, 1e-3f);

    juego.frame(0.1f, {}, {SDLK_p});  // unpause
    juego.frame(0.1f, {SDLK_UP});
    EXPECT_TRUE(enMovimiento);
    const Vector3f inicio = *serpiente->cabeza;
    juego.frame(0.1f);
    EXPECT_GT(std::hypot(serpiente->cabeza->x - inicio.x, serpiente->cabeza->z - inicio.z), 0.25f);
    juego.frame(0.1f, {SDLK_DOWN});  // 0.05 - 0.01 = 0.04: still moving
    EXPECT_TRUE(enMovimiento);
    EXPECT_NEAR(vel_movimiento, 0.04f, 1e-6f);
    juego.frame(0.1f, {SDLK_DOWN, SDLK_DOWN});
    EXPECT_FALSE(enMovimiento);
    EXPECT_EQ(vel_movimiento, 0.0f);
}

TEST_F(Controles, PauseFreezesTheSnakeAndItsWave) {
    juego.frame(0.05f, {SDLK_UP});
    juego.frame(0.05f, {}, {SDLK_p});
    const Vector3f cabeza = *serpiente->cabeza;
    const float f = fase;
    for (int k = 0; k < 10; ++k) juego.frame(0.1f, {SDLK_DOWN, SDLK_w});
    EXPECT_EQ(serpiente->cabeza->x, cabeza.x);
    EXPECT_EQ(serpiente->cabeza->z, cabeza.z);
    EXPECT_EQ(fase, f);
    EXPECT_TRUE(enMovimiento) << "Down brakes on game time: nothing while paused";
    EXPECT_FLOAT_EQ(rad, 10.0f);
}

TEST_F(Controles, HudLineForEachState) {
    char hud[64];
    serpiente->health = 97.25f;
    gstate->food = 3;
    gstate->totalFood = 12;
    velocidad_juego = 135;
    textoHud(hud, sizeof hud);
    EXPECT_STREQ(hud, "NIVEL 1 - POINTS: 03 / 12 Health: 97.2  Speed: 135% ");
    PAUSA = true;
    textoHud(hud, sizeof hud);
    EXPECT_STREQ(hud, "NIVEL 1 - POINTS: 03 / 12 Health: 97.2  Pause(135%) ");
    // A very long line is cut to the buffer, never past it.
    serpiente->health = -3e30f;
    char corto[64 + 8];
    std::memset(corto, 'X', sizeof corto);
    textoHud(corto, 64);
    EXPECT_EQ(std::strlen(corto), 63u);
    EXPECT_EQ(corto[64], 'X');
}

TEST_F(Controles, CameraViewsAndTheirSwitch) {
    const Vector3f c = *serpiente->cabeza;
    float ex, ey, ez;
    actualizarCam(ex, ey, ez, angb, anga, rad);
    // Head view at a level start: 7.07 to the +x side and 7.07 above; the
    // eye used is (x, y, -z).
    EXPECT_NEAR(ex, c.x + 7.0711f, 1e-3f);
    EXPECT_NEAR(ey, c.y + 7.0711f, 1e-3f);
    EXPECT_NEAR(-ez, c.z, 1e-3f);
    teclaSoltada(SDLK_v);
    EXPECT_FALSE(primeraPersona);
    EXPECT_FLOAT_EQ(angb, 60);
    EXPECT_FLOAT_EQ(rad, 30);
    EXPECT_FLOAT_EQ(param_otra_vista[0], 90);
    EXPECT_FLOAT_EQ(param_otra_vista[1], 45);
    actualizarCam(ex, ey, ez, angb, anga, rad);
    EXPECT_NEAR(ex, centro_tablero.x + 30 * std::cos(3.14159265f / 3), 1e-3f);
    EXPECT_NEAR(ey, 2 + 30 * std::sin(3.14159265f / 3), 1e-3f) << "2 units higher";
    EXPECT_NEAR(-ez, centro_tablero.y, 1e-3f);
    teclaSoltada(SDLK_v);
    EXPECT_TRUE(primeraPersona);
    EXPECT_FLOAT_EQ(angb, 45);
}

TEST_F(Controles, RightDragOrbitsAndNeverReachesThePole) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    principal.moverCam = true;
    e.motion.xrel = 10;
    e.motion.yrel = -10;
    manejarEvento(e);
    EXPECT_FLOAT_EQ(anga, 94);
    EXPECT_FLOAT_EQ(angb, 49);  // mouse up raises the camera
    e.motion.yrel = -150;        // one fast drag
    manejarEvento(e);
    EXPECT_GT(angb, 80.0f) << "the limit is tested before the change";
    EXPECT_LT(angb, 90.0f);
    e.motion.yrel = 300;
    manejarEvento(e);
    EXPECT_GT(angb, -90.0f);
    principal.moverCam = false;
    const float a = anga;
    manejarEvento(e);
    EXPECT_EQ(anga, a);
}

TEST(TiempoDeJuego, BoundedScaledAndZeroWhilePaused) {
    reiniciarGlobales();
    EXPECT_FLOAT_EQ(tiempoDeJuego(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(tiempoDeJuego(0.02f), 0.02f);
    velocidad_juego = 400;
    EXPECT_FLOAT_EQ(tiempoDeJuego(1.0f / 60), 4.0f / 60) << "normal frames never reach the bound";
    EXPECT_FLOAT_EQ(tiempoDeJuego(2.0f), DT_AJUST_MAX);
    EXPECT_LT(DT_AJUST_MAX * 3.0f, 1.0f) << "the head never passes a wall's half-side in one frame";
    PAUSA = true;
    EXPECT_FLOAT_EQ(tiempoDeJuego(0.5f), 0.0f);
    reiniciarGlobales();
}

}  // namespace
