#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Cherry;
class Obstacle;
class PlayerSnake;
class Explosion;
class Model;
class Light;
class Text;

struct GrassTuft {
    float x, y, z, yaw;
};

// One floating island scene: terrain, scenery, cherries, rocks, snake, effects.
class Level {
public:
    // Static (menu background, editor) or snake-bearing level with defaults.
    Level(const std::string& name, bool isStatic);
    // A playable level from file values; takes ownership of the rocks.
    Level(const std::string& name, int cherryCount, float size,
          std::vector<Obstacle*> obstacles, int terrain, int lightPreset);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void draw();
    bool update();  // one frame of play rules; true when the game is over
    void reset();

    PlayerSnake* getSnake() { return snake; }
    std::string getName() const { return name; }
    void setName(const std::string& newName);
    void setTerrain(int terrain);
    void setLight(int preset);
    void setCherryCount(int count);
    void setSize(float size);
    void addObstacle(Obstacle* obstacle);

    std::vector<Cherry*>& getCherries() { return cherries; }
    const std::vector<Obstacle*>& getObstacles() const { return obstacles; }
    const std::vector<Explosion*>& getExplosions() const { return explosions; }
    const std::vector<GrassTuft*>& getGrassTufts() const { return grassTufts; }
    const std::vector<Light*>& getLights() const { return lights; }
    int getCherryCount() const { return cherryCount; }
    float getSize() const { return size; }
    int getTerrain() const { return terrain; }
    int getLightPreset() const { return lightPreset; }
    bool isStatic() const { return staticLevel; }
    Model* getTerrainModel() const { return terrainModel; }
    Text* getScoreLabel() const { return scoreLabel; }
    float getAccumulator() const { return accumulator; }
    uint32_t getDrawClock() const { return drawClock; }
    uint32_t getUpdateClock() const { return updateClock; }

private:
    void addRandomCherry();
    void addRandomTuft();
    void loadSharedScenery();
    void ensureSkybox();
    void makeScoreLabel(int centreY);

    std::vector<Cherry*> cherries;
    std::vector<Obstacle*> obstacles;
    std::string name;
    PlayerSnake* snake;
    int cherryCount;
    float size;
    float cherryHeight;
    float accumulator;
    float speed;
    std::vector<Explosion*> explosions;
    int terrain;
    bool staticLevel;
    uint32_t drawClock;
    uint32_t updateClock;
    Model* terrainModel;
    std::vector<GrassTuft*> grassTufts;
    int lightPreset;
    std::vector<Light*> lights;
    Text* scoreLabel;
};

// a + r * (b - a) with r from the game's random numbers.
float randomFloat(float a, float b);
