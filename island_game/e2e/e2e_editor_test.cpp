// Building a level in the editor, saving it and playing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e_layout.h"
#include "zorvexa_session.h"

namespace {

// Reads the whole file at path into one string.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The score counts as shown once more than 3% of the pixels in its box are dark.
bool scoreShown(const Shot& s) { return darkFraction(s, Rect{570, 62, 710, 98}) > 0.03; }

TEST(EditorE2E, BuildSaveFindAndPlayALevel) {
    GameSession game(zorvexaSetup(false));
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor("the main menu", onMainMenu, 60000));
    game.key("Down");
    game.pause(300);
    game.key("Return");  // LEVEL EDITOR
    ASSERT_TRUE(game.waitFor("the editor panel", onEditor));

    game.pause(300);  // a second frame of the panel: the picture without a rock
    Shot empty = game.screenshot();
    game.key("Return");  // ADD OBSTACLE
    // Four w and two d presses, 120 ms apart, move the new rock; the two d steps produce the z
    // value checked after saving.
    game.keys({"w", "w", "w", "w", "d", "d"}, 120);
    ASSERT_TRUE(game.waitFor("a rock in the scene", [&](const Shot& s) {
        // Compares each frame with the rock-free one and accepts once more than 0.1% of the scene
        // area differs, using 12 as changedIn's threshold.
        return changedIn(s, empty, Rect{480, 200, 1280, 720}, 12) > 0.001;
    }));
    game.screenshot().savePng(artefactPath("editor_rock.png"));

    // Type into the name field: it shows the text (the name is display only).
    game.key("Down");
    game.pause(300);
    game.key("Return");
    game.pause(300);
    Shot before = game.screenshot();
    game.typeText("xyz");
    EXPECT_TRUE(game.waitFor("the typed text in the name field", [&](const Shot& s) {
        // The field counts as updated once its dark fraction rises more than one point above the
        // frame taken before typing.
        return darkFraction(s, editorMenu::nameField()) > darkFraction(before, editorMenu::nameField()) + 0.01;
    }));

    game.key("Down");  // CHERRIES: 2 -> 3
    game.pause(200);
    game.key("Right");
    game.pause(200);
    game.key("Down");  // LEVEL SIZE: 20 -> 30
    game.pause(200);
    game.key("Right");
    game.pause(200);
    game.key("Down");  // TERRAIN: 1 -> 3
    game.pause(200);
    game.key("Left");
    game.pause(200);
    game.key("Down");  // LIGHT: 1 -> 2
    game.pause(200);
    game.key("Right");
    game.pause(200);
    game.key("Down");  // SAVE
    game.pause(300);
    game.key("Return");

    const std::string saved = game.folder() + "/levels/Nivel 0.xml";
    const Deadline saving(30000);
    while (!std::filesystem::exists(saved) && !saving.passed() && game.running()) game.pause(100);
    ASSERT_TRUE(std::filesystem::exists(saved))
        << "waited " << saving.elapsedSeconds() << " s for " << saved << "; " << game.output();
    std::string content = slurp(saved);
    // The rock moved by four 0.3 steps in x; the float sum is written as it is.
    EXPECT_NE(content.find("<name>Nivel 0</name>"), std::string::npos) << content;
    EXPECT_NE(content.find("<terrain>3</terrain>"), std::string::npos) << content;
    EXPECT_NE(content.find("<light>2</light>"), std::string::npos) << content;
    EXPECT_NE(content.find("<cons_amount>3</cons_amount>"), std::string::npos) << content;
    EXPECT_NE(content.find("<level_size>30</level_size>"), std::string::npos) << content;
    EXPECT_NE(content.find("<item x=\"1.2"), std::string::npos) << content;
    EXPECT_NE(content.find("z=\"0.60000002\"/>"), std::string::npos) << content;

    game.key("Escape");
    // Escape returns to the main menu with LEVEL EDITOR still highlighted, so a single Up reaches
    // PLAY.
    ASSERT_TRUE(game.waitFor("the main menu still highlighting LEVEL EDITOR",
                             [](const Shot& s) { return onMainMenu(s) && highlighted(s, mainMenu::editor()); }));
    game.key("Up");
    game.pause(300);
    game.key("Return");  // PLAY
    ASSERT_TRUE(game.waitFor("the level selection", onLevelSelect));
    // Two Down presses move the selection to the entry that the saved level takes in the list.
    game.keys({"Down", "Down"});
    game.key("Return");
    ASSERT_TRUE(game.waitFor("the saved level in play", scoreShown));
    game.screenshot().savePng(artefactPath("editor_saved_level_playing.png"));
    // Closing the window must end the program with exit code 0.
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
