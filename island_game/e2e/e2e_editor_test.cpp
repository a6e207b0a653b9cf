// Building a level in the editor, saving it and playing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e_layout.h"
#include "zorvexa_session.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool scoreShown(const Shot& s) { return darkFraction(s, Rect{570, 62, 710, 98}) > 0.03; }

TEST(EditorE2E, BuildSaveFindAndPlayALevel) {
    GameSession game(zorvexaSetup(false));
    ASSERT_TRUE(game.start()) << game.failure();
    game.pause(1500);
    game.key("Down");
    game.pause(300);
    game.key("Return");  // LEVEL EDITOR
    ASSERT_TRUE(game.waitFor([](const Shot& s) { return highlighted(s, editorMenu::addObstacle()); }));

    Shot empty = game.screenshot();
    game.key("Return");  // ADD OBSTACLE
    game.pause(400);
    game.keys({"w", "w", "w", "w", "d", "d"}, 120);
    game.pause(500);
    Shot withRock = game.screenshot();
    withRock.savePng(artefactPath("editor_rock.png"));
    EXPECT_GT(changedIn(withRock, empty, Rect{480, 200, 1280, 720}, 12), 0.001) << "no rock appeared";

    // Type into the name field: it shows the text (the name is display only).
    game.key("Down");
    game.pause(300);
    game.key("Return");
    game.pause(300);
    Shot before = game.screenshot();
    game.typeText("xyz");
    game.pause(500);
    EXPECT_GT(darkFraction(game.screenshot(), editorMenu::nameField()),
              darkFraction(before, editorMenu::nameField()) + 0.01)
        << "typed text not shown";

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
    for (int i = 0; i < 50 && !std::filesystem::exists(saved); ++i) game.pause(100);
    ASSERT_TRUE(std::filesystem::exists(saved)) << game.output();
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
    game.pause(500);
    game.key("Up");  // the main menu still highlights LEVEL EDITOR
    game.pause(300);
    game.key("Return");  // PLAY
    ASSERT_TRUE(game.waitFor([](const Shot& s) { return meanBrightness(s, levelSelect::back()) > 150.0; }));
    game.keys({"Down", "Down"});
    game.key("Return");
    ASSERT_TRUE(game.waitFor(scoreShown)) << "the saved level does not play";
    game.screenshot().savePng(artefactPath("editor_saved_level_playing.png"));
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
