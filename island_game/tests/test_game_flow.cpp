// The controller as the player drives it: real menus, real key events, a
// controlled clock, and level files in a scratch folder.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <iterator>

#include "cherry.h"
#include "editor.h"
#include "game.h"
#include "globals.h"
#include "level.h"
#include "menu.h"
#include "obstacle.h"
#include "player_snake.h"
#include "text.h"
#include "widgets.h"

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Builds a level file in the editor's saved layout with one rock at (15, 0, 0). The size is cut to
// an int before it is written.
std::string levelXml(const std::string& name, int terrain, int cherries, float size) {
    return "<root>\n    <name>" + name + "</name>\n    <terrain>" + std::to_string(terrain) +
           "</terrain>\n    <light>1</light>\n    <cons_amount>" + std::to_string(cherries) +
           "</cons_amount>\n    <level_size>" + std::to_string(static_cast<int>(size)) +
           "</level_size>\n    <obstacle_vector>\n        <item x=\"15\" y=\"0\" z=\"0\"/>\n"
           "    </obstacle_vector>\n</root>\n";
}

// Zero-initialised, so the modifier and other unset fields are 0; only the type and key are filled
// in.
SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

// SDL_strlcpy cuts the text to the event's fixed buffer and always ends it with a terminator.
SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}

SDL_Event mouseMotion(int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

SDL_Event mouseWheel(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    return e;
}

class GameFlow : public ::testing::Test {
protected:
    // assets is linked in from the run folder so the game finds its files from the scratch working
    // folder. Every global the game reads is reset, so no case depends on the one before, and the
    // camera is replaced by a default one.
    void SetUp() override {
        ensureGLContext();
        fs::create_symlink(fs::path(ISLAND_RUN_DIR) / "assets", fs::path(dir.path()) / "assets");
        fs::create_directory(fs::path(dir.path()) / "levels");
        cwd = std::make_unique<ScopedChdir>(dir.path());
        paused = false;
        gameSpeed = 1.0f;
        texturesOn = true;
        lightsOn = true;
        wireframeOn = false;
        quitRequested = false;
        textBuffer.clear();
        levelCounter = 0;
        cameraActive = false;
        camera = Camera();
    }
    // theGame is cleared before the delete so the global never points at a freed game; the working
    // folder is restored last.
    void TearDown() override {
        theGame = nullptr;
        delete game;
        cwd.reset();
    }
    // The global and the fixture share the one game object.
    void makeGame() {
        game = new Game();
        theGame = game;
    }
    void press(SDL_Keycode code) { game->handleEvent(key(code)); }

    TempDir dir;
    std::unique_ptr<ScopedChdir> cwd;
    Game* game = nullptr;
};

// The menu island turns every frame, so one render must raise menuSpin.
TEST_F(GameFlow, StartsInTheMainMenuOverTheBackgroundIsland) {
    makeGame();
    EXPECT_EQ(game->getMode(), GameMode::MainMenu);
    ASSERT_NE(game->getBackgroundLevel(), nullptr);
    EXPECT_EQ(game->getBackgroundLevel()->getName(), "levelMain");
    EXPECT_FALSE(cameraActive);
    float before = menuSpin;
    game->render();
    EXPECT_GT(menuSpin, before) << "the menu island turns every frame";
}

// PREVIOUS at index 0 stays at 0, and NEXT stops at index 1, the last level. Coming back reuses
// the levels already loaded: B.xml, stored as "Other name", is not added again, and the index is
// back at 0.
TEST_F(GameFlow, LevelSelectLoadsEachFileOnceAndBrowses) {
    writeFile("levels/A.xml", levelXml("A", 1, 2, 20));
    writeFile("levels/B.xml", levelXml("Other name", 2, 1, 30));
    makeGame();
    game->enterLevelSelect();
    EXPECT_EQ(game->getMode(), GameMode::LevelSelect);
    ASSERT_EQ(game->getLevels().size(), 2u);
    Level* first = game->getLevels()[0];

    game->previousLevel();
    EXPECT_EQ(game->getLevelIndex(), 0u);
    game->nextLevel();
    game->nextLevel();
    EXPECT_EQ(game->getLevelIndex(), 1u) << "NEXT stops at the last level";

    game->backToMainMenu();
    game->enterLevelSelect();
    EXPECT_EQ(game->getLevels().size(), 2u) << "a file whose stored name differs is not added again";
    EXPECT_EQ(game->getLevels()[0], first);
    EXPECT_EQ(game->getLevelIndex(), 0u);
}

// Broken.xml fails to parse and is skipped. On the next visit A keeps its first values (size 20,
// terrain 1), while the now-valid file is read and appended.
TEST_F(GameFlow, AFileIsReadOnceAndItsChangesWaitForARestart) {
    writeFile("levels/A.xml", levelXml("A", 1, 2, 20));
    writeFile("levels/Broken.xml", "<root>");
    makeGame();
    game->enterLevelSelect();
    ASSERT_EQ(game->getLevels().size(), 1u);
    Level* first = game->getLevels()[0];
    game->backToMainMenu();

    // A changed file keeps its loaded level; a mended one is read now.
    writeFile("levels/A.xml", levelXml("A", 3, 1, 40) + "\n");
    writeFile("levels/Broken.xml", levelXml("Mended", 2, 1, 30));
    game->enterLevelSelect();
    ASSERT_EQ(game->getLevels().size(), 2u);
    EXPECT_EQ(game->getLevels()[0], first);
    EXPECT_FLOAT_EQ(first->getSize(), 20.0f);
    EXPECT_EQ(first->getTerrain(), 1);
    EXPECT_EQ(game->getLevels()[1]->getName(), "Mended");
}

// The deleted level still counts as listed, so the editor starts at "Nivel 1". After the save the
// current level is the editor's fresh level, and the saved one is listed second.
TEST_F(GameFlow, ALevelSavedInTheEditorIsOnTheLevelSelectPage) {
    writeFile("levels/Nivel 0.xml", levelXml("Nivel 0", 1, 2, 20));
    makeGame();
    game->enterLevelSelect();
    ASSERT_EQ(game->getLevels().size(), 1u);
    game->backToMainMenu();
    // Gone from the folder, yet listed: its number is not used again, or the
    // new file would never be read.
    fs::remove("levels/Nivel 0.xml");

    game->enterEditor();
    Level* edited = game->getEditor()->getLevel();
    game->getEditor()->addObstacle();
    ASSERT_TRUE(game->getEditor()->save());
    EXPECT_EQ(game->getCurrentLevel(), game->getEditor()->getLevel());
    EXPECT_NE(game->getEditor()->getLevel(), edited);
    game->backToMainMenu();
    game->enterLevelSelect();
    ASSERT_EQ(game->getLevels().size(), 2u);
    EXPECT_EQ(game->getLevels()[1]->getName(), "Nivel 1");
    EXPECT_EQ(game->getLevels()[1]->getObstacles().size(), 1u);
}

// With no levels, NEXT keeps index 0 and startLevel stays on the page. RETURN on the first button
// is PREVIOUS; two DOWNs reach PLAY, which also does nothing.
TEST_F(GameFlow, EmptyLevelsFolderNeverIndexesPastTheList) {
    makeGame();
    game->enterLevelSelect();
    EXPECT_TRUE(game->getLevels().empty());
    game->nextLevel();
    EXPECT_EQ(game->getLevelIndex(), 0u);
    game->render();  // the page says nothing is there
    game->startLevel();
    EXPECT_EQ(game->getMode(), GameMode::LevelSelect);
    press(SDLK_RETURN);  // PREVIOUS
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    press(SDLK_RETURN);  // PLAY
    EXPECT_EQ(game->getMode(), GameMode::LevelSelect);
    game->render();
}

// The fake clock starts at 10000 ms. The heading starts at 90 and each LEFT or RIGHT turns it by
// 10, so one left gives 100 and two rights give 80. Five more rights give 30. Up to 200 frames of
// 50 ms, ten seconds, let the snake reach the edge.
TEST_F(GameFlow, PlayEndsOffTheIslandAndReturnsToTheMenu) {
    FakeClock clock(10000);
    writeFile("levels/A.xml", levelXml("A", 1, 0, 20));
    makeGame();
    press(SDLK_RETURN);  // PLAY
    ASSERT_EQ(game->getMode(), GameMode::LevelSelect);
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    press(SDLK_RETURN);  // PLAY on the level-select page
    ASSERT_EQ(game->getMode(), GameMode::Playing);
    EXPECT_TRUE(cameraActive);
    PlayerSnake* snake = game->getSnake();
    ASSERT_NE(snake, nullptr);

    press(SDLK_LEFT);
    EXPECT_FLOAT_EQ(snake->getHeading(), 100.0f);
    press(SDLK_RIGHT);
    press(SDLK_RIGHT);
    EXPECT_FLOAT_EQ(snake->getHeading(), 80.0f);
    // Head north-east-ish towards the edge, away from the rock at (15, 0, 0).
    for (int i = 0; i < 5; ++i) press(SDLK_RIGHT);
    game->render();  // starts the play clock
    for (int frame = 0; frame < 200 && game->getMode() == GameMode::Playing; ++frame) {
        clock.advance(50);
        game->render();
    }
    ASSERT_EQ(game->getMode(), GameMode::GameOver);
    EXPECT_TRUE(cameraActive);
    press(SDLK_LEFT);  // nothing on the game-over page
    EXPECT_EQ(game->getMode(), GameMode::GameOver);
    press(SDLK_RETURN);  // MAIN MENU
    EXPECT_EQ(game->getMode(), GameMode::MainMenu);
    EXPECT_FALSE(cameraActive);
    PlayerSnake* fresh = game->getLevels()[0]->getSnake();
    EXPECT_FLOAT_EQ(fresh->getHeadPosition().getX(), 0.0f) << "the level was reset";
    EXPECT_EQ(game->getCurrentMenu()->getButtons().size(), 6u) << "back on the main page";
}

// Four 75 ms frames, 300 ms in all, bring the head to the cherry. One cherry scores 50, and it
// comes back somewhere else with one burst.
TEST_F(GameFlow, ACherryAheadIsEatenAndTheScoreShows50) {
    FakeClock clock(10000);
    writeFile("levels/A.xml", levelXml("A", 1, 1, 20));
    makeGame();
    game->enterLevelSelect();
    game->startLevel();
    Level* level = game->getCurrentLevel();
    for (Cherry* c : level->getCherries()) delete c;
    level->getCherries().clear();
    level->getCherries().push_back(new Cherry(4.5f, 0.0f, 0.0f));  // three steps ahead
    game->render();
    for (int frame = 0; frame < 4; ++frame) {
        clock.advance(75);
        game->render();
    }
    EXPECT_EQ(game->getSnake()->getScore(), 50);
    EXPECT_EQ(level->getScoreLabel()->getText(), "Score: 50");
    ASSERT_EQ(level->getCherries().size(), 1u) << "the eaten cherry comes back elsewhere";
    EXPECT_NE(level->getCherries()[0]->getX(), 4.5f);
    EXPECT_EQ(level->getExplosions().size(), 1u) << "the cherry bursts";
}

// ESCAPE after 300 ms of play puts the head back at x = 0 and turns camera follow off.
TEST_F(GameFlow, EscapeFromPlayResetsTheLevel) {
    FakeClock clock(10000);
    writeFile("levels/A.xml", levelXml("A", 1, 2, 20));
    makeGame();
    game->enterLevelSelect();
    game->startLevel();
    game->render();
    clock.advance(300);
    game->render();
    press(SDLK_ESCAPE);
    EXPECT_EQ(game->getMode(), GameMode::MainMenu);
    EXPECT_FLOAT_EQ(game->getLevels()[0]->getSnake()->getHeadPosition().getX(), 0.0f);
    EXPECT_FALSE(camera.isFollowing());
}

// The name field is the second editor button, and its label must match textBuffer after each
// event. Backspace on the last character leaves one space. The 10-byte text was taken whole onto
// that one-space buffer; once the buffer is past 9 bytes, "x" is refused.
TEST_F(GameFlow, EditorNameFieldFollowsTheTextBuffer) {
    makeGame();
    press(SDLK_DOWN);
    press(SDLK_RETURN);  // LEVEL EDITOR
    ASSERT_EQ(game->getMode(), GameMode::Editor);
    ASSERT_NE(game->getEditor(), nullptr);
    auto* field = dynamic_cast<TextInput*>(game->getCurrentMenu()->getButtons().at(1));
    ASSERT_NE(field, nullptr);

    struct Step {
        SDL_Event event;
        const char* buffer;
    };
    const Step steps[] = {
        {typed("ab"), "ab"},
        {key(SDLK_BACKSPACE), "a"},
        {key(SDLK_BACKSPACE), " "},  // never empty while editing: one space
        {key(SDLK_BACKSPACE), " "},  // the space goes and comes back
        {typed("0123456789"), " 0123456789"},
        {typed("x"), " 0123456789"},  // over 9 bytes: typing adds nothing
    };
    for (const Step& s : steps) {
        game->handleEvent(s.event);
        EXPECT_EQ(textBuffer, s.buffer);
        EXPECT_EQ(field->getValueLabel()->getText(), s.buffer);
    }
}

// key() leaves the modifier field zero, so Ctrl is set as SDL's modifier state around each press.
// A 100000-byte paste leaves a non-empty buffer of at most 64 bytes. The text from
// SDL_GetClipboardText is freed with SDL_free.
TEST_F(GameFlow, PastingIsCappedAndCopyingFillsTheClipboard) {
    makeGame();
    std::string huge(100000, 'z');
    SDL_SetClipboardText(huge.c_str());
    SDL_SetModState(KMOD_LCTRL);
    press(SDLK_v);
    SDL_SetModState(KMOD_NONE);
    EXPECT_LE(textBuffer.size(), 64u);
    EXPECT_FALSE(textBuffer.empty());

    textBuffer = "copied";
    SDL_SetModState(KMOD_LCTRL);
    press(SDLK_c);
    SDL_SetModState(KMOD_NONE);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "copied");
    SDL_free(clip);
}

// Three DOWNs reach TEXTURES. RIGHT only turns a toggle on and LEFT only turns it off, and each
// change also shows in the GL state.
TEST_F(GameFlow, MenuTogglesDriveTheSwitches) {
    makeGame();
    for (int i = 0; i < 3; ++i) press(SDLK_DOWN);  // TEXTURES
    press(SDLK_RIGHT);                              // already on: nothing
    EXPECT_TRUE(texturesOn);
    press(SDLK_LEFT);
    EXPECT_FALSE(texturesOn);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    press(SDLK_LEFT);
    EXPECT_FALSE(texturesOn) << "Left on an off toggle changes nothing";
    press(SDLK_RIGHT);
    EXPECT_TRUE(texturesOn);

    press(SDLK_DOWN);  // WIREFRAME
    press(SDLK_RIGHT);
    EXPECT_TRUE(wireframeOn);
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
    press(SDLK_LEFT);
    EXPECT_FALSE(wireframeOn);

    press(SDLK_DOWN);  // LIGHTS
    press(SDLK_LEFT);
    EXPECT_FALSE(lightsOn);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    press(SDLK_RIGHT);
    EXPECT_TRUE(lightsOn);
}

// One PLUS gives 1.1. Two hundred presses hold speed near 10, and two hundred MINUS presses hold
// it between 0.1 and 0.25. Pause is kept when ESCAPE changes the mode.
TEST_F(GameFlow, SpeedAndPauseKeysWorkInEveryMode) {
    makeGame();
    press(SDLK_PLUS);
    EXPECT_FLOAT_EQ(gameSpeed, 1.1f);
    for (int i = 0; i < 200; ++i) press(SDLK_PLUS);
    EXPECT_LE(gameSpeed, 10.1f);
    EXPECT_GE(gameSpeed, 9.9f);
    for (int i = 0; i < 200; ++i) press(SDLK_MINUS);
    EXPECT_GT(gameSpeed, 0.1f);
    EXPECT_LT(gameSpeed, 0.25f);
    press(SDLK_p);
    EXPECT_TRUE(paused);
    press(SDLK_ESCAPE);
    EXPECT_TRUE(paused) << "pause persists across modes";
    press(SDLK_p);
    EXPECT_FALSE(paused);
}

// Two DOWNs and RETURN press QUIT. A window-close SDL_QUIT event sets the same flag.
TEST_F(GameFlow, QuitButtonAndWindowCloseEndTheLoop) {
    makeGame();
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    press(SDLK_RETURN);
    EXPECT_TRUE(quitRequested);
    quitRequested = false;
    SDL_Event close{};
    close.type = SDL_QUIT;
    game->handleEvent(close);
    EXPECT_TRUE(quitRequested);
}

// Drags turn the camera at 0.4 a pixel: yrel 5 gives pitch 2 and xrel 10 gives yaw 4, then (-5,
// -20) adds -2 and -8. Each wheel event moves the distance one unit, whatever its size: -1 goes to
// -101, +3 only back to -100, and a sideways (2, 0) also steps in to -99.
TEST_F(GameFlow, RightDragTurnsAndTheWheelZoomsTheCamera) {
    makeGame();
    rightDrag = false;
    struct Step {
        const char* what;
        SDL_Event event;
        float pitch, yaw, distance;
    };
    // In the main menu the camera is off: dragging and the wheel change nothing.
    const Step inMenu[] = {
        {"right down", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), 0, 0, -100},
        {"drag", mouseMotion(10, 5), 0, 0, -100},
        {"wheel", mouseWheel(0, -1), 0, 0, -100},
        {"right up", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), 0, 0, -100},
    };
    const Step inEditor[] = {
        {"motion, no button", mouseMotion(10, 5), 0, 0, -100},
        {"left down", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 0, 0, -100},
        {"left drag", mouseMotion(10, 5), 0, 0, -100},
        {"left up", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), 0, 0, -100},
        {"right down", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), 0, 0, -100},
        // Pitch from the vertical motion, yaw from the horizontal, 0.4 a pixel.
        {"right drag", mouseMotion(10, 5), 2.0f, 4.0f, -100},
        {"right drag back", mouseMotion(-5, -20), -6.0f, 2.0f, -100},
        {"right up", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), -6.0f, 2.0f, -100},
        {"motion after release", mouseMotion(10, 10), -6.0f, 2.0f, -100},
        {"wheel back", mouseWheel(0, -1), -6.0f, 2.0f, -101},
        {"wheel forward three", mouseWheel(0, 3), -6.0f, 2.0f, -100},
        {"wheel sideways", mouseWheel(2, 0), -6.0f, 2.0f, -99},
    };
    // SCOPED_TRACE tags any failure with the step's name.
    auto run = [&](const Step* steps, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(steps[i].what);
            game->handleEvent(steps[i].event);
            EXPECT_FLOAT_EQ(camera.getPitch(), steps[i].pitch);
            EXPECT_FLOAT_EQ(camera.getYaw(), steps[i].yaw);
            EXPECT_FLOAT_EQ(camera.getDistance(), steps[i].distance);
        }
    };
    run(inMenu, std::size(inMenu));
    game->enterEditor();
    ASSERT_TRUE(cameraActive);
    run(inEditor, std::size(inEditor));
}

// Each visit builds a new editor with the next number, so a second visit shows "Nivel 1" even
// though nothing was saved. RETURN presses ADD OBSTACLE, and two w presses move it to x = 0.6.
TEST_F(GameFlow, EditorIsRenewedOnEveryVisit) {
    makeGame();
    game->enterEditor();
    EXPECT_EQ(game->getEditor()->getLevel()->getName(), "Nivel 0");
    EXPECT_EQ(game->getCurrentLevel(), game->getEditor()->getLevel());
    press(SDLK_RETURN);  // ADD OBSTACLE
    press(SDLK_w);
    press(SDLK_w);
    ASSERT_NE(game->getEditor()->getPlacedObstacle(), nullptr);
    EXPECT_FLOAT_EQ(game->getEditor()->getPlacedObstacle()->getX(), 0.3f + 0.3f);
    press(SDLK_ESCAPE);
    EXPECT_EQ(game->getMode(), GameMode::MainMenu);
    game->enterEditor();
    EXPECT_EQ(game->getEditor()->getLevel()->getName(), "Nivel 1");
    game->render();
}

}  // namespace
