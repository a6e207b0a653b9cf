// Helpers shared by the island game's tests.
#pragma once
#include <cstdint>
#include <string>

// Opens one hidden 1280x720 GL window for the whole test process (needs a
// display: the test script runs everything under a virtual X server).
void ensureGLContext();

// While it lives: an orthographic view of the cube from -half to +half on
// every axis and an identity model-view; both matrices come back afterwards.
class ScopedOrthoView {
public:
    explicit ScopedOrthoView(double half);
    ~ScopedOrthoView();
    ScopedOrthoView(const ScopedOrthoView&) = delete;
    ScopedOrthoView& operator=(const ScopedOrthoView&) = delete;
};

// Replaces the game's millisecond clock while it lives.
class FakeClock {
public:
    explicit FakeClock(uint32_t start = 1000);
    ~FakeClock();
    void set(uint32_t ms) { now = ms; }
    void advance(uint32_t ms) { now += ms; }
    uint32_t get() const { return now; }

private:
    uint32_t now;
};

// A fresh empty folder under the system temp dir, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + "/" + name; }

private:
    std::string dir;
};

// Changes the working directory while it lives.
class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& dir);
    ~ScopedChdir();

private:
    std::string previous;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// Runs fn while capturing what it writes to standard output.
std::string captureStdout(void (*fn)(void*), void* arg);
