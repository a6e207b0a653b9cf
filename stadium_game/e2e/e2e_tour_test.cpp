// A tour of every screen and a game in one session; the sanitizer build
// runs this one.
#include <gtest/gtest.h>

#include "brisquel_session.h"

using namespace brisquel;

namespace {

TEST(RecorridoE2E, EveryScreenAGameAndBack) {
    GameSession game(brisquelSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor(drawn, 60000));
    game.pause(500);
    // Settings: every switch once, then back; controls, then back.
    game.keys({"Down", "Return", "s", "w", "t", "5", "BackSpace"}, 400);
    game.keys({"Down", "Down", "Return", "BackSpace"}, 400);
    // A game with every in-game key, to its end.
    game.keys({"Return", "Left", "Right", "Up", "Down", "v", "l", "t", "w", "3", "v", "p", "p"}, 400);
    game.drag(3, 500, 300, 560, 260);
    game.keys({"v", "Escape"}, 400);
    // Escape in play: the game goes on until it ends, then the program ends.
    EXPECT_EQ(game.waitExit(120000), 0) << game.howItEnded() << "; " << game.output();
}

}  // namespace
