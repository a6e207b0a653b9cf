// A scripted session repeated many times (menus, play, game over, editor,
// save, back) must not make the heap grow. What is measured is what the
// game's own code holds on the heap (game_heap.h), whatever the GL driver
// keeps; a level lost at every session shows that the measure sees a leak.
#include <gtest/gtest.h>
#include <GL/gl.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../../tools/leakcheck/game_heap.h"
#include "editor.h"
#include "game.h"
#include "globals.h"
#include "level.h"
#include "level_file.h"

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Like the program's loop, end every frame so the driver retires its work.
void drawFrame(Game& game) {
    game.render();
    glFinish();
}

void oneSession(Game& game, FakeClock& clock) {
    game.enterLevelSelect();
    game.startLevel();
    for (int frame = 0; frame < 600 && game.getMode() == GameMode::Playing; ++frame) {
        clock.advance(40);
        drawFrame(game);
    }
    ASSERT_EQ(game.getMode(), GameMode::GameOver);
    for (int frame = 0; frame < 30; ++frame) {  // the page with the last bursts
        clock.advance(40);
        drawFrame(game);
    }
    game.backToMainMenu();
    drawFrame(game);
    game.enterEditor();
    game.getEditor()->addObstacle();
    game.getEditor()->moveObstacle(0.3f, 0.0f, 0.3f);
    ASSERT_TRUE(game.getEditor()->save());
    drawFrame(game);
    game.backToMainMenu();
    // The saved file would be a new level at every visit: take it away again.
    for (const auto& entry : fs::directory_iterator("levels")) {
        if (entry.path().filename().string().rfind("Nivel", 0) == 0) fs::remove(entry.path());
    }
}

// The game's heap after 3 sessions, to let caches and lists settle, and
// after `more` sessions more. With `fuga` every session also reads a level
// that nobody frees (kept here, so that the sanitizer's own check stays quiet).
std::pair<long long, long long> sessions(int more, bool fuga) {
    ensureGLContext();
    TempDir dir;
    fs::create_symlink(fs::path(ISLAND_RUN_DIR) / "assets", fs::path(dir.path()) / "assets");
    fs::create_directory(fs::path(dir.path()) / "levels");
    writeFile(dir.file("levels/Run.xml"),
              "<root>\n    <name>Run</name>\n    <terrain>1</terrain>\n    <light>2</light>\n"
              "    <cons_amount>3</cons_amount>\n    <level_size>20</level_size>\n"
              "    <obstacle_vector/>\n</root>\n");
    ScopedChdir cwd(dir.path());
    FakeClock clock(5000);
    std::vector<std::unique_ptr<Level>> lost;
    lost.reserve(3 + more);
    long long settled = 0;
    Game game;
    theGame = &game;
    for (int i = 0; i < 3 + more; ++i) {
        if (i == 3) settled = game_heap::live().bytes;
        oneSession(game, clock);
        if (fuga) lost.emplace_back(loadLevel("levels/Run.xml"));
    }
    const long long after = game_heap::live().bytes;
    theGame = nullptr;
    EXPECT_FALSE(game_heap::overflowed());
    return {settled, after};
}

TEST(Leaks, RepeatedSessionsDoNotGrowTheHeap) {
    const auto [settled, after] = sessions(8, false);
    std::printf("the game's heap after 3 sessions: %lld bytes, after 8 more: %lld\n", settled, after);
    EXPECT_EQ(after, settled) << "the heap grows with every session";
}

TEST(Leaks, ALevelLostAtEverySessionIsSeen) {
    const auto [settled, after] = sessions(2, true);
    EXPECT_GT(after - settled, 1024) << "a level lost at every session did not show";
}

}  // namespace
