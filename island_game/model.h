#pragma once
#include <GL/gl.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A static mesh read from "<base>.obj" and "<base>.mtl", held as unindexed
// triangle arrays per material, ready for client-side vertex arrays.
class Model {
public:
    Model();
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    void load(const std::string& basePath);
    void loadMaterials(const std::string& basePath);
    void draw();

    // Per-material attributes, keyed by material name (byte order).
    // positions/normals hold floatCounts[m] floats (9 per triangle); texCoords
    // holds 6 floats per triangle slot (zeros where the file gave none).
    std::map<std::string, std::vector<float>> positions;
    std::map<std::string, uint32_t> floatCounts;
    std::map<std::string, std::vector<float>> normals;
    std::map<std::string, std::vector<float>> texCoords;
    std::map<std::string, std::vector<float>> specularColors;  // 4 floats
    std::map<std::string, std::vector<float>> diffuseColors;   // 4 floats
    std::map<std::string, std::vector<float>> ambientColors;   // 4 floats
    std::map<std::string, float> shininess;
    std::map<std::string, int32_t> textureIds;  // -1: no texture

private:
    // One compiled display list per material and texturing state: the
    // geometry does not change after loading (the maps are read, not
    // written, by everything but the reader), so it is handed to GL once.
    void drawGeometry(const std::string& name, bool textured, const float* vertices,
                      const float* normalData, const float* tex, GLsizei corners);
    void deleteLists();
    std::map<std::string, GLuint> drawLists[2];

    // Deletes the textures and empties every map (a model loaded twice).
    void clear();
};
