// A scripted session repeated many times (menus, play, game over, editor,
// save, back) must not make the heap grow.
#include <gtest/gtest.h>
#include <GL/gl.h>
#include <malloc.h>

#include <filesystem>

#include "editor.h"
#include "game.h"
#include "globals.h"
#include "level.h"

#include "test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define ISLAND_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLAND_ASAN 1
#endif
#endif
#ifdef ISLAND_ASAN
// The sanitizer runtime's own count of live heap bytes.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

namespace fs = std::filesystem;

namespace {

size_t heapInUse() {
#ifdef ISLAND_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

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

TEST(Leaks, RepeatedSessionsDoNotGrowTheHeap) {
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
    Game game;
    theGame = &game;

    for (int i = 0; i < 3; ++i) oneSession(game, clock);  // caches and lists settle
    const size_t settled = heapInUse();
    for (int i = 0; i < 8; ++i) oneSession(game, clock);
    const size_t after = heapInUse();
    theGame = nullptr;

    const long growth = static_cast<long>(after) - static_cast<long>(settled);
    std::printf("heap after 3 sessions: %zu bytes, after 8 more: %zu (growth %ld)\n", settled, after, growth);
    EXPECT_LT(growth, 256 * 1024) << "the heap grows with every session";
}

}  // namespace
