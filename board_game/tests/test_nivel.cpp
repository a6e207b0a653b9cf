// Level flow on a fake clock and small boards: winning, losing, the
// countdown, the next level, restarts during the countdown and a flight,
// what a level start resets, the board printout and failing boards, the
// health lost while the snake crosses itself, and what waits during the
// countdown.
#include <gtest/gtest.h>

#include <cmath>

#include "elemento.h"
#include "game/gamestate.h"
#include "game/snake.h"
#include "globals.h"
#include "nivel.h"
#include "ondrik_juego.h"
#include "serpiente.h"

namespace {

// Snake along row 2 with its head at column 2 facing -z; food or a wall
// ahead at column 0.
std::string tableroCon(const char* adelante, int filas = 5) {
    return textoTablero(filas, 6, {{2, 4, "TAIL", 0}, {2, 3, "BODY", 0}, {2, 2, "HEAD", 0}, {2, 0, adelante, 0},
                                   {0, 5, "OBSTACLE", 0}});
}

class Nivel : public ::testing::Test {
protected:
    void SetUp() override {
        juego.escribirNivel(1, tableroCon("FOOD"));
        juego.escribirNivel(2, tableroCon("FOOD", 4));
        ASSERT_TRUE(reiniciarNivel(1));
    }
    // Runs frames of `paso` seconds for `segundos`.
    void correr(float segundos, float paso = 0.05f) {
        for (float t = 0; t < segundos - 1e-4f; t += paso) juego.frame(paso);
    }
    JuegoPrueba juego;
};

TEST_F(Nivel, WonLevelShowsTheEndForThreeSecondsThenTheOtherLevel) {
    juego.frame(0.05f, {SDLK_F4});
    juego.frame(0.05f);
    ASSERT_TRUE(gstate->success);
    EXPECT_FLOAT_EQ(cont_fin_juego, 3.0f - 0.05f);
    EXPECT_TRUE(juego.frame(0.05f)) << "the end text shows during the countdown";
    correr(2.8f);
    EXPECT_EQ(nivelActual, 1);
    correr(0.2f);
    EXPECT_EQ(nivelActual, 2);
    EXPECT_FALSE(terminoNivel());
    // Level 2 won leads back to level 1.
    juego.frame(0.05f, {SDLK_F4});
    correr(3.2f);
    EXPECT_EQ(nivelActual, 1);
}

TEST_F(Nivel, LostLevelStartsAgainAndLossBeatsAWinInTheSameFrame) {
    serpiente->health = 0.0f;
    gstate->food = gstate->totalFood;  // both in one frame
    juego.frame(0.05f);
    EXPECT_TRUE(gstate->gameOver);
    EXPECT_FALSE(gstate->success);
    correr(3.1f);
    EXPECT_EQ(nivelActual, 1);
    EXPECT_FALSE(terminoNivel());
    EXPECT_FLOAT_EQ(serpiente->health, 100.0f);
}

TEST_F(Nivel, CountdownRunsOnRealTimeWhilePausedAndPIsIgnored) {
    juego.frame(0.05f, {}, {SDLK_p});
    ASSERT_TRUE(PAUSA);
    gstate->food = gstate->totalFood;
    juego.frame(0.05f);
    ASSERT_TRUE(terminoNivel());
    juego.frame(0.05f, {}, {SDLK_p});
    EXPECT_TRUE(PAUSA) << "p works not during the countdown";
    EXPECT_EQ(principal.dt_ajust, 0.0f);
    correr(3.1f);
    EXPECT_EQ(nivelActual, 2);
    EXPECT_FALSE(PAUSA) << "a level start unpauses";
}

TEST_F(Nivel, F9InTheCountdownRestartsTheSameLevelAtOnce) {
    gstate->food = gstate->totalFood;
    juego.frame(0.05f);
    ASSERT_TRUE(terminoNivel());
    juego.frame(0.05f, {SDLK_F9});
    EXPECT_EQ(nivelActual, 1);
    EXPECT_FALSE(terminoNivel());
}

TEST_F(Nivel, RestartsDuringAFoodFlightEndTheFlight) {
    struct Caso {
        const char* name;
        int tecla;
        bool soltar;
        int nivel;
    } casos[] = {{"F1", SDLK_F1, true, 1}, {"F2", SDLK_F2, true, 2}, {"F9", SDLK_F9, false, 1}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(reiniciarNivel(1));
        juego.frame(0.05f, {SDLK_UP});
        for (int k = 0; k < 200 && !moviendo_comida; ++k) juego.frame(0.02f);
        ASSERT_TRUE(moviendo_comida) << c.name;
        if (c.soltar) {
            juego.frame(0.02f, {}, {c.tecla});
        } else {
            juego.frame(0.02f, {c.tecla});
        }
        EXPECT_EQ(nivelActual, c.nivel) << c.name;
        EXPECT_FALSE(moviendo_comida) << c.name;
        EXPECT_EQ(comiendoElemento, nullptr) << c.name;
        for (int k = 0; k < 10; ++k) juego.frame(0.05f);  // would touch freed memory if the flight went on
    }
}

TEST_F(Nivel, DrivingStraightEatsTheAppleAndWins) {
    juego.frame(0.0f);
    juego.frame(0.05f, {SDLK_UP});
    for (int k = 0; k < 400 && !terminoNivel(); ++k) juego.frame(0.02f);
    ASSERT_TRUE(gstate->success);
    EXPECT_EQ(gstate->food, 1u);
    // The flight, eating and growth still run during the countdown.
    for (int k = 0; k < 120; ++k) juego.frame(0.02f);
    EXPECT_EQ(serpiente->etapas, 4) << "grew by one stage after eating";
}

TEST_F(Nivel, AStartResetsWhatItShouldAndKeepsTheRest) {
    velocidad_juego = 160;
    trasladar_vec = {0.3f, 0, 0};
    trasladar_s = 0.25f;
    cont_fin_juego = -0.5f;
    anga = 10;
    primeraPersona = false;
    PAUSA = true;
    enMovimiento = true;
    fase = 77;
    ASSERT_TRUE(reiniciarNivel(2));
    EXPECT_EQ(nivelActual, 2);
    EXPECT_FLOAT_EQ(anga, 90);
    EXPECT_FLOAT_EQ(angb, 45);
    EXPECT_FLOAT_EQ(rad, 10);
    EXPECT_FLOAT_EQ(param_otra_vista[1], 60);
    EXPECT_FLOAT_EQ(param_otra_vista[2], 30);
    EXPECT_TRUE(primeraPersona);
    EXPECT_FALSE(PAUSA);
    EXPECT_FALSE(enMovimiento);
    EXPECT_EQ(fase, 0.0f);
    EXPECT_EQ(velocidad_juego, 160);
    EXPECT_FLOAT_EQ(trasladar_vec.x, 0.3f);
    EXPECT_FLOAT_EQ(trasladar_s, 0.25f);
    EXPECT_FLOAT_EQ(cont_fin_juego, -0.5f);
    EXPECT_FLOAT_EQ(centro_tablero.x, 4.0f);  // 4 rows
    EXPECT_FLOAT_EQ(centro_tablero.y, 6.0f);
    EXPECT_EQ(elementos.size(), 2u);
}

TEST_F(Nivel, CargarGivesTheSnakePathAndLoadBoardTheWorld) {
    juego.escribirNivel(2, textoTablero(3, 4, {{0, 3, "TAIL", 0}, {1, 3, "BODY", 0}, {1, 2, "BODY", 1},
                                               {1, 1, "HEAD", 0}, {2, 0, "FOOD", 0}, {0, 0, "OBSTACLE", 0}}));
    const size_t antes = elementos.size();
    int etapas = 0;
    testing::internal::CaptureStdout();
    const std::vector<Vector3f> camino = Cargar(2, etapas);
    const std::string salida = testing::internal::GetCapturedStdout();
    EXPECT_EQ(salida, "LoadBoard:{\n#__&\n_%**\n+___\n}\nfood:0/1, success:0, gameOver:0, head:(1, 1);\n");
    EXPECT_EQ(etapas, 4) << "the body cells and two";
    const float celdas[][2] = {{0, 3}, {1, 3}, {1, 2}, {1, 1}};
    ASSERT_EQ(camino.size(), 4u);
    for (size_t i = 0; i < camino.size(); ++i) {
        EXPECT_FLOAT_EQ(camino[i].x, celdas[i][0] * CELL_SIZE) << i;
        EXPECT_FLOAT_EQ(camino[i].z, celdas[i][1] * CELL_SIZE) << i;
    }
    EXPECT_EQ(elementos.size(), antes + 2) << "the wall and the apple are appended";
    EXPECT_EQ(gstate->totalFood, 1u);
    EXPECT_FLOAT_EQ(centro_tablero.x, 3.0f);
    EXPECT_FLOAT_EQ(centro_tablero.y, 4.0f);

    // A board that cannot be read: no path, and nothing else changes.
    juego.escribirNivel(2, textoTablero(3, 4, {{0, 3, "TAIL", 0}}));
    GameState* estado = gstate;
    etapas = 7;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Cargar(2, etapas).empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no HEAD cell"), std::string::npos);
    EXPECT_EQ(etapas, 7);
    EXPECT_EQ(gstate, estado);
    EXPECT_EQ(elementos.size(), antes + 2);
    EXPECT_FLOAT_EQ(centro_tablero.x, 3.0f);
}

// Of two HEAD cells the snake is built on the last one read; the first is
// only a mark in the printout, and no element of the world.
TEST_F(Nivel, ASecondHeadBuildsTheSnakeOnTheLastOneRead) {
    juego.escribirNivel(2, textoTablero(3, 4, {{0, 3, "TAIL", 0}, {1, 3, "BODY", 0}, {1, 1, "HEAD", 0},
                                               {1, 2, "HEAD", 0}, {2, 0, "FOOD", 0}}));
    const size_t antes = elementos.size();
    int etapas = 0;
    testing::internal::CaptureStdout();
    const std::vector<Vector3f> camino = Cargar(2, etapas);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "LoadBoard:{\n___&\n_%%*\n+___\n}\nfood:0/1, success:0, gameOver:0, head:(1, 2);\n");
    const float celdas[][2] = {{0, 3}, {1, 3}, {1, 2}};
    ASSERT_EQ(camino.size(), 3u);
    EXPECT_EQ(etapas, 3);
    for (size_t i = 0; i < camino.size(); ++i) {
        EXPECT_FLOAT_EQ(camino[i].x, celdas[i][0] * CELL_SIZE) << i;
        EXPECT_FLOAT_EQ(camino[i].z, celdas[i][1] * CELL_SIZE) << i;
    }
    ASSERT_EQ(elementos.size(), antes + 1) << "the apple only";
    EXPECT_TRUE(elementos.back()->esFood);
}

TEST_F(Nivel, BoardWithoutFoodIsWonAtTheFirstCheck) {
    juego.escribirNivel(1, textoTablero(3, 3, {{0, 0, "TAIL", 0}, {0, 1, "HEAD", 0}}));
    ASSERT_TRUE(reiniciarNivel(1));
    juego.frame(0.05f);
    EXPECT_TRUE(gstate->success);
    correr(3.1f);
    EXPECT_EQ(nivelActual, 2);
}

TEST_F(Nivel, StartPrintsTheBoardAndItsStateLine) {
    juego.escribirNivel(2, textoTablero(2, 3, {{0, 0, "TAIL", 0}, {0, 1, "HEAD", 0}, {1, 2, "FOOD", 0}}));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(reiniciarNivel(2));
    const std::string salida = testing::internal::GetCapturedStdout();
    EXPECT_EQ(salida, "LoadBoard:{\n&%_\n__+\n}\nfood:0/1, success:0, gameOver:0, head:(0, 1);\n");
}

TEST_F(Nivel, BoardCentreFollowsItsSize) {
    juego.escribirNivel(1, textoTablero(10, 20, {{0, 0, "TAIL", 0}, {0, 1, "HEAD", 0}}));
    ASSERT_TRUE(reiniciarNivel(1));
    EXPECT_FLOAT_EQ(centro_tablero.x, 10.0f);
    EXPECT_FLOAT_EQ(centro_tablero.y, 20.0f);
}

TEST_F(Nivel, UnreadableNextBoardKeepsTheRunningLevel) {
    Serpiente* antes = serpiente;
    GameState* estado = gstate;
    struct Caso {
        const char* name;
        std::string texto;
    } casos[] = {
        {"no dimensions", "<?xml?>\n<board>\n  <cell m=\"0\" n=\"0\" value=\"HEAD\"/>\n</board>\n"},
        {"no head", textoTablero(3, 3, {{0, 0, "TAIL", 0}})},
    };
    for (const Caso& c : casos) {
        juego.escribirNivel(2, c.texto);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(reiniciarNivel(2)) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("level002.xml"), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(nivelActual, 1);
        EXPECT_EQ(serpiente, antes);
        EXPECT_EQ(gstate, estado);
        EXPECT_EQ(elementos.size(), 2u);
    }
    // A missing file: the reader's line.
    std::remove((juego.carpeta + "/res/level002.xml").c_str());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reiniciarNivel(2));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("loadNodeFromFile(\"res/level002.xml\") failed"),
              std::string::npos);
    // Won level 1 with level 2 unreadable: level 1 stays, the countdown waits again.
    gstate->food = gstate->totalFood;
    testing::internal::CaptureStderr();
    correr(3.2f);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(nivelActual, 1);
    EXPECT_GT(cont_fin_juego, 0.0f);
}

// A snake curled into a U whose head is driven across its own body, and an
// apple far away so the level stays open.
class Cruce : public ::testing::Test {
protected:
    void SetUp() override {
        juego.escribirNivel(1, textoTablero(5, 6, {{0, 0, "TAIL", 0}, {0, 1, "BODY", 0}, {0, 2, "BODY", 1},
                                                   {0, 3, "BODY", 2}, {1, 3, "BODY", 3}, {2, 3, "BODY", 4},
                                                   {2, 2, "HEAD", 0}, {4, 5, "FOOD", 0}}));
        empezarCruzada();
    }
    void empezarCruzada() {
        ASSERT_TRUE(reiniciarNivel(1));
        ASSERT_FALSE(serpiente->seAutoIntersecta());
        // The body follows the head only where a frame draws it; here the
        // snake is moved by hand until it lies across itself, and stays so.
        for (int k = 0; k < 80 && !serpiente->seAutoIntersecta(); ++k) {
            serpiente->cabeza->x -= 0.05f;
            serpiente->moverSerpiente(serpiente->cabeza, serpiente->default_freq_sino, fase);
        }
        ASSERT_TRUE(serpiente->seAutoIntersecta());
    }
    JuegoPrueba juego;
};

TEST_F(Cruce, CrossingItselfCostsHealthPerSecondOfGameTime) {
    struct Caso {
        const char* name;
        int velocidad;
        bool pausa;
        float perdida;
    } casos[] = {
        {"normal speed", 100, false, SELF_INTERSECT_LOSS * 0.1f},
        {"double speed", 200, false, SELF_INTERSECT_LOSS * 0.2f},
        {"paused", 100, true, 0.0f},
    };
    for (const Caso& c : casos) {
        velocidad_juego = c.velocidad;
        PAUSA = c.pausa;
        juego.frame(0.1f);  // the game time of the next frame
        const float antes = serpiente->health;
        juego.frame(0.1f);
        EXPECT_NEAR(antes - serpiente->health, c.perdida, 1e-4f) << c.name;
    }
}

// During the countdown the snake neither moves nor loses health by crossing
// itself, and a pending knock-back waits; in play all three go on.
TEST_F(Cruce, TheCountdownHoldsTheHeadTheKnockBackAndTheCrossing) {
    for (const bool countdown : {false, true}) {
        SCOPED_TRACE(countdown ? "countdown" : "playing");
        empezarCruzada();
        juego.frame(0.05f, {SDLK_UP});
        ASSERT_TRUE(enMovimiento);
        trasladar_vec = {0.4f, 0, 0};
        trasladar_s = 0.5f;
        const Vector3f cabeza = *serpiente->cabeza;
        const float salud = serpiente->health;
        juego.frame(0.05f, countdown ? std::vector<int>{SDLK_F4} : std::vector<int>{});
        for (int k = 0; k < 5; ++k) juego.frame(0.05f);
        ASSERT_EQ(terminoNivel(), countdown);
        const bool quieta = serpiente->cabeza->x == cabeza.x && serpiente->cabeza->z == cabeza.z;
        EXPECT_EQ(quieta, countdown);
        EXPECT_EQ(trasladar_s == 0.5f, countdown);
        EXPECT_EQ(serpiente->health == salud, countdown);
    }
}

TEST(Cadena, BodyCellsChainByNearestFromTheTail) {
    Snake s{};
    s.tailPos = {0, 0};
    s.headPos = {2, 1};
    // Listed out of order: the chain still walks down, across and up.
    const PosInBoard cuerpo[] = {{1, 1}, {1, 0}, {2, 0}, {3, 1}, {3, 0}};
    s.bodyLen = 5;
    for (int i = 0; i < 5; ++i) s.bodyPos[i] = cuerpo[i];
    std::vector<Vector3f> camino;
    cargarOndrik(&s, camino);
    const float esperado[][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {3, 1}, {2, 1}};
    ASSERT_EQ(camino.size(), 7u);
    // (1,1) and (2,0) are both 1 from (1,0)... (1,1) has the lower index.
    for (size_t i = 0; i < camino.size(); ++i) {
        EXPECT_FLOAT_EQ(camino[i].x, esperado[i][0] * 2.0f) << i;
        EXPECT_FLOAT_EQ(camino[i].z, esperado[i][1] * 2.0f) << i;
        EXPECT_FLOAT_EQ(camino[i].y, 0.0f);
    }
    EXPECT_EQ(distanceBoard({3, 1}, {0, 4}), 6);
}

}  // namespace
