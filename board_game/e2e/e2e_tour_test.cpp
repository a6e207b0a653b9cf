// One session through every control: start, move, eat (and win), level 2,
// F1, F4 and its countdown, F9, full screen and back, quit. In the sanitizer
// build it runs the instrumented program, so any memory or undefined-
// behaviour report fails it: the report itself, or the non-zero status that
// the sanitizer options give the program.
#include <gtest/gtest.h>

#include "ondrik_session.h"

namespace {

TEST(Tour, EveryControlLevelsFullScreenAndBack) {
    GameSession game(ondrikSetup(true));
    // Level 1: driving straight eats the one apple and wins; level 2 as designed.
    escribirTablero(game.folder() + "/res/level001.xml", 5, 7,
                    celda(2, 6, "TAIL") + celda(2, 5, "BODY", 0) + celda(2, 4, "HEAD") + celda(2, 1, "FOOD") +
                        celda(0, 0, "OBSTACLE"));
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:(", 60000));
    ASSERT_TRUE(game.waitFor("the scene drawn", dibujado, 60000));

    game.key("Up");
    ASSERT_TRUE(game.waitFor("GANASTE: the apple eaten", ganaste, 60000, 50));
    ASSERT_TRUE(esperarTableros(game, 2, 60000)) << "level 2 did not follow the win";
    ASSERT_TRUE(game.waitFor("level 2 drawn", dibujado, 60000));

    game.keys({"Up", "Left", "Right", "t", "f", "a", "c", "z", "r", "l", "w", "s", "F5", "F6", "F7", "F8"}, 120);
    game.drag(3, 320, 240, 360, 200);
    game.keys({"v", "p", "p", "v", "f", "t", "Down"}, 150);
    game.screenshot().savePng(artefactPath("ondrik_tour_level2.png"));

    game.key("F1");
    ASSERT_TRUE(esperarTableros(game, 3, 60000)) << "F1";
    game.key("F4");
    ASSERT_TRUE(game.waitFor("GANASTE after F4", ganaste, 60000, 50));
    ASSERT_TRUE(esperarTableros(game, 4, 60000)) << "the countdown did not start level 2";
    game.key("F9");
    ASSERT_TRUE(esperarTableros(game, 5, 60000)) << "F9";
    game.keys({"Up", "v"}, 150);
    game.pause(1000);
    game.screenshot().savePng(artefactPath("ondrik_tour_level2_board_view.png"));

    // Full screen draws into a window of its own, which the harness does not
    // read: the program must live through it and draw again afterwards.
    game.key("F11");
    game.pause(3000);
    ASSERT_TRUE(game.running()) << game.howItEnded();
    game.key("F11");
    const ::testing::AssertionResult vuelto = game.waitFor(
        "the window drawn again after full screen", [&](const Shot& s) { return s.width == 640 && dibujado(s); },
        60000);
    game.screenshot().savePng(artefactPath("ondrik_back_from_fullscreen.png"));
    ASSERT_TRUE(vuelto) << game.output();

    game.key("q");
    EXPECT_EQ(game.waitExit(60000), 0) << game.howItEnded();
    const std::string salida = game.output();
    EXPECT_EQ(salida.find("Sanitizer"), std::string::npos) << salida;
    EXPECT_EQ(salida.find("runtime error"), std::string::npos) << salida;
}

}  // namespace
