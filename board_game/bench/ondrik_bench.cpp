// Performance figures of the board game, printed as one table. Usage:
// ondrik_bench <run dir> <seconds>.
// - The real program from outside: time from launch to its first frame.
// - The game's library in-process, in the run folder: frames per second of the
//   real frame loop on both levels (640 x 480, Mesa's software GL), on every
//   core and on two, resident memory, and loading the models and textures.
// - The snake alone: update and drawing of the longest body a board allows.
// - The board reader on generated boards, against tinyxml2 on the same files:
//   time (best of several runs), peak memory and how time grows with lines.
// Everything that opens a window runs in a child process of its own, so that
// each measure starts from a clean GL state and may pin its own cores.
#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_table.h"
#include "game/boardloader.h"
#include "globals.h"
#include "modelo.h"
#include "nivel.h"
#include "ondrik.h"
#include "ondrik_session.h"
#include "ondrik_snake_bench.h"
#include "xmlparser/xmlparser.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace bench;

namespace {

// Best time of `work` over repeated runs, within about `budget` seconds (at
// least two runs).
double bestTime(const std::function<void()>& work, double budget) {
    double best = 1e9;
    const auto start = Clock::now();
    for (int run = 0; run < 2 || (secondsSince(start) < budget && run < 50); ++run) {
        const auto t = Clock::now();
        work();
        best = std::min(best, secondsSince(t));
    }
    return best;
}

// Runs `work` in a child process and brings its rows back. With `cores` > 0
// the child (and all it starts) runs on the first that many cores only, as
// under `taskset -c 0,1`.
std::vector<Row> inChild(int cores, const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return {{"child process", "no pipe", ""}};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (cores > 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (int c = 0; c < cores; ++c) CPU_SET(c, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        rows.clear();
        work();
        std::string text;
        for (const Row& r : rows) text += r.what + '\t' + r.value + '\t' + r.target + '\n';
        for (size_t sent = 0; sent < text.size();) {
            const ssize_t n = write(channel[1], text.data() + sent, text.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        // The game registered exit handlers (SDL_Quit) that the parent's
        // table must not wait for.
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(channel[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<Row> got;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        Row r;
        std::istringstream fields(line);
        std::getline(fields, r.what, '\t');
        std::getline(fields, r.value, '\t');
        std::getline(fields, r.target, '\t');
        got.push_back(r);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) got.push_back({"  (the measuring process failed)", "", ""});
    return got;
}

void addAll(const std::vector<Row>& more) { rows.insert(rows.end(), more.begin(), more.end()); }

// The cores this process may run on.
int coresInUse() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

std::string coresLabel(int cores) {
    return cores > 0 ? std::to_string(cores) + " cores (taskset -c 0-" + std::to_string(cores - 1) + ")"
                     : std::to_string(coresInUse()) + " cores";
}

// ---------------------------------------------------------------- the program

// Time from starting the real program to its first drawn frame: the HUD's
// blue bar and the scene under it.
void firstFrame(int cores) {
    GameSession game(ondrikSetup());
    std::string value;
    if (game.start()) {
        const ::testing::AssertionResult drawn = game.waitFor(
            "the first frame",
            [](const Shot& s) {
                double bar[3], scene[3];
                s.mean(10, 5, 520, 38, bar);
                s.mean(0, 100, s.width, s.height, scene);
                return bar[2] > bar[0] + 10 && scene[0] + scene[1] + scene[2] > 60;
            },
            60000, 5);
        value =
            drawn ? fmt("%.2f s", secondsSince(game.launchedAt())) : std::string("not measured: ") + drawn.message();
        game.closeWindow();
    } else {
        value = "not measured: " + game.failure();
    }
    value = value.substr(0, value.find('\n'));
    if (value.size() > 120) value = value.substr(0, 117) + "...";
    add("time from launch to first frame, " + coresLabel(cores), value, "< 1 s");
}

// The game's standard output (the board printouts) would mix with the table.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }

private:
    int saved;
};

// Frames per second of the program's own frame loop (draw, impacts, events,
// rules, swap) with the snake moving, for `seconds`.
double framesPerSecond(double seconds) {
    for (int i = 0; i < 10; ++i) unFrame();  // textures reach the driver
    teclaPresionada(SDLK_UP);
    int frames = 0;
    const auto start = Clock::now();
    while (secondsSince(start) < seconds) {
        unFrame();
        ++frames;
    }
    glFinish();
    return frames / secondsSince(start);
}

void playBothLevels(const fs::path& runDir, double seconds, int cores, bool everything) {
    fs::current_path(runDir);
    QuietStdout quiet;
    char name[] = "ondrik";
    char* args[] = {name, nullptr};
    if (!iniciarOndrik(1, args)) {
        add("frame loop", "no window");
        return;
    }
    const std::string on = ", " + coresLabel(cores);
    if (everything) add("resident memory, level 1 started", fmt("%.1f MB", statusMb("VmRSS:")));
    add("level 1 (14 x 18, 67 walls, 5 apples), snake moving" + on, fmt("%.1f fps", framesPerSecond(seconds)),
        ">= 60 fps");
    reiniciarNivel(2);
    add("level 2 (18 x 24, 105 walls, 6 apples), snake moving" + on, fmt("%.1f fps", framesPerSecond(seconds)),
        ">= 60 fps");
    if (!everything) return;
    add("resident memory after both levels", fmt("%.1f MB", statusMb("VmRSS:")));

    // Loading: what start-up and every full-screen toggle do.
    const double models = bestTime(
        [] {
            limpiarEscenas();
            cargarModelo("res/wall26.obj", "res/");
            cargarModelo("res/Apple.obj", "res/");
        },
        seconds / 4);
    add("load both models (wall26.obj, Apple.obj, their textures)", fmt("%.1f ms", models * 1000.0));
    const double all = bestTime(
        [] {
            limpiarEscenas();
            cargarTexturasYModelos();
        },
        seconds / 4);
    add("load every texture and model (start-up, F11)", fmt("%.1f ms", all * 1000.0));
    add("start a level (read, check, build the snake)",
        fmt("%.2f ms", bestTime([] { reiniciarNivel(1); }, seconds / 4) * 1000.0));
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    add("peak resident memory (program, both levels)", fmt("%.1f MB", usage.ru_maxrss / 1024.0), "< 150 MB");
    add("  of which private memory now (heap, driver buffers)", fmt("%.1f MB", statusMb("RssAnon:")));
    add("  of which mapped libraries now (Mesa, LLVM, ...)", fmt("%.1f MB", statusMb("RssFile:")));
}

// ---------------------------------------------------------------- the reader

// Peak resident memory that `work` adds, in MB, measured in a child process
// so that nothing else of this program counts.
double peakMemoryMb(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return -1.0;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        malloc_trim(0);  // heap the parent freed must not serve the work unseen
        std::ofstream("/proc/self/clear_refs") << "5";  // restart the peak from here
        const double before = statusMb("VmRSS:");
        work();
        const double grown = statusMb("VmHWM:") - before;
        if (write(channel[1], &grown, sizeof grown) != sizeof grown) _exit(1);
        _exit(0);
    }
    close(channel[1]);
    double grown = -1.0;
    if (read(channel[0], &grown, sizeof grown) != sizeof grown) grown = -1.0;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return grown;
}

// A board file of `height` x `width` cells, each on its own line: walls
// around, food in a checker, a snake in row 1.
void writeBoard(const fs::path& path, int height, int width) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<board>\n";
    out << "    <dimensions height=\"" << height << "\" width=\"" << width << "\"/>\n";
    for (int m = 0; m < height; ++m) {
        for (int n = 0; n < width; ++n) {
            out << "    <cell m=\"" << m << "\" n=\"" << n << "\" value=\"";
            if (m == 0 || n == 0 || m == height - 1 || n == width - 1) {
                out << "OBSTACLE\"/>\n";
            } else if (m == 1 && n == 1) {
                out << "TAIL\"/>\n";
            } else if (m == 1 && n < 5) {
                out << "BODY\" index=\"" << n - 2 << "\"/>\n";
            } else if (m == 1 && n == 5) {
                out << "HEAD\"/>\n";
            } else {
                out << ((m + n) % 2 ? "FOOD" : "EMPTY") << "\"/>\n";
            }
        }
    }
    out << "</board>\n";
}

size_t countLines(const fs::path& path) {
    std::ifstream in(path);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

void readOurs(const fs::path& path) {
    XmlNode* root = loadNodeFromFile(path.c_str());
    if (!root) std::abort();
    xmlnode_destroy(&root);
}

void readTinyxml2(const fs::path& path) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) std::abort();
}

void loadBoard(const fs::path& path) {
    GameState* state = gamestate_create();
    Snake* snake = snake_create();
    Board* board = loadBoardFromFile(path.c_str(), &state, &snake);
    if (!board) std::abort();
    board_destroy(&board);
    gamestate_destroy(&state);
    snake_destroy(&snake);
}

std::string thousands(size_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

// The board reader: our reader and tinyxml2 on the same generated boards.
void readerFigures(const fs::path& runDir, const fs::path& scratch, double seconds) {
    struct Size {
        int height, width;
        fs::path file;
        size_t lines;
        double ours, theirs;
    };
    // 10x and 100x the lines of the first, the middle one the 200 x 200 board.
    std::vector<Size> sizes = {{20, 200, {}, 0, 0, 0}, {200, 200, {}, 0, 0, 0}, {500, 800, {}, 0, 0, 0}};
    for (Size& s : sizes) {
        s.file = scratch / ("board-" + std::to_string(s.height) + "x" + std::to_string(s.width) + ".xml");
        writeBoard(s.file, s.height, s.width);
        s.lines = countLines(s.file);
        s.ours = bestTime([&] { readOurs(s.file); }, seconds / 6);
        s.theirs = bestTime([&] { readTinyxml2(s.file); }, seconds / 6);
    }
    const Size& board = sizes[1];
    const std::string label = "board 200 x 200 (" + thousands(board.lines) + " lines)";
    add("read " + label + ", our reader", fmt("%.1f ms", board.ours * 1000.0));
    add("read " + label + ", tinyxml2", fmt("%.1f ms", board.theirs * 1000.0));
    add("our reader / tinyxml2", fmt("%.2f", board.ours / board.theirs), "<= 1");
    add("  peak memory reading it, our reader", fmt("%.1f MB", peakMemoryMb([&] { readOurs(board.file); })));
    add("  peak memory reading it, tinyxml2", fmt("%.1f MB", peakMemoryMb([&] { readTinyxml2(board.file); })));
    for (const Size& s : sizes) {
        add("  per line, " + thousands(s.lines) + " lines: our reader / tinyxml2",
            fmt("%.0f", s.ours / s.lines * 1e9) + " / " + fmt("%.0f ns", s.theirs / s.lines * 1e9));
    }
    add("time for 10x the lines (" + thousands(sizes[1].lines) + " / " + thousands(sizes[0].lines) + ")",
        fmt("%.1f x", sizes[1].ours / sizes[0].ours), "about 10 x");
    add("time for 10x the lines (" + thousands(sizes[2].lines) + " / " + thousands(sizes[1].lines) + ")",
        fmt("%.1f x", sizes[2].ours / sizes[1].ours), "about 10 x");
    add("load the 200 x 200 board (reader, checks, board)",
        fmt("%.1f ms", bestTime([&] { loadBoard(board.file); }, seconds / 6) * 1000.0));
    for (const char* level : {"level001.xml", "level002.xml"}) {
        const fs::path file = runDir / "res" / level;
        if (!fs::exists(file)) continue;
        add(std::string("load res/") + level, fmt("%.2f ms", bestTime([&] { loadBoard(file); }, 0.2) * 1000.0));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <run dir> <seconds>\n", argv[0]);
        return 2;
    }
    // Only the X11 driver, here and in the children: without a server SDL 1.2
    // would fall back to a text-mode driver, which has no OpenGL and draws
    // over the table.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    const fs::path runDir = fs::absolute(argv[1]);
    const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;
    const fs::path scratch = fs::temp_directory_path() / ("ondrik-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);

    for (int cores : {0, 2}) addAll(inChild(cores, [&] { firstFrame(cores); }));
    addAll(inChild(0, [&] { playBothLevels(runDir, seconds, 0, true); }));
    addAll(inChild(2, [&] { playBothLevels(runDir, seconds, 2, false); }));
    addAll(inChild(0, [&] {
        for (const auto& [what, value] : medirSerpiente(runDir.string(), seconds / 2)) add(what, value);
    }));
    readerFigures(runDir, scratch, seconds);

    std::error_code ec;
    fs::remove_all(scratch, ec);

    printTable();
    return 0;
}
