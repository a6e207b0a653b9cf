// The board file loader (what it turns away and why, what it keeps
// accepting), the board printout and the grid snake's moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board_lib_support.h"
#include "game/board.h"
#include "game/boardloader.h"
#include "game/gamestate.h"
#include "game/snake.h"

namespace {

std::string boardText(const Board* board) {
    // The printout is a heap string that the caller frees with free.
    char* text = board_to_string(board);
    std::string out = text;
    std::free(text);
    return out;
}

// With the default index of -1 the index attribute is left out; cellLine(2, 1, "BODY", 0) adds
// index="0".
std::string cellLine(int m, int n, const char* value, int index = -1) {
    std::string line = "    <cell m=\"" + std::to_string(m) + "\" n=\"" + std::to_string(n) + "\" value=\"" + value + "\"";
    if (index >= 0) line += " index=\"" + std::to_string(index) + "\"";
    return line + "/>\n";
}

// A file with the given dimensions line and cell lines.
std::string boardFile(const std::string& dimensions, const std::string& cells) {
    return "<?xml version=\"1.0\"?>\n<board>\n" + dimensions + cells + "</board>\n";
}

// 3 rows by 4 columns; rows are m and columns are n in the cell lines.
const std::string kDimensions = "    <dimensions height=\"3\" width=\"4\"/>\n";
// A snake along the bottom row: tail, two body cells, head.
const std::string kSnake =
    cellLine(2, 0, "TAIL") + cellLine(2, 1, "BODY", 0) + cellLine(2, 2, "BODY", 1) + cellLine(2, 3, "HEAD");

class BoardLoaderTest : public ::testing::Test {
protected:
    // Each test gets a fresh state and snake, which the loader fills through pointers to these
    // pointers.
    void SetUp() override {
        state = gamestate_create();
        snake = snake_create();
    }
    void TearDown() override {
        // When a load was refused, board is null here; board_destroy takes that case (see
        // BoardRecords).
        board_destroy(&board);
        gamestate_destroy(&state);
        snake_destroy(&snake);
    }

    // Loads `content`; what goes to standard error lands in err.
    Board* load(const std::string& content) {
        path = tmp.file("level.xml");
        writeTextFile(path, content);
        // The board from an earlier load in the same test is freed before it is replaced, so
        // looping over cases leaves nothing behind.
        board_destroy(&board);
        // captureStderr returns what was written to standard error while the loader ran.
        err = captureStderr([&] { board = loadBoardFromFile(path.c_str(), &state, &snake); });
        return board;
    }

    LibTempDir tmp;
    std::string path;
    std::string err;
    Board* board = nullptr;
    GameState* state = nullptr;
    Snake* snake = nullptr;
};

TEST_F(BoardLoaderTest, ReadsABoardAndPrintsItByteForByte) {
    ASSERT_NE(load(boardFile(kDimensions, cellLine(0, 0, "OBSTACLE") + cellLine(0, 2, "FOOD") +
                                              cellLine(1, 3, "FOOD") + kSnake)),
              nullptr);
    EXPECT_EQ(err, "");
    EXPECT_EQ(board->height, 3u);
    EXPECT_EQ(board->width, 4u);
    // Characters by kind are "_#+%*&" (EMPTY, OBSTACLE, FOOD, HEAD, BODY, TAIL): row 0 has the
    // obstacle at column 0 and food at 2, row 1 food at 3, row 2 the snake.
    EXPECT_EQ(boardText(board), "#_+_\n___+\n&**%\n");
    // totalFood counts the FOOD cells read; food, the amount eaten, stays 0.
    EXPECT_EQ(state->totalFood, 2u);
    EXPECT_EQ(state->food, 0u);
    EXPECT_FALSE(state->success);
    EXPECT_FALSE(state->gameOver);
    // The two BODY cells fill bodyPos in index order, so index 0 (column 1) lies next to the tail.
    EXPECT_EQ(snake->bodyLen, 2u);
    EXPECT_EQ(snake->tailPos.row, 2u);
    EXPECT_EQ(snake->tailPos.col, 0u);
    EXPECT_EQ(snake->bodyPos[0].col, 1u);
    EXPECT_EQ(snake->bodyPos[1].col, 2u);
    EXPECT_EQ(snake->headPos.row, 2u);
    EXPECT_EQ(snake->headPos.col, 3u);
}

// Each broken board is refused with one line naming the file and the reason;
// the game state and the snake keep what they held.
TEST_F(BoardLoaderTest, RejectsBrokenBoardsWithOneLine) {
    struct Case {
        const char* name;
        std::string content;
        std::string reason;
    };
    std::string manyBody;
    // 51 BODY cells, indexes 0..50, along row 1 at columns 1..51, which needs the 60-wide board
    // below.
    for (int k = 0; k <= 50; ++k) manyBody += cellLine(1, k + 1, "BODY", k);
    const std::string wide = "    <dimensions height=\"3\" width=\"60\"/>\n";
    // Cells are numbered from 1 in file order: kSnake has four, so a cell added after it is cell
    // 5, and one placed before it is cell 1. Sizes are read as strtol reads them: "wide" gives 0
    // and an overflowing value clamps to the largest long. BODY indexes must lie in 0..49, which
    // allows at most 50 body cells.
    const Case cases[] = {
        {"empty file", "", "no root element"},
        {"only a first line", "<?xml?>\n", "no root element"},
        {"closing line first", "x\n</board>\n", "no root element"},
        {"self-closed root", "x\n<board/>\n", "no dimensions element"},
        {"no dimensions", boardFile("", kSnake), "no dimensions element"},
        {"no height", boardFile("<dimensions width=\"4\"/>\n", kSnake), "dimensions has no height"},
        {"no width", boardFile("<dimensions height=\"3\"/>\n", kSnake), "dimensions has no width"},
        {"zero height", boardFile("<dimensions height=\"0\" width=\"4\"/>\n", kSnake),
         "board size 0 x 4 is outside 1..500"},
        {"text for a size", boardFile("<dimensions height=\"3\" width=\"wide\"/>\n", kSnake),
         "board size 3 x 0 is outside 1..500"},
        {"negative size", boardFile("<dimensions height=\"-3\" width=\"4\"/>\n", kSnake),
         "board size -3 x 4 is outside 1..500"},
        {"absurd size", boardFile("<dimensions height=\"3\" width=\"2000000000\"/>\n", kSnake),
         "board size 3 x 2000000000 is outside 1..500"},
        {"overflowing size", boardFile("<dimensions height=\"99999999999999999999999\" width=\"4\"/>\n", kSnake),
         "board size 9223372036854775807 x 4 is outside 1..500"},
        {"cell without m", boardFile(kDimensions, kSnake + "<cell n=\"1\" value=\"FOOD\"/>\n"), "cell 5 has no m"},
        {"cell without n", boardFile(kDimensions, "<cell m=\"1\" value=\"FOOD\"/>\n" + kSnake), "cell 1 has no n"},
        {"cell without value", boardFile(kDimensions, kSnake + "<cell m=\"1\" n=\"1\"/>\n"),
         "cell 5 has no value"},
        {"row past the board", boardFile(kDimensions, kSnake + cellLine(3, 0, "FOOD")),
         "cell 5 at (3, 0) lies outside the 3 x 4 board"},
        {"negative column", boardFile(kDimensions, kSnake + cellLine(0, -1, "OBSTACLE")),
         "cell 5 at (0, -1) lies outside the 3 x 4 board"},
        {"BODY without index", boardFile(kDimensions, kSnake + cellLine(0, 0, "BODY")),
         "BODY cell 5 at (0, 0) has no index"},
        {"BODY index 50", boardFile(kDimensions, kSnake + cellLine(0, 0, "BODY", 50)),
         "BODY cell 5 at (0, 0) has index 50, outside 0..49"},
        {"BODY index -1",
         boardFile(kDimensions, kSnake + "<cell m=\"0\" n=\"0\" value=\"BODY\" index=\"-1\"/>\n"),
         "BODY cell 5 at (0, 0) has index -1, outside 0..49"},
        {"BODY index twice", boardFile(kDimensions, kSnake + cellLine(0, 0, "BODY", 1)),
         "BODY cell 5 at (0, 0) repeats index 1"},
        {"BODY indexes with a gap", boardFile(kDimensions, kSnake + cellLine(1, 2, "BODY", 3)),
         "3 BODY cells but no BODY index 2"},
        {"more than 50 BODY cells", boardFile(wide, cellLine(0, 0, "TAIL") + cellLine(0, 1, "HEAD") + manyBody),
         "more than 50 BODY cells"},
        {"no HEAD", boardFile(kDimensions, cellLine(2, 0, "TAIL") + cellLine(2, 1, "BODY", 0)), "no HEAD cell"},
        {"no TAIL", boardFile(kDimensions, cellLine(2, 3, "HEAD") + cellLine(2, 1, "BODY", 0)), "no TAIL cell"},
        {"head on the tail", boardFile(kDimensions, cellLine(1, 1, "TAIL") + cellLine(1, 1, "HEAD")),
         "two snake cells at (1, 1)"},
        {"body on the head", boardFile(kDimensions, kSnake + cellLine(2, 3, "BODY", 2)),
         "two snake cells at (2, 3)"},
        {"two body cells in one place", boardFile(kDimensions, kSnake + cellLine(2, 2, "BODY", 2)),
         "two snake cells at (2, 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values no fresh load would give, set so that a rejection can be seen to leave them
        // alone.
        state->totalFood = 7;
        state->food = 1;
        snake->bodyLen = 3;
        snake->headPos = {9, 9};
        // A byte copy of the snake; memcmp below checks that a rejected file changed no byte of
        // it.
        Snake before = *snake;
        EXPECT_EQ(load(c.content), nullptr);
        // Exactly one line on standard error: the function name, the quoted path and the reason.
        EXPECT_EQ(err, "loadBoardFromFile(\"" + path + "\") rejected: " + c.reason + "\n");
        EXPECT_EQ(state->totalFood, 7u);
        EXPECT_EQ(state->food, 1u);
        EXPECT_EQ(std::memcmp(snake, &before, sizeof before), 0);
    }
}

TEST_F(BoardLoaderTest, AnUnreadableFileGivesOnlyTheReadersLine) {
    const std::string missing = tmp.file("missing.xml");
    // A missing file fails inside the XML reader, whose line carries the system error text; the
    // loader adds no "rejected" line of its own.
    err = captureStderr([&] { board = loadBoardFromFile(missing.c_str(), &state, &snake); });
    EXPECT_EQ(board, nullptr);
    EXPECT_EQ(err, "loadNodeFromFile(\"" + missing + "\") failed: No such file or directory\n");
}

// What the format has always accepted stays accepted.
TEST_F(BoardLoaderTest, KeepsWhatTheFormatAccepts) {
    struct Case {
        const char* name;
        std::string cells;
        std::string text;
        unsigned totalFood;
    };
    // Kinds match only exact upper-case names, so "food", "EMPTY" and "Wall" leave their cells
    // empty. strtol takes "+1" as 1 and "2abc" as 2, and "00" and "x" both give 0. Cells nested
    // inside another element such as group are not read, and an index on a cell that is not BODY
    // is ignored.
    const Case cases[] = {
        {"unknown and lower-case values are empty, not food",
         cellLine(0, 0, "food") + cellLine(0, 1, "EMPTY") + cellLine(0, 2, "Wall") + cellLine(0, 3, "FOOD"),
         "___+\n____\n&**%\n", 1},
        {"two FOOD lines on one cell count twice",
         cellLine(1, 1, "FOOD") + cellLine(1, 1, "FOOD"), "____\n_+__\n&**%\n", 2},
        {"the head's and the tail's lines given twice",
         cellLine(2, 3, "HEAD") + cellLine(2, 0, "TAIL"), "____\n____\n&**%\n", 0},
        {"a cell named twice keeps the kind read last",
         cellLine(0, 0, "FOOD") + cellLine(0, 0, "OBSTACLE"), "#___\n____\n&**%\n", 1},
        {"numbers as strtol reads them",
         "<cell m=\"+1\" n=\"2abc\" value=\"OBSTACLE\"/>\n<cell m=\"00\" n=\"x\" value=\"FOOD\"/>\n",
         "+___\n__#_\n&**%\n", 1},
        {"other elements and attributes are ignored",
         "<note text=\"hello\"/>\n<cell m=\"0\" n=\"1\" value=\"OBSTACLE\" colour=\"red\" index=\"77\"/>\n"
         "<group>\n<cell m=\"1\" n=\"1\" value=\"OBSTACLE\"/>\n</group>\n",
         "_#__\n____\n&**%\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each case, because the loader adds to totalFood and the check below is
        // relative.
        gamestate_destroy(&state);
        state = gamestate_create();
        state->totalFood = 5;  // the loader adds to what is there
        ASSERT_NE(load(boardFile(kDimensions, c.cells + kSnake)), nullptr) << err;
        EXPECT_EQ(err, "");
        EXPECT_EQ(boardText(board), c.text);
        EXPECT_EQ(state->totalFood, 5 + c.totalFood);
    }
}

// Of two HEAD (or TAIL) cells the snake takes the last one read; the
// earlier one stays on the board as its character.
TEST_F(BoardLoaderTest, ASecondHeadOrTailReplacesTheFirst) {
    struct Case {
        const char* name;
        std::string cells;
        std::string text;
        PosInBoard head, tail;
    };
    // When an extra HEAD comes after the snake's, the snake takes (0, 3); when it comes before,
    // the later (2, 3) wins. Either way both cells print '%'. In the last case the OBSTACLE
    // overwrites the first extra HEAD's cell, and the HEAD at (1, 2) is read last.
    const Case cases[] = {
        {"a HEAD after the snake's", kSnake + cellLine(0, 3, "HEAD"), "___%\n____\n&**%\n", {0, 3}, {2, 0}},
        {"a HEAD before the snake's", cellLine(0, 3, "HEAD") + kSnake, "___%\n____\n&**%\n", {2, 3}, {2, 0}},
        {"a TAIL after the snake's", kSnake + cellLine(0, 0, "TAIL"), "&___\n____\n&**%\n", {2, 3}, {0, 0}},
        {"a TAIL before the snake's", cellLine(0, 0, "TAIL") + kSnake, "&___\n____\n&**%\n", {2, 3}, {2, 0}},
        {"the first HEAD's cell named again keeps the kind read last",
         kSnake + cellLine(1, 1, "HEAD") + cellLine(1, 1, "OBSTACLE") + cellLine(1, 2, "HEAD"),
         "____\n_#%_\n&**%\n", {1, 2}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(load(boardFile(kDimensions, c.cells)), nullptr) << err;
        EXPECT_EQ(err, "");
        EXPECT_EQ(boardText(board), c.text);
        EXPECT_EQ(snake->headPos.row, c.head.row);
        EXPECT_EQ(snake->headPos.col, c.head.col);
        EXPECT_EQ(snake->tailPos.row, c.tail.row);
        EXPECT_EQ(snake->tailPos.col, c.tail.col);
        // Extra HEAD and TAIL cells never change the body.
        EXPECT_EQ(snake->bodyLen, 2u);
    }
    // The last one read may not land on another snake cell.
    EXPECT_EQ(load(boardFile(kDimensions, kSnake + cellLine(2, 1, "HEAD"))), nullptr);
    EXPECT_NE(err.find("rejected: two snake cells at (2, 1)"), std::string::npos) << err;
}

TEST(BoardRecords, CreatedEmptyAndDestroyedThroughTheCallersPointer) {
    // 2 rows of 3 columns, every cell EMPTY.
    Board* board = board_create(2, 3);
    EXPECT_EQ(boardText(board), "___\n___\n");
    board->cells[1][2] = TAIL;
    // Kind 7 lies past TAIL; the printout shows such a value as '_'.
    board->cells[0][0] = static_cast<cell_enum>(7);  // not a kind: printed as empty
    EXPECT_EQ(boardText(board), "___\n__&\n");
    board_destroy(&board);
    EXPECT_EQ(board, nullptr);
    // The pointer is already null here, and the call does nothing.
    board_destroy(&board);

    Snake* snake = snake_create();
    Snake zero = {};
    // snake_create returns a snake with every byte zero.
    EXPECT_EQ(std::memcmp(snake, &zero, sizeof zero), 0);
    snake_destroy(&snake);
    EXPECT_EQ(snake, nullptr);
    GameState* state = gamestate_create();
    EXPECT_EQ(state->food + state->totalFood, 0u);
    EXPECT_FALSE(state->success || state->gameOver);
    gamestate_destroy(&state);
    EXPECT_EQ(state, nullptr);

    const char* chars = "_#+%*&";
    // Each kind's character sits at the kind's own value in the string.
    for (int kind = EMPTY; kind <= TAIL; ++kind) EXPECT_EQ(cellToChar(static_cast<cell_enum>(kind)), chars[kind]);
    EXPECT_EQ(strToCellEnum("OBSTACLE"), OBSTACLE);
    EXPECT_EQ(strToCellEnum("TAIL"), TAIL);
    // A trailing space is enough to give EMPTY: names match exactly or not at all.
    EXPECT_EQ(strToCellEnum("HEAD "), EMPTY);
    EXPECT_EQ(strToCellEnum(""), EMPTY);
}

// A board from rows of characters ("_#+%*&"), the snake's body given in
// order from the tail.
struct Grid {
    Board* board = nullptr;
    // Default member initializers run before the constructor body, so snake and state exist when
    // it fills them.
    Snake* snake = snake_create();
    GameState* state = gamestate_create();

    Grid(const std::vector<std::string>& rows, const std::vector<PosInBoard>& body) {
        // Width comes from the first row, so rows must not be empty.
        board = board_create(rows.size(), rows[0].size());
        const std::string kinds = "_#+%*&";
        for (unsigned r = 0; r < rows.size(); ++r) {
            for (unsigned c = 0; c < rows[r].size(); ++c) {
                const cell_enum kind = static_cast<cell_enum>(kinds.find(rows[r][c]));
                board->cells[r][c] = kind;
                if (kind == HEAD) snake->headPos = {r, c};
                if (kind == TAIL) snake->tailPos = {r, c};
                // Counting FOOD here lets eating the last one set success, as the loader's count
                // would.
                if (kind == FOOD) ++state->totalFood;
            }
        }
        // Body cells are given from the tail toward the head, so bodyPos[0] touches the tail and
        // the last entry is the neck.
        for (const PosInBoard& at : body) snake->bodyPos[snake->bodyLen++] = at;
    }
    ~Grid() {
        board_destroy(&board);
        snake_destroy(&snake);
        gamestate_destroy(&state);
    }
    std::string text() const { return boardText(board); }
};

TEST(GridMoves, FollowTheNeckFoodAndEndRules) {
    using Move = void (*)(Snake**, Board**, GameState**);
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<PosInBoard> body;
        Move move;
        std::string after;
        bool success;
        bool gameOver;
    };
    // Tail at the left, head facing right.
    const std::vector<std::string> line = {"_____", "_____", "&**%_", "_____"};
    const std::vector<PosInBoard> lineBody = {{2, 1}, {2, 2}};
    // A move toward the neck (the last body cell, or the tail when there is none) or off the board
    // changes nothing. Into food the tail stays and the old head joins the body; eating the last
    // food sets success. An obstacle leaves everything as it was, while the body or the tail sets
    // gameOver and leaves the board unchanged.
    const Case cases[] = {
        {"right into an empty cell", line, lineBody, snake_moveright, "_____\n_____\n_&**%\n_____\n", false, false},
        {"left would turn back: nothing", line, lineBody, snake_moveleft, "_____\n_____\n&**%_\n_____\n", false,
         false},
        {"up from a level neck", line, lineBody, snake_moveup, "_____\n___%_\n_&**_\n_____\n", false, false},
        {"down from a level neck", line, lineBody, snake_movedown, "_____\n_____\n_&**_\n___%_\n", false, false},
        {"up with the neck above: nothing", {"_&___", "_*___", "_%___", "_____"}, {{1, 1}}, snake_moveup,
         "_&___\n_*___\n_%___\n_____\n", false, false},
        {"right at the edge: nothing", {"__&*%"}, {{0, 3}}, snake_moveright, "__&*%\n", false, false},
        {"left at the edge: nothing", {"%*&__"}, {{0, 1}}, snake_moveleft, "%*&__\n", false, false},
        {"up at the edge: nothing", {"_%_", "_*_", "_&_"}, {{1, 1}}, snake_moveup, "_%_\n_*_\n_&_\n", false, false},
        {"down at the edge: nothing", {"_&_", "_*_", "_%_"}, {{1, 1}}, snake_movedown, "_&_\n_*_\n_%_\n", false,
         false},
        {"food grows the snake", {"&*%+_", "____+"}, {{0, 1}}, snake_moveright, "&**%_\n____+\n", false, false},
        {"the last food wins", {"&*%+_"}, {{0, 1}}, snake_moveright, "&**%_\n", true, false},
        {"an obstacle stops the head", {"&*%#"}, {{0, 1}}, snake_moveright, "&*%#\n", false, false},
        {"into the body ends the game", {"&**", "_%*"}, {{0, 1}, {0, 2}, {1, 2}}, snake_moveup, "&**\n_%*\n",
         false, true},
        {"into the tail ends the game", {"&*", "%*"}, {{0, 1}, {1, 1}}, snake_moveup, "&*\n%*\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(c.rows, c.body);
        c.move(&grid.snake, &grid.board, &grid.state);
        EXPECT_EQ(grid.text(), c.after);
        EXPECT_EQ(grid.state->success, c.success);
        EXPECT_EQ(grid.state->gameOver, c.gameOver);
    }
}

TEST(GridMoves, SnakeMoveActsOnTheTargetsKind) {
    // Tail at (0, 1), one body cell at (0, 2), head at (1, 2).
    Grid grid({"_&*_", "__%_", "____"}, {{0, 2}});
    // Moving onto the tail ends the game.
    snake_move(0, 1, &grid.snake, &grid.board, &grid.state);  // the tail
    EXPECT_TRUE(grid.state->gameOver);
    grid.state->gameOver = false;
    // The head's own cell and the cells off the board change nothing, as the text check below
    // shows.
    snake_move(1, 2, &grid.snake, &grid.board, &grid.state);  // its own head
    snake_move(7, 1, &grid.snake, &grid.board, &grid.state);  // off the board
    snake_move(1, 9, &grid.snake, &grid.board, &grid.state);
    EXPECT_EQ(grid.text(), "_&*_\n__%_\n____\n");
    EXPECT_FALSE(grid.state->gameOver);
    // An empty target shifts the whole snake: the tail goes to (0, 2), the body cell to (1, 2) and
    // the head to (2, 2).
    snake_move(2, 2, &grid.snake, &grid.board, &grid.state);
    EXPECT_EQ(grid.text(), "__&_\n__*_\n__%_\n");
    EXPECT_EQ(grid.snake->tailPos.col, 2u);
    EXPECT_EQ(grid.snake->bodyPos[0].row, 1u);
    EXPECT_EQ(grid.snake->headPos.row, 2u);
}

// Without body cells the tail is the neck, and nothing is read before bodyPos.
TEST(GridMoves, ASnakeOfNoBodyCellsMovesAndGrows) {
    // Tail at (0, 0), head at (0, 1), food at (0, 3), which is the only food.
    Grid grid({"&%_+_", "_____"}, {});
    // The tail is the neck here, so this move changes nothing.
    snake_moveleft(&grid.snake, &grid.board, &grid.state);  // back onto the tail
    EXPECT_EQ(grid.text(), "&%_+_\n_____\n");
    // With no body the tail simply moves to the old head's cell.
    snake_moveright(&grid.snake, &grid.board, &grid.state);
    EXPECT_EQ(grid.text(), "_&%+_\n_____\n");
    EXPECT_EQ(grid.snake->tailPos.col, 1u);
    EXPECT_EQ(grid.snake->bodyLen, 0u);
    // Eating keeps the tail at column 1 and puts the old head (column 2) in bodyPos[0], and as the
    // only food it sets success.
    snake_moveright(&grid.snake, &grid.board, &grid.state);
    EXPECT_EQ(grid.text(), "_&*%_\n_____\n");
    EXPECT_EQ(grid.snake->bodyLen, 1u);
    EXPECT_EQ(grid.snake->bodyPos[0].col, 2u);
    EXPECT_TRUE(grid.state->success);
}

// At 50 body cells the snake eats without growing; nothing is written past
// bodyPos (which would land on bodyLen).
TEST(GridMoves, ASnakeOfFiftyBodyCellsEatsWithoutGrowing) {
    // Tail at column 0, body at columns 1..50, head at 51, food at 52 and 53, so totalFood is 2.
    std::string row = "&" + std::string(50, '*') + "%++_";
    std::vector<PosInBoard> body;
    for (unsigned k = 1; k <= 50; ++k) body.push_back({0, k});
    Grid grid({row}, body);
    // At 50 body cells eating shifts the snake like a plain move: the tail goes to 1, bodyPos[49]
    // to 51 and the head to 52, yet food still counts.
    snake_moveright(&grid.snake, &grid.board, &grid.state);
    EXPECT_EQ(grid.snake->bodyLen, 50u);
    EXPECT_EQ(grid.state->food, 1u);
    EXPECT_EQ(grid.text(), "_&" + std::string(50, '*') + "%+_\n");
    EXPECT_EQ(grid.snake->tailPos.col, 1u);
    EXPECT_EQ(grid.snake->bodyPos[49].col, 51u);
    EXPECT_EQ(grid.snake->headPos.col, 52u);
    // The second food is the last, so success is set while bodyLen stays at 50.
    snake_moveright(&grid.snake, &grid.board, &grid.state);
    EXPECT_EQ(grid.snake->bodyLen, 50u);
    EXPECT_TRUE(grid.state->success);
}

// Run by the leak stage: accepted and rejected boards leave nothing behind.
TEST(Leaks, LoadingBoardsFreesTheDocumentAndRejectsFreeEverything) {
    LibTempDir tmp;
    const std::string good = tmp.file("good.xml");
    const std::string bad = tmp.file("bad.xml");
    writeTextFile(good, boardFile(kDimensions, cellLine(0, 0, "FOOD") + kSnake));
    // BODY indexes 0, 1 and 9 leave index 2 missing, so this file is refused.
    writeTextFile(bad, boardFile(kDimensions, cellLine(0, 0, "BODY", 9) + kSnake));
    // Three rounds, so that a leak in either path repeats and stands out to the leak stage.
    for (int k = 0; k < 3; ++k) {
        GameState* state = gamestate_create();
        Snake* snake = snake_create();
        Board* board = loadBoardFromFile(good.c_str(), &state, &snake);
        ASSERT_NE(board, nullptr);
        board_destroy(&board);
        // The rejection line is captured only to keep it off the test output.
        captureStderr([&] { board = loadBoardFromFile(bad.c_str(), &state, &snake); });
        EXPECT_EQ(board, nullptr);
        // A rejected load leaves state and snake with the test, which frees them.
        gamestate_destroy(&state);
        snake_destroy(&snake);
    }
}

}  // namespace
