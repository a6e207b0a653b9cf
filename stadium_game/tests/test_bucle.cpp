// The loops of the program driven by scripted events: which frames each way
// out of the menu, the game and the game-over screen runs, and the pacing.
#include <gtest/gtest.h>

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

}  // namespace
