// Models of the board game (walls and food) read through assimp, kept in a
// registry addressed by index and drawn node by node in immediate mode.
#pragma once
#include <GL/gl.h>

#include <map>
#include <string>
#include <vector>

#include "vmath.h"

#include <assimp/color4.h>

struct aiScene;
struct aiNode;
struct aiMaterial;
namespace Assimp {
class Importer;
}

// What one mesh sends to GL, laid out once at import so that a frame draws a
// mesh in a few calls: the texture coordinates as the drawing takes them
// (u, 1 - v), every face's indices in face order, and the runs of faces of
// one primitive type.
struct MallaGL {
    struct Tramo {
        GLenum modo;
        GLsizei primero;
        GLsizei cuantos;
    };
    std::vector<GLfloat> texturas;
    std::vector<GLuint> indices;
    std::vector<Tramo> tramos;
};

class EscenaContainer {
public:
    EscenaContainer();
    ~EscenaContainer();
    EscenaContainer(const EscenaContainer&) = delete;
    EscenaContainer& operator=(const EscenaContainer&) = delete;

    // Scales the model so that it fits a box of x by y by z.
    void setMaxTamanio(float x, float y, float z);
    void getCentroAndBB();
    void dibujarEscena();
    void recursive_render(const aiNode* nd, float escala);
    // Lays out the arrays of every mesh of the scene (after the import).
    void prepararMallas();

    const aiScene* scene;
    std::map<std::string, GLuint> textureIdMap;
    GLuint* textureIds;
    bool renderizado;
    GLuint displayList;
    Assimp::Importer* importer;
    vmath::Aabb3f boundingBox;
    vmath::Vector3f centro;
    float escala;
    std::vector<MallaGL> mallas;  // one per mesh of the scene
};

extern std::vector<EscenaContainer*> escenas;
extern bool ESCENA_WIREFRAME;
extern bool ESCENA_TEXTURAS;
extern bool ESCENA_USAR_DISPLAY_LISTS;

// Imports a model into a new registry entry; its index, or -1 on failure
// (the failed entry stays in the registry, without a scene).
int cargarModelo(const std::string& path, const std::string& texturas);
// The entry at that index, or null for an index outside the registry.
EscenaContainer* getEscena(int idx);
void limpiarEscenas();
void setEscenaWireframe(bool on);
void setEscenaTextures(bool on);

bool LoadGLTextures(EscenaContainer* escena, const std::string& path);
void apply_material(EscenaContainer* escena, const aiMaterial* mtl);
std::string getBasePath(const std::string& path);
void Color4f(const aiColor4D* color);
void set_float4(float f[4], float a, float b, float c, float d);
void color4_to_float4(const aiColor4D* c, float f[4]);
void logInfo(const std::string& text);
void logDebug(const std::string& text);
void createAILogger();
void destroyAILogger();
