// Drives a real game program as a player would: its own virtual X server,
// real key and mouse events through XTEST, and the window read back as pixels.
// Shared by the three games' end-to-end tests and benchmarks.
//
// Every wait here is bounded by the steady clock, and a wait that gives up
// says what it waited for. The window followed is the one the program shows
// now: a program that replaces its window (a new video mode) is found again.
#pragma once
// gtest before the X headers: their macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel's red, green and blue; a black pixel outside the picture (an
    // empty picture from a game that ended included).
    const uint8_t* at(int x, int y) const {
        static const uint8_t outside[3] = {0, 0, 0};
        if (x < 0 || y < 0 || x >= width || y >= height ||
            rgb.size() < (static_cast<size_t>(y) * width + x + 1) * 3)
            return outside;
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
    // Mean colour of a rectangle (clipped to the picture; 0 when nothing is left).
    void mean(int x0, int y0, int x1, int y1, double out[3]) const;
    // Fraction of pixels that differ by more than `tolerance` in any channel.
    double differenceFrom(const Shot& other, int tolerance = 8) const;
    // Fraction of pixels in a rectangle that differ (1 when the sizes differ).
    double differenceIn(const Shot& other, int x0, int y0, int x1, int y1, int tolerance = 8) const;
    bool savePng(const std::string& path) const;
};

// A point on the steady clock some milliseconds ahead.
class Deadline {
public:
    explicit Deadline(int ms) : start(std::chrono::steady_clock::now()), end(start + std::chrono::milliseconds(ms)) {}
    bool passed() const { return std::chrono::steady_clock::now() >= end; }
    int remainingMs() const;
    double elapsedSeconds() const;

private:
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point end;
};

// What a session runs and how its private run folder is made.
struct SessionSetup {
    std::string program;      // file name of the program inside runDir
    std::string runDir;       // the build's run folder of the game
    std::string titlePrefix;  // the game's window is the one whose title starts so
    int defaultX = 0;         // where the pointer rests after start
    int defaultY = 0;
    // Entries of runDir copied so that a test may change them; every other
    // entry is linked. Entries in emptyDirs become new empty folders instead.
    std::vector<std::string> privateCopies;
    std::vector<std::string> emptyDirs;
    // Extra environment of the program.
    std::vector<std::pair<std::string, std::string>> environment;
};

class GameSession {
public:
    explicit GameSession(const SessionSetup& setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const std::string& folder() const { return runFolder; }
    // Starts the program and waits for its window (false on time-out).
    bool start(int timeoutMs = 60000);
    // Runs the program with no X display at all and waits for it to end;
    // returns the exit status, or -1 on time-out.
    int runWithoutDisplay(int timeoutMs = 60000);
    // The program's window now (0 when it shows none).
    Window window();
    std::string windowTitle();
    void windowSize(int& width, int& height);
    // How many times the program's window was replaced by another since start.
    int windowsFollowed() const { return replacements; }

    // Key events by X keysym name ("Up", "Return", "a", "F11"). A tap goes to
    // the server as one request, the release `holdMs` after the press in the
    // server's own time, so a busy test process never stretches the hold.
    void key(const char* keysymName, int holdMs = 0);
    void keyDown(const char* keysymName);
    void keyUp(const char* keysymName);
    // Taps with a pause after each, for keys the game takes in order. Where a
    // game drops a key that comes too soon after another (the stadium game's
    // debounced keys), a test waits for what each key changed instead.
    void keys(std::initializer_list<const char*> names, int gapMs = 250);
    void typeText(const std::string& text);
    // Pointer events in window coordinates; buttons 1 left, 2 middle, 3 right,
    // 4 and 5 the wheel.
    void mouseMove(int x, int y);
    void mouseButton(int button, bool down);
    void drag(int button, int x0, int y0, int x1, int y1, int steps = 10, int stepMs = 30);

    // The window as pixels; empty when it could not be read. When the program
    // has ended, the test fails with a line saying how.
    Shot screenshot();
    // Keeps taking screenshots until `done` holds, the time is up or the
    // program ends; on giving up it says it waited for `what`, how long, and
    // how the program is. A picture that could not be read is skipped.
    template <typename Pred>
    ::testing::AssertionResult waitFor(const std::string& what, Pred done, int timeoutMs = 20000,
                                       int stepMs = 100) {
        const Deadline deadline(timeoutMs);
        int pictures = 0;
        Shot last;
        for (;;) {
            Shot shot = screenshot();
            if (!shot.empty()) {
                ++pictures;
                if (done(shot)) return ::testing::AssertionSuccess();
                last = std::move(shot);
            }
            if (!running() || deadline.passed()) return gaveUp(what, deadline, pictures, last);
            pause(std::min(stepMs, deadline.remainingMs()));
        }
    }
    // The same without a description, for callers that only need yes or no.
    template <typename Pred>
    bool waitFor(Pred done, int timeoutMs = 20000, int stepMs = 100) {
        return static_cast<bool>(waitFor("the picture", done, timeoutMs, stepMs));
    }
    // Waits until the program's output contains `text` (`count` times).
    ::testing::AssertionResult waitForOutput(const std::string& text, int timeoutMs = 20000, int count = 1);
    void pause(int ms);
    // When start() launched the program (after its X server was up).
    std::chrono::steady_clock::time_point launchedAt() const { return launched; }

    // Sends the window manager's close request; returns the exit status, or -1.
    int closeWindow(int timeoutMs = 30000);
    // Waits for the program to end on its own; returns the exit status
    // (128 + signal when a signal ended it), or -1.
    int waitExit(int timeoutMs = 30000);
    bool running();
    // "exit status N", "killed by signal N (NAME)" or "still running".
    std::string howItEnded();
    // Standard output then standard error; each alone.
    std::string output();
    std::string standardOutput();
    std::string standardError();
    // Why start() failed: how the program ended and what it printed.
    std::string failure();
    // The process id of the program (0 before start).
    pid_t pid() const { return gamePid > 0 ? gamePid : 0; }

private:
    bool startXServer();
    void stopXServer();
    void launch(bool withDisplay);
    // The program's window now: the one held while it is shown, else the
    // topmost shown window of the program, waited for up to `timeoutMs`.
    Window follow(int timeoutMs);
    // The key's code, with the keyboard given to the program's window; 0
    // (and a failure) for a name with no key.
    KeyCode focusForKey(const char* keysymName);
    Window findShown();
    bool usable(Window w);
    void takeWindow(Window w);
    // Reads the window into `shot`; false when it cannot be read.
    bool capture(Window w, Shot& shot);
    bool noteExit(int rawStatus);
    // The failure of a wait; the last picture read is kept among the artefacts.
    ::testing::AssertionResult gaveUp(const std::string& what, const Deadline& deadline, int pictures,
                                      const Shot& last);

    SessionSetup setup;
    std::string runFolder;
    std::chrono::steady_clock::time_point launched;
    std::string previousDisplay;
    bool hadDisplay = false;
    std::string outPath;
    std::string errPath;
    pid_t xPid = -1;
    pid_t gamePid = -1;
    int exitStatus = -1;
    int rawExit = 0;
    bool endReported = false;
    Display* display = nullptr;
    Window gameWindow = 0;
    int replacements = 0;
    // A window was mapped or ours was unmapped or destroyed since the last look.
    bool windowsChanged = true;
};

// Where a test leaves its pictures.
std::string artefactPath(const std::string& name);
