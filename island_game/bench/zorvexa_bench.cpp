// Performance figures of the island game, printed as one table. It measures
// the real program from outside (time to the first frame) and the game's own
// library in-process (frame rates per mode, model loading, peak memory); it
// changes nothing in the program.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app.h"
#include "bench_table.h"
#include "zorvexa_session.h"
#include "editor.h"
#include "game.h"
#include "globals.h"
#include "level.h"
#include "model.h"
#include "player_snake.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace bench;

namespace {

const char* kModels[] = {"island", "island2", "island3", "tree", "cloud1", "cloud2",
                         "cloud3", "grass", "cherry", "rock", "head", "tail"};

// Time from starting the real program to its first drawn frame.
double timeToFirstFrame() {
    GameSession game(zorvexaSetup());
    if (!game.start()) return -1.0;
    const auto start = game.launchedAt();
    bool drawn = game.waitFor(
        [](const Shot& s) {
            double m[3];
            s.mean(0, 0, s.width, s.height, m);
            return m[0] + m[1] + m[2] > 30.0;
        },
        30000, 10);
    double t = secondsSince(start);
    game.closeWindow();
    return drawn ? t : -1.0;
}

double residentMb() { return statusMb(); }

// Frames per second of the real frame loop (events, draw, swap) for a while.
double measureFps(double seconds, const std::function<void()>& everyFrame = nullptr) {
    // Warm up: first frames upload textures and compile lists.
    for (int i = 0; i < 5; ++i) {
        theGame->handleEvents();
        renderFrame();
        SDL_GL_SwapWindow(mainWindow);
    }
    glFinish();
    int frames = 0;
    auto start = Clock::now();
    while (secondsSince(start) < seconds) {
        if (everyFrame) everyFrame();
        theGame->handleEvents();
        renderFrame();
        SDL_GL_SwapWindow(mainWindow);
        ++frames;
    }
    glFinish();
    return frames / secondsSince(start);
}

void writeBenchLevel(const fs::path& dir) {
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "Bench.xml")
        << "<root>\n    <name>Bench</name>\n    <terrain>1</terrain>\n    <light>1</light>\n"
           "    <cons_amount>3</cons_amount>\n    <level_size>20</level_size>\n"
           "    <obstacle_vector>\n        <item x=\"-20\" y=\"0\" z=\"-20\"/>\n"
           "        <item x=\"20\" y=\"0\" z=\"-20\"/>\n    </obstacle_vector>\n</root>\n";
}

double loadOurs(const fs::path& dir) {
    auto start = Clock::now();
    std::vector<Model*> models;
    for (const char* name : kModels) {
        Model* m = new Model();
        m->load((dir / name).string());
        models.push_back(m);
    }
    double t = secondsSince(start);
    for (Model* m : models) delete m;
    return t;
}

double loadAssimp(const fs::path& dir) {
    auto start = Clock::now();
    for (const char* name : kModels) {
        const aiScene* scene = aiImportFile((dir / (std::string(name) + ".obj")).c_str(), 0);
        if (scene) aiReleaseImport(scene);
    }
    return secondsSince(start);
}

// An OBJ file of kBlocks blocks of faces, `switches` of which start with a
// "usemtl" line naming a material of their own; the other blocks start with
// a comment of the same length. Every such file has the same size and the
// same triangles, so reading them should take the same time.
std::string switchingObj(int switches) {
    const int kBlocks = 10000;
    const int kFacesPerBlock = 32;
    const int kVertices = 1000;
    std::string s;
    char line[64];
    for (int i = 0; i < kVertices; ++i) {
        std::snprintf(line, sizeof line, "v %d.5 %d.25 -%d.75\nvn 0 0.6 0.8\n", i % 97, i % 89, i % 83);
        s += line;
    }
    for (int block = 0; block < kBlocks; ++block) {
        std::snprintf(line, sizeof line, "usemtl m%05d\n", block);
        if (block % (kBlocks / switches) != 0) std::memcpy(line, "#     ", 6);
        s += line;
        for (int f = 0; f < kFacesPerBlock; ++f) {
            const int a = 1 + (block * kFacesPerBlock + f) % kVertices;
            const int b = 1 + (a + 7) % kVertices;
            const int c = 1 + (a + 31) % kVertices;
            std::snprintf(line, sizeof line, "f %d//%d %d//%d %d//%d\n", a, a, b, b, c, c);
            s += line;
        }
    }
    return s;
}

// An MTL file of one material whose name takes `nameBytes` bytes, then many
// value lines; a comment pads the name's line, so the files of every name
// length have the same size.
std::string longNameMtl(size_t nameBytes) {
    const size_t kNameRoom = 1 << 20;
    std::string s = "newmtl " + std::string(nameBytes, 'm') + "\n#" + std::string(kNameRoom - nameBytes, ' ') + "\n";
    for (int i = 0; i < 40000; ++i) s += "Kd 1 0.5 0\nKa 0.2 0.2 0.2\nNs 5\n";
    return s;
}

// The shortest of a few reads of "<base>.obj" and "<base>.mtl".
double fastestLoad(const std::string& base) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        Model model;
        const auto start = Clock::now();
        model.load(base);
        best = std::min(best, secondsSince(start));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path runDir = fs::absolute(argc > 1 ? fs::path(argv[1]) : fs::path(ZORVEXA_RUN_DIR));
    const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;

    add("time from launch to first frame (real program)", fmt("%.2f s", timeToFirstFrame()), "< 1 s");

    // In-process: the game library in a scratch folder with one open level.
    fs::path scratch = fs::temp_directory_path() / ("zorvexa-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::create_symlink(runDir / "assets", scratch / "assets");
    writeBenchLevel(scratch);
    fs::current_path(scratch);
    std::cout.setstate(std::ios::failbit);  // the game's own diagnostics

    if (!initSDL()) return 1;
    add("  resident memory with the window open", fmt("%.1f MB", residentMb()));
    theGame = new Game();
    add("  resident memory with the game built", fmt("%.1f MB", residentMb()));
    SDL_StopTextInput();

    add("main menu", fmt("%.1f fps", measureFps(seconds)), "");
    add("  resident memory after the main menu", fmt("%.1f MB", residentMb()));
    theGame->enterLevelSelect();
    add("level-select page", fmt("%.1f fps", measureFps(seconds)), "");
    add("  resident memory after the level-select page", fmt("%.1f MB", residentMb()));
    theGame->startLevel();
    int frame = 0;
    // Steer in a wide circle so the snake stays on the island while measuring.
    double playFps = measureFps(seconds, [&] {
        PlayerSnake* snake = theGame->getSnake();
        if (snake && ++frame % 6 == 0) snake->turn(3);
        if (theGame->getMode() != GameMode::Playing) {
            theGame->backToMainMenu();
            theGame->enterLevelSelect();
            theGame->startLevel();
        }
    });
    add("play", fmt("%.1f fps", playFps), ">= 60 fps");
    add("  resident memory after play", fmt("%.1f MB", residentMb()));
    theGame->backToMainMenu();
    theGame->enterEditor();
    theGame->getEditor()->addObstacle();
    add("level editor", fmt("%.1f fps", measureFps(seconds)), "");
    add("  resident memory after the editor", fmt("%.1f MB", residentMb()));

    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    add("peak resident memory (game library, all modes)", fmt("%.1f MB", usage.ru_maxrss / 1024.0),
        "< 150 MB");
    add("  of which private memory now (heap, driver buffers)", fmt("%.1f MB", statusMb("RssAnon:")));
    add("  of which mapped libraries now (Mesa, LLVM, ...)", fmt("%.1f MB", statusMb("RssFile:")));

    // Model loading: the same OBJ files read by our reader and by assimp. Only
    // the geometry is compared (no material file, so no image decoding).
    fs::path objOnly = scratch / "obj-only";
    fs::create_directories(objOnly);
    for (const char* name : kModels) {
        fs::copy_file(runDir / "assets/models" / (std::string(name) + ".obj"),
                      objOnly / (std::string(name) + ".obj"));
    }
    double ours = 1e9;
    double theirs = 1e9;
    for (int i = 0; i < 5; ++i) {
        ours = std::min(ours, loadOurs(objOnly));
        theirs = std::min(theirs, loadAssimp(objOnly));
    }
    double full = loadOurs(runDir / "assets/models");
    add("load 12 OBJ models, our reader", fmt("%.1f ms", ours * 1000.0), "");
    add("load 12 OBJ models, assimp", fmt("%.1f ms", theirs * 1000.0), "");
    add("our reader / assimp", fmt("%.2f", ours / theirs), "<= 1");
    add("load 12 models with materials and textures, our reader", fmt("%.1f ms", full * 1000.0), "");

    // Reading time must follow the file's size, not its material switches.
    const int switchCounts[] = {10, 1000, 10000};
    double switchTimes[3];
    size_t switchFileBytes = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string obj = switchingObj(switchCounts[i]);
        switchFileBytes = obj.size();
        const fs::path base = scratch / ("switches" + std::to_string(switchCounts[i]));
        std::ofstream(base.string() + ".obj", std::ios::binary) << obj;
        switchTimes[i] = fastestLoad(base.string());
    }
    add("read a " + fmt("%.1f", switchFileBytes / 1e6) + " MB OBJ with 10 / 1,000 / 10,000 material switches",
        fmt("%.1f", switchTimes[0] * 1000.0) + " / " + fmt("%.1f", switchTimes[1] * 1000.0) + " / " +
            fmt("%.1f ms", switchTimes[2] * 1000.0),
        "");
    add("  10,000 switches / 10 switches", fmt("%.2f", switchTimes[2] / switchTimes[0]), "about 1 (<= 1.2)");

    // Nor the length of a material's name, for the lines after it.
    const size_t nameBytes[] = {10, 1 << 20};
    double nameTimes[2];
    size_t mtlFileBytes = 0;
    for (int i = 0; i < 2; ++i) {
        const std::string mtl = longNameMtl(nameBytes[i]);
        mtlFileBytes = mtl.size();
        const fs::path base = scratch / ("name" + std::to_string(nameBytes[i]));
        std::ofstream(base.string() + ".obj", std::ios::binary) << "v 0 0 0\nvn 0 0 1\nusemtl m\nf 1//1 1//1 1//1\n";
        std::ofstream(base.string() + ".mtl", std::ios::binary) << mtl;
        nameTimes[i] = fastestLoad(base.string());
    }
    add("read a " + fmt("%.1f", mtlFileBytes / 1e6) + " MB MTL whose material name takes 10 B / 1 MB",
        fmt("%.1f", nameTimes[0] * 1000.0) + " / " + fmt("%.1f ms", nameTimes[1] * 1000.0), "");
    add("  1 MB name / 10 B name", fmt("%.2f", nameTimes[1] / nameTimes[0]), "about 1 (<= 1.2)");

    closeSDL();
    std::cout.clear();
    fs::current_path(runDir);
    std::error_code ec;
    fs::remove_all(scratch, ec);

    printTable(24, 40);
    return 0;
}
