// The loops of the program driven by scripted events: which frames each way
// out of the menu, the game and the game-over screen runs, and the pacing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "apoyo.h"
#include "bucle.h"
#include "plataforma.h"
#include "partida.h"
#include "serpiente.h"

namespace {

// What each buffer swap showed: M menu, J game, F game-over screen.
class Bucle : public ::testing::Test {
protected:
    void SetUp() override {
        partida_de_prueba(p, cola);
        p.intercambiar = [this] {
            const char letra = p.etapa == Etapa::Menu ? 'M' : p.etapa == Etapa::Juego ? 'J' : 'F';
            visto += letra;
            const int n = ++cuenta[letra];
            // Menus are quick to read: keys there are 300 ms apart.
            reloj.avanzar(letra == 'M' ? 300 : 0);
            if (guion) guion(letra, n);
            if (visto.size() > 100000) {  // a loop that never ends fails instead of hanging
                ADD_FAILURE() << "runaway: " << resumen().substr(0, 200);
                p.fin_menu = p.fin_juego = p.salir = true;
            }
        };
    }
    int correr() {
        int estado = -1;
        salida = salida_de([&] { estado = menus_y_partidas(p); });
        return estado;
    }
    // `visto` with every run of one letter written as letter and count.
    std::string resumen() const {
        std::string r;
        for (size_t i = 0; i < visto.size();) {
            size_t j = i;
            while (j < visto.size() && visto[j] == visto[i]) ++j;
            r += visto[i] + std::to_string(j - i) + " ";
            i = j;
        }
        return r;
    }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
    std::string visto;
    std::string salida;
    std::map<char, int> cuenta;
    std::function<void(char, int)> guion;
};

TEST_F(Bucle, TheExitEntryShowsOneGameFrameAndOneGameOverFrame) {
    guion = [&](char etapa, int n) {
        if (etapa == 'M' && n <= 3) cola.tecla(SDLK_DOWN);
        if (etapa == 'M' && n == 4) cola.tecla(SDLK_RETURN);
    };
    EXPECT_EQ(correr(), 0);
    EXPECT_EQ(resumen(), "M5 J1 F1 ");
    EXPECT_EQ(salida, "1\n2\n3\n");
}

TEST_F(Bucle, ClosingTheWindowInTheMenuLikewise) {
    guion = [&](char etapa, int n) {
        if (etapa == 'M' && n == 1) cola.cerrar();
    };
    EXPECT_EQ(correr(), 0);
    EXPECT_EQ(resumen(), "M2 J1 F1 ");
}

TEST_F(Bucle, EscapeInTheMenuPlaysAWholeGameThenEnds) {
    guion = [&](char etapa, int n) {
        if (etapa == 'M' && n == 1) cola.tecla(SDLK_ESCAPE);
    };
    EXPECT_EQ(correr(), 0);
    EXPECT_GT(cuenta['J'], 100) << resumen();
    EXPECT_EQ(cuenta['F'], 1);
}

TEST_F(Bucle, QInPlayEndsTheGameAtTheEndOfThatFrameThenTheProgram) {
    guion = [&](char etapa, int n) {
        if (etapa == 'M' && n == 1) cola.tecla(SDLK_RETURN);
        if (etapa == 'J' && n == 5) cola.tecla(SDLK_q);
    };
    EXPECT_EQ(correr(), 0);
    EXPECT_EQ(resumen(), "M2 J6 F1 ");
}

TEST_F(Bucle, EscapeInPlayLetsTheGameGoOn) {
    guion = [&](char etapa, int n) {
        if (etapa == 'M' && n == 1) cola.tecla(SDLK_RETURN);
        if (etapa == 'J' && n == 5) cola.tecla(SDLK_ESCAPE);
    };
    EXPECT_EQ(correr(), 0);
    EXPECT_GT(cuenta['J'], 100);
    EXPECT_EQ(cuenta['F'], 1);
}

TEST_F(Bucle, SOnTheGameOverScreenStartsAgainFromTheMenuWithDefaults) {
    std::vector<punto2d> comidas;
    int menus_tras_s = 0;
    guion = [&](char etapa, int n) {
        const bool segunda = cuenta['F'] > 0;
        if (!segunda && etapa == 'M') {
            if (n == 1) cola.tecla(SDLK_DOWN);
            if (n == 2) cola.tecla(SDLK_RETURN);  // settings
            if (n == 3) {
                cola.tecla(SDLK_s);  // the quick speed for this game only
                cola.tecla(SDLK_BACKSPACE);
            }
            if (n == 4) cola.tecla(SDLK_RETURN);
        }
        if (etapa == 'J' && (comidas.empty() || (segunda && comidas.size() == 1))) {
            comidas.push_back(p.comida_nivel1);
            EXPECT_EQ(p.velocidad, segunda ? 0.25f : 0.5f);
        }
        if (etapa == 'F' && n == 3) cola.tecla(SDLK_s);
        if (etapa == 'F' && n == 5) cola.tecla(SDLK_n);  // the second game's screen
        if (segunda && etapa == 'M') {
            if (++menus_tras_s == 1) {
                EXPECT_EQ(p.pantalla, 3);
                EXPECT_EQ(p.opcion_menu, 0);
                EXPECT_FALSE(p.opcion_rapida);
                EXPECT_FALSE(p.salir || p.fin_juego);
                cola.tecla(SDLK_RETURN);
            }
        }
    };
    EXPECT_EQ(correr(), 0);
    EXPECT_EQ(resumen().substr(0, 3), "M5 ");
    EXPECT_NE(resumen().find(" F4 M2 J"), std::string::npos) << resumen();
    EXPECT_EQ(resumen().substr(resumen().size() - 3), "F2 ");
    ASSERT_EQ(comidas.size(), 2u);
    EXPECT_FALSE(comidas[0].x == comidas[1].x && comidas[0].z == comidas[1].z)
        << "the second game continues the random sequence";
}

TEST_F(Bucle, OnTheGameOverScreenNAndEscapeAndTheCloseButtonEndTheProgram) {
    const std::vector<std::vector<SDLKey>> lotes = {
        {SDLK_n}, {SDLK_ESCAPE}, {SDLK_s, SDLK_n}, {SDLK_s, SDLK_ESCAPE}, {}};
    for (const auto& lote : lotes) {
        SCOPED_TRACE(lote.size());
        visto.clear();
        cuenta.clear();
        guion = [&](char etapa, int n) {
            if (etapa == 'M' && n == 1) cola.tecla(SDLK_RETURN);
            if (etapa == 'J' && n == 3) cola.tecla(SDLK_q);  // no exit: see below
            if (etapa == 'F' && n == 2) {
                for (SDLKey k : lote) cola.tecla(k);
                if (lote.empty()) cola.cerrar();
            }
        };
        // Q sets the exit too; undo that so the game-over screen waits.
        p.intercambiar = [this, inner = p.intercambiar]() {
            inner();
            if (p.etapa == Etapa::Juego && p.fin_juego) p.salir = false;
        };
        EXPECT_EQ(correr(), 0);
        EXPECT_EQ(resumen(), "M2 J4 F3 ");
        p.intercambiar = nullptr;
        SetUp();
    }
}

TEST_F(Bucle, OtherKeysOnTheGameOverScreenAreIgnored) {
    guion = [&](char etapa, int n) {
        if (etapa == 'M' && n == 1) cola.tecla(SDLK_RETURN);
        if (etapa == 'J' && n == 3) cola.tecla(SDLK_q);
        if (etapa == 'F' && n == 2) {
            for (SDLKey k : {SDLK_q, SDLK_RETURN, SDLK_SPACE, SDLK_p, SDLK_y}) cola.tecla(k);
            cola.boton(SDL_BUTTON_LEFT, true);
        }
        if (etapa == 'F' && n == 4) cola.tecla(SDLK_n);
    };
    // Q sets the exit too; undo that so the game-over screen waits.
    p.intercambiar = [this, inner = p.intercambiar]() {
        inner();
        if (p.etapa == Etapa::Juego && p.fin_juego) p.salir = false;
    };
    EXPECT_EQ(correr(), 0);
    EXPECT_EQ(resumen(), "M2 J4 F5 ");
}

TEST_F(Bucle, PacingSleepsTheRestOf16MillisecondsAndNeverLong) {
    const struct {
        long long transcurrido;
        long long sueno;  // -1: no sleep
    } tabla[] = {{0, 16}, {1, 15}, {15, 1}, {16, -1}, {40, -1}, {-3, -1}, {4000000000LL, -1}};
    for (const auto& f : tabla) {
        RelojFalso propio(50000);
        p.inicio_cuadro = 50000 - f.transcurrido;
        pausar_cuadro(p);
        if (f.sueno < 0) {
            EXPECT_TRUE(propio.dormidos().empty()) << f.transcurrido;
        } else {
            ASSERT_EQ(propio.dormidos().size(), 1u) << f.transcurrido;
            EXPECT_EQ(propio.dormidos()[0], f.sueno);
        }
    }
}

TEST_F(Bucle, TheSecondCatchChangesTheLevelWithinItsFrameAndTheBarrierSinks) {
    preparar_partida(p);
    p.conos_estadio.clear();
    p.capturas = 1;
    p.comida_nivel1 = {0.0f, 0.25f};  // reached by this frame's step
    cuadro_de_juego(p);
    EXPECT_EQ(p.nivel, 2);
    EXPECT_EQ(p.textura_digito_nivel, p.tabla_texturas[TEX_DIGITO_0 + 2]);
    EXPECT_FLOAT_EQ(p.altura_barrera, 5.0f);
    int hundida = 0;
    for (int i = 0; i < 1100 && p.altura_barrera > 0.0f; ++i) {
        p.pos_x = -300;  // somewhere in the city streets, clear of everything
        p.pos_z = 0;
        p.fin_juego = false;
        cuadro_de_juego(p);
        ++hundida;
    }
    EXPECT_GE(hundida, 1000);
    EXPECT_LE(hundida, 1001);
}

TEST_F(Bucle, ACatchInTheCrashFrameStillCounts) {
    preparar_partida(p);
    p.conos_estadio = {{0.0f, 1.0f}};
    p.comida_nivel1 = {0.0f, 0.5f};
    cuadro_de_juego(p);
    EXPECT_TRUE(p.fin_juego);
    EXPECT_EQ(p.puntaje, 1);
    EXPECT_EQ(p.textura_unidades, p.tabla_texturas[TEX_DIGITO_0 + 1]);
}

// One game frame at a time, without a window: a fresh game with no cone in
// the way and the food far off unless a test puts it somewhere.
class Cuadro : public ::testing::Test {
protected:
    void SetUp() override {
        partida_de_prueba(p, cola);
        salida_de([&] { preparar_partida(p); });
        p.conos_estadio.clear();
        p.conos_ciudad.clear();
        p.comida_nivel1 = {30.0f, -40.0f};
    }
    int piezas() const {
        int n = 0;
        for (const nodo_cuerpo* c = p.cuerpo; c; c = c->siguiente) ++n;
        return n;
    }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
};

TEST_F(Cuadro, TheCatchIsTestedAfterThisFramesStepAndBodyUpdate) {
    cuadro_de_juego(p);
    ASSERT_EQ(piezas(), 2);
    // 2.2 ahead before the step, 1.95 after it.
    p.comida_nivel1 = {0.0f, static_cast<float>(p.pos_z + 2.2)};
    cuadro_de_juego(p);
    EXPECT_EQ(p.capturas, 1) << "the catch must use this frame's new position";
    // The body was updated before the catch: none of the growth is used yet.
    EXPECT_EQ(p.crecimiento, 60);
    EXPECT_TRUE(p.rastro.empty());
    EXPECT_EQ(piezas(), 2);
    cuadro_de_juego(p);
    EXPECT_EQ(p.crecimiento, 59);
    EXPECT_EQ(piezas(), 3);
}

TEST_F(Cuadro, TheWallTestFollowsThisFramesStepAndStopsTheBodyUpdate) {
    // The field ends at z = 55: 11 steps stay inside, the 12th leaves it.
    p.pos_z = 55.0 - 11 * 0.25 - 0.1;
    for (int i = 1; i <= 11; ++i) {
        cuadro_de_juego(p);
        ASSERT_FALSE(p.fin_juego) << "frame " << i;
    }
    const double pieza_antes = p.cuerpo->z;
    const int largo = piezas();
    p.comida_nivel1 = {0.0f, 57.0f};  // 2.1 from the 11th position, 1.85 from the 12th
    cuadro_de_juego(p);
    EXPECT_TRUE(p.fin_juego) << "the 12th frame tests the wall at its new position";
    EXPECT_EQ(p.velocidad, 0.0f);
    EXPECT_NEAR(p.pos_z, 55.15, 1e-9);
    EXPECT_EQ(p.cuerpo->z, pieza_antes) << "the body moved in the frame of a wall crash";
    EXPECT_EQ(piezas(), largo);
    EXPECT_EQ(p.capturas, 1) << "the rest of the crash frame still runs";
}

TEST_F(Cuadro, TheWallTestCountsPausedFramesToo) {
    p.pos_x = 100.0;  // off the field, as if it had crossed a wall just now
    cola.tecla(SDLK_p);
    cuadro_de_juego(p);
    ASSERT_FALSE(p.en_marcha);
    for (int i = 2; i <= 11; ++i) {
        cuadro_de_juego(p);
        ASSERT_FALSE(p.fin_juego) << "frame " << i;
    }
    cuadro_de_juego(p);
    EXPECT_TRUE(p.fin_juego);
}

TEST_F(Cuadro, AKeyTurnsTheSnakeFromTheNextFrame) {
    cola.tecla(SDLK_LEFT);
    cuadro_de_juego(p);
    EXPECT_DOUBLE_EQ(p.rumbo, 2.0);
    EXPECT_DOUBLE_EQ(p.pos_x, 0.0) << "the key was read after this frame's step";
    EXPECT_DOUBLE_EQ(p.cuerpo->angulo, 0.0);
    cuadro_de_juego(p);
    EXPECT_NEAR(p.pos_x, 0.25 * std::sin(2.0 * 3.14159265358979323846 / 180.0), 1e-12);
    EXPECT_DOUBLE_EQ(p.cuerpo->angulo, 2.0);
}

TEST_F(Cuadro, VMovesTheCameraAHundredthOfTheWayPerFrameFromTheNextFrame) {
    p.pos_x = -10.0;  // room to run for 200 frames
    p.pos_z = -45.0;
    cola.tecla(SDLK_v);
    cuadro_de_juego(p);
    EXPECT_EQ(p.camara, 1);
    EXPECT_EQ(p.mezcla_camara, 0.0);
    cuadro_de_juego(p);
    EXPECT_NEAR(p.mezcla_camara, 0.01, 1e-12);
    for (int i = 0; i < 99; ++i) cuadro_de_juego(p);
    EXPECT_NEAR(p.mezcla_camara, 1.0, 1e-9) << "the overhead pose after 100 frames";
    for (int i = 0; i < 50; ++i) cuadro_de_juego(p);
    EXPECT_NEAR(p.mezcla_camara, 1.0, 1e-9) << "and it stays";
    ASSERT_FALSE(p.fin_juego);
}

TEST_F(Cuadro, AFrameSleepsWhatIsLeftOf16MillisecondsAfterItsSwap) {
    // The frame's time runs from its first step to the end of the swap.
    const struct {
        long long intercambio;
        long long sueno;  // -1: no sleep
    } tabla[] = {{0, 16}, {10, 6}, {15, 1}, {16, -1}, {25, -1}};
    for (const auto& f : tabla) {
        SCOPED_TRACE(f.intercambio);
        RelojFalso propio(50000);
        p.intercambiar = [&] { propio.avanzar(f.intercambio); };
        cuadro_de_juego(p);
        if (f.sueno < 0) {
            EXPECT_TRUE(propio.dormidos().empty());
        } else {
            ASSERT_EQ(propio.dormidos().size(), 1u);
            EXPECT_EQ(propio.dormidos()[0], f.sueno);
        }
    }
}

}  // namespace
