// Feeds arbitrary bytes to the board loader: every broken board is turned
// away with a line, and every board it accepts can be printed and played on
// with the grid moves without leaving its arrays.
#include <cstdint>
#include <cstdlib>

#include "fuzz_entrada.h"
#include "game/boardloader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_entrada::crear("board");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* archivo = fuzz_entrada::escribir(data, size);
    GameState* state = gamestate_create();
    Snake* snake = snake_create();
    Board* board = loadBoardFromFile(archivo, &state, &snake);
    if (board) {
        std::free(board_to_string(board));
        // A few steps of the grid snake, steered by the input's bytes.
        for (size_t k = 0; k < size && k < 16; ++k) {
            switch (data[k] % 4) {
            case 0: snake_moveup(&snake, &board, &state); break;
            case 1: snake_movedown(&snake, &board, &state); break;
            case 2: snake_moveright(&snake, &board, &state); break;
            default: snake_moveleft(&snake, &board, &state); break;
            }
        }
        board_destroy(&board);
    }
    gamestate_destroy(&state);
    snake_destroy(&snake);
    return 0;
}
