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
    ASSERT_TRUE(game.waitFor("the main menu", onMainMenu, 60000));

    game.key("Return");  // PLAY
    ASSERT_TRUE(game.waitFor("the level selection", onLevelSelect));
    game.keys({"Down", "Down"});
    game.key("Return");  // PLAY the selected level
    game.key("p");       // and pause at once
    ASSERT_TRUE(game.waitFor("the score label of a level in play", scoreShown));

    game.pause(600);
    Shot a = game.screenshot();
    game.pause(600);
    Shot b = game.screenshot();
    EXPECT_LT(b.differenceFrom(a, 2), 0.001) << "the paused picture moves";

    game.key("v");  // follow the snake
    ASSERT_TRUE(game.waitFor("the follow view", [&](const Shot& s) { return s.differenceFrom(b, 8) > 0.2; }));
    game.pause(300);  // the view is set in one frame; let a second one show it still
    Shot before = game.screenshot();
    before.savePng(artefactPath("play_follow.png"));

    // On again; once the snake moves, nine turns: the view follows the new
    // heading (a turn shows when the snake next advances).
    game.key("p");
    ASSERT_TRUE(game.waitFor("the snake moving on", [&](const Shot& s) { return s.differenceFrom(before, 8) > 0.02; }));
    Shot moving = game.screenshot();
    for (int i = 0; i < 9; ++i) game.key("Left");
    Rect sky{0, 120, 1280, 300};
    ASSERT_TRUE(game.waitFor("the view turned with the snake",
                             [&](const Shot& s) { return changedIn(s, moving, sky, 12) > 0.2; }));
    game.screenshot().savePng(artefactPath("play_turned.png"));

    // On until the snake leaves the island.
    ASSERT_TRUE(game.waitFor("the game-over page", onGameOver, 60000));
    game.screenshot().savePng(artefactPath("play_game_over.png"));
    EXPECT_TRUE(game.running());

    game.key("Return");  // MAIN MENU
    ASSERT_TRUE(game.waitFor("the main menu after the game", onMainMenu));
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
