// The grid snake as the board file gives it, and its moves on the board (the
// game's own snake moves freely in 3D and does not use the moves).
#pragma once

#include "game/board.h"
#include "game/gamestate.h"

constexpr unsigned SNAKE_MAX_BODY = 50;

struct Snake {
    PosInBoard headPos;
    PosInBoard tailPos;
    PosInBoard bodyPos[SNAKE_MAX_BODY];  // 0 next to the tail, bodyLen - 1 (the neck) next to the head
    unsigned bodyLen;
};

// A new snake with every field 0.
Snake* snake_create();
// Frees it and nulls the caller's pointer.
void snake_destroy(Snake** snake);

// One step of the head, when the board's edge and the neck allow it: the head
// never turns back into the cell it came from.
void snake_moveup(Snake** snake, Board** board, GameState** state);
void snake_movedown(Snake** snake, Board** board, GameState** state);
void snake_moveright(Snake** snake, Board** board, GameState** state);
void snake_moveleft(Snake** snake, Board** board, GameState** state);
// Moves the head into (row, col): into BODY or TAIL ends the game, into FOOD
// grows the snake and counts the food (winning at the last one), into EMPTY
// moves it; OBSTACLE, HEAD and cells off the board change nothing.
void snake_move(unsigned row, unsigned col, Snake** snake, Board** board, GameState** state);
