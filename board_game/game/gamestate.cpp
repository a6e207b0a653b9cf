/*
 * Creates a zeroed game state on the heap and frees one, nulling the caller's pointer.
 */
#include "game/gamestate.h"

#include <cstdlib>

GameState* gamestate_create() {
    GameState* state = static_cast<GameState*>(std::malloc(sizeof(GameState)));
    *state = {0, 0, false, false};
    return state;
}

void gamestate_destroy(GameState** state) {
    if (!state) return;
    std::free(*state);
    *state = nullptr;
}
