// Starting and closing the program, as a player sees it.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_layout.h"
#include "zorvexa_session.h"

namespace {

TEST(Startup, OpensTheWindowShowsSkyAndTurningIslandAndClosesCleanly) {
    GameSession game(zorvexaSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    EXPECT_EQ(game.windowTitle(), "Zorvexa");
    int width = 0;
    int height = 0;
    game.windowSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);

    // Wait until the scene is drawn (a software renderer under load is slow).
    ASSERT_TRUE(game.waitFor("the sky drawn", [](const Shot& s) {
        double m[3];
        s.mean(900, 5, 1270, 40, m);
        return m[2] > 100.0;
    }, 60000));
    game.pause(500);
    Shot first = game.screenshot();
    ASSERT_EQ(first.width, 1280);
    first.savePng(artefactPath("startup_menu.png"));

    // Sky above: a clear blue band across the top, beside the title.
    double sky[3];
    first.mean(900, 5, 1270, 40, sky);
    EXPECT_GT(sky[2], 120.0) << "top band is not sky blue";
    EXPECT_GT(sky[2], sky[0] + 20.0);

    // The island in the middle is not sky: green or earthy colours.
    double island[3];
    first.mean(560, 330, 860, 470, island);
    EXPECT_LT(island[2], sky[2] - 15.0) << "no island in the middle of the screen";

    EXPECT_TRUE(game.waitFor("the scene to move", [&](const Shot& s) {
        return s.differenceIn(first, 300, 150, 1280, 720, 3) > 0.0005;
    }));

    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(Startup, AMissingModelIsReportedAndTheGameRunsOn) {
    GameSession game(zorvexaSetup(true, true));
    std::filesystem::remove(std::filesystem::path(game.folder()) / "assets/models/tree.obj");
    ASSERT_TRUE(game.start()) << game.failure();
    EXPECT_TRUE(game.waitForOutput("NO SE PUDO ABRIR EL ARCHIVO"));
    EXPECT_TRUE(game.waitFor("the main menu", onMainMenu, 60000));
    EXPECT_TRUE(game.running());
    Shot shot = game.screenshot();
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
