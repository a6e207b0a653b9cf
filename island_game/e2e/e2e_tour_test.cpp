// One short session through every mode; in the sanitizer build it runs the
// instrumented program, so any memory or undefined-behaviour report fails it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e_layout.h"
#include "zorvexa_session.h"

namespace {

const char* kSmallLevel =
    "<root>\n    <name>Small</name>\n    <terrain>2</terrain>\n    <light>3</light>\n"
    "    <cons_amount>2</cons_amount>\n    <level_size>20</level_size>\n"
    "    <obstacle_vector/>\n</root>\n";

TEST(TourE2E, MenuPlayGameOverEditorSaveQuit) {
    GameSession game(zorvexaSetup(false));
    std::ofstream(game.folder() + "/levels/Small.xml") << kSmallLevel;
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor("the main menu", onMainMenu, 60000));

    game.key("Return");  // PLAY
    ASSERT_TRUE(game.waitFor("the level selection", onLevelSelect, 60000));
    game.keys({"Down", "Down", "Return"}, 400);
    // The snake runs off the small island within seconds. Return waits for
    // what only the game-over page shows: during play it is ignored.
    ASSERT_TRUE(game.waitFor("the game-over page", onGameOver, 120000)) << game.output();
    game.key("Return");  // MAIN MENU
    ASSERT_TRUE(game.waitFor("the main menu after the game", onMainMenu, 60000));

    game.keys({"Down", "Return"}, 600);  // LEVEL EDITOR
    ASSERT_TRUE(game.waitFor("the editor panel", onEditor, 60000));
    game.keys({"Return", "w", "d", "Up", "Return"}, 500);  // ADD OBSTACLE, move it, SAVE
    const std::string saved = game.folder() + "/levels/Nivel 0.xml";
    const Deadline saving(60000);
    while (!std::filesystem::exists(saved) && !saving.passed() && game.running()) game.pause(100);
    ASSERT_TRUE(std::filesystem::exists(saved)) << "waited " << saving.elapsedSeconds() << " s for " << saved;

    game.keys({"Escape", "Down", "Return"}, 600);  // back (LEVEL EDITOR stays highlighted), QUIT
    EXPECT_EQ(game.waitExit(60000), 0) << game.howItEnded() << "; " << game.output();
    const std::string out = game.output();
    EXPECT_EQ(out.find("AddressSanitizer"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
}

}  // namespace
