// Reads a board file into a Board, the grid snake and the food count.
//
// The file (read by the XML reader): line 1 skipped; a root start tag of any
// name; one self-closed element per line: `dimensions` (height, width) and
// `cell` (m, n, value OBSTACLE/FOOD/HEAD/BODY/TAIL, and index 0..49 for BODY,
// counted from the tail); a closing line. Numbers are read as strtol reads
// them; any other value is an empty cell; other elements and attributes are
// ignored.
#pragma once

#include "game/board.h"
#include "game/gamestate.h"
#include "game/snake.h"

// Sides beyond this are refused: no board of the game comes near it, and the
// chaining of the snake's cells assumes distances below 1000.
constexpr long BOARD_MAX_SIDE = 500;

// The new board; adds the file's FOOD cells to (*state)->totalFood and fills
// *snake; of two HEAD (or TAIL) cells the last one read is the snake's. A
// board that breaks the format (no root or dimensions, a missing attribute,
// a cell off the board, a BODY index missing, outside 0..49, repeated or
// leaving a gap, more than 50 BODY cells, no HEAD or TAIL, two snake cells
// on one cell, a size outside 1..BOARD_MAX_SIDE) gives null and one line on
// standard error naming the file and the reason, and changes neither the
// state nor the snake. An unreadable file gives the reader's line.
Board* loadBoardFromFile(const char* fileName, GameState** state, Snake** snake);
// EMPTY unless the text is exactly "OBSTACLE", "FOOD", "HEAD", "BODY" or "TAIL".
cell_enum strToCellEnum(const char* text);
