#include "editor.h"

#include <climits>
#include <string>

#include "game.h"
#include "globals.h"
#include "level.h"
#include "level_file.h"
#include "obstacle.h"

namespace {

// The next "Nivel N" whose file does not exist yet, so a new save never
// replaces a level saved in an earlier run; the counter moves past it.
std::string takeFreeLevelName() {
    while (levelCounter < INT_MAX && levelFileExists("Nivel " + std::to_string(levelCounter))) {
        ++levelCounter;
    }
    std::string name = "Nivel " + std::to_string(levelCounter);
    if (levelCounter < INT_MAX) ++levelCounter;
    return name;
}

}  // namespace

Editor::Editor() : level(nullptr), placedObstacle(nullptr) { startFreshLevel(); }

Editor::~Editor() { delete level; }

void Editor::startFreshLevel() {
    level = new Level(takeFreeLevelName(), true);
    placedObstacle = nullptr;
}

void Editor::addObstacle() {
    Obstacle* obstacle = new Obstacle(0.0f, 0.0f, 0.0f);
    placedObstacle = obstacle;
    level->addObstacle(obstacle);
}

void Editor::moveObstacle(float dx, float dy, float dz) {
    if (placedObstacle) placedObstacle->move(dx, dy, dz);
}

void Editor::setCherryCount(int count) { level->setCherryCount(count); }

void Editor::setSize(float size) { level->setSize(size); }

void Editor::setTerrain(int terrain) { level->setTerrain(terrain); }

void Editor::setLight(int preset) { level->setLight(preset); }

void Editor::setName(const std::string& name) { level->setName(name); }

bool Editor::save() {
    // A file of this name may have appeared since the level was named.
    if (levelFileExists(level->getName())) level->setName(takeFreeLevelName());
    // On failure the level stays: the editor keeps working on it and it stays on screen.
    if (!saveLevel(*level)) return false;

    Level* saved = level;
    startFreshLevel();
    if (theGame) theGame->setCurrentLevel(level);
    delete saved;
    return true;
}
