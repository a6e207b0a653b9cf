/*
 * Copies a text file into a fixed caller buffer in fgets pieces of up to 2047 characters, keeping
 * the buffer terminated after every piece.
 */
#include "utils/fileutils.h"

#include <cstdio>
#include <cstring>

bool fileToString(const char* fileName, char* buffer, int length) {
    FILE* file = std::fopen(fileName, "r");
    // The text starts empty, so every failure path leaves a terminated string whenever there is
    // room for one.
    if (length > 0) buffer[0] = '\0';
    if (!file) {
        std::fprintf(stderr, "ERROR: opening file for reading: %s\n", fileName);
        return false;
    }
    const size_t capacity = length > 0 ? static_cast<size_t>(length) : 0;
    size_t used = 0;
    // A length of zero or less fits nothing: nothing is read, the size error is printed and the
    // result is false.
    bool fits = capacity > 0;
    char line[2048];
    while (fits && std::fgets(line, sizeof line, file)) {
        const size_t size = std::strlen(line);
        // Room for the line and the terminator, or stop: the buffer is full.
        if (used + size + 1 > capacity) {
            fits = false;
            break;
        }
        std::memcpy(buffer + used, line, size + 1);
        used += size;
    }
    if (!fits) std::fprintf(stderr, "ERROR: shader length is longer than string buffer length %i\n", length);
    if (std::fclose(file) != 0) {
        std::fprintf(stderr, "ERROR: closing file from reading %s\n", fileName);
        return false;
    }
    return fits;
}
