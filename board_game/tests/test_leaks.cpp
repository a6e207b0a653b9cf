// Run by the LeakSanitizer stage: level starts in every state of play free
// what they replace (snake, elements, game state, board, trig tables, the
// radii copy of an eating snake), and level starts and full-screen toggles
// repeated many times do not make the heap grow. What is measured is what the
// game's own code holds on the heap (game_heap.h), whatever the GL driver
// keeps; a snake lost at every cycle shows that the measure sees a leak.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../tools/leakcheck/game_heap.h"
#include "globals.h"
#include "modelo.h"
#include "nivel.h"
#include "ondrik_juego.h"
#include "ondrik_support.h"
#include "serpiente.h"
#include "vista.h"

namespace {

TEST(Leaks, LevelStartsInEveryStateOfPlay) {
    JuegoPrueba juego;
    const std::string tablero = textoTablero(5, 6, {{2, 4, "TAIL", 0}, {2, 3, "BODY", 0}, {2, 2, "HEAD", 0},
                                                    {2, 0, "FOOD", 0}, {0, 0, "OBSTACLE", 0}});
    juego.escribirNivel(1, tablero);
    juego.escribirNivel(2, tablero);
    ASSERT_TRUE(reiniciarNivel(1));
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        juego.frame(0.02f, {SDLK_UP});
        // Stop at a different moment each time: moving, flying, eating, growing.
        for (int k = 0; k < 10 + vuelta * 4; ++k) juego.frame(0.02f);
        EXPECT_TRUE(reiniciarNivel(vuelta % 2 + 1));
    }
    serpiente->animarComer(serpiente->counter_comer, 0.0f, 0.75f, 0.2f);  // eating when the game ends
    juego.escribirNivel(2, "not a board\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reiniciarNivel(2));
    testing::internal::GetCapturedStderr();
}

// What a player can do over and over: F1, F2, F9, F4 and its countdown into
// the other level, F11 twice (every texture and model loaded again), with
// the scene drawn in every frame.
void unCiclo(JuegoPrueba& juego) {
    const float dt = 0.05f;
    auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) juego.frame(dt);
    };
    juego.frame(dt, {SDLK_UP});
    frames(6);
    juego.frame(dt, {}, {SDLK_F1});
    frames(3);
    juego.frame(dt, {}, {SDLK_F2});
    frames(3);
    juego.frame(dt, {SDLK_F9});
    frames(3);
    juego.frame(dt, {SDLK_F4});
    for (int k = 0; k < 200 && terminoNivel(); ++k) juego.frame(dt);
    ASSERT_FALSE(terminoNivel()) << "the countdown did not start the other level";
    for (int vez = 0; vez < 2; ++vez) {
        juego.frame(dt, {SDLK_F11});
        ASSERT_EQ(principal.estadoSalida, 0) << "the video mode could not change";
        frames(3);
    }
}

// The game's heap after 2 cycles, to let caches and lists settle, and after
// `mas` cycles more. With `fuga` each cycle starts a level with the running
// snake lost to the game (kept here, so that the sanitizer's check stays quiet).
std::pair<long long, long long> ciclos(int mas, bool fuga) {
    JuegoPrueba juego;
    juego.enlazarArte();
    juego.escribirNivel(1, textoTablero(5, 7, {{2, 5, "TAIL", 0}, {2, 4, "BODY", 0}, {2, 3, "HEAD", 0},
                                                {2, 0, "FOOD", 0}, {0, 0, "OBSTACLE", 0}, {4, 6, "OBSTACLE", 0}}));
    juego.escribirNivel(2, textoTablero(6, 6, {{3, 1, "TAIL", 0}, {3, 2, "BODY", 0}, {3, 3, "BODY", 1},
                                                {3, 4, "HEAD", 0}, {0, 5, "FOOD", 0}, {5, 0, "OBSTACLE", 0}}));
    juego.dibujar = true;
    cargarTexturasYModelos();
    setLuz();
    EXPECT_TRUE(reiniciarNivel(1));

    std::vector<std::unique_ptr<Serpiente>> perdidas;
    perdidas.reserve(2 + mas);
    long long asentado = 0;
    testing::internal::CaptureStdout();  // every level start prints its board
    for (int i = 0; i < 2 + mas && !testing::Test::HasFatalFailure(); ++i) {
        if (i == 2) asentado = game_heap::live().bytes;
        if (fuga) {
            perdidas.emplace_back(serpiente);
            serpiente = nullptr;
            EXPECT_TRUE(reiniciarNivel(1));
        }
        unCiclo(juego);
    }
    const long long despues = game_heap::live().bytes;
    testing::internal::GetCapturedStdout();
    // Back to the window the other tests expect.
    if (principal.flags & SDL_FULLSCREEN) juego.frame(0.05f, {SDLK_F11});
    limpiarEscenas();
    EXPECT_FALSE(game_heap::overflowed());
    return {asentado, despues};
}

void abrirTodo() {
    ASSERT_TRUE(abrirVentanaGL());
    static bool glut = false;
    if (glut) return;
    int argc = 1;
    char nombre[] = "ondrik";
    char* argv[] = {nombre, nullptr};
    glutInit(&argc, argv);  // the HUD's bitmap fonts
    glut = true;
}

TEST(Leaks, LevelStartsAndFullScreenTogglesDoNotGrowTheHeap) {
    ASSERT_NO_FATAL_FAILURE(abrirTodo());
    // Those cycles start 50 levels and load every texture and model 20 times:
    // a leak of any of them would show.
    const auto [asentado, despues] = ciclos(10, false);
    std::printf("the game's heap after 2 cycles: %lld bytes, after 10 more: %lld\n", asentado, despues);
    EXPECT_EQ(despues, asentado) << "the heap grows with level starts or full-screen toggles";
}

TEST(Leaks, ASnakeLostAtEveryCycleIsSeen) {
    ASSERT_NO_FATAL_FAILURE(abrirTodo());
    const auto [asentado, despues] = ciclos(2, true);
    EXPECT_GT(despues - asentado, 1024) << "a snake lost at every cycle did not show";
}

}  // namespace
