#include "editor.h"

#include <climits>
#include <cstdio>
#include <string>

#include "game.h"
#include "globals.h"
#include "level.h"
#include "level_file.h"
#include "obstacle.h"

namespace {

// Tries before a save gives up for want of a free name.
const int kSaveTries = 1000;

// A name is in use when its file exists, or when the game has listed a level
// from that file (it would not read a new file of that name again).
bool nameInUse(const std::string& name) {
    return levelFileExists(name) || (theGame && theGame->hasLevelFile(name));
}

// The next "Nivel N" not in use, so a new save never replaces a level saved
// in an earlier run; the counter moves past it.
std::string takeFreeLevelName() {
    while (levelCounter < INT_MAX && nameInUse("Nivel " + std::to_string(levelCounter))) {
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
    // The file goes in place only under a free name; a name taken since the
    // level was named (by a second game, say) moves the save on to the next.
    SaveResult result = SaveResult::NameTaken;
    for (int tries = 0; tries < kSaveTries && result == SaveResult::NameTaken; ++tries) {
        if (tries > 0 || nameInUse(level->getName())) level->setName(takeFreeLevelName());
        result = saveLevel(*level);
    }
    if (result == SaveResult::NameTaken) {
        std::printf("Could not save level \"%s\": no free level name\n", level->getName().c_str());
        std::fflush(stdout);
    }
    // On failure the level stays: the editor keeps working on it and it stays on screen.
    if (result != SaveResult::Saved) return false;

    Level* saved = level;
    startFreshLevel();
    if (theGame) theGame->setCurrentLevel(level);
    delete saved;
    return true;
}
