// The menus as a player uses them: real key presses, pixels read back.
#include <gtest/gtest.h>

#include "e2e_layout.h"
#include "zorvexa_session.h"

namespace {

class MenuE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start()) << game.failure();
        ASSERT_TRUE(game.waitFor("the main menu", onMainMenu, 60000));
    }
    void TearDown() override {
        // A game that ended has said so already; there is no picture to keep.
        if (!HasFailure() || !game.running()) return;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        game.screenshot().savePng(artefactPath("menu_" + name + ".png"));
    }
    GameSession game{zorvexaSetup()};
};

TEST_F(MenuE2E, MainMenuShowsTitleAndButtonsAndTheHighlightMovesAndWraps) {
    Shot start = game.screenshot();
    EXPECT_GT(darkFraction(start, mainMenu::title()), 0.05) << "no title";
    for (Rect r : {mainMenu::editor(), mainMenu::quit(), mainMenu::textures(), mainMenu::lights()}) {
        EXPECT_GT(meanBrightness(start, r), 150.0) << "a button is missing";
        EXPECT_FALSE(highlighted(start, r));
    }

    game.key("Down");
    ASSERT_TRUE(game.waitFor("the highlight on LEVEL EDITOR",
                             [](const Shot& s) { return highlighted(s, mainMenu::editor()); }));
    EXPECT_FALSE(highlighted(game.screenshot(), mainMenu::play()));

    game.key("Up");
    game.pause(300);
    game.key("Up");  // from PLAY up to LIGHTS
    ASSERT_TRUE(
        game.waitFor("the highlight on LIGHTS", [](const Shot& s) { return highlighted(s, mainMenu::lights()); }));
    EXPECT_FALSE(highlighted(game.screenshot(), mainMenu::play()));

    game.key("Down");  // and down from LIGHTS to PLAY
    ASSERT_TRUE(
        game.waitFor("the highlight back on PLAY", [](const Shot& s) { return highlighted(s, mainMenu::play()); }));
}

TEST_F(MenuE2E, TexturesToggleMovesItsMarkerAndChangesTheIsland) {
    game.keys({"Down", "Down", "Down"});
    ASSERT_TRUE(
        game.waitFor("the highlight on TEXTURES", [](const Shot& s) { return highlighted(s, mainMenu::textures()); }));
    Shot on = game.screenshot();
    // Textured, the island and the sky around it are green, brown and blue;
    // untextured, they are white and grey.
    Rect island{560, 380, 1240, 620};
    const double colourOn = colourfulness(on, island);
    EXPECT_GT(colourOn, 20.0) << "the textured island is not in colour";

    game.key("Left");
    Rect caption = mainMenu::texturesCaption();
    ASSERT_TRUE(
        game.waitFor("the TEXTURES marker to move", [&](const Shot& s) { return changedIn(s, on, caption) > 0.01; }));
    // The marker and the island change in the same frame.
    Shot off = game.screenshot();
    EXPECT_GT(changedIn(off, on, island, 20), 0.2) << "textures off did not change the island";
    EXPECT_LT(colourfulness(off, island), colourOn / 4) << "the untextured island is still in colour";
    off.savePng(artefactPath("menu_textures_off.png"));

    // The island turns while the test waits, so the change is measured from a
    // picture taken right before the key, and the look by its colours.
    Shot beforeKey = game.screenshot();
    game.key("Right");
    ASSERT_TRUE(game.waitFor("the textured island back", [&](const Shot& s) {
        return changedIn(s, beforeKey, island, 20) > 0.2 && colourfulness(s, island) > colourOn * 0.8;
    }));
}

TEST_F(MenuE2E, EveryPageCanBeReachedAndLeftWithTheKeyboard) {
    game.key("Return");  // PLAY: the level-select page
    ASSERT_TRUE(game.waitFor("the level selection", onLevelSelect));
    game.screenshot().savePng(artefactPath("menu_level_select.png"));
    game.key("Escape");
    ASSERT_TRUE(game.waitFor("the main menu with PLAY highlighted",
                             [](const Shot& s) { return onMainMenu(s) && highlighted(s, mainMenu::play()); }));

    game.key("Down");
    game.pause(300);
    game.key("Return");  // LEVEL EDITOR
    // The editor panel opens with its first entry highlighted (the main menu
    // has nothing there, while its buttons also light the SAVE area).
    ASSERT_TRUE(game.waitFor("the editor panel", onEditor));
    Shot editor = game.screenshot();
    editor.savePng(artefactPath("menu_editor.png"));
    EXPECT_GT(meanBrightness(editor, editorMenu::save()), 150.0);
    game.key("Escape");
    ASSERT_TRUE(game.waitFor("the main menu keeping its highlight on LEVEL EDITOR",
                             [](const Shot& s) { return onMainMenu(s) && highlighted(s, mainMenu::editor()); }));
    EXPECT_FALSE(highlighted(game.screenshot(), editorMenu::addObstacle()));

    game.key("Down");
    game.pause(300);
    game.key("Return");  // QUIT
    EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
}

TEST(MenuE2EEmpty, AnEmptyLevelsFolderDoesNotCrash) {
    GameSession game(zorvexaSetup(false));
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor("the main menu", onMainMenu, 60000));
    game.key("Return");  // PLAY
    ASSERT_TRUE(game.waitFor("the level selection", onLevelSelect));
    game.keys({"Return", "Down", "Down", "Return", "Down", "Return"});  // PREVIOUS, PLAY, NEXT
    // The highlight reaches NEXT, and the page stays (nothing to play).
    ASSERT_TRUE(game.waitFor("the highlight on NEXT",
                             [](const Shot& s) { return onLevelSelect(s) && highlighted(s, buttonAt(1120, 360)); }));
    game.pause(1000);
    ASSERT_TRUE(game.running()) << game.howItEnded() << ": " << game.output();
    Shot page = game.screenshot();
    page.savePng(artefactPath("menu_empty_levels.png"));
    EXPECT_TRUE(onLevelSelect(page)) << "the page changed";
    EXPECT_GT(darkFraction(page, Rect{380, 200, 900, 240}), 0.02) << "the page does not say it is empty";
    game.key("Escape");
    game.pause(500);
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
