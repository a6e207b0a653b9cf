#pragma once
#include <SDL2/SDL.h>
#include <string>
#include <vector>

class Editor;
class PlayerSnake;
class Level;
class Menu;
class Text;

enum class GameMode : int {
    Editor = 0,
    Playing = 1,
    MainMenu = 2,
    LevelSelect = 3,
    GameOver = 4,
};

// The single controller: mode, menus, levels, editor and the steered snake.
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void render();
    void handleEvents();
    void handleEvent(const SDL_Event& event);
    void enterLevelSelect();
    void enterEditor();
    void startLevel();
    void previousLevel();
    void nextLevel();
    void backToMainMenu();
    void showGameOver();

    GameMode getMode() const { return mode; }
    Editor* getEditor() const { return editor; }
    PlayerSnake* getSnake() const { return snake; }
    Level* getCurrentLevel() const { return currentLevel; }
    void setCurrentLevel(Level* level) { currentLevel = level; }
    Level* getBackgroundLevel() const { return backgroundLevel; }
    Menu* getCurrentMenu() const { return currentMenu; }
    const std::vector<Level*>& getLevels() const { return levels; }
    unsigned int getLevelIndex() const { return levelIndex; }

    // True when the level list already holds the level read from "levels/<stem>.xml".
    bool hasLevelFile(const std::string& stem) const;

private:
    GameMode mode;
    Editor* editor;
    PlayerSnake* snake;
    Level* currentLevel;
    Level* backgroundLevel;
    Menu* currentMenu;
    std::vector<Level*> levels;
    unsigned int levelIndex;
    // File stem of each entry of levels, in the same order.
    std::vector<std::string> levelFiles;
    Text* emptyNotice;
};

void toggleTextures();
void toggleWireframe();
void toggleLights();
void speedUp();
void speedDown();
