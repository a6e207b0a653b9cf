// A tour of every screen in one session; the sanitizer build runs this one.
#include <gtest/gtest.h>

#include "brisquel_session.h"

using namespace brisquel;

namespace {

TEST(RecorridoE2E, EveryMenuScreenAndBack) {
    GameSession game(brisquelSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor(drawn, 60000));
    game.pause(500);
    // Settings: every switch once, then back.
    game.keys({"Down", "Return", "s", "w", "t", "5", "BackSpace"}, 400);
    // Controls, then back.
    game.keys({"Down", "Down", "Return", "BackSpace"}, 400);
    game.keys({"Down", "Down", "Down", "Up"}, 400);
    EXPECT_TRUE(game.running()) << game.howItEnded();
    EXPECT_EQ(game.closeWindow(60000), 0) << game.output();
}

}  // namespace
