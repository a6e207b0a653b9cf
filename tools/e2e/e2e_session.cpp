// gtest before the X headers: their macros (None, Bool) break it.
#include <gtest/gtest.h>

#include "e2e_session.h"

#include <FreeImage.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

int xErrorsIgnored(Display*, XErrorEvent*) { return 0; }

// Waits for a child; `raw` gets its wait status.
bool reap(pid_t pid, int timeoutMs, int& raw) {
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        if (waitpid(pid, &raw, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

namespace {

// Clips a rectangle to a picture of w x h.
void clip(int w, int h, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(w, x1);
    y1 = std::min(h, y1);
}

}  // namespace

void Shot::mean(int x0, int y0, int x1, int y1, double out[3]) const {
    clip(width, height, x0, y0, x1, y1);
    double sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = at(x, y);
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++count;
        }
    }
    for (int k = 0; k < 3; ++k) out[k] = count ? sum[k] / count : 0.0;
}

double Shot::differenceIn(const Shot& other, int x0, int y0, int x1, int y1, int tolerance) const {
    if (other.width != width || other.height != height) return 1.0;
    clip(width, height, x0, y0, x1, y1);
    long differing = 0;
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* a = at(x, y);
            const uint8_t* b = other.at(x, y);
            ++count;
            for (int k = 0; k < 3; ++k) {
                if (std::abs(int(a[k]) - int(b[k])) > tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return count ? static_cast<double>(differing) / count : 0.0;
}

double Shot::differenceFrom(const Shot& other, int tolerance) const {
    return differenceIn(other, 0, 0, width, height, tolerance);
}

bool Shot::savePng(const std::string& path) const {
    if (empty() || rgb.size() < static_cast<size_t>(width) * height * 3) return false;
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    if (!bitmap) return false;
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = at(x, y);
            row[x * 3 + FI_RGBA_RED] = p[0];
            row[x * 3 + FI_RGBA_GREEN] = p[1];
            row[x * 3 + FI_RGBA_BLUE] = p[2];
        }
    }
    bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
    return ok;
}

std::string artefactPath(const std::string& name) {
    fs::path dir = fs::path(E2E_ARTEFACT_DIR);
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / name).string();
}

GameSession::GameSession(const SessionSetup& setupIn) : setup(setupIn) {
    std::string pattern = (fs::temp_directory_path() / (setup.program + "-e2e-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    runFolder = made ? made : "";
    const fs::path run(setup.runDir);
    const fs::path mine(runFolder);
    auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const std::string& name : setup.emptyDirs) fs::create_directories(mine / name);
    for (const auto& entry : fs::directory_iterator(run)) {
        const std::string name = entry.path().filename().string();
        if (name == setup.program || listed(setup.emptyDirs, name)) continue;
        if (listed(setup.privateCopies, name)) {
            fs::copy(entry.path(), mine / name, fs::copy_options::recursive);
        } else {
            fs::create_symlink(entry.path(), mine / name);
        }
    }
    // The program itself is copied, so a test never runs a binary the build
    // is replacing.
    fs::copy_file(run / setup.program, mine / setup.program);
    fs::permissions(mine / setup.program, fs::perms::owner_all, fs::perm_options::add);
    outPath = runFolder + "/.e2e-stdout.txt";
    errPath = runFolder + "/.e2e-stderr.txt";
    if (const char* current = getenv("DISPLAY")) {
        hadDisplay = true;
        previousDisplay = current;
    }
}

GameSession::~GameSession() {
    // Give the caller its own display back.
    if (hadDisplay) {
        setenv("DISPLAY", previousDisplay.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    int raw = 0;
    if (gamePid > 0 && exitStatus < 0) {
        kill(gamePid, SIGKILL);
        reap(gamePid, 5000, raw);
    }
    if (display) XCloseDisplay(display);
    if (xPid > 0) {
        kill(xPid, SIGTERM);
        if (!reap(xPid, 5000, raw)) {
            kill(xPid, SIGKILL);
            reap(xPid, 2000, raw);
        }
    }
    std::error_code ec;
    if (!runFolder.empty()) fs::remove_all(runFolder, ec);
}

bool GameSession::startXServer() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    xPid = fork();
    if (xPid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buf[32] = {0};
    ssize_t got = read(fds[0], buf, sizeof(buf) - 1);
    close(fds[0]);
    if (got <= 0) return false;
    std::string name = ":" + std::string(buf, std::strcspn(buf, "\n"));
    setenv("DISPLAY", name.c_str(), 1);
    for (int i = 0; i < 100 && !display; ++i) {
        display = XOpenDisplay(name.c_str());
        if (!display) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (display) XSetErrorHandler(xErrorsIgnored);
    return display != nullptr;
}

void GameSession::launch(bool withDisplay) {
    launched = std::chrono::steady_clock::now();
    gamePid = fork();
    if (gamePid == 0) {
        if (chdir(runFolder.c_str()) != 0) _exit(126);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (!withDisplay) unsetenv("DISPLAY");
        for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
        const std::string path = "./" + setup.program;
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

bool GameSession::start() {
    // Servers started at the same moment can race for one display number.
    bool haveServer = false;
    for (int attempt = 0; attempt < 8 && !haveServer; ++attempt) {
        haveServer = startXServer();
        if (!haveServer) {
            if (xPid > 0) {
                int raw = 0;
                kill(xPid, SIGKILL);
                reap(xPid, 2000, raw);
                xPid = -1;
            }
            pause(100 + 150 * attempt);
        }
    }
    if (!haveServer) return false;
    launch(true);
    gameWindow = findWindow(30000);
    if (!gameWindow) return false;
    // No window manager: give the game the keyboard and put the pointer on it.
    XSetInputFocus(display, gameWindow, RevertToParent, CurrentTime);
    XWarpPointer(display, None, gameWindow, 0, 0, 0, 0, setup.defaultX, setup.defaultY);
    XSync(display, False);
    return true;
}

int GameSession::runWithoutDisplay(int timeoutMs) {
    launch(false);
    return waitExit(timeoutMs);
}

Window GameSession::findWindow(int timeoutMs) {
    const std::string& prefix = setup.titlePrefix;
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        Window root = DefaultRootWindow(display);
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display, root, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                XWindowAttributes attrs;
                if (XFetchName(display, children[i], &name) && name) {
                    if (std::strncmp(name, prefix.c_str(), prefix.size()) == 0 &&
                        XGetWindowAttributes(display, children[i], &attrs) && attrs.map_state == IsViewable) {
                        found = children[i];
                    }
                    XFree(name);
                }
            }
            if (children) XFree(children);
        }
        if (found) return found;
        if (!running()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

std::string GameSession::windowTitle() {
    char* name = nullptr;
    std::string title;
    if (display && XFetchName(display, gameWindow, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

void GameSession::windowSize(int& width, int& height) {
    XWindowAttributes attrs;
    width = height = 0;
    if (display && XGetWindowAttributes(display, gameWindow, &attrs)) {
        width = attrs.width;
        height = attrs.height;
    }
}

void GameSession::keyDown(const char* keysymName) {
    if (!display) return;
    KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    if (code == 0) {
        ADD_FAILURE() << "no key code for the key " << keysymName;
        return;
    }
    XSetInputFocus(display, gameWindow, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
}

void GameSession::keyUp(const char* keysymName) {
    if (!display) return;
    KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    if (code == 0) return;
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void GameSession::key(const char* keysymName, int holdMs) {
    keyDown(keysymName);
    pause(holdMs);
    keyUp(keysymName);
}

void GameSession::keys(std::initializer_list<const char*> names, int gapMs) {
    for (const char* name : names) {
        key(name);
        pause(gapMs);
    }
}

void GameSession::typeText(const std::string& text) {
    for (char c : text) {
        std::string name(1, c);
        if (c == ' ') name = "space";
        key(name.c_str());
        pause(150);
    }
}

void GameSession::mouseMove(int x, int y) {
    if (!display) return;
    XWarpPointer(display, None, gameWindow, 0, 0, 0, 0, x, y);
    XFlush(display);
}

void GameSession::mouseButton(int button, bool down) {
    if (!display) return;
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    XFlush(display);
}

void GameSession::drag(int button, int x0, int y0, int x1, int y1, int steps, int stepMs) {
    mouseMove(x0, y0);
    pause(stepMs);
    mouseButton(button, true);
    for (int i = 1; i <= steps; ++i) {
        pause(stepMs);
        mouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    pause(stepMs);
    mouseButton(button, false);
}

Shot GameSession::screenshot() {
    Shot shot;
    if (running() && capture(shot)) return shot;
    // A window that cannot be read usually belongs to a program on its way
    // out: give its end a moment to show before deciding.
    for (int waited = 0; waited < 1000 && running(); waited += 20) pause(20);
    if (!running()) {
        // Once per session: later pictures are empty without a second line.
        if (!endReported) ADD_FAILURE() << "the game ended during the test: " << howItEnded()
                                        << "; output: " << output();
        endReported = true;
    }
    return Shot();
}

bool GameSession::capture(Shot& shot) {
    XWindowAttributes attrs;
    if (!display || !XGetWindowAttributes(display, gameWindow, &attrs)) return false;
    if (attrs.width <= 0 || attrs.height <= 0) return false;
    XImage* image = XGetImage(display, gameWindow, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
    if (!image) return false;
    shot.width = attrs.width;
    shot.height = attrs.height;
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    auto shiftOf = [](unsigned long mask) {
        int s = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++s;
        }
        return s;
    };
    const int rs = shiftOf(image->red_mask), gs = shiftOf(image->green_mask), bs = shiftOf(image->blue_mask);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            uint8_t* out = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
            out[0] = static_cast<uint8_t>((p & image->red_mask) >> rs);
            out[1] = static_cast<uint8_t>((p & image->green_mask) >> gs);
            out[2] = static_cast<uint8_t>((p & image->blue_mask) >> bs);
        }
    }
    XDestroyImage(image);
    return true;
}

bool GameSession::waitForOutput(const std::string& text, int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        if (output().find(text) != std::string::npos) return true;
        if (!running()) return output().find(text) != std::string::npos;
        pause(100);
    }
    return false;
}

void GameSession::pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int GameSession::closeWindow(int timeoutMs) {
    if (!display) return waitExit(0);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = gameWindow;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, gameWindow, False, NoEventMask, &event);
    XFlush(display);
    return waitExit(timeoutMs);
}

bool GameSession::noteExit(int raw) {
    rawExit = raw;
    exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
}

int GameSession::waitExit(int timeoutMs) {
    if (exitStatus >= 0) return exitStatus;
    int raw = 0;
    if (gamePid > 0 && reap(gamePid, timeoutMs, raw)) noteExit(raw);
    return exitStatus;
}

bool GameSession::running() {
    if (gamePid <= 0 || exitStatus >= 0) return false;
    int raw = 0;
    if (reap(gamePid, 0, raw)) {
        noteExit(raw);
        return false;
    }
    return true;
}

std::string GameSession::howItEnded() {
    if (gamePid <= 0) return "not started";
    if (running()) return "still running";
    if (WIFSIGNALED(rawExit)) {
        const int sig = WTERMSIG(rawExit);
        const char* name = sigabbrev_np(sig);
        return "killed by signal " + std::to_string(sig) + " (SIG" + (name ? name : "?") + ")";
    }
    return "exit status " + std::to_string(exitStatus);
}

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::string GameSession::standardOutput() { return readWhole(outPath); }
std::string GameSession::standardError() { return readWhole(errPath); }
std::string GameSession::output() { return standardOutput() + standardError(); }

std::string GameSession::failure() {
    std::string why = display ? "" : "no X server; ";
    why += running() ? "still running, no window" : howItEnded();
    return why + "; output: " + output();
}
