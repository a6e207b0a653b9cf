// The table a game's benchmark prints: one row per measure (what, value,
// target), gathered while measuring and printed at the end in aligned
// columns. Shared by the three games' benchmarks.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

struct Row {
    std::string what;
    std::string value;
    std::string target;
};

// This process's rows, in the order they are printed.
inline std::vector<Row> rows;

inline void add(const std::string& what, const std::string& value, const std::string& target = "") {
    rows.push_back({what, value, target});
}

inline std::string fmt(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// A figure of /proc/self/status in MB (VmRSS: all resident memory; RssAnon:
// the heap and other private memory; RssFile: mapped library code; VmHWM: the
// peak of VmRSS).
inline double statusMb(const char* key = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(key);
    while (std::getline(status, line)) {
        if (line.compare(0, length, key) == 0) return std::atof(line.c_str() + length) / 1024.0;
    }
    return 0.0;
}

// Prints the rows under a header line and a rule: the measure left-aligned as
// wide as the longest, the value right-aligned in `valueWidth` characters, the
// target after it. The rule runs `ruleExtra` characters past the first column.
inline void printTable(int valueWidth = 12, size_t ruleExtra = 30) {
    size_t width = 0;
    for (const Row& r : rows) width = std::max(width, r.what.size());
    std::printf("%-*s  %*s  %s\n", static_cast<int>(width), "measure", valueWidth, "value", "target");
    std::printf("%s\n", std::string(width + ruleExtra, '-').c_str());
    for (const Row& r : rows) {
        std::printf("%-*s  %*s  %s\n", static_cast<int>(width), r.what.c_str(), valueWidth, r.value.c_str(),
                    r.target.c_str());
    }
}

}  // namespace bench
