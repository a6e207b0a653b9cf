// The food count and the end flags of a level.
#pragma once

struct GameState {
    unsigned food;       // eaten in this level
    unsigned totalFood;  // FOOD cells of the board file
    bool success;        // won
    bool gameOver;       // lost
};

// Counters 0, flags false.
GameState* gamestate_create();
// Frees it and nulls the caller's pointer.
void gamestate_destroy(GameState** state);
