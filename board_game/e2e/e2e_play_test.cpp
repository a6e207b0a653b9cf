// Playing level 1 as a player does: moving, turning, pausing, and the win
// key with its end text and the next board.
#include <gtest/gtest.h>

#include <chrono>

#include "ondrik_session.h"

namespace {

// The play area under the HUD bar.
double cambio(const Shot& a, const Shot& b) { return a.differenceIn(b, 0, 60, 640, 480, 10); }

TEST(Play, UpMovesTurnChangesPauseFreezes) {
    GameSession game(ondrikSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:("));
    game.pause(1000);
    Shot quieto1 = game.screenshot();
    game.pause(500);
    Shot quieto2 = game.screenshot();
    EXPECT_LT(cambio(quieto1, quieto2), 0.002) << "the snake moves before Up";

    game.key("Up");
    game.pause(1200);
    game.key("p");
    game.pause(300);
    Shot a = game.screenshot();
    a.savePng(artefactPath("ondrik_moving.png"));
    EXPECT_GT(cambio(quieto2, a), 0.02) << "Up did not move the view";
    game.pause(600);
    EXPECT_LT(cambio(a, game.screenshot()), 0.002) << "the paused picture moves";

    for (int i = 0; i < 8; ++i) game.key("Left", 40);  // turning works while paused
    game.pause(300);
    EXPECT_LT(cambio(a, game.screenshot()), 0.002) << "a paused snake moved";
    game.key("p");
    game.pause(900);
    game.key("p");
    game.pause(300);
    Shot girado = game.screenshot();
    girado.savePng(artefactPath("ondrik_turned.png"));
    EXPECT_GT(cambio(a, girado), 0.02) << "the turned snake did not go on";
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(Play, F4WinsShowsGanasteInBlueAndStartsTheOtherBoard) {
    GameSession game(ondrikSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:("));
    game.pause(500);
    game.key("F4", 0);
    const auto pulsado = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.waitFor(ganaste, 2500, 100)) << "no GANASTE";
    game.screenshot().savePng(artefactPath("ondrik_ganaste.png"));
    esperarTableros(game, 2);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - pulsado).count();
    EXPECT_EQ(veces(game.standardOutput(), "LoadBoard:{"), 2);
    EXPECT_GT(s, 2.5) << "the other board came before the countdown";
    EXPECT_LT(s, 9.0);
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
