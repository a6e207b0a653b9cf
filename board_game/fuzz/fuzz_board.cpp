// Feeds arbitrary bytes to the board loader: every broken board is turned
// away with a line, and every board it accepts can be printed and played on
// with the grid moves without leaving its arrays.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/boardloader.h"

namespace {

std::string& inputPath() {
    static std::string path;
    return path;
}

void removeInput() {
    if (!inputPath().empty()) unlink(inputPath().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/ondrik-fuzz-board-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    inputPath() = pattern;
    std::atexit(removeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    GameState* state = gamestate_create();
    Snake* snake = snake_create();
    Board* board = loadBoardFromFile(inputPath().c_str(), &state, &snake);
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
