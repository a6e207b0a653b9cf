// Reading a whole text file into a caller's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_lib_support.h"
#include "utils/fileutils.h"

namespace {

TEST(FileToString, ReadsWhatFitsAndSaysWhenItDoesNot) {
    struct Case {
        const char* name;
        std::string content;
        int length;
        bool ok;
        std::string buffer;  // what the buffer holds afterwards
        std::string err;
    };
    // With 5,000 bytes the line spans three pieces, so the pieces must be joined.
    const std::string longLine(5000, 'q');  // read in pieces of 2,047
    // A buffer's length includes the terminator, so "abc\n" needs 5 bytes. In the partial case,
    // "one\ntwo\n" plus its terminator takes 9 of the 10 bytes, and adding "three\n" would take
    // 15.
    const Case cases[] = {
        {"fits", "one\ntwo\n", 64, true, "one\ntwo\n", ""},
        {"fits exactly with the terminator", "abc\n", 5, true, "abc\n", ""},
        {"empty file", "", 1, true, "", ""},
        {"a long line", longLine + "\n", 6000, true, longLine + "\n", ""},
        {"one byte short", "abc\n", 4, false, "",
         "ERROR: shader length is longer than string buffer length 4\n"},
        {"stops at the last whole line that fits", "one\ntwo\nthree\n", 10, false, "one\ntwo\n",
         "ERROR: shader length is longer than string buffer length 10\n"},
        {"no room for anything", "x", 0, false, "", "ERROR: shader length is longer than string buffer length 0\n"},
    };
    LibTempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tmp.file("text.txt");
        writeTextFile(path, c.content);
        // A guard zone after the buffer shows any write past its length.
        std::vector<char> memory(c.length + 64, '#');
        bool ok = false;
        const std::string err = captureStderr([&] { ok = fileToString(path.c_str(), memory.data(), c.length); });
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(err, c.err);
        // With length 0 the buffer cannot even hold a terminator, so its guard bytes would be read
        // past the end. Only the guard zone is checked for that case.
        if (c.length > 0) {
            EXPECT_EQ(std::string(memory.data()), c.buffer);
        }
        EXPECT_EQ(std::string(memory.begin() + c.length, memory.end()), std::string(64, '#'));
    }
}

// Even when the file is missing, the buffer's old text must be cleared and the message must name
// the path.
TEST(FileToString, AMissingFileSaysSoAndLeavesTheBufferEmpty) {
    LibTempDir tmp;
    const std::string path = tmp.file("absent.txt");
    char buffer[16] = "old text";
    bool ok = true;
    const std::string err = captureStderr([&] { ok = fileToString(path.c_str(), buffer, sizeof buffer); });
    EXPECT_FALSE(ok);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(err, "ERROR: opening file for reading: " + path + "\n");
}

}  // namespace
