// The two designed boards: they load, follow the line format the reader
// expects, and are good to play (walls around, apples that can be reached and
// eaten, a short straight snake with room ahead of its head).
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "board_lib_support.h"
#include "game/boardloader.h"

namespace {

// Both tests walk these names. Each file is read from the run folder's res directory, and the
// line-format test also reads the source tree's copy.
const char* const kLevels[] = {"level001.xml", "level002.xml"};

// Owns everything one load produces. The destructor frees board, state and snake, so an ASSERT
// that leaves the test early still releases them.
struct Level {
    Board* board = nullptr;
    GameState* state = gamestate_create();
    Snake* snake = snake_create();
    std::string err;

    explicit Level(const std::string& path) {
        // The loader gets the addresses of state and snake and may replace them. Anything it
        // prints on stderr is kept in err, so a test can show it on failure and also require it to
        // be empty.
        err = captureStderr([&] { board = loadBoardFromFile(path.c_str(), &state, &snake); });
    }
    ~Level() {
        board_destroy(&board);
        gamestate_destroy(&state);
        snake_destroy(&snake);
    }
    // A bounds-checked lookup. A negative or past-the-end coordinate returns OBSTACLE, so the
    // neighbour walks below can step off the edge without a check of their own.
    cell_enum at(long row, long col) const {
        if (row < 0 || col < 0 || row >= static_cast<long>(board->height) || col >= static_cast<long>(board->width)) {
            return OBSTACLE;  // off the board counts as a wall
        }
        return board->cells[row][col];
    }
    // Only empty cells and apples can be entered in these checks. Snake cells and walls cannot.
    bool open(long row, long col) const { return at(row, col) == EMPTY || at(row, col) == FOOD; }
};

std::string runPath(const char* name) { return std::string(ONDRIK_RUN_DIR) + "/res/" + name; }

TEST(LevelBoards, FollowTheLineFormat) {
    for (const char* name : kLevels) {
        SCOPED_TRACE(name);
        const std::string source = readTextFile(std::string(ONDRIK_SOURCE_DIR) + "/res/" + name);
        // A board edited in the source tree but not copied by the build fails here.
        EXPECT_EQ(readTextFile(runPath(name)), source) << "the build copies the board";
        ASSERT_FALSE(source.empty());
        EXPECT_EQ(source.back(), '\n');
        std::vector<std::string> lines;
        std::istringstream in(source);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // The smallest accepted file is a first line, "<board>", one element and a closing line.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_LE(lines[0].size(), 99u);
        EXPECT_EQ(lines[1], "<board>");
        // rfind with position 0 only matches at the start, so this requires the last line to begin
        // with "</".
        EXPECT_EQ(lines.back().rfind("</", 0), 0u);
        for (size_t k = 2; k + 1 < lines.size(); ++k) {
            const std::string& line = lines[k];
            SCOPED_TRACE(line);
            EXPECT_EQ(line.find('\t'), std::string::npos);
            EXPECT_EQ(line.find('\r'), std::string::npos);
            const size_t start = line.find_first_not_of(' ');
            ASSERT_NE(start, std::string::npos) << "blank line";
            // compare(start, n, ...) looks at the n characters after the indentation. A shorter
            // line just compares unequal.
            const bool known = line.compare(start, 6, "<cell ") == 0 || line.compare(start, 12, "<dimensions ") == 0;
            EXPECT_TRUE(known);
            EXPECT_EQ(line.substr(line.size() - 2), "/>");
        }
    }
}

TEST(LevelBoards, AreGoodToPlay) {
    for (const char* name : kLevels) {
        SCOPED_TRACE(name);
        Level level(runPath(name));
        ASSERT_NE(level.board, nullptr) << level.err;
        EXPECT_EQ(level.err, "");
        const Board& board = *level.board;
        const Snake& snake = *level.snake;
        EXPECT_LE(board.height, 50u);
        EXPECT_LE(board.width, 50u);

        // Walls all around, and some inside.
        size_t inner = 0, food = 0, heads = 0, tails = 0, bodies = 0;
        for (size_t r = 0; r < board.height; ++r) {
            for (size_t c = 0; c < board.width; ++c) {
                const cell_enum kind = board.cells[r][c];
                const bool edge = r == 0 || c == 0 || r + 1 == board.height || c + 1 == board.width;
                if (edge) {
                    EXPECT_EQ(kind, OBSTACLE) << "edge cell " << r << "," << c;
                }
                // Each bool adds 0 or 1, so a single pass counts inner walls and every cell kind.
                inner += !edge && kind == OBSTACLE;
                food += kind == FOOD;
                heads += kind == HEAD;
                tails += kind == TAIL;
                bodies += kind == BODY;
            }
        }
        EXPECT_GE(inner, 4u);
        // Several apples, each counted once: a doubled line could never be eaten.
        EXPECT_GE(food, 3u);
        // The state's count must match the grid, so every apple the level expects can actually be
        // eaten.
        EXPECT_EQ(level.state->totalFood, food);

        // One head, one tail, a short body, all where the snake says.
        EXPECT_EQ(heads, 1u);
        EXPECT_EQ(tails, 1u);
        EXPECT_GE(snake.bodyLen, 1u);
        EXPECT_LT(snake.bodyLen, 8u);  // room to grow
        EXPECT_EQ(bodies, snake.bodyLen);
        EXPECT_EQ(level.at(snake.headPos.row, snake.headPos.col), HEAD);
        EXPECT_EQ(level.at(snake.tailPos.row, snake.tailPos.col), TAIL);
        // The chain runs from the tail, through bodyPos in stored order, to the head.
        std::vector<PosInBoard> chain = {snake.tailPos};
        chain.insert(chain.end(), snake.bodyPos, snake.bodyPos + snake.bodyLen);
        chain.push_back(snake.headPos);
        for (size_t k = 1; k < chain.size(); ++k) {
            // Only the middle cells must be BODY. With tail, b0, b1, head (size 4), k = 1 and 2
            // expect BODY, and k = 3 (the head) must not be.
            EXPECT_EQ(level.at(chain[k].row, chain[k].col) == BODY, k + 1 < chain.size());
            const long dr = static_cast<long>(chain[k].row) - chain[k - 1].row;
            const long dc = static_cast<long>(chain[k].col) - chain[k - 1].col;
            EXPECT_EQ(std::labs(dr) + std::labs(dc), 1) << "snake cells " << k - 1 << " and " << k << " not adjacent";
            if (k >= 2) {
                const long pr = static_cast<long>(chain[k - 1].row) - chain[k - 2].row;
                const long pc = static_cast<long>(chain[k - 1].col) - chain[k - 2].col;
                // This rejects a +row step followed by a +column step, and a +column step followed
                // by a +row step. Example: tail (2,4), body (2,3), head (2,2) moves (0,-1) twice,
                // so there is no turn.
                const bool rowThenColumn = pr == 1 && dc == 1;
                const bool columnThenRow = pc == 1 && dr == 1;
                EXPECT_FALSE(rowThenColumn || columnThenRow) << "turn between +row and +column at " << k - 1;
            }
        }
        // The neck beside the head in the same row: the head faces along a column.
        const PosInBoard neck = chain[chain.size() - 2];
        EXPECT_EQ(neck.row, snake.headPos.row);
        // facing is +1 or -1. With the neck at column 5 and the head at column 4, facing is -1, so
        // columns 3, 2 and 1 of the head's row must be open.
        const long facing = static_cast<long>(snake.headPos.col) - neck.col;
        for (long step = 1; step <= 3; ++step) {
            EXPECT_TRUE(level.open(snake.headPos.row, snake.headPos.col + facing * step)) << "room ahead, " << step;
        }

        // Two free cells beyond every apple, every way; every apple reachable.
        std::vector<std::vector<bool>> reached(board.height, std::vector<bool>(board.width, false));
        // A breadth-first flood from the head over open cells. It marks every cell the snake could
        // reach.
        std::deque<PosInBoard> frontier = {snake.headPos};
        reached[snake.headPos.row][snake.headPos.col] = true;
        const long ways[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        while (!frontier.empty()) {
            const PosInBoard at = frontier.front();
            frontier.pop_front();
            for (const auto& way : ways) {
                const long r = at.row + way[0], c = at.col + way[1];
                // open runs first and rejects anything off the board, so reached is only indexed
                // inside the grid.
                if (level.open(r, c) && !reached[r][c]) {
                    reached[r][c] = true;
                    // r and c cannot be negative here, because open turned away every off-board
                    // cell.
                    frontier.push_back({static_cast<unsigned>(r), static_cast<unsigned>(c)});
                }
            }
        }
        for (size_t r = 0; r < board.height; ++r) {
            for (size_t c = 0; c < board.width; ++c) {
                if (board.cells[r][c] != FOOD) continue;
                SCOPED_TRACE(testing::Message() << "apple at " << r << "," << c);
                EXPECT_TRUE(reached[r][c]);
                for (const auto& way : ways) {
                    for (long step = 1; step <= 2; ++step) {
                        // Edges are walls, so an apple needs two non-wall cells each way. That
                        // means an apple can be no nearer the border than row or column 3 (cells 2
                        // and 1 open, 0 a wall).
                        EXPECT_TRUE(level.open(r + way[0] * step, c + way[1] * step));
                    }
                }
            }
        }
    }
}

}  // namespace
