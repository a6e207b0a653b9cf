// Run by the LeakSanitizer stage: level starts in every state of play free
// what they replace (snake, elements, game state, board, trig tables, the
// radii copy of an eating snake), and level starts and full-screen toggles
// repeated many times do not make the heap grow.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>

#include "globals.h"
#include "modelo.h"
#include "nivel.h"
#include "ondrik_juego.h"
#include "ondrik_support.h"
#include "serpiente.h"
#include "vista.h"

#if defined(__SANITIZE_ADDRESS__)
#define ONDRIK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ONDRIK_ASAN 1
#endif
#endif
#ifdef ONDRIK_ASAN
// The sanitizer runtime's own count of live heap bytes.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

namespace {

size_t heapInUse() {
#ifdef ONDRIK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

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

TEST(Leaks, LevelStartsAndFullScreenTogglesDoNotGrowTheHeap) {
    ASSERT_TRUE(abrirVentanaGL());
    int argc = 1;
    char nombre[] = "ondrik";
    char* argv[] = {nombre, nullptr};
    glutInit(&argc, argv);  // the HUD's bitmap fonts
    JuegoPrueba juego;
    juego.enlazarArte();
    juego.escribirNivel(1, textoTablero(5, 7, {{2, 5, "TAIL", 0}, {2, 4, "BODY", 0}, {2, 3, "HEAD", 0},
                                                {2, 0, "FOOD", 0}, {0, 0, "OBSTACLE", 0}, {4, 6, "OBSTACLE", 0}}));
    juego.escribirNivel(2, textoTablero(6, 6, {{3, 1, "TAIL", 0}, {3, 2, "BODY", 0}, {3, 3, "BODY", 1},
                                                {3, 4, "HEAD", 0}, {0, 5, "FOOD", 0}, {5, 0, "OBSTACLE", 0}}));
    juego.dibujar = true;
    cargarTexturasYModelos();
    setLuz();
    ASSERT_TRUE(reiniciarNivel(1));

    testing::internal::CaptureStdout();  // every level start prints its board
    // The driver keeps a buffer for every other cycle or so: the lower of two
    // cycles in a row is compared.
    auto dosCiclos = [&] {
        unCiclo(juego);
        const size_t a = heapInUse();
        unCiclo(juego);
        return std::min(a, heapInUse());
    };
    for (int i = 0; i < 2; ++i) unCiclo(juego);  // caches and lists settle
    const size_t asentado = dosCiclos();
    const int ciclos = 12;
    for (int i = 0; i < ciclos - 2; ++i) unCiclo(juego);
    const size_t despues = dosCiclos();
    testing::internal::GetCapturedStdout();
    // Back to the window the other tests expect.
    if (principal.flags & SDL_FULLSCREEN) juego.frame(0.05f, {SDLK_F11});
    limpiarEscenas();

    const long crecimiento = static_cast<long>(despues) - static_cast<long>(asentado);
    std::printf("heap after 4 cycles: %zu bytes, after %d more: %zu (growth %ld)\n", asentado, ciclos, despues,
                crecimiento);
    // Those cycles start 60 levels and load every texture and model 24 times:
    // a leak of any of them is far beyond this.
    EXPECT_LT(crecimiento, 16 * 1024) << "the heap grows with level starts or full-screen toggles";
}

}  // namespace
