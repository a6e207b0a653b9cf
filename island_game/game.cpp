/*
 * Runs the game's mode machine. render draws the scene for the current mode and, while playing,
 * advances the level and switches to game over. The enter, start and back methods change the mode,
 * step currentMenu along the linked menu pages and point the shared camera at the played snake.
 * Levels read from levels/ stay loaded for the whole run and are owned here, along with the menu
 * chain, the editor, the background island and the empty-list notice. The free functions flip
 * global render flags and the matching OpenGL state.
 */
#include "game.h"

#include <GL/gl.h>

#include <algorithm>

#include "camera.h"
#include "editor.h"
#include "globals.h"
#include "level.h"
#include "level_file.h"
#include "menu.h"
#include "player_snake.h"
#include "text.h"

// The game starts at the main menu over a static background island. The 1280x720 menu is built
// once here; after that, mode changes only move between its pages.
Game::Game()
    : mode(GameMode::MainMenu),
      editor(nullptr),
      snake(nullptr),
      currentLevel(nullptr),
      backgroundLevel(nullptr),
      currentMenu(nullptr),
      levelIndex(0),
      emptyNotice(nullptr) {
    backgroundLevel = new Level("levelMain", true);
    cameraActive = false;
    currentMenu = new Menu(1280, 720, 7);
    currentMenu->build();
    levelIndex = 0;
}

Game::~Game() {
    // The pages are linked in one chain; delete each exactly once.
    Menu* page = currentMenu;
    while (page && page->getPrevious()) page = page->getPrevious();
    while (page) {
        Menu* next = page->getNext();
        delete page;
        page = next;
    }
    // currentLevel is not deleted on its own. In this file it is only ever set to an entry of
    // levels, to the editor's level or to null.
    delete editor;
    delete backgroundLevel;
    for (Level* level : levels) delete level;
    delete emptyNotice;
}

void Game::render() {
    switch (mode) {
        case GameMode::Editor:
        case GameMode::GameOver:
            camera.apply();
            if (currentLevel) currentLevel->draw();
            if (currentMenu) currentMenu->draw();
            break;
        case GameMode::MainMenu:
            glPushMatrix();
            // menuSpin is a shared global that grows by a fixed number of degrees per frame, so
            // the spin speed follows the frame rate.
            menuSpin += 0.01f;
            glTranslatef(40.0f, -12.0f, -190.0f);
            glRotatef(menuSpin, 0.0f, 1.0f, 0.0f);
            backgroundLevel->draw();
            glPopMatrix();
            if (currentMenu) currentMenu->draw();
            break;
        case GameMode::LevelSelect:
            glPushMatrix();
            // The level-select view turns the same angle back the other way at twice the main-menu
            // rate.
            menuSpin -= 0.02f;
            glTranslatef(0.0f, -20.0f, -200.0f);
            glRotatef(menuSpin, 0.0f, 1.0f, 0.0f);
            if (levelIndex < levels.size()) {
                levels[levelIndex]->draw();
            } else {
                // No level file could be read: show the empty island instead.
                backgroundLevel->draw();
            }
            glPopMatrix();
            if (currentMenu) currentMenu->draw();
            if (levels.empty()) {
                // The notice is built on the first empty frame and kept until the destructor.
                // Centring uses its measured size: a width of 400 gives x = 640 - 200 = 440.
                if (!emptyNotice) {
                    emptyNotice = new Text(640, 500, 0, 0, 0, 255, "NO LEVELS FOUND IN levels/", 30);
                    emptyNotice->setX(640 - emptyNotice->getWidth() / 2);
                    emptyNotice->setY(500 - emptyNotice->getHeight() / 2);
                }
                emptyNotice->draw();
            }
            break;
        case GameMode::Playing: {
            if (!currentLevel) break;
            // A true result from Level::update ends the run. The break skips drawing for this
            // frame.
            if (currentLevel->update()) {
                showGameOver();
                break;
            }
            PlayerSnake* played = currentLevel->getSnake();
            // A score past 999 ends the run in the same way as the level's own end signal.
            if (played && static_cast<unsigned int>(played->getScore()) > 999u) {
                showGameOver();
                break;
            }
            camera.apply();
            currentLevel->draw();
            break;
        }
    }
}

void Game::showGameOver() {
    // Repeat calls are ignored, so the menu page moves forward only once per game over.
    if (mode == GameMode::GameOver) return;
    mode = GameMode::GameOver;
    cameraActive = true;
    // Each mode keeps a fixed page offset, which backToMainMenu undoes. Level select is one page
    // after the main menu, game over is one more, and the editor page is one before.
    if (currentMenu && currentMenu->getNext()) currentMenu = currentMenu->getNext();
}

void Game::enterLevelSelect() {
    if (mode == GameMode::LevelSelect) return;
    camera.reset();
    if (currentMenu && currentMenu->getNext()) currentMenu = currentMenu->getNext();
    mode = GameMode::LevelSelect;
    // Every visit starts again at the first level in the list.
    levelIndex = 0;
    cameraActive = false;

    // Levels are known by their file, so a file whose stored name differs from
    // its file name is read once. A file read once is never read again: changes
    // to it are seen after a restart. A file that could not be read is tried
    // again on the next visit.
    for (const std::string& stem : listDirectory("levels")) {
        if (hasLevelFile(stem)) continue;
        Level* loaded = loadLevel("levels/" + stem + ".xml");
        if (!loaded) continue;
        levels.push_back(loaded);
        levelFiles.push_back(stem);
    }
    // levels and levelFiles grow together, so an index means the same level in both.
    currentLevel = levels.empty() ? nullptr : levels[levelIndex];
}

bool Game::hasLevelFile(const std::string& stem) const {
    return std::find(levelFiles.begin(), levelFiles.end(), stem) != levelFiles.end();
}

// Each entry into the editor gets a fresh Editor and a fresh level to edit.
void Game::enterEditor() {
    if (mode == GameMode::Editor) return;
    if (currentMenu && currentMenu->getPrevious()) currentMenu = currentMenu->getPrevious();
    cameraActive = true;
    if (editor) {
        // Clearing currentLevel first keeps it from pointing into the editor that is about to be
        // deleted.
        if (currentLevel == editor->getLevel()) currentLevel = nullptr;
        delete editor;
    }
    editor = new Editor();
    currentLevel = editor->getLevel();
    mode = GameMode::Editor;
}

void Game::startLevel() {
    // If a level is already running, starting it again only turns the camera back on.
    if (mode == GameMode::Playing) {
        cameraActive = true;
        return;
    }
    // Nothing to play when no level file could be read.
    if (levelIndex >= levels.size()) return;
    cameraActive = true;
    currentLevel = levels[levelIndex];
    snake = currentLevel->getSnake();
    // The camera holds the snake pointer. Any snake replacement must retarget it, as
    // backToMainMenu does.
    camera.setTarget(snake);
    mode = GameMode::Playing;
}

void Game::previousLevel() {
    if (levelIndex > 0) --levelIndex;
}

void Game::nextLevel() {
    // The emptiness check comes first because size() - 1 on an empty list wraps to a huge value.
    // With 3 levels, the index stops at 2.
    if (!levels.empty() && levelIndex < levels.size() - 1) ++levelIndex;
}

void Game::backToMainMenu() {
    auto previousPage = [this] {
        if (currentMenu && currentMenu->getPrevious()) currentMenu = currentMenu->getPrevious();
    };
    switch (mode) {
        case GameMode::Editor:
            if (currentMenu && currentMenu->getNext()) currentMenu = currentMenu->getNext();
            break;
        case GameMode::LevelSelect:
            previousPage();
            break;
        case GameMode::Playing:
            if (currentLevel) currentLevel->reset();
            previousPage();
            break;
        case GameMode::GameOver:
            previousPage();
            // The game-over page is two pages past the main menu.
            previousPage();
            if (currentLevel) currentLevel->reset();
            break;
        case GameMode::MainMenu:
            break;
    }
    // The old snake is gone after a reset: never leave the camera pointing at it.
    if (currentLevel && (mode == GameMode::Playing || mode == GameMode::GameOver)) {
        snake = currentLevel->getSnake();
        camera.setTarget(snake);
    }
    cameraActive = false;
    camera.reset();
    mode = GameMode::MainMenu;
}

void toggleLights() {
    lightsOn = !lightsOn;
    if (!lightsOn) {
        glDisable(GL_LIGHTING);
    } else {
        glEnable(GL_LIGHTING);
    }
}

void toggleTextures() {
    texturesOn = !texturesOn;
    if (!texturesOn) {
        glDisable(GL_TEXTURE_CUBE_MAP);
        glDisable(GL_TEXTURE_2D);
    } else {
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_TEXTURE_CUBE_MAP);
    }
}

void toggleWireframe() {
    wireframeOn = !wireframeOn;
    glPolygonMode(GL_FRONT_AND_BACK, wireframeOn ? GL_LINE : GL_FILL);
}

void speedUp() {
    // The check runs before the step, so the speed tops out about one 0.1 step above 10. speedDown
    // stops near 0.1 the same way.
    if (10.0f > gameSpeed) gameSpeed = static_cast<float>(static_cast<double>(gameSpeed) + 0.1);
}

void speedDown() {
    if (gameSpeed > 0.2f) gameSpeed = static_cast<float>(static_cast<double>(gameSpeed) - 0.1);
}
