// Playing level 1 as a player does: moving, turning, pausing, and the win
// key with its end text and the next board.
#include <gtest/gtest.h>

#include <chrono>

#include "ondrik_session.h"

namespace {

// The play area under the HUD bar.
double cambio(const Shot& a, const Shot& b) { return a.differenceIn(b, 0, 60, 640, 480, 10); }

// Two pictures 300 ms apart that are the same: the paused scene.
::testing::AssertionResult quieto(GameSession& game) {
    return game.waitFor("the picture to stand still", [&](const Shot& s) {
        game.pause(300);
        return cambio(s, game.screenshot()) < 0.002;
    });
}

TEST(Play, UpMovesTurnChangesPauseFreezes) {
    GameSession game(ondrikSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:(", 30000));
    ASSERT_TRUE(game.waitFor("the scene drawn", dibujado, 30000));
    game.pause(500);
    Shot quieto1 = game.screenshot();
    game.pause(500);
    Shot quieto2 = game.screenshot();
    EXPECT_LT(cambio(quieto1, quieto2), 0.002) << "the snake moves before Up";

    game.key("Up");
    ASSERT_TRUE(game.waitFor("the view to move after Up", [&](const Shot& s) { return cambio(quieto2, s) > 0.02; }));
    game.screenshot().savePng(artefactPath("ondrik_moving.png"));
    game.key("p");
    ASSERT_TRUE(quieto(game)) << "p did not pause";
    Shot a = game.screenshot();
    game.pause(600);
    EXPECT_LT(cambio(a, game.screenshot()), 0.002) << "the paused picture moves";

    for (int i = 0; i < 8; ++i) game.key("Left", 40);  // turning works while paused
    game.pause(300);
    EXPECT_LT(cambio(a, game.screenshot()), 0.002) << "a paused snake moved";
    game.key("p");
    ASSERT_TRUE(game.waitFor("the turned snake going on", [&](const Shot& s) { return cambio(a, s) > 0.02; }));
    game.key("p");
    ASSERT_TRUE(quieto(game)) << "p did not pause again";
    game.screenshot().savePng(artefactPath("ondrik_turned.png"));
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(Play, F4WinsShowsGanasteInBlueAndStartsTheOtherBoard) {
    GameSession game(ondrikSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:(", 30000));
    ASSERT_TRUE(game.waitFor("the scene drawn", dibujado, 30000));
    game.key("F4");
    const auto pulsado = std::chrono::steady_clock::now();
    // The end text stands through the three-second countdown.
    ASSERT_TRUE(game.waitFor("GANASTE", ganaste, 30000, 50));
    game.screenshot().savePng(artefactPath("ondrik_ganaste.png"));
    ASSERT_TRUE(esperarTableros(game, 2, 60000));
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - pulsado).count();
    EXPECT_EQ(veces(game.standardOutput(), "LoadBoard:{"), 2);
    // Never sooner than the countdown; a busy machine only makes it later.
    EXPECT_GT(s, 2.5) << "the other board came before the countdown";
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
