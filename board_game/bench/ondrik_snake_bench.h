// Time to update and draw the board game's snake, for the benchmark table.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Rows of (what, value) measured for `seconds` each in a 640 x 480 window:
// the longest body a board allows (52 stages), moving and drawn every frame.
std::vector<std::pair<std::string, std::string>> medirSerpiente(const std::string& runDir, double seconds);
