// What the generator produces and at which scale the game draws each model.
#pragma once

#include <string>

namespace ag {

struct ModelInfo {
    const char* name;
    float drawScale; // normals are written with this length
};

// Order is just the order they are written and previewed in.
inline constexpr ModelInfo kModels[] = {
    {"island3", 20.0f}, {"island2", 20.0f}, {"island", 20.0f}, {"tree", 1.0f},   {"cloud1", 5.0f},
    {"cloud2", 5.0f},   {"cloud3", 5.0f},   {"grass", 1.5f},   {"cherry", 2.0f}, {"rock", 1.0f},
    {"head", 5.0f},     {"tail", 5.0f},
};

inline constexpr const char* kSkyFaces[6] = {"right", "left", "bottom", "top", "back", "front"};

// Each writer returns false and sets `err` on failure.
bool writeModels(const std::string& modelsDir, std::string& err);
bool writeTextures(const std::string& texDir, std::string& err);
bool writeSky(const std::string& texDir, std::string& err);

// The board game's and the stadium game's files, written into their run
// folders with the names and sub-folders each game reads.
bool writeOndrikAssets(const std::string& runDir, std::string& err);
bool writeBrisquelAssets(const std::string& runDir, std::string& err);

} // namespace ag
