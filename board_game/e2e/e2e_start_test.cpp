// Starting and ending the program as a player does: the window, its title,
// the board printout, and the ways out (a missing or broken board: see
// e2e_hostile_boards_test).
#include <gtest/gtest.h>

#include <cctype>

#include "ondrik_session.h"

namespace {

// "Ondrik (N fps)" with N a whole number.
bool tituloConFps(const std::string& t) {
    const std::string antes = "Ondrik (", despues = " fps)";
    if (t.size() <= antes.size() + despues.size() || t.compare(0, antes.size(), antes) != 0 ||
        t.compare(t.size() - despues.size(), despues.size(), despues) != 0)
        return false;
    for (size_t i = antes.size(); i < t.size() - despues.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    return true;
}

TEST(Start, WindowTitleAndBoardPrintout) {
    GameSession game(ondrikSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    int w = 0, h = 0;
    game.windowSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    ASSERT_TRUE(game.waitForOutput("head:(", 30000));
    const std::string out = game.standardOutput();
    EXPECT_EQ(out.find("LoadBoard:{\n"), 0u) << out;
    EXPECT_NE(out.find("}\nfood:0/"), std::string::npos) << out;
    // The title shows the frame rate of every frame.
    bool conFps = false;
    for (const Deadline plazo(30000); !conFps && !plazo.passed() && game.running(); game.pause(100)) {
        conFps = tituloConFps(game.windowTitle());
    }
    EXPECT_TRUE(conFps) << "the title after 30 s: " << game.windowTitle();
    Shot s = game.screenshot();
    s.savePng(artefactPath("ondrik_start.png"));
    EXPECT_EQ(game.closeWindow(), 0) << game.howItEnded();
}

TEST(Start, EscapePressAndQReleaseEndWithStatusZero) {
    {
        GameSession game(ondrikSetup());
        ASSERT_TRUE(game.start()) << game.failure();
        ASSERT_TRUE(game.waitForOutput("head:(", 30000));
        game.keyDown("Escape");
        EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
    }
    {
        GameSession game(ondrikSetup());
        ASSERT_TRUE(game.start()) << game.failure();
        ASSERT_TRUE(game.waitForOutput("head:(", 30000));
        game.keyDown("q");
        game.pause(400);
        EXPECT_TRUE(game.running()) << "q acts on its release";
        game.keyUp("q");
        EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
    }
}

TEST(Start, WithoutDisplayItSaysSoAndEndsWithOne) {
    GameSession game(ondrikSetup());
    EXPECT_EQ(game.runWithoutDisplay(), 1);
    EXPECT_NE(game.standardError().find("No se pudo iniciar"), std::string::npos) << game.output();
}

}  // namespace
