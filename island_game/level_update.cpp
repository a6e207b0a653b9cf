#include <cstdint>

#include "cherry.h"
#include "explosion.h"
#include "globals.h"
#include "level.h"
#include "platform.h"
#include "player_snake.h"

bool Level::update() {
    // One reading of the clock per frame, so no time is lost between the
    // measurement and the restart of the clock.
    const uint32_t now = gameTicks();
    if (staticLevel || !snake) {
        updateClock = now;
        return false;
    }

    float dt = 0.0f;
    if (updateClock != 0 && !paused) {
        dt = static_cast<float>(static_cast<uint32_t>(now - updateClock)) * gameSpeed / 1000.0f;
    }
    accumulator += dt;

    // Whole steps only; the fraction of a step waits for the next frame.
    const float step = snake->getStep();
    while (accumulator * speed >= step) {
        snake->advance();
        const float before = accumulator;
        accumulator -= step / speed;
        // A frame so long that a step no longer changes the float would never end.
        if (accumulator == before) {
            accumulator = 0.0f;
            break;
        }
    }

    // The snake's final position decides: rock, then itself, then the edge.
    if (snake->hitObstacle(obstacles) || snake->hitsItself() || snake->isOffIsland(1.5f * size)) {
        updateClock = now;
        return true;
    }

    if (Cherry* eaten = snake->eatCherry(*this)) {
        explosions.push_back(new Explosion(eaten->getX(), eaten->getY() + 1.0f, eaten->getZ(), 3.0f,
                                           2.0f, 3.0f, 0.2611f, 0.0f, 0.003438f, 0.6f, 200));
        delete eaten;
        while (static_cast<int>(cherries.size()) < cherryCount) addRandomCherry();
    }

    updateClock = now;
    return false;
}
