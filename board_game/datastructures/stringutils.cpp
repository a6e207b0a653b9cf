/*
 * Small C-string helpers; those that copy return malloc'ed strings for the caller to free.
 */
#include "datastructures/stringutils.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The unsigned char cast keeps negative chars out of isspace, where they are undefined.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

char* trimwhitespace(char* text) {
    while (isBlank(*text)) ++text;
    char* end = text + std::strlen(text);
    while (end > text && isBlank(end[-1])) --end;
    *end = '\0';
    return text;
}

bool startsWith(const char* prefix, const char* text) {
    const size_t length = std::strlen(prefix);
    // Comparing only the prefix's length still fails on a shorter text, because its terminator
    // differs; an empty prefix always matches.
    return std::strncmp(prefix, text, length) == 0;
}

char* strduplicate(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

char* str_replace(const char* source, const char* pattern, const char* replacement) {
    // An empty pattern is refused: strstr finds it everywhere, and neither loop would advance.
    if (!source || !pattern || !*pattern) return nullptr;
    if (!replacement) replacement = "";
    const size_t patternLength = std::strlen(pattern);
    const size_t replacementLength = std::strlen(replacement);
    size_t count = 0;
    // Counting first sizes the buffer exactly; both loops skip past a whole match, so they find
    // the same matches.
    for (const char* at = std::strstr(source, pattern); at; at = std::strstr(at + patternLength, pattern)) {
        ++count;
    }
    const size_t sourceLength = std::strlen(source);
    // For "a-b-c", "-" and "--": count 2, 5 - 2 + 4 + 1 = 8 bytes for "a--b--c".
    char* result = static_cast<char*>(
        std::malloc(sourceLength - count * patternLength + count * replacementLength + 1));
    if (!result) return nullptr;
    char* out = result;
    const char* from = source;
    for (const char* at = std::strstr(from, pattern); at; at = std::strstr(from, pattern)) {
        std::memcpy(out, from, at - from);
        out += at - from;
        std::memcpy(out, replacement, replacementLength);
        out += replacementLength;
        from = at + patternLength;
    }
    std::strcpy(out, from);
    return result;
}

char* substring(const char* text, unsigned start) {
    const size_t length = std::strlen(text);
    return strduplicate(start < length ? text + start : "");
}
