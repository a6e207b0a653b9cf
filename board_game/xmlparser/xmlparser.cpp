#include "xmlparser/xmlparser.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "datastructures/stringutils.h"

namespace {

// One line at a time is ever needed, so every nesting level shares it.
char lineBuffer[XMLPARSER_LINE_SIZE];

// The next line, or the next piece of a longer one; false at the end of the
// file or on a read error.
bool readLine(FILE* file) { return std::fgets(lineBuffer, sizeof lineBuffer, file) != nullptr; }

// A new malloc'ed copy of length characters, cut at limit.
char* copyCut(const char* text, size_t length, size_t limit) {
    if (length > limit) length = limit;
    char* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// name="value" (the value up to the next quote or the end of the word; empty
// without an opening quote). Whatever follows the closing quote is ignored.
void addAttributeOf(XmlNode* node, const char* word, size_t length) {
    const char* end = word + length;
    const char* equals = static_cast<const char*>(std::memchr(word, '=', length));
    const char* open = static_cast<const char*>(std::memchr(equals, '"', end - equals));
    const char* value = open ? open + 1 : end;
    const char* close = static_cast<const char*>(std::memchr(value, '"', end - value));
    const size_t valueLength = (close ? close : end) - value;
    addAttribute(node, copyCut(word, equals - word, XMLPARSER_MAX_ATTRIBUTE),
                 copyCut(value, valueLength, XMLPARSER_MAX_ATTRIBUTE));
}

// The element a trimmed start line declares, or null when its tag holds no
// word at all (a blank line, "<>", a line without "<").
XmlNode* elementOf(char* line) {
    char* tag = getStartTag(line);
    XmlNode* node = nullptr;
    // Words are separated by runs of spaces; tabs belong to the words.
    for (const char* word = tag; *word;) {
        if (*word == ' ') {
            ++word;
            continue;
        }
        const size_t length = std::strcspn(word, " ");
        if (!node) {
            char* first = copyCut(word, length, length);
            node = xmlnode_create(str_replace(first, "/", ""));
            std::free(first);
        }
        if (std::memchr(word, '=', length)) addAttributeOf(node, word, length);
        word += length;
    }
    std::free(tag);
    if (node) addData(line, node);
    return node;
}

}  // namespace

XmlNode* loadNodeFromFile(const char* fileName) { return loadNodeFromFileChecked(fileName, nullptr); }

XmlNode* loadNodeFromFileChecked(const char* fileName, bool* opened) {
    errno = 0;
    if (!fileName) fileName = "";
    FILE* file = std::fopen(fileName, "r");
    if (opened) *opened = file != nullptr;
    if (!file) {
        std::fprintf(stderr, "loadNodeFromFile(\"%s\") failed: %s\n", fileName, std::strerror(errno));
        return nullptr;
    }
    // The first line (a declaration) is skipped; a longer one than 99
    // characters goes on as the next line.
    char first[100];
    XmlNode* root = std::fgets(first, sizeof first, file) ? loadNode(&file) : nullptr;
    std::fclose(file);
    return root;
}

XmlNode* loadNode(FILE** file) {
    XmlNode* root = nullptr;
    // The elements still open, innermost last: nesting of any depth is read
    // without recursion.
    std::vector<XmlNode*> open;
    while (readLine(*file)) {
        char* line = trimwhitespace(lineBuffer);
        debugPrint("line: %s\n", line);
        if (startsWith("</", line)) {
            // A closing line ends whichever element is open; its name is not read.
            if (open.empty()) return root;
            open.pop_back();
            if (open.empty()) return root;
            continue;
        }
        XmlNode* node = elementOf(line);
        if (!node) continue;
        if (open.empty()) {
            root = node;
        } else {
            addChild(open.back(), node);
        }
        if (!isClosed(line)) {
            open.push_back(node);
        } else if (open.empty()) {
            return root;
        }
    }
    // The end of the file closes every element still open.
    return root;
}

char* getStartTag(const char* line) {
    const char* start = std::strchr(line, '<');
    if (!start) return strduplicate("");
    ++start;
    return copyCut(start, std::strcspn(start, ">"), XMLPARSER_MAX_TAG);
}

void addData(char* line, XmlNode* node) {
    char* begin = std::strchr(line, '>');
    if (!begin) return;
    ++begin;
    char* end = std::strchr(begin, '<');
    if (!end) return;
    *end = '\0';
    setData(node, begin);
    *end = '<';
}

bool isClosed(const char* line) { return std::strstr(line, "</") || std::strstr(line, "/>"); }

int debugPrint(const char*, ...) { return 0; }
