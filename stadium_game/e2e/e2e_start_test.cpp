// Starting the program as a player does, with whole and with damaged files.
#include <gtest/gtest.h>

#include <filesystem>

#include "brisquel_session.h"

using namespace brisquel;

namespace {

TEST(ArranqueE2E, OpensTheWindowOnTheMainMenuWithTheArrowAtPlay) {
    GameSession game(brisquelSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    EXPECT_EQ(game.windowTitle(), "Brisquel Snake");
    int width = 0;
    int height = 0;
    game.windowSize(width, height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);

    ASSERT_TRUE(game.waitFor("the menu image", drawn, 60000));
    game.pause(300);
    Shot menu = game.screenshot();
    ASSERT_EQ(menu.width, kWidth);
    menu.savePng(artefactPath("brisquel_menu.png"));
    // The black arrow stands at entry 0 on the light band of the image.
    EXPECT_LT(meanBrightness(menu, arrowAt(0)), 60.0);
    for (int s = 1; s < 4; ++s) {
        EXPECT_GT(meanBrightness(menu, arrowAt(s)), meanBrightness(menu, arrowAt(0)) + 60.0) << "entry " << s;
    }
    // With every file in place start-up prints nothing.
    EXPECT_EQ(game.output(), "");
    EXPECT_EQ(game.closeWindow(), 0) << game.output();
}

TEST(ArranqueE2E, AMissingBodyModelIsReportedOnceAndTheProgramRunsOn) {
    GameSession game(brisquelSetup(true));
    std::filesystem::remove(std::filesystem::path(game.folder()) / "modelos/snake_medio.obj");
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor("the menu image", drawn, 60000));
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.standardOutput(), "Impossible to open the file !\n");
    EXPECT_EQ(game.closeWindow(), 0) << game.output();
}

TEST(ArranqueE2E, WithoutADisplayTheWindowLibraryLineAndStatus1) {
    // The session insists on the X11 driver, so no text-mode driver starts.
    GameSession game(brisquelSetup());
    EXPECT_EQ(game.runWithoutDisplay(), 1);
    const std::string err = game.standardError();
    EXPECT_EQ(err.rfind("No se pudo iniciar SDL: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line only: " << err;
    EXPECT_EQ(game.standardOutput(), "");
}

}  // namespace
