// gtest before the X headers: their macros (None, Bool) break it.
#include <gtest/gtest.h>

#include "e2e_session.h"

#include <FreeImage.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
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

// A request on a window that is gone fails with BadWindow: the callers see
// the failure in the request's result and look for the window again.
int xErrorsIgnored(Display*, XErrorEvent*) { return 0; }

// Returns at once for zero or negative waits, so callers can pass a remaining time that has
// already run out.
void sleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Waits for a child; `raw` gets its wait status.
bool reap(pid_t pid, int timeoutMs, int& raw) {
    // Polls with WNOHANG instead of blocking in waitpid, so the time-out is kept. The child is
    // checked once before the deadline is, so even a zero time-out gets one look. On a time-out it
    // returns false and leaves the child unreaped.
    const Deadline deadline(timeoutMs);
    for (;;) {
        if (waitpid(pid, &raw, WNOHANG) == pid) return true;
        if (deadline.passed()) return false;
        // Sleeps at most 10 ms, or less when the deadline is nearer, so a reaped child is noticed
        // quickly and the deadline is overshot by little.
        sleepMs(std::min(10, deadline.remainingMs()));
    }
}

// The parent process of `pid` (-1 when it cannot be read).
long parentOf(long pid) {
    // Reads the stat line of /proc/<pid>/stat. Failing to open or read it yields -1.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The command name sits in parentheses and may itself hold spaces or ')', so parsing starts
    // after the last ')'. For "123 (my game) S 45 ...", the state is "S" and the parent is 45.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long ppid = -1;
    // If the fields do not parse, ppid keeps its -1.
    rest >> state >> ppid;
    return ppid;
}

}  // namespace

int Deadline::remainingMs() const {
    // A passed deadline gives 0, never a negative count, so the result can go straight to poll or
    // a sleep.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

double Deadline::elapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

// Clips a rectangle to a picture of w x h.
void clip(int w, int h, int& x0, int& y0, int& x1, int& y1) {
    // Only bounds are clamped. A rectangle left with x0 >= x1 or y0 >= y1 makes the callers' loops
    // run zero times.
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(w, x1);
    y1 = std::min(h, y1);
}

}  // namespace

// Per-channel average of the clipped rectangle. An empty rectangle yields zeros instead of
// dividing by zero.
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

// Returns the fraction of pixels, in [0, 1], where any channel differs by more than `tolerance`.
// Shots of different sizes count as wholly different (1.0). With tolerance 8, (100,100,100)
// against (105,90,100) counts: red differs by 5, but green differs by 10.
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
                    // A pixel counts once however many of its channels differ.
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
    // Refuses an empty shot or one whose buffer is shorter than width*height*3 bytes.
    if (empty() || rgb.size() < static_cast<size_t>(width) * height * 3) return false;
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    if (!bitmap) return false;
    for (int y = 0; y < height; ++y) {
        // FreeImage stores scan lines bottom-up, so picture row y goes to scan line height-1-y.
        // The FI_RGBA_* offsets put each channel where FreeImage expects it on this platform.
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = at(x, y);
            row[x * 3 + FI_RGBA_RED] = p[0];
            row[x * 3 + FI_RGBA_GREEN] = p[1];
            row[x * 3 + FI_RGBA_BLUE] = p[2];
        }
    }
    // The bitmap is freed whether or not the save worked; only the result is kept.
    bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
    return ok;
}

// Creates the artefact folder if needed. Errors are ignored through `ec`, so a path is returned
// even if the folder could not be made.
std::string artefactPath(const std::string& name) {
    fs::path dir = fs::path(E2E_ARTEFACT_DIR);
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / name).string();
}

// Builds a private run folder. Each entry of setup.runDir becomes a symlink, except the program
// itself and the names in emptyDirs. Names in privateCopies are copied recursively instead, so the
// game can change them without touching the shared tree.
GameSession::GameSession(const SessionSetup& setupIn) : setup(setupIn) {
    // Under the folder TMPDIR names: test.sh gives each run its own and
    // removes it, so a session killed on a time-out leaves nothing in /tmp.
    std::string pattern = (fs::temp_directory_path() / (setup.program + "-e2e-XXXXXX")).string();
    // mkdtemp rewrites the XXXXXX in place, which needs the writable buffer that std::string::data
    // gives. On failure runFolder is empty.
    char* made = mkdtemp(pattern.data());
    runFolder = made ? made : "";
    const fs::path run(setup.runDir);
    const fs::path mine(runFolder);
    auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Names in emptyDirs are created empty, and the loop below skips the same names, so their
    // contents in the run folder never show through.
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
    // Adds owner read, write and execute, so the copy runs whatever permissions copy_file carried
    // over.
    fs::permissions(mine / setup.program, fs::perms::owner_all, fs::perm_options::add);
    outPath = runFolder + "/.e2e-stdout.txt";
    errPath = runFolder + "/.e2e-stderr.txt";
    // The caller's DISPLAY is remembered here because startXServer sets it in this process's
    // environment; the destructor puts it back.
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
    // exitStatus stays negative until the game has been reaped. A game still running is killed and
    // reaped, so no zombie remains.
    if (gamePid > 0 && exitStatus < 0) {
        kill(gamePid, SIGKILL);
        reap(gamePid, 10000, raw);
    }
    // The game is stopped before its X server, and both before the folder they use is removed.
    stopXServer();
    std::error_code ec;
    // The error_code form keeps remove_all from throwing out of the destructor.
    if (!runFolder.empty()) fs::remove_all(runFolder, ec);
}

bool GameSession::startXServer() {
    // The pipe receives the display number that Xvfb writes through -displayfd.
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t parent = getpid();
    xPid = fork();
    if (xPid == 0) {
        // A test process killed on a time-out takes its server with it; SIGTERM
        // lets the server remove its socket and lock file.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before prctl took effect. In that case the death signal would
        // never come, so the child leaves on its own.
        if (getppid() != parent) _exit(1);
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::string fd = std::to_string(fds[1]);
        // The write end survives exec because the pipe was made without close-on-exec; Xvfb gets
        // its number as text.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // 127 when Xvfb cannot be executed, for example when it is not installed.
        _exit(127);
    }
    // The parent must close its write end. Otherwise read would never return 0 when a server dies
    // without writing, and the loop would wait out the whole deadline.
    close(fds[1]);
    if (xPid < 0) {
        close(fds[0]);
        return false;
    }
    // The server writes its display number once it listens (or ends at once).
    std::string number;
    const Deadline deadline(30000);
    pollfd pfd{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && !deadline.passed()) {
        // poll gets at least 1 ms so it does not spin with a zero time-out. A time-out or
        // interruption returns <= 0 and just re-checks the deadline.
        if (poll(&pfd, 1, std::max(1, deadline.remainingMs())) <= 0) continue;
        char buf[32];
        const ssize_t got = read(fds[0], buf, sizeof buf);
        // End of file means the server ended without listening, which happens when it lost a race
        // for the display number.
        if (got <= 0) break;
        number.append(buf, static_cast<size_t>(got));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) return false;
    // Xvfb writes, for example, "5\n", giving the display name ":5".
    const std::string name = ":" + number.substr(0, number.find('\n'));
    // Set in this process so the game forked by launch inherits it.
    setenv("DISPLAY", name.c_str(), 1);
    const Deadline opening(10000);
    // The server may not accept connections the instant it reports its number, so opening is
    // retried every 50 ms for up to 10 s.
    while (!display && !opening.passed()) {
        display = XOpenDisplay(name.c_str());
        if (!display) sleepMs(50);
    }
    if (!display) return false;
    // The handler is process-wide and applies to every later Xlib request.
    XSetErrorHandler(xErrorsIgnored);
    // The games repeat held keys themselves where they want it; the server's
    // own repeat would turn a hold stretched by a busy machine into two keys.
    XAutoRepeatOff(display);
    // Windows mapped, unmapped and destroyed: the cue to look for the
    // program's window again.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // XSync makes the repeat change and the root event selection take effect before the first
    // window is mapped, so no MapNotify is missed.
    XSync(display, False);
    return true;
}

// Sends SIGTERM first so the server can clean up; SIGKILL follows if it has not ended within 10 s.
// It resets display and xPid, so a second call does nothing.
void GameSession::stopXServer() {
    if (display) XCloseDisplay(display);
    display = nullptr;
    if (xPid > 0) {
        int raw = 0;
        kill(xPid, SIGTERM);
        if (!reap(xPid, 10000, raw)) {
            kill(xPid, SIGKILL);
            reap(xPid, 5000, raw);
        }
    }
    xPid = -1;
}

void GameSession::launch(bool withDisplay) {
    // Records the start time for later measures.
    launched = std::chrono::steady_clock::now();
    const pid_t parent = getpid();
    gamePid = fork();
    if (gamePid == 0) {
        // Never outlive the test that started it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        // Exit code 126 when the run folder cannot be entered, 127 when exec fails.
        if (chdir(runFolder.c_str()) != 0) _exit(126);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // Forces Mesa's software renderer, since Xvfb offers no hardware GL.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (!withDisplay) unsetenv("DISPLAY");
        // Applied last, so a test's environment can override LIBGL_ALWAYS_SOFTWARE or DISPLAY.
        for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
        const std::string path = "./" + setup.program;
        // Relative to runFolder, so the private copy made by the constructor runs, not the build's
        // binary.
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

// Up to 8 server attempts share one deadline with waiting for the game's window. After a failure
// it waits 100, 250, 400… ms, capped by the time left. It succeeds only once follow finds a shown
// window.
bool GameSession::start(int timeoutMs) {
    const Deadline deadline(timeoutMs);
    // Servers started at the same moment can race for one display number: the
    // loser ends at once and another is started.
    for (int attempt = 0; !display && attempt < 8 && !deadline.passed(); ++attempt) {
        if (!startXServer()) {
            // Clears a half-started server or connection before the next attempt.
            stopXServer();
            pause(std::min(100 + 150 * attempt, deadline.remainingMs()));
        }
    }
    if (!display) return false;
    launch(true);
    return follow(deadline.remainingMs()) != 0;
}

// DISPLAY is unset only in the child. The result is the exit status, which stays negative if the
// game has not ended in time.
int GameSession::runWithoutDisplay(int timeoutMs) {
    launch(false);
    return waitExit(timeoutMs);
}

bool GameSession::usable(Window w) {
    XWindowAttributes attrs;
    // The ignoring error handler makes XGetWindowAttributes return 0 for a window that is gone,
    // instead of aborting.
    return w && display && XGetWindowAttributes(display, w, &attrs) && attrs.map_state == IsViewable;
}

// Scans top-level windows for one whose title starts with titlePrefix and which is viewable. If
// the window reports _NET_WM_PID, that pid must be the game's or its child's.
Window GameSession::findShown() {
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const std::string& prefix = setup.titlePrefix;
    Window found = 0;
    // Children come bottom first: the topmost is the one shown last.
    for (unsigned int i = count; i-- > 0 && !found;) {
        const Window w = children[i];
        char* name = nullptr;
        // Windows without a name are skipped.
        if (!XFetchName(display, w, &name) || !name) continue;
        const bool titled = std::strncmp(name, prefix.c_str(), prefix.size()) == 0;
        XFree(name);
        if (!titled || !usable(w)) continue;
        // The server is the session's own, so every window is the program's;
        // where the window names its process, it must be the program or a
        // child of it (a launcher that starts the game).
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool ours = true;
        // Xlib returns format-32 property data as an array of longs, so the value is read as
        // unsigned long.
        if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            if (format == 32 && items == 1) {
                const long owner = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
                // A window without a usable pid property keeps ours = true.
                ours = owner == gamePid || parentOf(owner) == gamePid;
            }
            XFree(data);
        }
        if (ours) found = w;
    }
    if (children) XFree(children);
    return found;
}

void GameSession::takeWindow(Window w) {
    // The same window again returns early, so focus and pointer are not reset on every call.
    if (w == gameWindow) return;
    // replacements counts switches from one game window to another, not the first window found.
    if (gameWindow) ++replacements;
    gameWindow = w;
    // No window manager: give the game the keyboard and put the pointer on it.
    XSetInputFocus(display, gameWindow, RevertToParent, CurrentTime);
    // Places the pointer at (defaultX, defaultY) inside the window.
    XWarpPointer(display, None, gameWindow, 0, 0, 0, 0, setup.defaultX, setup.defaultY);
    XSync(display, False);
}

// Drains pending X events first. Any MapNotify, or an unmap or destroy of the current window,
// forces a new scan. Otherwise the cached window is returned without a round trip. It rescans
// every 20 ms until a window turns up, the game ends or the deadline passes.
Window GameSession::follow(int timeoutMs) {
    if (!display) return 0;
    const Deadline deadline(timeoutMs);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify || (event.type == UnmapNotify && event.xunmap.window == gameWindow) ||
                (event.type == DestroyNotify && event.xdestroywindow.window == gameWindow)) {
                windowsChanged = true;
            }
        }
        if (gameWindow && !windowsChanged) return gameWindow;
        windowsChanged = false;
        const Window shown = findShown();
        if (shown) {
            takeWindow(shown);
            return shown;
        }
        // Kept set after a failed scan, so a later call scans again instead of returning the stale
        // gameWindow.
        windowsChanged = true;
        if (!running() || deadline.passed()) return 0;
        pause(std::min(20, deadline.remainingMs()));
    }
}

// Asks follow to wait no time: a cached or freshly scanned window, or 0.
Window GameSession::window() { return follow(0); }

std::string GameSession::windowTitle() {
    char* name = nullptr;
    std::string title;
    const Window w = follow(10000);
    if (w && XFetchName(display, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

void GameSession::windowSize(int& width, int& height) {
    XWindowAttributes attrs;
    width = height = 0;
    const Window w = follow(10000);
    if (w && XGetWindowAttributes(display, w, &attrs)) {
        width = attrs.width;
        height = attrs.height;
    }
}

namespace {

KeyCode keyCodeOf(Display* display, const char* keysymName) {
    const KeySym sym = XStringToKeysym(keysymName);
    // 0 when the name is not a keysym or the keymap has no key for it.
    return sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
}

}  // namespace

// Unknown keys are reported as a test failure. Focus is set again before every press because
// RevertToParent may have moved it when a window was replaced.
KeyCode GameSession::focusForKey(const char* keysymName) {
    if (!display) return 0;
    const KeyCode code = keyCodeOf(display, keysymName);
    if (code == 0) {
        ADD_FAILURE() << "no key code for the key " << keysymName;
        return 0;
    }
    const Window w = follow(10000);
    if (w) XSetInputFocus(display, w, RevertToParent, CurrentTime);
    return code;
}

void GameSession::keyDown(const char* keysymName) {
    const KeyCode code = focusForKey(keysymName);
    if (code == 0) return;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
}

// Does not refocus or report unknown keys. The release goes wherever focus is, and a bad name was
// already reported by the matching keyDown.
void GameSession::keyUp(const char* keysymName) {
    if (!display) return;
    const KeyCode code = keyCodeOf(display, keysymName);
    if (code == 0) return;
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void GameSession::key(const char* keysymName, int holdMs) {
    const KeyCode code = focusForKey(keysymName);
    if (code == 0) return;
    // The last XTest argument is a server-side delay. The press goes at once and the release
    // holdMs later, so the hold is timed by the server, not by this process.
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, static_cast<unsigned long>(std::max(0, holdMs)));
    // Both events reach the server before the call returns.
    XSync(display, False);
}

// Each key is followed by gapMs, including the last.
void GameSession::keys(std::initializer_list<const char*> names, int gapMs) {
    for (const char* name : names) {
        key(name);
        pause(gapMs);
    }
}

void GameSession::typeText(const std::string& text) {
    // Each character is used as a keysym name: letters and digits are their own names, and space
    // is named "space". A character whose one-letter string is not a keysym name makes focusForKey
    // report a failure.
    for (char c : text) {
        std::string name(1, c);
        if (c == ' ') name = "space";
        key(name.c_str());
        pause(150);
    }
}

void GameSession::mouseMove(int x, int y) {
    if (!display) return;
    const Window w = follow(10000);
    if (!w) return;
    // Coordinates are relative to the game window's origin.
    XWarpPointer(display, None, w, 0, 0, 0, 0, x, y);
    XFlush(display);
}

void GameSession::mouseButton(int button, bool down) {
    if (!display) return;
    // Goes to whatever window is under the pointer; no window lookup or focus change.
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    XFlush(display);
}

void GameSession::drag(int button, int x0, int y0, int x1, int y1, int steps, int stepMs) {
    mouseMove(x0, y0);
    pause(stepMs);
    mouseButton(button, true);
    // The pointer moves in `steps` equal integer parts. From x0=0 to x1=100 in 3 steps it visits
    // 33, 66 and 100, so the last step always lands on the end point. With steps <= 0 the button
    // is released where it went down.
    for (int i = 1; i <= steps; ++i) {
        pause(stepMs);
        mouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    pause(stepMs);
    mouseButton(button, false);
}

Shot GameSession::screenshot() {
    // A window being replaced cannot be read for a moment; one that stays
    // unreadable while the program runs gives an empty picture.
    const Deadline deadline(10000);
    Shot shot;
    // If the window is unreadable, windowsChanged forces follow to rescan, and it retries every 20
    // ms within 10 s.
    while (running()) {
        const Window w = follow(deadline.remainingMs());
        if (w && capture(w, shot)) return shot;
        windowsChanged = true;
        if (deadline.passed()) return Shot();
        pause(std::min(20, deadline.remainingMs()));
    }
    // Once per session: later pictures are empty without a second line.
    if (!endReported) ADD_FAILURE() << "the game ended during the test: " << howItEnded() << "; output: " << output();
    endReported = true;
    return Shot();
}

bool GameSession::capture(Window w, Shot& shot) {
    XWindowAttributes attrs;
    if (!display || !XGetWindowAttributes(display, w, &attrs)) return false;
    if (attrs.width <= 0 || attrs.height <= 0 || attrs.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, w, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
    if (!image) return false;
    shot.width = attrs.width;
    shot.height = attrs.height;
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    // Counts the zero bits below a mask. A red_mask of 0xFF0000 gives 16.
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
            // On the 24-bit screen startXServer asks for, each mask is 8 bits wide, so the shifted
            // value fits a byte.
            out[0] = static_cast<uint8_t>((p & image->red_mask) >> rs);
            out[1] = static_cast<uint8_t>((p & image->green_mask) >> gs);
            out[2] = static_cast<uint8_t>((p & image->blue_mask) >> bs);
        }
    }
    XDestroyImage(image);
    return true;
}

::testing::AssertionResult GameSession::gaveUp(const std::string& what, const Deadline& deadline, int pictures,
                                               const Shot& last) {
    // The message gives the elapsed time to one decimal, the number of pictures read and the
    // game's state. The last picture is saved under a name built from the test suite, the test and
    // a counter.
    std::ostringstream why;
    why.precision(1);
    why << std::fixed << "waited " << deadline.elapsedSeconds() << " s for " << what << " (" << pictures
        << " pictures read); the game: " << howItEnded();
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        // The counter is static, so names stay distinct across every session and test in the
        // process.
        static int given = 0;
        const std::string name = std::string("gave_up_") + test->test_suite_name() + "." + test->name() + "_" +
                                 std::to_string(++given) + ".png";
        if (last.savePng(artefactPath(name))) why << "; last picture: " << artefactPath(name);
    }
    return ::testing::AssertionFailure() << why.str();
}

::testing::AssertionResult GameSession::waitForOutput(const std::string& text, int timeoutMs, int count) {
    const Deadline deadline(timeoutMs);
    auto seen = [&] {
        const std::string out = output();
        int n = 0;
        // The search resumes one character after each match, so matches may overlap: "aa" in "aaa"
        // counts twice.
        for (size_t p = out.find(text); p != std::string::npos && n < count; p = out.find(text, p + 1)) ++n;
        return n >= count;
    };
    for (;;) {
        // Read before asking whether it still runs: what it printed last counts.
        const bool alive = running();
        if (seen()) return ::testing::AssertionSuccess();
        if (!alive || deadline.passed()) break;
        pause(std::min(50, deadline.remainingMs()));
    }
    std::string out = output();
    // Keeps only the last 600 characters, so the message stays readable.
    if (out.size() > 600) out = "..." + out.substr(out.size() - 600);
    std::ostringstream why;
    why.precision(1);
    why << std::fixed << "waited " << deadline.elapsedSeconds() << " s for the output to show \"" << text << "\""
        << (count > 1 ? " " + std::to_string(count) + " times" : "") << "; the game: " << howItEnded()
        << "; output: " << out;
    return ::testing::AssertionFailure() << why.str();
}

void GameSession::pause(int ms) { sleepMs(ms); }

int GameSession::closeWindow(int timeoutMs) {
    // With no window manager, it sends WM_DELETE_WINDOW itself, as a manager would for a close
    // button. Without a window it only reports an exit that has already happened.
    const Window w = display ? follow(std::min(timeoutMs, 10000)) : 0;
    if (!w) return waitExit(0);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, w, False, NoEventMask, &event);
    XFlush(display);
    return waitExit(timeoutMs);
}

bool GameSession::noteExit(int raw) {
    rawExit = raw;
    // Uses the shell's convention for a signal: SIGKILL (9) gives 137.
    exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
}

int GameSession::waitExit(int timeoutMs) {
    // A child can be reaped only once, so the first recorded status is reused.
    if (exitStatus >= 0) return exitStatus;
    int raw = 0;
    if (gamePid > 0 && reap(gamePid, timeoutMs, raw)) noteExit(raw);
    return exitStatus;
}

bool GameSession::running() {
    // Not started or already reaped counts as not running; otherwise a non-blocking wait records
    // an exit it finds.
    if (gamePid <= 0 || exitStatus >= 0) return false;
    int raw = 0;
    if (waitpid(gamePid, &raw, WNOHANG) == gamePid) {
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
        // sigabbrev_np is a glibc call that gives the name without "SIG", such as "SEGV", and null
        // for an unknown number.
        const char* name = sigabbrev_np(sig);
        return "killed by signal " + std::to_string(sig) + " (SIG" + (name ? name : "?") + ")";
    }
    return "exit status " + std::to_string(exitStatus);
}

namespace {

// A missing or unreadable file gives an empty string.
std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::string GameSession::standardOutput() { return readWhole(outPath); }
std::string GameSession::standardError() { return readWhole(errPath); }
// Standard output comes first, then standard error, so their lines are not in the order they were
// written.
std::string GameSession::output() { return standardOutput() + standardError(); }

std::string GameSession::failure() {
    // Names the missing X server, a running game without its window, or how it ended, followed by
    // everything it printed.
    std::string why = display ? "" : "no X server; ";
    why += running() ? "still running, no window titled \"" + setup.titlePrefix + "\" shown" : howItEnded();
    return why + "; output: " + output();
}
