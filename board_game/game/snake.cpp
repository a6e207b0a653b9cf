#include "game/snake.h"

#include <cstdlib>

namespace {

// The cell the head came from: the last body cell, or the tail of a snake
// without body cells.
PosInBoard neckOf(const Snake* snake) {
    return snake->bodyLen > 0 ? snake->bodyPos[snake->bodyLen - 1] : snake->tailPos;
}

cell_enum& cellAt(Board* board, PosInBoard at) { return board->cells[at.row][at.col]; }

// The head goes to target; the tail follows by one cell.
void advance(Snake* snake, Board* board, PosInBoard target) {
    const PosInBoard oldHead = snake->headPos;
    cellAt(board, snake->tailPos) = EMPTY;
    if (snake->bodyLen == 0) {
        snake->tailPos = oldHead;
        cellAt(board, oldHead) = TAIL;
    } else {
        snake->tailPos = snake->bodyPos[0];
        cellAt(board, snake->tailPos) = TAIL;
        for (unsigned k = 0; k + 1 < snake->bodyLen; ++k) snake->bodyPos[k] = snake->bodyPos[k + 1];
        snake->bodyPos[snake->bodyLen - 1] = oldHead;
        cellAt(board, oldHead) = BODY;
    }
    cellAt(board, target) = HEAD;
    snake->headPos = target;
}

// The head goes to target and the old head joins the body.
void grow(Snake* snake, Board* board, PosInBoard target) {
    cellAt(board, snake->headPos) = BODY;
    snake->bodyPos[snake->bodyLen++] = snake->headPos;
    cellAt(board, target) = HEAD;
    snake->headPos = target;
}

}  // namespace

Snake* snake_create() { return static_cast<Snake*>(std::calloc(1, sizeof(Snake))); }

void snake_destroy(Snake** snake) {
    if (!snake) return;
    std::free(*snake);
    *snake = nullptr;
}

void snake_moveup(Snake** snake, Board** board, GameState** state) {
    const PosInBoard head = (*snake)->headPos;
    if (head.row > 0 && head.row <= neckOf(*snake).row) snake_move(head.row - 1, head.col, snake, board, state);
}

void snake_movedown(Snake** snake, Board** board, GameState** state) {
    const PosInBoard head = (*snake)->headPos;
    if (head.row + 1 < (*board)->height && head.row >= neckOf(*snake).row) {
        snake_move(head.row + 1, head.col, snake, board, state);
    }
}

void snake_moveright(Snake** snake, Board** board, GameState** state) {
    const PosInBoard head = (*snake)->headPos;
    if (head.col + 1 < (*board)->width && head.col >= neckOf(*snake).col) {
        snake_move(head.row, head.col + 1, snake, board, state);
    }
}

void snake_moveleft(Snake** snake, Board** board, GameState** state) {
    const PosInBoard head = (*snake)->headPos;
    if (head.col > 0 && head.col <= neckOf(*snake).col) snake_move(head.row, head.col - 1, snake, board, state);
}

void snake_move(unsigned row, unsigned col, Snake** snake, Board** board, GameState** state) {
    // A target off the board has no cell to read.
    if (row >= (*board)->height || col >= (*board)->width) return;
    const PosInBoard target = {row, col};
    switch (cellAt(*board, target)) {
    case BODY:
    case TAIL:
        (*state)->gameOver = true;
        break;
    case FOOD:
        // A snake of the full 50 body cells eats without growing.
        if ((*snake)->bodyLen < SNAKE_MAX_BODY) {
            grow(*snake, *board, target);
        } else {
            advance(*snake, *board, target);
        }
        if (++(*state)->food == (*state)->totalFood) (*state)->success = true;
        break;
    case EMPTY:
        advance(*snake, *board, target);
        break;
    default:
        break;
    }
}
