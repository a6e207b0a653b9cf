#pragma once
#include <string>

class Level;
class Obstacle;

// One stretch of level editing: a fresh static level, rocks placed and moved,
// settings chosen from the editor panel, and SAVE to a level file.
class Editor {
public:
    Editor();
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    void addObstacle();
    void moveObstacle(float dx, float dy, float dz);
    void setCherryCount(int count);
    void setSize(float size);
    void setTerrain(int terrain);
    void setLight(int preset);
    Level* getLevel() const { return level; }
    // Writes the level; on success starts a fresh one. False (level kept) on failure.
    bool save();
    void setName(const std::string& name);
    Obstacle* getPlacedObstacle() const { return placedObstacle; }

private:
    void startFreshLevel();

    Level* level;
    Obstacle* placedObstacle;
};
