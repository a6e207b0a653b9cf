// Small boards of the test's own: driving straight eats the one apple and
// wins; a wall hit again and again loses the level.
#include <gtest/gtest.h>

#include "ondrik_session.h"

namespace {

// A snake on row 2 whose head at column 4 faces -z, and `adelante` at column 1.
void tableroRecto(GameSession& game, const std::string& archivo, const char* adelante) {
    escribirTablero(game.folder() + "/res/" + archivo, 5, 7,
                    celda(2, 6, "TAIL") + celda(2, 5, "BODY", 0) + celda(2, 4, "HEAD") + celda(2, 1, adelante));
}

TEST(Levels, DrivingStraightEatsTheAppleAndWins) {
    GameSession game(ondrikSetup(true));
    tableroRecto(game, "level001.xml", "FOOD");
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("food:0/1"));
    game.pause(500);
    game.key("Up");
    ASSERT_TRUE(game.waitFor([](const Shot& s) { return parteDeColor(s, 256, 192, 380, 216, 0, 0, 255) > 0.03; },
                             20000, 100))
        << "the apple was not eaten";
    game.screenshot().savePng(artefactPath("ondrik_apple_won.png"));
    EXPECT_TRUE(game.waitForOutput("LoadBoard:{", 100));
    for (int i = 0; i < 100 && veces(game.standardOutput(), "LoadBoard:{") < 2; ++i) game.pause(100);
    EXPECT_EQ(veces(game.standardOutput(), "LoadBoard:{"), 2) << "level 2 did not start";
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(Levels, HittingAWallLosesTheLevel) {
    GameSession game(ondrikSetup(true));
    tableroRecto(game, "level001.xml", "OBSTACLE");
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:("));
    game.pause(300);
    for (int i = 0; i < 13; ++i) game.key("r", 20);  // 400 %
    game.keyDown("Up");  // held: the snake presses on after every knock-back
    const bool perdio =
        game.waitFor([](const Shot& s) { return parteDeColor(s, 256, 192, 380, 216, 255, 0, 0) > 0.03; }, 60000, 100);
    game.keyUp("Up");
    game.screenshot().savePng(artefactPath("ondrik_perdiste.png"));
    EXPECT_TRUE(perdio) << "no PERDISTE";
    for (int i = 0; i < 100 && veces(game.standardOutput(), "LoadBoard:{") < 2; ++i) game.pause(100);
    EXPECT_EQ(veces(game.standardOutput(), "LoadBoard:{"), 2) << "the lost level did not start again";
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
