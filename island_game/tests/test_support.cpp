/*
 * Test helpers for the island game. They provide one hidden GL window shared by the whole test
 * process, scope guards that put back the matrix stacks, the game clock, the working directory and
 * a temp folder when they die, and small file and stdout-capture utilities. The guards restore
 * their state in their destructors, so tests rely on declaration order for teardown: a ScopedChdir
 * declared after a TempDir leaves that folder before it is removed.
 */
#include "test_support.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform.h"

void ensureGLContext() {
    static SDL_Window* window = nullptr;
    // The static pointer makes every call after the first window return at once. FAIL and ASSERT
    // return from this void function, so a failure skips the remaining setup.
    if (window) return;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        FAIL() << "SDL video: " << SDL_GetError();
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("zorvexa-test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                              720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    SDL_GL_MakeCurrent(window, context);
}

ScopedOrthoView::ScopedOrthoView(double half) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Near and far also run from -half to half, so depth covers the whole cube.
    glOrtho(-half, half, -half, half, -half, half);
    glMatrixMode(GL_MODELVIEW);
    // Both stacks are pushed here and popped by the destructor, so the caller's matrices come back
    // unchanged.
    glPushMatrix();
    glLoadIdentity();
}

ScopedOrthoView::~ScopedOrthoView() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The caller is always left in model-view mode, whatever mode was current before.
    glMatrixMode(GL_MODELVIEW);
}

FakeClock::FakeClock(uint32_t start) : now(start) {
    // The source reads the member through this, so set and advance take effect on the game's next
    // clock read.
    setTicksSource([this] { return now; });
}

FakeClock::~FakeClock() { setTicksSource(nullptr); }

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvexa-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and creates the folder. On failure dir stays empty,
    // path() returns "" and the destructor does nothing.
    char* made = mkdtemp(pattern.data());
    if (made) dir = made;
}

TempDir::~TempDir() {
    // Error-code overloads throughout keep the destructor from throwing.
    std::error_code ec;
    if (!dir.empty()) {
        // Read-only folders made by a test must not stop the clean-up.
        for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
}

ScopedChdir::ScopedChdir(const std::string& dir) {
    // The old directory is saved before the change. current_path(dir) throws if dir cannot be
    // entered.
    previous = std::filesystem::current_path().string();
    std::filesystem::current_path(dir);
}

ScopedChdir::~ScopedChdir() {
    std::error_code ec;
    // The error-code form keeps the destructor from throwing if the old directory is gone.
    std::filesystem::current_path(previous, ec);
}

std::string readFile(const std::string& path) {
    // Binary mode passes bytes through unchanged. A file that cannot be opened yields an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& content) {
    // Replaces any existing content.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string captureStdout(void (*fn)(void*), void* arg) {
    testing::internal::CaptureStdout();
    fn(arg);
    // Flushes C stdio buffers so output still pending inside fn is included in the capture.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
