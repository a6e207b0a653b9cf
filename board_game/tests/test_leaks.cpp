// Run by the LeakSanitizer stage: level starts in every state of play free
// what they replace (snake, elements, game state, board, trig tables, the
// radii copy of an eating snake).
#include <gtest/gtest.h>

#include "globals.h"
#include "nivel.h"
#include "ondrik_juego.h"
#include "serpiente.h"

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

}  // namespace
