// Drives the real zorvexa program as a player would: its own virtual X
// server, real key events through XTEST, and the window read back as pixels.
#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first

    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // Mean colour of a rectangle.
    void mean(int x0, int y0, int x1, int y1, double out[3]) const;
    // Fraction of pixels that differ by more than `tolerance` in any channel.
    double differenceFrom(const Shot& other, int tolerance = 8) const;
    // Fraction of pixels in a rectangle that differ.
    double differenceIn(const Shot& other, int x0, int y0, int x1, int y1, int tolerance = 8) const;
    bool savePng(const std::string& path) const;
};

class GameSession {
public:
    // Prepares a private copy of the run folder. withLevels false leaves its
    // levels folder empty; copyAssets makes the assets a private copy that a
    // test may damage.
    explicit GameSession(bool withLevels = true, bool copyAssets = false);
    ~GameSession();

    const std::string& folder() const { return runFolder; }
    // Starts the program and waits for its window (false on time-out).
    bool start();
    Window window() const { return gameWindow; }
    std::string windowTitle();
    void windowSize(int& width, int& height);

    void key(const char* keysymName, int holdMs = 30);
    void keys(std::initializer_list<const char*> names, int gapMs = 250);
    void typeText(const std::string& text);
    Shot screenshot();
    // Keeps taking screenshots until `done` holds or the time is up.
    template <typename Pred>
    bool waitFor(Pred done, int timeoutMs = 15000, int stepMs = 200) {
        for (int waited = 0; waited <= timeoutMs; waited += stepMs) {
            if (done(screenshot())) return true;
            pause(stepMs);
        }
        return false;
    }
    void pause(int ms);
    // When start() launched the program (after its X server was up).
    std::chrono::steady_clock::time_point launchedAt() const { return launched; }

    // Sends the window manager's close request; returns the exit status, or -1.
    int closeWindow(int timeoutMs = 20000);
    // Waits for the program to end on its own; returns the exit status, or -1.
    int waitExit(int timeoutMs = 20000);
    bool running();
    std::string output();
    // Why start() failed: exit status and what the program printed.
    std::string failure();

private:
    bool startXServer();
    Window findWindow(const char* title, int timeoutMs);

    std::string runFolder;
    std::chrono::steady_clock::time_point launched;
    std::string previousDisplay;
    bool hadDisplay = false;
    std::string logPath;
    pid_t xPid = -1;
    pid_t gamePid = -1;
    int exitStatus = -1;
    Display* display = nullptr;
    Window gameWindow = 0;
};

// Where a failing test leaves its pictures.
std::string artefactPath(const std::string& name);
