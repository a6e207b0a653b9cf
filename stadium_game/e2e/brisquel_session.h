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
// debounced key within 250 ms of the menu appearing is ignored).
inline void startOnMenu(GameSession& game) {
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitFor(drawn, 30000));
    game.pause(400);
}

// From the menu, Return on its first entry starts a game.
inline void startGame(GameSession& game) {
    ASSERT_NO_FATAL_FAILURE(startOnMenu(game));
    game.key("Return");
}

// A game started and paused at once, its view settled.
inline void startPausedGame(GameSession& game) {
    ASSERT_NO_FATAL_FAILURE(startGame(game));
    game.pause(300);
    game.key("p");
    game.pause(600);
}

// The picture does not change over `ms`.
inline bool stillFor(GameSession& game, int ms) {
    Shot a = game.screenshot();
    game.pause(ms);
    Shot b = game.screenshot();
    return !a.empty() && b.differenceFrom(a, 4) == 0.0;
}

// The game-over screen is the one still picture of a game.
inline bool waitGameOver(GameSession& game, int timeoutMs = 30000) {
    for (int waited = 0; waited < timeoutMs; waited += 400) {
        if (stillFor(game, 400)) return true;
        if (!game.running()) return false;
    }
    return false;
}

}  // namespace brisquel
