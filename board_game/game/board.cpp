/*
 * Allocates, frees and prints the grid board. board_create makes a table of row pointers and one
 * zero-filled row per pointer, and board_destroy frees the rows before the table.
 */
#include "game/board.h"

#include <cstdlib>

Board* board_create(unsigned height, unsigned width) {
    Board* board = static_cast<Board*>(std::malloc(sizeof(Board)));
    board->height = height;
    board->width = width;
    // A zero height or width still allocates one slot, so malloc and calloc never get a size of
    // zero; the loops use the real height and width and never touch that slot.
    board->cells = static_cast<cell_enum**>(std::malloc((height ? height : 1) * sizeof(cell_enum*)));
    for (unsigned row = 0; row < height; ++row) {
        // calloc: every cell starts EMPTY (0).
        board->cells[row] = static_cast<cell_enum*>(std::calloc(width ? width : 1, sizeof(cell_enum)));
    }
    return board;
}

void board_destroy(Board** board) {
    if (!board || !*board) return;
    for (size_t row = 0; row < (*board)->height; ++row) std::free((*board)->cells[row]);
    std::free((*board)->cells);
    std::free(*board);
    *board = nullptr;
}

char cellToChar(cell_enum cell) {
    switch (cell) {
    case OBSTACLE: return '#';
    case FOOD: return '+';
    case HEAD: return '%';
    case BODY: return '*';
    case TAIL: return '&';
    default: return '_';
    }
}

char* board_to_string(const Board* board) {
    const size_t lineLength = board->width + 1;
    // A 2 x 3 board needs 2 * 4 + 1 = 9 bytes: "___\n___\n" and the terminating NUL.
    char* text = static_cast<char*>(std::malloc(board->height * lineLength + 1));
    char* out = text;
    for (size_t row = 0; row < board->height; ++row) {
        for (size_t col = 0; col < board->width; ++col) *out++ = cellToChar(board->cells[row][col]);
        *out++ = '\n';
    }
    *out = '\0';
    return text;
}
