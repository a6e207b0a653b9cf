// The stadium game under the shared end-to-end harness, and where its
// screens put things on the 1056x594 window.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "e2e_session.h"

// copyModels makes `modelos` a private copy that a test may damage.
inline SessionSetup brisquelSetup(bool copyModels = false) {
    SessionSetup setup;
    setup.program = "brisquel";
    setup.runDir = BRISQUEL_RUN_DIR;
    setup.titlePrefix = "Brisquel Snake";
    setup.defaultX = 1040;
    setup.defaultY = 580;
    // Only the X11 driver: without a server Debian's SDL 1.2 would fall back
    // to a text-mode driver, which has no OpenGL.
    setup.environment.push_back({"SDL_VIDEODRIVER", "x11"});
    if (copyModels) setup.privateCopies.push_back("modelos");
    return setup;
}

namespace brisquel {

constexpr int kWidth = 1056;
constexpr int kHeight = 594;

struct Rect {
    int x0, y0, x1, y1;
};

// A rectangle given in window fractions (x right, y down).
inline Rect frac(double x0, double y0, double x1, double y1) {
    return Rect{static_cast<int>(std::lround(x0 * kWidth)), static_cast<int>(std::lround(y0 * kHeight)),
                static_cast<int>(std::lround(x1 * kWidth)), static_cast<int>(std::lround(y1 * kHeight))};
}

// The inside of the selection arrow at entry s (its thick left part).
inline Rect arrowAt(int s) { return frac(0.333, 0.655 + 0.09 * s, 0.345, 0.675 + 0.09 * s); }

// One side of a settings box: the 10-pixel line along its left edge.
inline Rect boxLeftEdge(double x0, double y0, double y1) {
    const int x = static_cast<int>(std::lround(x0 * kWidth));
    return Rect{x - 2, static_cast<int>(std::lround(y0 * kHeight)) + 6, x + 3,
                static_cast<int>(std::lround(y1 * kHeight)) - 6};
}

inline double meanBrightness(const Shot& s, Rect r) {
    double m[3];
    s.mean(r.x0, r.y0, r.x1, r.y1, m);
    return (m[0] + m[1] + m[2]) / 3.0;
}

inline double changedIn(const Shot& a, const Shot& b, Rect r, int tolerance = 12) {
    return a.differenceIn(b, r.x0, r.y0, r.x1, r.y1, tolerance);
}

// Anything drawn at all (the window starts black).
inline bool drawn(const Shot& s) {
    double m[3];
    s.mean(0, 0, s.width, s.height, m);
    return m[0] + m[1] + m[2] > 30.0;
}

// Starts the program and waits until its menu is up and keys count (a
// debounced key within 250 ms of the menu appearing is ignored; the pause
// runs from the menu seen, so it holds however late that was).
inline void startOnMenu(GameSession& game) {
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor("the menu image", drawn, 60000));
    game.pause(400);
}

// Return on the menu's first entry and the game's first frames: the menu
// reads every key waiting with Return, so a game key sent sooner is lost.
inline void startGameFromMenu(GameSession& game) {
    const Shot menu = game.screenshot();
    game.key("Return");
    ASSERT_TRUE(game.waitFor("the game's first frames", [&](const Shot& s) { return s.differenceFrom(menu) > 0.3; },
                             60000));
}

inline void startGame(GameSession& game) {
    ASSERT_NO_FATAL_FAILURE(startOnMenu(game));
    ASSERT_NO_FATAL_FAILURE(startGameFromMenu(game));
}

// Two pictures `ms` apart that differ in at most `fraction` of the pixels
// (the bobbing food), waited for.
inline ::testing::AssertionResult settles(GameSession& game, const char* what, double fraction, int timeoutMs = 30000,
                                          int ms = 400) {
    return game.waitFor(what, [&](const Shot& a) {
        game.pause(ms);
        Shot b = game.screenshot();
        return !b.empty() && b.differenceFrom(a, 10) <= fraction;
    }, timeoutMs);
}

// P, debounced: sent 300 ms after the last debounced key was seen to act,
// and awaited as a picture that stands (but for the food).
inline void pauseGame(GameSession& game) {
    game.pause(300);
    game.key("p");
    ASSERT_TRUE(settles(game, "the paused picture", 0.02));
}

// A game started and paused, its view settled.
inline void startPausedGame(GameSession& game) {
    ASSERT_NO_FATAL_FAILURE(startGame(game));
    ASSERT_NO_FATAL_FAILURE(pauseGame(game));
}

// The game-over screen is the one still picture of a game.
inline ::testing::AssertionResult waitGameOver(GameSession& game, int timeoutMs = 60000) {
    return game.waitFor("the still game-over screen", [&](const Shot& a) {
        game.pause(400);
        Shot b = game.screenshot();
        return !b.empty() && b.differenceFrom(a, 4) == 0.0;
    }, timeoutMs);
}

}  // namespace brisquel
