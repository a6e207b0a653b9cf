/*
 * Turns a board file into a Board, the grid snake and a food count in two phases. readContent
 * walks the XML tree into a BoardContent, checking each cell and then the snake as a whole, and
 * stops at the first fault, leaving its reason in a Rejection. Only after the whole file passes
 * does loadBoardFromFile build the board and write to the caller's state and snake. The XML tree
 * is freed before either outcome is reported.
 */
#include "game/boardloader.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "xmlparser/xmlparser.h"

namespace {

struct CellLine {
    PosInBoard at;
    cell_enum kind;
};

// What a board file holds, checked; nothing of it reaches the caller until
// the whole file has passed.
struct BoardContent {
    // The sizes are kept as long so that any value strtol returns can be range-checked before it
    // is narrowed to unsigned.
    long height = 0;
    long width = 0;
    std::vector<CellLine> cells;
    unsigned food = 0;
    Snake snake = {};
    bool hasHead = false;
    bool hasTail = false;
    // This array serves both to refuse a repeated index and to find a gap in checkSnake.
    bool bodyIndexUsed[SNAKE_MAX_BODY] = {};
};

class Rejection {
public:
    // printf-style reason; always returns false, for `return reject(...)`.
    bool reject(const char* format, ...) {
        va_list args;
        va_start(args, format);
        // A longer reason is cut to 255 characters and still ends in NUL.
        std::vsnprintf(reason, sizeof reason, format, args);
        va_end(args);
        return false;
    }
    const char* text() const { return reason; }

private:
    char reason[256] = "";
};

// The attribute as strtol reads it in base 10; false when it is absent.
bool readNumber(const XmlNode* node, const char* attribute, long* value) {
    const char* text = getAttribute(node, attribute);
    if (!text) return false;
    *value = std::strtol(text, nullptr, 10);
    return true;
}

bool readDimensions(const XmlNode* root, BoardContent* content, Rejection* why) {
    const XmlNode* dimensions = getChild(root, "dimensions");
    if (!dimensions) return why->reject("no dimensions element");
    if (!readNumber(dimensions, "height", &content->height)) return why->reject("dimensions has no height");
    if (!readNumber(dimensions, "width", &content->width)) return why->reject("dimensions has no width");
    if (content->height < 1 || content->height > BOARD_MAX_SIDE || content->width < 1 ||
        content->width > BOARD_MAX_SIDE) {
        return why->reject("board size %ld x %ld is outside 1..%ld", content->height, content->width,
                           BOARD_MAX_SIDE);
    }
    return true;
}

bool readBodyCell(const XmlNode* cell, unsigned number, PosInBoard at, BoardContent* content,
                  Rejection* why) {
    Snake& snake = content->snake;
    long index = 0;
    if (!readNumber(cell, "index", &index)) {
        return why->reject("BODY cell %u at (%u, %u) has no index", number, at.row, at.col);
    }
    // The count is checked before the index, so a 51st BODY cell is reported as one too many
    // whatever its index.
    if (snake.bodyLen == SNAKE_MAX_BODY) return why->reject("more than %u BODY cells", SNAKE_MAX_BODY);
    // The range check comes before bodyIndexUsed and bodyPos are indexed, which keeps both writes
    // inside their SNAKE_MAX_BODY-sized arrays.
    if (index < 0 || index >= static_cast<long>(SNAKE_MAX_BODY)) {
        return why->reject("BODY cell %u at (%u, %u) has index %ld, outside 0..%u", number, at.row, at.col,
                           index, SNAKE_MAX_BODY - 1);
    }
    if (content->bodyIndexUsed[index]) {
        return why->reject("BODY cell %u at (%u, %u) repeats index %ld", number, at.row, at.col, index);
    }
    content->bodyIndexUsed[index] = true;
    snake.bodyPos[index] = at;
    ++snake.bodyLen;
    return true;
}

bool samePlace(PosInBoard a, PosInBoard b) { return a.row == b.row && a.col == b.col; }

bool readCell(const XmlNode* cell, unsigned number, BoardContent* content, Rejection* why) {
    long m = 0, n = 0;
    if (!readNumber(cell, "m", &m)) return why->reject("cell %u has no m", number);
    if (!readNumber(cell, "n", &n)) return why->reject("cell %u has no n", number);
    const char* value = getAttribute(cell, "value");
    if (!value) return why->reject("cell %u has no value", number);
    // Negative values are refused here, before the unsigned cast below.
    if (m < 0 || m >= content->height || n < 0 || n >= content->width) {
        return why->reject("cell %u at (%ld, %ld) lies outside the %ld x %ld board", number, m, n,
                           content->height, content->width);
    }
    const PosInBoard at = {static_cast<unsigned>(m), static_cast<unsigned>(n)};
    const cell_enum kind = strToCellEnum(value);
    switch (kind) {
    case BODY:
        if (!readBodyCell(cell, number, at, content, why)) return false;
        break;
    // A second HEAD or TAIL replaces the first: the snake is built from the
    // last one read, and the earlier cell stays on the board as a mark only.
    case HEAD:
        content->snake.headPos = at;
        content->hasHead = true;
        break;
    case TAIL:
        content->snake.tailPos = at;
        content->hasTail = true;
        break;
    case FOOD:
        ++content->food;
        break;
    default:
        break;
    }
    // Every cell is kept in file order, unknown values as EMPTY, so a later line for the same
    // place overrides an earlier one on the board.
    content->cells.push_back({at, kind});
    return true;
}

// The snake as a whole: a head, a tail, body indexes 0..k-1, no two of its
// cells in one place (the game draws segments between them).
bool checkSnake(const BoardContent& content, Rejection* why) {
    const Snake& snake = content.snake;
    if (!content.hasHead) return why->reject("no HEAD cell");
    if (!content.hasTail) return why->reject("no TAIL cell");
    // Indexes are unique and in range, so bodyLen used indexes cover 0..bodyLen-1 only when there
    // is no gap. Indexes {0, 1, 3} give "3 BODY cells but no BODY index 2".
    for (unsigned k = 0; k < snake.bodyLen; ++k) {
        if (!content.bodyIndexUsed[k]) {
            return why->reject("%u BODY cells but no BODY index %u", snake.bodyLen, k);
        }
    }
    // Only the snake's own cells are compared, at most 52 of them, pair by pair; food or obstacles
    // placed on them are not refused.
    std::vector<PosInBoard> places = {snake.tailPos, snake.headPos};
    places.insert(places.end(), snake.bodyPos, snake.bodyPos + snake.bodyLen);
    for (size_t a = 0; a < places.size(); ++a) {
        for (size_t b = a + 1; b < places.size(); ++b) {
            if (samePlace(places[a], places[b])) {
                return why->reject("two snake cells at (%u, %u)", places[a].row, places[a].col);
            }
        }
    }
    return true;
}

bool readContent(const XmlNode* root, BoardContent* content, Rejection* why) {
    // A null root means the reader opened the file but built no tree.
    if (!root) return why->reject("no root element");
    if (!readDimensions(root, content, why)) return false;
    unsigned number = 0;
    for (const ListXml* cell = getChildren(root, "cell"); cell; cell = listxml_tail(cell)) {
        // Cells are numbered from 1 in file order, so messages name them as a reader counts them.
        if (!readCell(listxml_head(cell), ++number, content, why)) return false;
    }
    return checkSnake(*content, why);
}

}  // namespace

Board* loadBoardFromFile(const char* fileName, GameState** state, Snake** snake) {
    bool opened = false;
    XmlNode* root = loadNodeFromFileChecked(fileName, &opened);
    // The reader reports an unopenable file itself; an opened file it could not parse arrives as a
    // null root and is refused by readContent.
    if (!opened) return nullptr;  // the reader has said why
    BoardContent content;
    Rejection why;
    const bool valid = readContent(root, &content, &why);
    // The tree is freed before the verdict, so neither path keeps it.
    xmlnode_destroy(&root);
    if (!valid) {
        std::fprintf(stderr, "loadBoardFromFile(\"%s\") rejected: %s\n", fileName ? fileName : "", why.text());
        return nullptr;
    }
    // readDimensions held both sides to 1..BOARD_MAX_SIDE, so they fit in unsigned.
    Board* board = board_create(static_cast<unsigned>(content.height), static_cast<unsigned>(content.width));
    // A cell named twice keeps the kind read last.
    for (const CellLine& cell : content.cells) board->cells[cell.at.row][cell.at.col] = cell.kind;
    (*state)->totalFood += content.food;
    **snake = content.snake;
    return board;
}

cell_enum strToCellEnum(const char* text) {
    static const struct {
        const char* name;
        cell_enum kind;
    } kinds[] = {{"OBSTACLE", OBSTACLE}, {"FOOD", FOOD}, {"HEAD", HEAD}, {"BODY", BODY}, {"TAIL", TAIL}};
    for (const auto& entry : kinds) {
        // The match is exact and case-sensitive: "food" gives EMPTY.
        if (std::strcmp(text, entry.name) == 0) return entry.kind;
    }
    return EMPTY;
}
