// A tour of every screen and two games in one session. The sanitizer build
// runs this one on its instrumented program: a memory or undefined-behaviour
// report aborts the program (a non-zero end) and shows in its output.
#include <gtest/gtest.h>

#include "brisquel_session.h"

using namespace brisquel;

namespace {

void gameOver(GameSession& game) {
    ASSERT_TRUE(waitGameOver(game, 120000)) << "no game-over screen; " << game.howItEnded();
}

TEST(RecorridoE2E, MenusTwoGamesToTheirEndAndExit) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startOnMenu(game));
    // Settings: every switch once, then back; controls, then back.
    game.keys({"Down", "Return", "s", "w", "t", "5", "BackSpace"}, 400);
    game.keys({"Down", "Down", "Return", "BackSpace"}, 400);
    // A game (quick, as just chosen) paused at once, every in-game key but
    // the ways out, then on until it runs into a wall.
    game.keys({"Return", "p", "Left", "Right", "Up", "Down", "v", "l", "t", "w", "3", "v"}, 400);
    game.drag(3, 500, 300, 560, 260);
    game.keys({"v", "p", "Left", "Right"}, 400);
    EXPECT_TRUE(game.waitForOutput("COMIDA nivel1 ", 5000)) << "the game's keys did not arrive";
    ASSERT_NO_FATAL_FAILURE(gameOver(game));
    Shot over = game.screenshot();
    game.key("s");
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return s.differenceFrom(over) > 0.3; }, 30000, 100))
        << "S did not leave the game-over screen";
    // Back on the menu: a second game, left alone to its end, then N.
    game.pause(400);
    game.key("Return");
    ASSERT_NO_FATAL_FAILURE(gameOver(game));
    game.key("n");
    EXPECT_EQ(game.waitExit(60000), 0) << game.howItEnded() << "; " << game.output();
    const std::string salida = game.output();
    EXPECT_EQ(salida.find("Sanitizer"), std::string::npos) << salida;
    EXPECT_EQ(salida.find("runtime error"), std::string::npos) << salida;
}

}  // namespace
