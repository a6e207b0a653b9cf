// The grid board of a level: the kind of every cell, by row then column.
#pragma once

#include <cstddef>

enum cell_enum { EMPTY = 0, OBSTACLE = 1, FOOD = 2, HEAD = 3, BODY = 4, TAIL = 5 };

struct Board {
    cell_enum** cells;  // height rows of width cells
    size_t height;
    size_t width;
};

struct PosInBoard {
    unsigned row;
    unsigned col;
};

// A new board with every cell EMPTY.
Board* board_create(unsigned height, unsigned width);
// Frees the rows, the row table and the board; nulls the caller's pointer.
void board_destroy(Board** board);
// "_", "#", "+", "%", "*", "&" for EMPTY ... TAIL; "_" for anything else.
char cellToChar(cell_enum cell);
// One line of width characters per row, each ending in a newline; a new
// malloc'ed string of height x (width + 1) + 1 bytes.
char* board_to_string(const Board* board);
