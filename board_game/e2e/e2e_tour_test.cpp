// Every key and the mouse once, full screen and back: the program stays up,
// keeps drawing, and ends cleanly.
#include <gtest/gtest.h>

#include "ondrik_session.h"

namespace {

bool dibujado(const Shot& s) {
    double hud[3], escena[3];
    s.mean(10, 5, 520, 38, hud);         // the translucent blue bar
    s.mean(0, 100, s.width, s.height, escena);
    return hud[2] > hud[0] + 10 && escena[0] + escena[1] + escena[2] > 60;
}

TEST(Tour, EveryControlFullScreenAndBack) {
    GameSession game(ondrikSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:("));
    ASSERT_TRUE(game.waitFor(dibujado, 15000));
    game.keys({"Up", "Left", "Right", "t", "f", "a", "c", "z", "r", "l", "w", "s", "F5", "F6", "F7", "F8"}, 120);
    game.drag(3, 320, 240, 360, 200);
    game.keys({"v", "p", "p", "v", "f", "t", "Down", "F9", "F2"}, 150);
    game.keys({"Up", "v"}, 150);
    game.pause(1500);
    game.screenshot().savePng(artefactPath("ondrik_level2_board_view.png"));
    game.keys({"v", "F1", "Up"}, 150);
    game.pause(1500);
    game.screenshot().savePng(artefactPath("ondrik_level1_moving.png"));
    // Full screen draws into a window of its own, which the harness does not
    // read: the program must live through it and draw again afterwards.
    game.key("F11");
    game.pause(3000);
    ASSERT_TRUE(game.running()) << game.howItEnded();
    game.key("F11");
    const bool vuelto = game.waitFor([&](const Shot& s) { return s.width == 640 && dibujado(s); }, 20000);
    game.screenshot().savePng(artefactPath("ondrik_back_from_fullscreen.png"));
    ASSERT_TRUE(vuelto)
        << "window not drawn after full screen: " << game.output();
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.closeWindow(), 0) << game.howItEnded();
}

}  // namespace
