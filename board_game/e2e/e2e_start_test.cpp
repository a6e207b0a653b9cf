// Starting and ending the program as a player does: the window, its title,
// the board printout, and the three ways out.
#include <gtest/gtest.h>

#include <regex>

#include "ondrik_session.h"

namespace {

TEST(Start, WindowTitleAndBoardPrintout) {
    GameSession game(ondrikSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    int w = 0, h = 0;
    game.windowSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    ASSERT_TRUE(game.waitForOutput("head:("));
    const std::string out = game.standardOutput();
    EXPECT_EQ(out.find("LoadBoard:{\n"), 0u) << out;
    EXPECT_NE(out.find("}\nfood:0/"), std::string::npos) << out;
    // The title shows the frame rate of every frame.
    bool conFps = false;
    for (int i = 0; i < 50 && !conFps; ++i) {
        conFps = std::regex_match(game.windowTitle(), std::regex("Ondrik \\([0-9]+ fps\\)"));
        if (!conFps) game.pause(100);
    }
    EXPECT_TRUE(conFps) << game.windowTitle();
    Shot s = game.screenshot();
    s.savePng(artefactPath("ondrik_start.png"));
    EXPECT_EQ(game.closeWindow(), 0) << game.howItEnded();
}

TEST(Start, EscapePressAndQReleaseEndWithStatusZero) {
    {
        GameSession game(ondrikSetup());
        ASSERT_TRUE(game.start()) << game.failure();
        ASSERT_TRUE(game.waitForOutput("head:("));
        game.keyDown("Escape");
        EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
    }
    {
        GameSession game(ondrikSetup());
        ASSERT_TRUE(game.start()) << game.failure();
        ASSERT_TRUE(game.waitForOutput("head:("));
        game.keyDown("q");
        game.pause(400);
        EXPECT_TRUE(game.running()) << "q acts on its release";
        game.keyUp("q");
        EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
    }
}

TEST(Start, WithoutDisplayOrBoardItSaysSoAndEndsWithOne) {
    {
        GameSession game(ondrikSetup());
        EXPECT_EQ(game.runWithoutDisplay(), 1);
        EXPECT_NE(game.standardError().find("No se pudo iniciar"), std::string::npos) << game.output();
    }
    {
        GameSession game(ondrikSetup(true));
        std::remove((game.folder() + "/res/level001.xml").c_str());
        game.start();
        EXPECT_EQ(game.waitExit(), 1) << game.howItEnded();
        EXPECT_NE(game.standardError().find("loadNodeFromFile(\"res/level001.xml\") failed"), std::string::npos)
            << game.output();
    }
}

}  // namespace
