#include "game.h"

#include <GL/gl.h>

#include <filesystem>
#include <iostream>

#include "camera.h"
#include "editor.h"
#include "globals.h"
#include "level.h"
#include "level_file.h"
#include "menu.h"
#include "player_snake.h"
#include "text.h"

namespace {

// Modification time and size of a level file, so an edited file is read again.
void statFile(const std::string& path, int64_t& modified, int64_t& bytes) {
    std::error_code ec;
    auto when = std::filesystem::last_write_time(path, ec);
    modified = ec ? -1 : static_cast<int64_t>(when.time_since_epoch().count());
    auto length = std::filesystem::file_size(path, ec);
    bytes = ec ? -1 : static_cast<int64_t>(length);
}

}  // namespace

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
            menuSpin += 0.01f;
            glTranslatef(40.0f, -12.0f, -190.0f);
            glRotatef(menuSpin, 0.0f, 1.0f, 0.0f);
            backgroundLevel->draw();
            glPopMatrix();
            if (currentMenu) currentMenu->draw();
            break;
        case GameMode::LevelSelect:
            glPushMatrix();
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
            if (currentLevel->update()) {
                showGameOver();
                break;
            }
            PlayerSnake* played = currentLevel->getSnake();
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
    if (mode == GameMode::GameOver) return;
    mode = GameMode::GameOver;
    cameraActive = true;
    if (currentMenu && currentMenu->getNext()) currentMenu = currentMenu->getNext();
}

void Game::enterLevelSelect() {
    if (mode == GameMode::LevelSelect) return;
    camera.reset();
    if (currentMenu && currentMenu->getNext()) currentMenu = currentMenu->getNext();
    mode = GameMode::LevelSelect;
    levelIndex = 0;
    cameraActive = false;

    // Levels are known by their file, so a file whose stored name differs from
    // its file name is read once, and a file changed on disk is read again.
    for (const std::string& stem : listDirectory("levels")) {
        const std::string path = "levels/" + stem + ".xml";
        int64_t modified = 0;
        int64_t bytes = 0;
        statFile(path, modified, bytes);
        size_t known = levelSources.size();
        for (size_t i = 0; i < levelSources.size(); ++i) {
            if (levelSources[i].stem == stem) {
                known = i;
                break;
            }
        }
        if (known < levelSources.size() && levelSources[known].modified == modified &&
            levelSources[known].bytes == bytes) {
            continue;
        }
        Level* loaded = loadLevel(path);
        if (!loaded) continue;
        if (known < levelSources.size()) {
            Level* stale = levels[known];
            if (snake == stale->getSnake()) snake = nullptr;
            if (camera.getTarget() == stale->getSnake()) camera.setTarget(nullptr);
            if (currentLevel == stale) currentLevel = nullptr;
            delete stale;
            levels[known] = loaded;
            levelSources[known] = LevelSource{stem, modified, bytes};
        } else {
            levels.push_back(loaded);
            levelSources.push_back(LevelSource{stem, modified, bytes});
        }
    }
    currentLevel = levels.empty() ? nullptr : levels[levelIndex];
}

void Game::enterEditor() {
    if (mode == GameMode::Editor) return;
    if (currentMenu && currentMenu->getPrevious()) currentMenu = currentMenu->getPrevious();
    cameraActive = true;
    if (editor) {
        if (currentLevel == editor->getLevel()) currentLevel = nullptr;
        delete editor;
    }
    editor = new Editor();
    currentLevel = editor->getLevel();
    mode = GameMode::Editor;
}

void Game::startLevel() {
    if (mode == GameMode::Playing) {
        cameraActive = true;
        return;
    }
    // Nothing to play when no level file could be read.
    if (levelIndex >= levels.size()) return;
    cameraActive = true;
    currentLevel = levels[levelIndex];
    snake = currentLevel->getSnake();
    camera.setTarget(snake);
    mode = GameMode::Playing;
}

void Game::previousLevel() {
    if (levelIndex > 0) --levelIndex;
}

void Game::nextLevel() {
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
    if (10.0f > gameSpeed) gameSpeed = static_cast<float>(static_cast<double>(gameSpeed) + 0.1);
}

void speedDown() {
    if (gameSpeed > 0.2f) gameSpeed = static_cast<float>(static_cast<double>(gameSpeed) - 0.1);
}
