#include "xmlparser/xmlparser.h"

#include <algorithm>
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

// name="value" (the value up to the next quote or the end of the word; empty
// without an opening quote). Whatever follows the closing quote is ignored.
void addAttributeOf(XmlNode* node, const char* word, size_t length) {
    const char* end = word + length;
    const char* equals = static_cast<const char*>(std::memchr(word, '=', length));
    const char* open = static_cast<const char*>(std::memchr(equals, '"', end - equals));
    const char* value = open ? open + 1 : end;
    const char* close = static_cast<const char*>(std::memchr(value, '"', end - value));
    const size_t nameLength = std::min<size_t>(equals - word, XMLPARSER_MAX_ATTRIBUTE);
    const size_t valueLength = std::min<size_t>((close ? close : end) - value, XMLPARSER_MAX_ATTRIBUTE);
    addAttributeCopy(node, word, nameLength, value, valueLength);
}

// The element named by the word with every "/" removed.
XmlNode* elementNamed(const char* word, size_t length) {
    char name[XMLPARSER_MAX_TAG + 1];
    size_t kept = 0;
    for (size_t k = 0; k < length; ++k) {
        if (word[k] != '/') name[kept++] = word[k];
    }
    return xmlnode_create_copy(name, kept);
}

// The element a trimmed start line declares, or null when its tag holds no
// word at all (a blank line, "<>", a line without "<").
XmlNode* elementOf(char* line) {
    // The start tag, cut at its limit, scanned where it lies in the line.
    const char* open = std::strchr(line, '<');
    const char* tag = open ? open + 1 : "";
    const size_t tagLength = std::min(std::strcspn(tag, ">"), XMLPARSER_MAX_TAG);
    const char* tagEnd = tag + tagLength;
    XmlNode* node = nullptr;
    // Words are separated by runs of spaces; tabs belong to the words.
    for (const char* word = tag; word < tagEnd;) {
        if (*word == ' ') {
            ++word;
            continue;
        }
        const char* space = static_cast<const char*>(std::memchr(word, ' ', tagEnd - word));
        const size_t length = (space ? space : tagEnd) - word;
        if (!node) node = elementNamed(word, length);
        if (std::memchr(word, '=', length)) addAttributeOf(node, word, length);
        word += length;
    }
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
    const size_t length = std::min(std::strcspn(start, ">"), XMLPARSER_MAX_TAG);
    char* tag = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(tag, start, length);
    tag[length] = '\0';
    return tag;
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
