// Playing a level as a player does: start it from the menus, pause, steer,
// run off the island, and come back through the game-over page.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e_layout.h"
#include "zorvexa_session.h"

namespace {

const char* kOpenLevel =
    "<root>\n    <name>Open</name>\n    <terrain>1</terrain>\n    <light>1</light>\n"
    "    <cons_amount>1</cons_amount>\n    <level_size>40</level_size>\n"
    "    <obstacle_vector/>\n</root>\n";

bool scoreShown(const Shot& s) { return darkFraction(s, Rect{570, 62, 710, 98}) > 0.03; }

TEST(PlayE2E, StartPauseSteerDieAndReturn) {
    GameSession game(zorvexaSetup(false));
    std::ofstream(game.folder() + "/levels/Open.xml") << kOpenLevel;
    ASSERT_TRUE(game.start()) << game.failure();
    game.pause(1500);

    game.key("Return");  // PLAY
    ASSERT_TRUE(game.waitFor([](const Shot& s) { return meanBrightness(s, levelSelect::back()) > 150.0; }));
    game.keys({"Down", "Down"});
    game.key("Return");  // PLAY the selected level
    game.key("p");       // and pause at once
    ASSERT_TRUE(game.waitFor(scoreShown)) << "no score label: not playing";

    game.pause(600);
    Shot a = game.screenshot();
    game.pause(600);
    Shot b = game.screenshot();
    EXPECT_LT(b.differenceFrom(a, 2), 0.001) << "the paused picture moves";

    game.key("v");  // follow the snake
    game.pause(800);
    Shot before = game.screenshot();
    before.savePng(artefactPath("play_follow.png"));
    EXPECT_GT(before.differenceFrom(b, 8), 0.2) << "follow mode did not change the view";

    game.key("p");
    for (int i = 0; i < 9; ++i) game.key("Left", 20);
    game.key("p");
    game.pause(800);
    Shot turned = game.screenshot();
    turned.savePng(artefactPath("play_turned.png"));
    Rect sky{0, 120, 1280, 300};
    EXPECT_GT(changedIn(turned, before, sky, 12), 0.2) << "steering did not turn the view";

    game.key("p");  // run on until the snake leaves the island
    ASSERT_TRUE(game.waitFor([](const Shot& s) { return meanBrightness(s, gameOverMenu::mainMenu()) > 150.0; },
                             30000))
        << "no game-over page";
    game.screenshot().savePng(artefactPath("play_game_over.png"));
    EXPECT_TRUE(game.running());

    game.key("Return");  // MAIN MENU
    ASSERT_TRUE(game.waitFor([](const Shot& s) { return meanBrightness(s, mainMenu::quit()) > 150.0; }));
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
