/*
 * Declares the snake the player steers, as parallel head-first lists of ground points and their
 * headings, plus a capped store of dropped tail points, newest first, that grow takes back. The
 * snake owns the dust bursts it creates and deletes them; copying is disabled so they cannot be
 * freed twice.
 */
#pragma once
#include <vector>
#include "vec2.h"

class Cherry;
class Obstacle;
class Level;
class Explosion;

// The snake the player steers: ground points 1.5 units apart, head first.
class PlayerSnake {
public:
    PlayerSnake();
    ~PlayerSnake();
    PlayerSnake(const PlayerSnake&) = delete;
    PlayerSnake& operator=(const PlayerSnake&) = delete;

    void turn(int direction);  // 2: right (-10 degrees), 3: left (+10)
    void advance();
    void grow();
    void dropTail();
    Cherry* eatCherry(Level& level);
    Obstacle* hitObstacle(const std::vector<Obstacle*>& obstacles);
    bool hitsItself();
    bool isOffIsland(float limit);
    int getScore();
    float getStep() const;
    Vec2 getHeadPosition() const;
    float getHeadAngle() const;
    std::vector<Vec2>* getSegments();
    void draw(float dt);

    float getHeading() const { return heading; }
    const std::vector<float>& getSegmentAngles() const { return segmentAngles; }
    const std::vector<Vec2>& getDroppedTails() const { return droppedTails; }
    const std::vector<float>& getDroppedTailAngles() const { return droppedTailAngles; }
    const std::vector<Explosion*>& getDust() const { return dust; }
    bool getFireworksDone() const { return fireworksDone; }
    float getWidth() const { return width; }

private:
    float heading;
    float step;
    // Vec2 holds (x, z): getY returns the ground z coordinate.
    std::vector<Vec2> segments;
    std::vector<float> segmentAngles;
    std::vector<Vec2> droppedTails;
    std::vector<float> droppedTailAngles;
    // The cap on droppedTails, set to 10 by the constructor.
    int droppedTailLimit;
    std::vector<Explosion*> dust;
    float width;
    bool fireworksDone;
};
