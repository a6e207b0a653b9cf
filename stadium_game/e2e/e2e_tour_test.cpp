// A tour of every screen and two games in one session. The sanitizer build
// runs this one on its instrumented program: a memory or undefined-behaviour
// report aborts the program (a non-zero end) and shows in its output.
#include <gtest/gtest.h>

#include <string>

#include "brisquel_session.h"

using namespace brisquel;

namespace {

// A key and the change it makes: sent 300 ms after the last change was seen
// (the game drops a debounced key within 250 ms of the one before), and
// awaited as more than `fraction` of the picture changing.
void keyAndSee(GameSession& game, const char* key, double fraction) {
    game.pause(300);
    const Shot before = game.screenshot();
    game.key(key);
    ASSERT_TRUE(game.waitFor(std::string("the change ") + key + " makes",
                             [&](const Shot& s) { return s.differenceFrom(before) > fraction; }));
}

TEST(RecorridoE2E, MenusTwoGamesToTheirEndAndExit) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startOnMenu(game));
    const Shot menu = game.screenshot();
    // Settings: every switch once, then back; controls, then back.
    for (const char* key : {"Down", "Return", "s", "w", "t", "5"})
        ASSERT_NO_FATAL_FAILURE(keyAndSee(game, key, 0.0002));
    game.key("BackSpace");
    ASSERT_TRUE(game.waitFor("the main menu at entry 0", [&](const Shot& s) { return s.differenceFrom(menu) < 0.01; }));
    for (const char* key : {"Down", "Down", "Return"}) ASSERT_NO_FATAL_FAILURE(keyAndSee(game, key, 0.0002));
    game.key("BackSpace");
    ASSERT_TRUE(game.waitFor("the main menu at entry 0", [&](const Shot& s) { return s.differenceFrom(menu) < 0.01; }));

    // A game (quick, as just chosen) paused at once, every in-game key but
    // the ways out, then on until it runs into a wall.
    game.pause(300);
    ASSERT_NO_FATAL_FAILURE(startGameFromMenu(game));
    ASSERT_NO_FATAL_FAILURE(pauseGame(game));
    game.keys({"Left", "Right", "Up", "Down"}, 100);
    game.key("l");
    EXPECT_TRUE(game.waitForOutput("COMIDA nivel1 "));
    for (const char* key : {"v", "t", "w", "3", "v"}) ASSERT_NO_FATAL_FAILURE(keyAndSee(game, key, 0.05));
    game.drag(3, 500, 300, 560, 260);
    ASSERT_NO_FATAL_FAILURE(keyAndSee(game, "v", 0.05));
    ASSERT_NO_FATAL_FAILURE(keyAndSee(game, "p", 0.05));
    game.keys({"Left", "Right"}, 100);
    ASSERT_TRUE(waitGameOver(game, 120000));
    Shot over = game.screenshot();
    game.key("s");
    ASSERT_TRUE(game.waitFor("the menu after S", [&](const Shot& s) { return s.differenceFrom(over) > 0.3; }));
    // Back on the menu: a second game, left alone to its end, then N.
    game.pause(400);
    ASSERT_NO_FATAL_FAILURE(startGameFromMenu(game));
    ASSERT_TRUE(waitGameOver(game, 120000));
    game.key("n");
    EXPECT_EQ(game.waitExit(60000), 0) << game.howItEnded() << "; " << game.output();
    const std::string salida = game.output();
    EXPECT_EQ(salida.find("Sanitizer"), std::string::npos) << salida;
    EXPECT_EQ(salida.find("runtime error"), std::string::npos) << salida;
}

}  // namespace
