// The harness itself: it follows the window the program shows now, a wait
// that gives up says what it waited for, and when the game dies under it a
// test that was waiting on the game fails with one line saying how it
// ended, and nothing crashes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e_layout.h"
#include "zorvexa_session.h"

namespace {

// The process id of this test's own child running `program`, or -1.
pid_t childRunning(const std::string& program) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "<pid> (<comm>) <state> <ppid> ..."; the name may hold blanks.
        const size_t open = line.find('(');
        const size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) continue;
        const std::string comm = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        long ppid = 0;
        rest >> state >> ppid;
        if (comm == program && ppid == static_cast<long>(getpid())) return static_cast<pid_t>(std::stol(pid));
    }
    return -1;
}

// A window of the test's own on the session's server, titled as the game's
// and filled with one colour: what a program that replaces its window shows.
class StandIn {
public:
    explicit StandIn(const char* title) : display(XOpenDisplay(nullptr)) {
        if (!display) return;
        const int screen = DefaultScreen(display);
        window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 1280, 720, 0, 0, 0x00ff00);
        XStoreName(display, window, title);
        XMapRaised(display, window);
        XSync(display, False);
    }
    ~StandIn() {
        if (display) XCloseDisplay(display);
    }
    void destroy() {
        XDestroyWindow(display, window);
        XSync(display, False);
    }
    Display* display;
    Window window = 0;
};

bool green(const Shot& s) {
    const uint8_t* p = s.at(640, 360);
    return p[0] < 20 && p[1] > 230 && p[2] < 20;
}

TEST(HarnessE2E, TheWindowShownLastIsFollowedAndTheOneLeftIsFoundAgain) {
    GameSession game(zorvexaSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor("the main menu", onMainMenu, 60000));
    const Window first = game.window();
    ASSERT_NE(first, 0u);

    // A newer window with the title on top: pictures and keys go to it.
    StandIn other("Zorvexa");
    ASSERT_NE(other.display, nullptr) << "no connection to the session's server";
    EXPECT_TRUE(game.waitFor("the newer window's green", green, 20000));
    EXPECT_EQ(game.window(), other.window);
    EXPECT_EQ(game.windowsFollowed(), 1);

    // That window goes: the program's own is found again.
    other.destroy();
    EXPECT_TRUE(game.waitFor("the main menu again", onMainMenu, 20000));
    EXPECT_EQ(game.window(), first);
    EXPECT_EQ(game.windowsFollowed(), 2);

    // A window of another title is not the program's.
    StandIn stranger("Another program");
    game.pause(300);
    EXPECT_EQ(game.window(), first);
    EXPECT_FALSE(green(game.screenshot()));
    EXPECT_EQ(game.closeWindow(), 0) << game.howItEnded();
}

TEST(HarnessE2E, AWaitThatGivesUpSaysWhatItWaitedForAndHowTheGameIs) {
    GameSession game(zorvexaSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    const auto start = std::chrono::steady_clock::now();
    const ::testing::AssertionResult never =
        game.waitFor("a purple moon", [](const Shot&) { return false; }, 1500);
    EXPECT_FALSE(never);
    EXPECT_NE(std::string(never.message()).find("for a purple moon"), std::string::npos) << never.message();
    EXPECT_NE(std::string(never.message()).find("the game: still running"), std::string::npos) << never.message();
    const ::testing::AssertionResult silent = game.waitForOutput("no such line", 500);
    EXPECT_FALSE(silent);
    EXPECT_NE(std::string(silent.message()).find("\"no such line\""), std::string::npos) << silent.message();
    // Bounded by the clock: far less than a wait that counted its tries.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(game.closeWindow(), 0) << game.howItEnded();
}

TEST(HarnessE2E, AGameKilledFromOutsideFailsTheTestWithOneLineAndNoCrash) {
    GameSession game(zorvexaSetup());
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor("the main menu", onMainMenu, 60000));
    const pid_t pid = childRunning("zorvexa");
    ASSERT_GT(pid, 0) << "the game's process was not found";

    // Ended from outside while the test waits for something that never comes.
    std::thread killer([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        kill(pid, SIGKILL);
    });
    bool seen = true;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(
        {
            seen = static_cast<bool>(game.waitFor(
                "a title darker than dark", [](const Shot& s) { return darkFraction(s, mainMenu::title()) > 2.0; },
                120000));
            // What a test goes on to do with the pictures of an ended game.
            Shot after = game.screenshot();
            darkFraction(after, mainMenu::title());
            meanBrightness(after, Rect{-50, -50, 5000, 5000});
            changedIn(after, Shot(), mainMenu::play());
            after.savePng(artefactPath("harness_after_kill.png"));
            game.key("Return");
            game.drag(3, 600, 300, 700, 350, 3, 10);
        },
        "the game ended during the test: killed by signal 9 (SIGKILL)");
    killer.join();
    EXPECT_FALSE(seen);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60))
        << "waiting went on after the game had ended";

    EXPECT_FALSE(game.running());
    EXPECT_EQ(game.howItEnded(), "killed by signal 9 (SIGKILL)");
    EXPECT_EQ(game.waitExit(0), 128 + SIGKILL);
    Shot empty = game.screenshot();  // no second line
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(darkFraction(empty, mainMenu::title()), 0.0);
    EXPECT_EQ(empty.at(640, 360)[1], 0) << "a pixel of no picture reads black";
    EXPECT_FALSE(empty.savePng(artefactPath("harness_empty.png")));
}

}  // namespace
