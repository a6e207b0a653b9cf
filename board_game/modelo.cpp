/*
 * Loads models through assimp into the global registry escenas and draws them with fixed-function
 * OpenGL. cargarModelo imports a file, loads the diffuse textures its materials name, measures the
 * bounding box and lays out each mesh's arrays, in that order, since every later step reads the
 * scene the import set. setMaxTamanio then picks a uniform scale from the box, and dibujarEscena
 * walks the node tree, applying each mesh's material and drawing its prepared index runs,
 * optionally compiled into a display list. The registry owns every entry until limpiarEscenas
 * deletes them, and the log helpers wrap assimp's default logger.
 */
#include "modelo.h"

#include <FreeImage.h>
#include <assimp/DefaultLogger.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>

// Entries are heap objects addressed by position; a failed import still takes its slot, so the
// indices handed out earlier and later stay valid.
std::vector<EscenaContainer*> escenas;
bool ESCENA_WIREFRAME = false;
bool ESCENA_TEXTURAS = true;
// Off by default, so each frame draws every mesh directly instead of compiling it once into a
// list.
bool ESCENA_USAR_DISPLAY_LISTS = false;

namespace {

// Folds every vertex of this node's meshes, transformed by the accumulated matrix, into min and
// max, then recurses into the children with the same running matrix; trafo is restored on return
// so siblings do not inherit this node's transform. Example: a child translated by (0, 2, 0) under
// a root scaled by 2 puts a vertex at its origin at (0, 4, 0).
void get_bounding_box_for_node(const aiScene* scene, const aiNode* nd, aiVector3D& min, aiVector3D& max,
                               aiMatrix4x4& trafo) {
    const aiMatrix4x4 prev = trafo;
    trafo = trafo * nd->mTransformation;
    for (unsigned n = 0; n < nd->mNumMeshes; ++n) {
        const aiMesh* mesh = scene->mMeshes[nd->mMeshes[n]];
        for (unsigned t = 0; t < mesh->mNumVertices; ++t) {
            aiVector3D tmp = mesh->mVertices[t];
            tmp *= trafo;
            min.x = std::min(min.x, tmp.x);
            min.y = std::min(min.y, tmp.y);
            min.z = std::min(min.z, tmp.z);
            max.x = std::max(max.x, tmp.x);
            max.y = std::max(max.y, tmp.y);
            max.z = std::max(max.z, tmp.z);
        }
    }
    for (unsigned n = 0; n < nd->mNumChildren; ++n) get_bounding_box_for_node(scene, nd->mChildren[n], min, max, trafo);
    trafo = prev;
}

// The box starts inverted at plus and minus 1e10 so the first vertex sets both ends; trafo starts
// as the identity, the aiMatrix4x4 default.
void get_bounding_box(const aiScene* scene, aiVector3D& min, aiVector3D& max) {
    aiMatrix4x4 trafo;
    min = aiVector3D(1e10f, 1e10f, 1e10f);
    max = aiVector3D(-1e10f, -1e10f, -1e10f);
    get_bounding_box_for_node(scene, scene->mRootNode, min, max, trafo);
}

// Texture names come from the model's own files: one that climbs out of the
// model's folder or names an absolute path is not read.
bool nombreSeguro(const std::string& nombre) {
    // A leading slash or backslash marks an absolute path and rejects the name.
    if (nombre.empty() || nombre[0] == '/' || nombre[0] == '\\') return nombre.empty();
    size_t inicio = 0;
    // Splits at every slash or backslash and rejects any component that is exactly "..":
    // "tex/../a.png" fails at its second part, while "a..png" passes because its component is
    // longer than two characters. The loop ends once inicio passes the end, after the last
    // component (fin equal to the size) has been checked.
    while (inicio <= nombre.size()) {
        size_t fin = nombre.find_first_of("/\\", inicio);
        if (fin == std::string::npos) fin = nombre.size();
        if (nombre.compare(inicio, fin - inicio, "..") == 0 && fin - inicio == 2) return false;
        inicio = fin + 1;
    }
    return true;
}


// A face's index count picks its primitive: 1 a point, 2 a line, 3 a triangle, anything larger a
// single polygon.
GLenum modoDeCara(unsigned indices) {
    switch (indices) {
        case 1: return GL_POINTS;
        case 2: return GL_LINES;
        case 3: return GL_TRIANGLES;
        default: return GL_POLYGON;
    }
}

// Every face of the mesh with the primitive its index count chooses, in face
// order, and with the attributes the mesh has: the colour when it has
// colours; the texture coordinate when it has normals and coordinates; the
// normal when it has normals; the position. Faces of one kind in a row go in
// one call; afterwards the current colour, texture coordinate and normal are
// those of the last vertex, as if each had been sent one by one.
void dibujarMalla(const aiMesh* mesh, const MallaGL& malla) {
    // Returning here also keeps indices.back() below from reading an empty vector.
    if (malla.indices.empty()) return;
    // Only colour set 0 of the mesh is drawn.
    const bool colores = mesh->mColors[0] != nullptr;
    const bool normales = mesh->HasNormals();
    const bool texturas = normales && !malla.texturas.empty();
    // Saving the client vertex-array state lets the enables and pointers set below vanish at
    // glPopClientAttrib, so later immediate-mode drawing is not fed from these arrays.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Positions and normals are read straight from assimp's arrays with a stride of one
    // aiVector3D; texture coordinates come from the packed copy in malla, hence stride 0.
    glVertexPointer(3, GL_FLOAT, sizeof(aiVector3D), &mesh->mVertices[0].x);
    if (colores) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, sizeof(aiColor4D), &mesh->mColors[0][0].r);
    }
    if (normales) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, sizeof(aiVector3D), &mesh->mNormals[0].x);
    }
    if (texturas) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, malla.texturas.data());
    }
    for (const MallaGL::Tramo& t : malla.tramos) {
        // primero is an element offset into indices, so data() plus primero points at the run's
        // first index, and cuantos is the run's index count.
        glDrawElements(t.modo, t.cuantos, GL_UNSIGNED_INT, malla.indices.data() + t.primero);
    }
    glPopClientAttrib();
    // GL leaves the current colour, normal and texture coordinate undefined after drawing from
    // enabled arrays, so those of the last index drawn are sent again explicitly.
    const unsigned ultimo = malla.indices.back();
    if (colores) {
        const aiColor4D& c = mesh->mColors[0][ultimo];
        glColor4f(c.r, c.g, c.b, c.a);
    }
    if (texturas) glTexCoord2fv(&malla.texturas[2 * ultimo]);
    if (normales) glNormal3fv(&mesh->mNormals[ultimo].x);
}

}  // namespace

// The importer is created here and deleted in the destructor; copying is deleted in the header so
// two containers never delete the same importer.
EscenaContainer::EscenaContainer()
    : scene(nullptr),
      textureIds(nullptr),
      renderizado(false),
      displayList(0),
      importer(new Assimp::Importer()),
      centro(0.0f, 0.0f, 0.0f),
      escala(1.0f) {}

EscenaContainer::~EscenaContainer() {
    // The importer owns the scene and frees it itself.
    delete importer;
    scene = nullptr;
    // A video-mode change reloads every texture; the old ones go with the model.
    if (textureIds && !textureIdMap.empty()) {
        glDeleteTextures(static_cast<GLsizei>(textureIdMap.size()), textureIds);
    }
    if (displayList) glDeleteLists(displayList, 1);
    textureIdMap.clear();
    delete[] textureIds;
}

void EscenaContainer::setMaxTamanio(float x, float y, float z) {
    // Example: a box of 4 by 2 by 0 fitted into 2, 2, 2 gives min(0.5, 1) = 0.5, z being skipped;
    // a model with no extent on any axis leaves e infinite and falls back to a scale of 1.
    const vmath::Vector3f s = boundingBox.size();
    // A flat model has no size along one axis: that axis does not limit it.
    float e = HUGE_VALF;
    if (s.x > 0) e = std::min(e, x / s.x);
    if (s.y > 0) e = std::min(e, y / s.y);
    if (s.z > 0) e = std::min(e, z / s.z);
    escala = std::isfinite(e) ? e : 1.0f;
    // A compiled list holds the old scale, so it is dropped and renderizado cleared, and the next
    // draw scales and compiles anew.
    if (ESCENA_USAR_DISPLAY_LISTS && displayList) {
        glDeleteLists(displayList, 1);
        displayList = 0;
    }
    renderizado = false;
}

// The centre is the middle of the transformed box on each axis; for example x from -1 to 3 gives
// 1. Both values come from one walk of the whole node tree.
void EscenaContainer::getCentroAndBB() {
    aiVector3D min, max;
    get_bounding_box(scene, min, max);
    centro = vmath::Vector3f((min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f, (min.z + max.z) / 2.0f);
    boundingBox = vmath::Aabb3f(vmath::Vector3f(min.x, min.y, min.z), vmath::Vector3f(max.x, max.y, max.z));
}

// mallas gets one entry per scene mesh, so a node's mesh index picks its arrays directly in
// recursive_render; this must run before the first draw.
void EscenaContainer::prepararMallas() {
    mallas.assign(scene->mNumMeshes, MallaGL());
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        MallaGL& malla = mallas[m];
        if (mesh->HasTextureCoords(0)) {
            // Coordinates are packed two floats per vertex, indexed by vertex number like the
            // positions, so the same face indices address both.
            malla.texturas.resize(2 * static_cast<size_t>(mesh->mNumVertices));
            for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
                malla.texturas[2 * v] = mesh->mTextureCoords[0][v].x;
                malla.texturas[2 * v + 1] = 1 - mesh->mTextureCoords[0][v].y;
            }
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            // A face without indices adds nothing and does not break a run.
            if (face.mNumIndices == 0) continue;
            const GLenum modo = modoDeCara(face.mNumIndices);
            // The offset where this face's indices begin, taken before they are appended.
            const GLsizei primero = static_cast<GLsizei>(malla.indices.size());
            malla.indices.insert(malla.indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
            // Separate polygons cannot share a call; points, lines and triangles can.
            if (!malla.tramos.empty() && malla.tramos.back().modo == modo && modo != GL_POLYGON) {
                malla.tramos.back().cuantos += static_cast<GLsizei>(face.mNumIndices);
            } else {
                // Example: faces triangle, triangle, quad, triangle give the runs TRIANGLES (0,
                // 6), POLYGON (6, 4), TRIANGLES (10, 3); two quads in a row would still be two
                // runs.
                malla.tramos.push_back({modo, primero, static_cast<GLsizei>(face.mNumIndices)});
            }
        }
    }
}

// Logs a line on every call before drawing.
void EscenaContainer::dibujarEscena() {
    logInfo("drawing objects");
    recursive_render(scene->mRootNode, escala);
    // With no list compiled displayList is 0, which names no list, so this call draws nothing.
    glCallList(displayList);
}

// The three enable states read here are put back at the end, so one node's material switches do
// not leak to its siblings or to the caller.
void EscenaContainer::recursive_render(const aiNode* nd, float esc) {
    const GLboolean luz = glIsEnabled(GL_LIGHTING);
    const GLboolean colorMaterial = glIsEnabled(GL_COLOR_MATERIAL);
    const GLboolean textura = glIsEnabled(GL_TEXTURE_2D);
    if (ESCENA_TEXTURAS) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // Only a node with exactly one mesh and no children is compiled, since displayList holds a
    // single list per model.
    const bool simple = nd->mNumMeshes == 1 && nd->mNumChildren == 0;
    aiMatrix4x4 m = nd->mTransformation;
    // assimp stores matrices row-major while glMultMatrixf reads column-major, hence the
    // transpose.
    m.Transpose();
    glPushMatrix();
    glMultMatrixf(reinterpret_cast<const GLfloat*>(&m));

    for (unsigned n = 0; n < nd->mNumMeshes; ++n) {
        const aiMesh* mesh = scene->mMeshes[nd->mMeshes[n]];
        // Binds the mesh's diffuse texture and sets its material colours, fill mode and face
        // culling before it draws.
        apply_material(this, scene->mMaterials[mesh->mMaterialIndex]);
        // Fixed-function lighting shades with the current normal, so lighting is turned on only
        // for meshes that supply normals.
        if (mesh->HasNormals()) {
            glEnable(GL_LIGHTING);
        } else {
            glDisable(GL_LIGHTING);
        }
        // Without vertex colours and with textures on, colour material is switched off so the
        // colours set by apply_material stay in force.
        if (mesh->mColors[0] == nullptr && ESCENA_TEXTURAS) {
            glDisable(GL_COLOR_MATERIAL);
        } else {
            // Mesa settles a colour given outside glBegin only when something
            // reads it, and colour material takes the colour when switched on:
            // settle it, then switch colour material on afresh.
            GLfloat actual[4];
            glGetFloatv(GL_CURRENT_COLOR, actual);
            glDisable(GL_COLOR_MATERIAL);
            glEnable(GL_COLOR_MATERIAL);
        }
        bool compilando = false;
        if (ESCENA_USAR_DISPLAY_LISTS && simple && !renderizado) {
            displayList = glGenLists(1);
            glNewList(displayList, GL_COMPILE);
            compilando = true;
        }
        // Once renderizado is set nothing is drawn here; without display lists it stays false, so
        // each call draws the mesh directly.
        if (!renderizado) {
            glScalef(esc, esc, esc);
            dibujarMalla(mesh, mallas[nd->mMeshes[n]]);
        }
        if (compilando) {
            glEndList();
            renderizado = true;
            glCallList(displayList);
        }
    }
    // Children draw before glPopMatrix, so each inherits this node's transform.
    for (unsigned n = 0; n < nd->mNumChildren; ++n) recursive_render(nd->mChildren[n], esc);
    glPopMatrix();
    if (luz) glEnable(GL_LIGHTING); else glDisable(GL_LIGHTING);
    if (colorMaterial) glEnable(GL_COLOR_MATERIAL); else glDisable(GL_COLOR_MATERIAL);
    if (textura) glEnable(GL_TEXTURE_2D); else glDisable(GL_TEXTURE_2D);
}

// The entry is registered before the import, so even a failure takes an index; on success the
// returned index is the entry's position.
int cargarModelo(const std::string& path, const std::string& texturas) {
    EscenaContainer* escena = new EscenaContainer();
    escenas.push_back(escena);
    escena->scene = escena->importer->ReadFile(path, aiProcessPreset_TargetRealtime_Quality | aiProcess_FlipUVs);
    // An import without a root node counts as failed; scene is cleared so callers that test scene
    // skip the entry.
    if (!escena->scene || !escena->scene->mRootNode) {
        escena->scene = nullptr;
        logInfo(escena->importer->GetErrorString());
        return -1;
    }
    logInfo("Import of scene " + path + " succeeded.");
    // Textures, box and mesh arrays all read the imported scene, so they run only after it is set,
    // in this order.
    LoadGLTextures(escena, texturas);
    escena->getCentroAndBB();
    escena->prepararMallas();
    escena->renderizado = false;
    return static_cast<int>(escenas.size()) - 1;
}

EscenaContainer* getEscena(int idx) {
    if (idx < 0 || idx >= static_cast<int>(escenas.size())) return nullptr;
    return escenas[idx];
}

// Deleting each entry frees its importer, textures and list; the registry is then emptied, so
// getEscena returns null for every old index.
void limpiarEscenas() {
    for (EscenaContainer*& e : escenas) {
        delete e;
        e = nullptr;
    }
    escenas.clear();
}

// Both flags take effect on the next draw, read by apply_material and recursive_render.
void setEscenaWireframe(bool on) { ESCENA_WIREFRAME = on; }
void setEscenaTextures(bool on) { ESCENA_TEXTURAS = on; }

// Keeps everything up to and including the last separator: "res/Apple.obj" gives "res/", and a
// path without a separator gives an empty prefix.
std::string getBasePath(const std::string& path) {
    const size_t pos = path.find_last_of("\\/");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

// Collects the diffuse-texture names of all materials in textureIdMap, generates one GL name per
// entry, then uploads each image; it stops with false at the first image that cannot be read or
// converted.
bool LoadGLTextures(EscenaContainer* escena, const std::string& path) {
    const aiScene* scene = escena->scene;
    if (scene->HasTextures()) logInfo("Support for meshes with embedded textures is not implemented");
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
        aiString nombre;
        for (unsigned texIndex = 0;; ++texIndex) {
            const aiReturn r = scene->mMaterials[m]->GetTexture(aiTextureType_DIFFUSE, texIndex, &nombre);
            escena->textureIdMap.emplace(nombre.C_Str(), 0u);
            if (r != AI_SUCCESS) break;
        }
    }
    // The map holds each name once, so a texture shared by several materials gets one GL name.
    const size_t cuantas = escena->textureIdMap.size();
    escena->textureIds = new GLuint[cuantas];
    glGenTextures(static_cast<GLsizei>(cuantas), escena->textureIds);

    size_t i = 0;
    // GL names are handed out in the map's key order, so the i-th name in sorted order gets
    // textureIds[i].
    for (auto& entrada : escena->textureIdMap) {
        entrada.second = escena->textureIds[i++];
        const std::string archivo = getBasePath(path) + entrada.first;
        FIBITMAP* imagen = nullptr;
        FIBITMAP* imagen24 = nullptr;
        const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(archivo.c_str());
        // A name nombreSeguro rejects, or an unknown file extension, leaves imagen null and fails
        // like a missing file.
        if (nombreSeguro(entrada.first) && fif != FIF_UNKNOWN) imagen = FreeImage_Load(fif, archivo.c_str(), 0);
        if (imagen) imagen24 = FreeImage_ConvertTo24Bits(imagen);
        if (!imagen24) {
            if (imagen) FreeImage_Unload(imagen);
            logInfo("Couldn't load Image: " + entrada.first);
            return false;
        }
        glBindTexture(GL_TEXTURE_2D, entrada.second);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // FreeImage pads every row to 4 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // FreeImage keeps 24-bit pixels in blue, green, red order on little-endian hosts, hence
        // GL_BGR_EXT, and stores rows bottom-up, which matches GL's texture origin.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(FreeImage_GetWidth(imagen24)),
                     static_cast<GLsizei>(FreeImage_GetHeight(imagen24)), 0, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                     FreeImage_GetBits(imagen24));
        // Leaves unpack alignment at 1 and row length and skips at 0 for later uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        // Both bitmaps are freed once glTexImage2D has copied the pixels into GL.
        FreeImage_Unload(imagen);
        FreeImage_Unload(imagen24);
    }
    return true;
}

void set_float4(float f[4], float a, float b, float c, float d) {
    f[0] = a;
    f[1] = b;
    f[2] = c;
    f[3] = d;
}

void color4_to_float4(const aiColor4D* c, float f[4]) {
    f[0] = c->r;
    f[1] = c->g;
    f[2] = c->b;
    f[3] = c->a;
}

void Color4f(const aiColor4D* color) { glColor4f(color->r, color->g, color->b, color->a); }

void apply_material(EscenaContainer* escena, const aiMaterial* mtl) {
    aiString texPath;
    if (mtl->GetTexture(aiTextureType_DIFFUSE, 0, &texPath) == AI_SUCCESS) {
        // operator[] adds a missing name with 0, and entries LoadGLTextures never reached still
        // hold 0, so such a texture binds the default texture 0.
        glBindTexture(GL_TEXTURE_2D, escena->textureIdMap[texPath.C_Str()]);
    }
    struct Clave {
        const char* key;
        GLenum param;
        float defecto[4];
    };
    // These defaults are OpenGL's own initial material values, so a material without one of the
    // keys gets what GL would start with.
    static const Clave claves[] = {
        {"$clr.diffuse", GL_DIFFUSE, {0.8f, 0.8f, 0.8f, 1.0f}},
        {"$clr.specular", GL_SPECULAR, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"$clr.ambient", GL_AMBIENT, {0.2f, 0.2f, 0.2f, 1.0f}},
        {"$clr.emissive", GL_EMISSION, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Clave& c : claves) {
        float valor[4];
        aiColor4D color;
        if (aiGetMaterialColor(mtl, c.key, 0, 0, &color) == AI_SUCCESS) {
            color4_to_float4(&color, valor);
        } else {
            set_float4(valor, c.defecto[0], c.defecto[1], c.defecto[2], c.defecto[3]);
        }
        glMaterialfv(GL_FRONT_AND_BACK, c.param, valor);
    }
    // Shininess is set only when both values exist, as their product: 32 times 0.5 gives 16.
    // Otherwise the previous mesh's shininess stays in force.
    float shininess = 0.0f, strength = 0.0f;
    // max is in and out: it gives the room in the array and comes back as the count read, so it is
    // reset to 1 before each query.
    unsigned int max = 1;
    const bool tieneBrillo = aiGetMaterialFloatArray(mtl, AI_MATKEY_SHININESS, &shininess, &max) == AI_SUCCESS;
    max = 1;
    const bool tieneFuerza =
        aiGetMaterialFloatArray(mtl, AI_MATKEY_SHININESS_STRENGTH, &strength, &max) == AI_SUCCESS;
    if (tieneBrillo && tieneFuerza) glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess * strength);

    int wireframe = 0;
    max = 1;
    GLenum modo = GL_FILL;
    if (aiGetMaterialIntegerArray(mtl, AI_MATKEY_ENABLE_WIREFRAME, &wireframe, &max) == AI_SUCCESS && wireframe) {
        modo = GL_LINE;
    }
    // The global wireframe switch overrides the material's own setting.
    if (ESCENA_WIREFRAME) modo = GL_LINE;
    glPolygonMode(GL_FRONT_AND_BACK, modo);

    int dosCaras = 0;
    max = 1;
    if (aiGetMaterialIntegerArray(mtl, AI_MATKEY_TWOSIDED, &dosCaras, &max) == AI_SUCCESS && dosCaras) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

// Until createAILogger runs, DefaultLogger::get returns a logger that discards the messages.
void logInfo(const std::string& text) { Assimp::DefaultLogger::get()->info(text.c_str()); }
void logDebug(const std::string& text) { Assimp::DefaultLogger::get()->debug(text.c_str()); }

void createAILogger() {
    Assimp::DefaultLogger::create("", Assimp::Logger::VERBOSE, aiDefaultLogStream_STDOUT);
    Assimp::DefaultLogger::create("assimp_log.txt", Assimp::Logger::VERBOSE, aiDefaultLogStream_FILE);
    logInfo("this is my info-call");
}

// Later log calls go to the silent default logger again.
void destroyAILogger() { Assimp::DefaultLogger::kill(); }
