/*
 * The capture helpers wrap a call in googletest's capture hooks. LibTempDir makes its folder with
 * mkdtemp and deletes the whole tree when destroyed. The file helpers write and read bytes
 * unchanged.
 */
#include "board_lib_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string captureStdout(const std::function<void()>& fn) {
    // Flushing before and after keeps text buffered by stdio inside the captured span.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::string captureStderr(const std::function<void()>& fn) {
    std::fflush(stderr);
    testing::internal::CaptureStderr();
    fn();
    std::fflush(stderr);
    return testing::internal::GetCapturedStderr();
}

LibTempDir::LibTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ondrik-test-XXXXXX").string();
    // If mkdtemp fails, dir stays empty and the destructor removes nothing.
    if (char* made = mkdtemp(pattern.data())) dir = made;
}

LibTempDir::~LibTempDir() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

void writeTextFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
