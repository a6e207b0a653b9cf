// The three menu screens driven by real keys, seen as pixels.
#include <gtest/gtest.h>

#include <string>

#include "brisquel_session.h"

using namespace brisquel;

namespace {

// Presses a debounced key and waits until the picture changes in `where`.
::testing::AssertionResult pressAndSee(GameSession& game, const char* key, Rect where, const Shot& before) {
    // Waiting for the rectangle to change, not for a set time, covers a slow frame.
    game.key(key);
    return game.waitFor(std::string("the change ") + key + " makes", [&](const Shot& s) {
        // More than 30% of the rectangle's pixels must differ by over 12.
        return changedIn(s, before, where) > 0.3;
    });
}

// Each Down moves the arrow and prints the number of the new entry. The printed output builds up
// to "1\n2\n3\n" after three presses.
TEST(PantallasE2E, DownMovesTheArrowWritesEachNewEntryAndTheExitEntryEnds) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startOnMenu(game));
    std::string expected;
    for (int s = 1; s <= 3; ++s) {
        Shot before = game.screenshot();
        ASSERT_TRUE(pressAndSee(game, "Down", arrowAt(s), before)) << "arrow never reached entry " << s;
        expected += std::to_string(s) + "\n";
        EXPECT_TRUE(game.waitForOutput(expected));
        Shot after = game.screenshot();
        // The black arrow makes its entry dark, and the entry it left must be light again.
        EXPECT_LT(meanBrightness(after, arrowAt(s)), 60.0) << "entry " << s;
        EXPECT_GT(meanBrightness(after, arrowAt(s - 1)), 100.0) << "entry " << s - 1 << " still marked";
        // The pause keeps the next Down outside the 250 ms in which a key is ignored.
        game.pause(300);
    }
    // At the last entry Down changes nothing and writes nothing.
    Shot last = game.screenshot();
    last.savePng(artefactPath("brisquel_menu_exit_entry.png"));
    game.key("Down");
    // This gives a wrong change time to show before nothing is asserted.
    game.pause(1000);
    EXPECT_EQ(game.standardOutput(), "1\n2\n3\n");
    // Less than 0.1% of the window may change.
    EXPECT_LT(changedIn(game.screenshot(), last, Rect{0, 0, kWidth, kHeight}), 0.001);
    // Return on the exit entry: one game frame, one game-over frame, status 0.
    game.key("Return");
    EXPECT_EQ(game.waitExit(60000), 0) << game.howItEnded();
}

TEST(PantallasE2E, SettingsBoxesFollowSpeedWireframeTexturesAndColourKeys) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startOnMenu(game));
    Shot menu = game.screenshot();
    // Entry 1 opens the settings screen.
    ASSERT_TRUE(pressAndSee(game, "Down", arrowAt(1), menu));
    Shot entry1 = game.screenshot();
    game.key("Return");
    ASSERT_TRUE(game.waitFor("the settings opened by Return on entry 1",
                             [&](const Shot& s) { return s.differenceFrom(entry1) > 0.2; }));
    // The pause lets the screen settle and lets the debounce window pass before the next key.
    game.pause(400);
    Shot settings = game.screenshot();
    settings.savePng(artefactPath("brisquel_settings.png"));

    struct Step {
        const char* key;
        Rect gone;   // where a box edge was
        Rect comes;  // where it goes
    };
    // Each key moves a box. For example, 0.45 on rows 0.50 to 0.60 gives columns 473 to 478 and
    // rows 303 to 350.
    const Step steps[] = {
        {"s", boxLeftEdge(0.45, 0.50, 0.60), boxLeftEdge(0.70, 0.50, 0.60)},
        {"w", boxLeftEdge(0.70, 0.60, 0.68), boxLeftEdge(0.45, 0.60, 0.68)},
        {"t", boxLeftEdge(0.45, 0.69, 0.77), boxLeftEdge(0.70, 0.69, 0.77)},
        {"3", boxLeftEdge(0.45, 0.78, 0.86), boxLeftEdge(0.575, 0.78, 0.86)},
        {"7", boxLeftEdge(0.575, 0.78, 0.86), boxLeftEdge(0.825, 0.78, 0.86)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        Shot before = game.screenshot();
        // The test first waits for the box to arrive, then checks that its old place changed too.
        ASSERT_TRUE(pressAndSee(game, step.key, step.comes, before));
        Shot after = game.screenshot();
        EXPECT_GT(changedIn(after, before, step.gone), 0.3) << "the box did not leave its place";
        game.pause(300);
    }
    game.screenshot().savePng(artefactPath("brisquel_settings_changed.png"));

    // Backspace: back to the main menu with the arrow at entry 0.
    game.key("BackSpace");
    // Within 1% of the first menu picture means the arrow is back at entry 0.
    ASSERT_TRUE(game.waitFor("the main menu at entry 0 after Backspace",
                             [&](const Shot& s) { return s.differenceFrom(menu) < 0.01; }));
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(PantallasE2E, ControlsScreenAndBackspace) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startOnMenu(game));
    Shot menu = game.screenshot();
    ASSERT_TRUE(pressAndSee(game, "Down", arrowAt(1), menu));
    // This keeps the second Down from falling within the debounce time of the first.
    game.pause(300);
    Shot entry1 = game.screenshot();
    ASSERT_TRUE(pressAndSee(game, "Down", arrowAt(2), entry1));
    Shot entry2 = game.screenshot();
    game.key("Return");
    ASSERT_TRUE(game.waitFor("the controls screen", [&](const Shot& s) { return s.differenceFrom(entry2) > 0.2; }));
    game.pause(300);
    Shot controls = game.screenshot();
    controls.savePng(artefactPath("brisquel_controls.png"));
    // Keys of the settings screen do nothing here.
    game.keys({"s", "3"}, 300);
    EXPECT_LT(game.screenshot().differenceFrom(controls), 0.001);
    game.key("BackSpace");
    ASSERT_TRUE(
        game.waitFor("the main menu after Backspace", [&](const Shot& s) { return s.differenceFrom(menu) < 0.01; }));
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
