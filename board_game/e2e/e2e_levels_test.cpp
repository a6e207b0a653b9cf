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
    ASSERT_TRUE(game.waitForOutput("food:0/1", 30000));
    ASSERT_TRUE(game.waitFor("the scene drawn", dibujado, 30000));
    game.key("Up");
    ASSERT_TRUE(game.waitFor("GANASTE: the apple eaten", ganaste, 60000, 50));
    game.screenshot().savePng(artefactPath("ondrik_apple_won.png"));
    EXPECT_TRUE(esperarTableros(game, 2)) << "level 2 did not start";
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(Levels, HittingAWallLosesTheLevel) {
    GameSession game(ondrikSetup(true));
    tableroRecto(game, "level001.xml", "OBSTACLE");
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:(", 30000));
    ASSERT_TRUE(game.waitFor("the scene drawn", dibujado, 30000));
    for (int i = 0; i < 13; ++i) game.key("r");  // 400 %
    game.keyDown("Up");  // held: the snake presses on after every knock-back
    const ::testing::AssertionResult perdio = game.waitFor("PERDISTE", perdiste, 120000, 50);
    game.keyUp("Up");
    game.screenshot().savePng(artefactPath("ondrik_perdiste.png"));
    EXPECT_TRUE(perdio);
    EXPECT_TRUE(esperarTableros(game, 2)) << "the lost level did not start again";
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
