// Models and textures on small files made here: box, centre and fitting
// scale, failed imports, materials without textures, the registry, the GL
// material state, the drawing with textures or wireframe, and image uploads
// whose rows are padded.
#include <FreeImage.h>
#include <GL/gl.h>
#include <assimp/DefaultLogger.hpp>
#include <assimp/LogStream.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "modelo.h"
#include "ondrik_support.h"
#include "vista.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a GL window and its own temporary folder. The scene registry is emptied before
// and after.
class Modelos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(abrirVentanaGL());
        // The process id in the folder name keeps concurrent test processes apart.
        dir = fs::temp_directory_path() / ("ondrik-modelo-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Emptying the registry first makes the first model of every test index 0.
        limpiarEscenas();
    }
    void TearDown() override {
        limpiarEscenas();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir, ec);
    }
    // A box from (0,0,0) to (4,1,2), its faces turned outward, with material m; with `dosMateriales` its
    // last three faces take material n.
    std::string caja(const std::string& nombre, const std::string& mtl, bool dosMateriales = false) {
        std::ofstream(dir / (nombre + ".mtl")) << mtl;
        std::ofstream obj(dir / (nombre + ".obj"));
        obj << "mtllib " << nombre << ".mtl\n";
        // Bit 0 of i gives x 0 or 4, bit 1 gives y 0 or 1, bit 2 gives z 0 or 2. OBJ numbers are i
        // + 1: vertex 6 is (4, 0, 2), vertex 8 is (4, 1, 2).
        for (int i = 0; i < 8; ++i) obj << "v " << (i & 1) * 4 << " " << ((i >> 1) & 1) << " " << ((i >> 2) & 1) * 2 << "\n";
        // Four texture coordinates with distinct v values. Each face's corners take 1 to 4 in
        // order, so every drawn pair can be traced back.
        obj << "vt 0 0.1\nvt 1 0.2\nvt 1 0.3\nvt 0 0.4\nusemtl m\n";
        // Each row lists one face's corners. For example {6, 8, 7, 5} are i = 5, 7, 6, 4, all with
        // z = 2: the front face.
        const int caras[6][4] = {{3, 4, 2, 1}, {6, 8, 7, 5}, {2, 6, 5, 1}, {7, 8, 4, 3}, {5, 7, 3, 1}, {4, 8, 6, 2}};
        for (int k = 0; k < 6; ++k) {
            const int* c = caras[k];
            // Switching before face 3 puts faces 3, 4 and 5 on material n.
            if (dosMateriales && k == 3) obj << "usemtl n\n";
            obj << "f " << c[0] << "/1 " << c[1] << "/2 " << c[2] << "/3 " << c[3] << "/4\n";
        }
        return (dir / (nombre + ".obj")).string();
    }
    void imagen(const std::string& nombre, int w, int h) {
        // Pixel (x, y) gets red 40x + 1, green 50y + 2 and blue 200. The upload tests read those
        // values back.
        FIBITMAP* b = FreeImage_Allocate(w, h, 24);
        for (int yy = 0; yy < h; ++yy) {
            BYTE* linea = FreeImage_GetScanLine(b, yy);
            for (int xx = 0; xx < w; ++xx) {
                linea[xx * 3 + FI_RGBA_RED] = static_cast<BYTE>(40 * xx + 1);
                linea[xx * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(50 * yy + 2);
                linea[xx * 3 + FI_RGBA_BLUE] = 200;
            }
        }
        FreeImage_Save(FIF_PNG, b, (dir / nombre).string().c_str(), 0);
        FreeImage_Unload(b);
    }
    // The folder ends in a slash, in the form the tests pass to cargarModelo.
    std::string carpeta() const { return dir.string() + "/"; }
    fs::path dir;
};

TEST_F(Modelos, BoxCentreAndFittingScale) {
    imagen("piel.png", 4, 4);
    const std::string obj = caja("caja", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n");
    // 0 is the registry index given to the first model loaded.
    ASSERT_EQ(cargarModelo(obj, carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    ASSERT_TRUE(e && e->scene);
    // The box spans 0..4, 0..1 and 0..2, so its centre is (2, 0.5, 1).
    EXPECT_NEAR(e->centro.x, 2.0f, 1e-5f);
    EXPECT_NEAR(e->centro.y, 0.5f, 1e-5f);
    EXPECT_NEAR(e->centro.z, 1.0f, 1e-5f);
    EXPECT_NEAR(e->boundingBox.size().x, 4.0f, 1e-5f);
    // The longest side is x = 4, so fitting into 2 x 2 x 2 gives 2 / 4 = 0.5.
    e->setMaxTamanio(2, 2, 2);
    EXPECT_FLOAT_EQ(e->escala, 0.5f);
    ASSERT_EQ(e->textureIdMap.size(), 1u);
    EXPECT_NE(e->textureIdMap.begin()->second, 0u);
    EXPECT_TRUE(glIsTexture(e->textureIdMap.begin()->second));
    // The textures go with the model.
    const GLuint tex = e->textureIdMap.begin()->second;
    limpiarEscenas();
    // Emptying the registry deletes the model's GL textures too.
    EXPECT_FALSE(glIsTexture(tex));
    EXPECT_EQ(cargarModelo(obj, carpeta()), 0) << "an emptied registry starts at 0 again";
}

// The model draws exactly these vertices, in this order.
void esperarVertices(EscenaContainer* e, const std::vector<PuntoGL>& esperados) {
    const std::vector<PuntoGL> dibujados = verticesDibujados([&] { e->dibujarEscena(); });
    // An ASSERT here keeps the loop below from indexing past the drawn vertices.
    ASSERT_EQ(dibujados.size(), esperados.size());
    for (size_t k = 0; k < esperados.size(); ++k) {
        EXPECT_NEAR(dibujados[k].x, esperados[k].x, 0.01f) << "vertex " << k;
        EXPECT_NEAR(dibujados[k].y, esperados[k].y, 0.01f) << "vertex " << k;
        EXPECT_NEAR(dibujados[k].z, esperados[k].z, 0.01f) << "vertex " << k;
    }
}

TEST_F(Modelos, DrawsEveryFaceInOrderAndLeavesTheLastVertexCurrent) {
    imagen("piel.png", 4, 4);
    ASSERT_EQ(cargarModelo(caja("caja", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n"), carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    ASSERT_EQ(e->scene->mNumMeshes, 1u);
    const aiMesh* mesh = e->scene->mMeshes[0];
    ASSERT_TRUE(mesh->HasNormals() && mesh->HasTextureCoords(0));

    std::vector<PuntoGL> esperados;
    // Expected order: faces in mesh order, each face's indices in stored order.
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        for (unsigned i = 0; i < mesh->mFaces[f].mNumIndices; ++i) {
            const aiVector3D& v = mesh->mVertices[mesh->mFaces[f].mIndices[i]];
            esperados.push_back({v.x, v.y, v.z});
        }
    }
    // Start from a normal and texture coordinate no vertex has, so the values read back afterwards
    // can only have come from the draw.
    glNormal3f(0, 0, 0);
    glTexCoord2f(-5, -5);
    esperarVertices(e, esperados);
    // As after sending the vertices one by one: the last one's normal and its
    // texture coordinate with v turned over.
    const aiFace& ultima = mesh->mFaces[mesh->mNumFaces - 1];
    const unsigned idx = ultima.mIndices[ultima.mNumIndices - 1];
    GLfloat normal[3], textura[4];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, textura);
    EXPECT_FLOAT_EQ(normal[0], mesh->mNormals[idx].x);
    EXPECT_FLOAT_EQ(normal[1], mesh->mNormals[idx].y);
    EXPECT_FLOAT_EQ(normal[2], mesh->mNormals[idx].z);
    EXPECT_FLOAT_EQ(textura[0], mesh->mTextureCoords[0][idx].x);
    // The current t is 1 minus the imported v, undoing the flip made on import.
    EXPECT_FLOAT_EQ(textura[1], 1 - mesh->mTextureCoords[0][idx].y);
}

TEST_F(Modelos, TextureCoordinatesAndImagesReachGLAsTheFilesHoldThem) {
    // The import turns v over and the drawing turns it back: every vertex
    // carries a pair of the file's own. The image is uploaded pixel for pixel,
    // its padded rows and its blue-green-red order undone.
    imagen("tres.png", 3, 2);
    ASSERT_EQ(cargarModelo(caja("caja", "newmtl m\nKd 1 1 1\nmap_Kd tres.png\n"), carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    const float delArchivo[4][2] = {{0, 0.1f}, {1, 0.2f}, {1, 0.3f}, {0, 0.4f}};
    const std::vector<VerticeGL> vs = verticesConAtributos([&] { e->dibujarEscena(); });
    ASSERT_FALSE(vs.empty());
    for (const VerticeGL& v : vs) {
        bool hallado = false;
        // Each drawn (s, t) must equal one of the four pairs written by caja, within 1e-5.
        for (const auto& par : delArchivo) hallado |= std::fabs(v.s - par[0]) < 1e-5f && std::fabs(v.t - par[1]) < 1e-5f;
        ASSERT_TRUE(hallado) << "texture coordinate (" << v.s << ", " << v.t << ") is not in the file";
    }

    // 3 x 2 pixels of 3 bytes each is 18 bytes. GL_PACK_ALIGNMENT 1 keeps the read-back rows at 9
    // bytes, matching the (yy*3 + xx)*3 index.
    std::vector<unsigned char> px(3 * 2 * 3);
    // at() throws for a missing name rather than inserting a 0 entry.
    glBindTexture(GL_TEXTURE_2D, e->textureIdMap.at("tres.png"));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    for (int yy = 0; yy < 2; ++yy) {
        for (int xx = 0; xx < 3; ++xx) {
            const unsigned char* p = &px[(yy * 3 + xx) * 3];
            EXPECT_EQ(p[0], 40 * xx + 1) << "red at " << xx << "," << yy;
            EXPECT_EQ(p[1], 50 * yy + 2) << "green at " << xx << "," << yy;
            EXPECT_EQ(p[2], 200) << "blue at " << xx << "," << yy;
        }
    }
}

TEST_F(Modelos, FailedImportGivesMinusOneAndAnEntryWithoutScene) {
    // A missing file returns -1 yet still adds a registry entry whose scene is null. Index -1
    // gives nullptr.
    EXPECT_EQ(cargarModelo(carpeta() + "no_hay.obj", carpeta()), -1);
    EXPECT_EQ(escenas.size(), 1u);
    EXPECT_EQ(getEscena(-1), nullptr);
    ASSERT_NE(getEscena(0), nullptr);
    EXPECT_EQ(getEscena(0)->scene, nullptr);
}

// What the model code logs through the import library's default logger,
// while this lives (the game itself installs no sink).
class RegistroAssimp {
public:
    // Replaces the default logger with one that has no file output. The stream collects info,
    // warnings and errors.
    RegistroAssimp() {
        Assimp::DefaultLogger::create(nullptr, Assimp::Logger::NORMAL, 0);
        Assimp::DefaultLogger::get()->attachStream(new Flujo(texto), Assimp::Logger::Info | Assimp::Logger::Warn |
                                                                           Assimp::Logger::Err);
    }
    ~RegistroAssimp() { Assimp::DefaultLogger::kill(); }
    // Copying is deleted so that only one object ends the logger.
    RegistroAssimp(const RegistroAssimp&) = delete;
    RegistroAssimp& operator=(const RegistroAssimp&) = delete;
    std::string leido() const { return *texto; }

private:
    class Flujo : public Assimp::LogStream {
    public:
        explicit Flujo(std::shared_ptr<std::string> destino) : destino(std::move(destino)) {}
        void write(const char* mensaje) override { *destino += mensaje; }

    private:
        // Logger and test share the string through this pointer, so the text stays readable
        // however long the stream object lives.
        std::shared_ptr<std::string> destino;
    };
    std::shared_ptr<std::string> texto = std::make_shared<std::string>();
};

TEST_F(Modelos, AMaterialWithoutTextureStopsTheModelsTextures) {
    imagen("piel.png", 4, 4);
    RegistroAssimp registro;
    // Material m has only a colour. n carries piel.png and covers the last three faces.
    const std::string obj = caja("dos", "newmtl m\nKd 1 0 0\nnewmtl n\nKd 1 1 1\nmap_Kd piel.png\n", true);
    ASSERT_EQ(cargarModelo(obj, carpeta()), 0) << "the model loads all the same";
    EscenaContainer* e = getEscena(0);
    // The empty name of material m comes first in key order and cannot load.
    ASSERT_EQ(e->textureIdMap.size(), 2u);
    ASSERT_TRUE(e->textureIdMap.count(""));
    EXPECT_NE(registro.leido().find("Couldn't load Image: \n"), std::string::npos) << "the failure is not logged";
    // After the empty name fails, piel.png's entry stays 0: no texture was made for it.
    EXPECT_EQ(e->textureIdMap["piel.png"], 0u) << "a texture after the failed one was made";
    GLint ancho = -1;
    glBindTexture(GL_TEXTURE_2D, e->textureIdMap[""]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
    EXPECT_EQ(ancho, 0) << "an image loaded for the empty name";
    // 6 faces drawn as 2 triangles of 3 vertices each gives 36.
    EXPECT_EQ(verticesDibujados([&] { e->dibujarEscena(); }).size(), 36u) << "the model is still drawn whole";
}

TEST_F(Modelos, MaterialSetsColoursShininessFillCullingAndTexture) {
    // Each row: a material's keys and the wireframe switch, then the GL state
    // apply_material leaves, read back for the front and the back faces.
    struct Color {
        float v[4];
    };
    // These are OpenGL's own material defaults. A row without colour keys expects apply_material
    // to write them, not keep the 0.3 set before.
    const Color difusoDef{{0.8f, 0.8f, 0.8f, 1}}, negro{{0, 0, 0, 1}}, ambienteDef{{0.2f, 0.2f, 0.2f, 1}};
    struct Caso {
        const char* name;
        std::function<void(aiMaterial&)> claves;
        bool alambreGlobal;
        Color difuso, especular, ambiente, emision;
        float brillo;  // 7 is the value set before
        GLenum modo;
        bool culling;
        bool texturaPropia;  // binds the material's texture, else keeps the bound one
    };
    // Each helper returns a setter that adds one property under its key with texture type 0 and
    // index 0.
    auto color = [](const char* clave, aiColor4D c) {
        return [=](aiMaterial& m) { m.AddProperty(&c, 1, clave, 0, 0); };
    };
    auto flotante = [](const char* clave, float f) { return [=](aiMaterial& m) { m.AddProperty(&f, 1, clave, 0, 0); }; };
    auto entero = [](const char* clave, int i) { return [=](aiMaterial& m) { m.AddProperty(&i, 1, clave, 0, 0); }; };
    const Caso casos[] = {
        {"no keys", [](aiMaterial&) {}, false, difusoDef, negro, ambienteDef, negro, 7, GL_FILL, false, false},
        {"every colour",
         [&](aiMaterial& m) {
             color("$clr.diffuse", {0.1f, 0.2f, 0.3f, 0.4f})(m);
             color("$clr.specular", {0.5f, 0.6f, 0.7f, 0.8f})(m);
             color("$clr.ambient", {0.9f, 0.1f, 0.2f, 0.3f})(m);
             color("$clr.emissive", {0.4f, 0.5f, 0.6f, 0.7f})(m);
         },
         false, {{0.1f, 0.2f, 0.3f, 0.4f}}, {{0.5f, 0.6f, 0.7f, 0.8f}}, {{0.9f, 0.1f, 0.2f, 0.3f}},
         {{0.4f, 0.5f, 0.6f, 0.7f}}, 7, GL_FILL, false, false},
        {"shininess times its strength",
         [&](aiMaterial& m) {
             flotante("$mat.shininess", 20)(m);
             flotante("$mat.shinpercent", 0.5f)(m);
         },
         false, difusoDef, negro, ambienteDef, negro, 10, GL_FILL, false, false},
        {"shininess alone", flotante("$mat.shininess", 20), false, difusoDef, negro, ambienteDef, negro, 7, GL_FILL,
         false, false},
        {"strength alone", flotante("$mat.shinpercent", 0.5f), false, difusoDef, negro, ambienteDef, negro, 7, GL_FILL,
         false, false},
        {"wireframe material", entero("$mat.wireframe", 1), false, difusoDef, negro, ambienteDef, negro, 7, GL_LINE,
         false, false},
        {"wireframe key off", entero("$mat.wireframe", 0), false, difusoDef, negro, ambienteDef, negro, 7, GL_FILL,
         false, false},
        {"wireframe switch", [](aiMaterial&) {}, true, difusoDef, negro, ambienteDef, negro, 7, GL_LINE, false, false},
        {"switch over a wireframe key off", entero("$mat.wireframe", 0), true, difusoDef, negro, ambienteDef, negro, 7,
         GL_LINE, false, false},
        {"two-sided culls", entero("$mat.twosided", 1), false, difusoDef, negro, ambienteDef, negro, 7, GL_FILL, true,
         false},
        {"two-sided off", entero("$mat.twosided", 0), false, difusoDef, negro, ambienteDef, negro, 7, GL_FILL, false,
         false},
        {"diffuse texture",
         [](aiMaterial& m) {
             const aiString nombre("piel.png");
             // The name is looked up in escena.textureIdMap, so texturas[0] must end up bound.
             m.AddProperty(&nombre, AI_MATKEY_TEXTURE_DIFFUSE(0));
         },
         false, difusoDef, negro, ambienteDef, negro, 7, GL_FILL, false, true},
    };
    // texturas[0] belongs to the material and texturas[1] is bound beforehand. The final binding
    // shows whether apply_material bound its own.
    GLuint texturas[2];
    glGenTextures(2, texturas);
    // A bare container with only the texture map filled is enough for apply_material.
    EscenaContainer escena;
    escena.textureIdMap["piel.png"] = texturas[0];
    const GLfloat basura[4] = {0.3f, 0.3f, 0.3f, 0.3f};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        aiMaterial material;
        c.claves(material);
        // Start from the opposite of what the row expects.
        for (GLenum p : {GL_DIFFUSE, GL_SPECULAR, GL_AMBIENT, GL_EMISSION}) glMaterialfv(GL_FRONT_AND_BACK, p, basura);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 7);
        glPolygonMode(GL_FRONT_AND_BACK, c.modo == GL_LINE ? GL_FILL : GL_LINE);
        if (c.culling) glDisable(GL_CULL_FACE); else glEnable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, texturas[1]);
        // The switch is set only around the call and cleared at once, so no later row or test
        // inherits it.
        setEscenaWireframe(c.alambreGlobal);
        apply_material(&escena, &material);
        setEscenaWireframe(false);

        const struct {
            const char* nombre;
            GLenum parametro;
            const Color* esperado;
        } colores[] = {{"diffuse", GL_DIFFUSE, &c.difuso},
                       {"specular", GL_SPECULAR, &c.especular},
                       {"ambient", GL_AMBIENT, &c.ambiente},
                       {"emission", GL_EMISSION, &c.emision}};
        // Front and back are read separately, so apply_material must set both faces.
        for (GLenum cara : {GL_FRONT, GL_BACK}) {
            for (const auto& col : colores) {
                GLfloat v[4];
                glGetMaterialfv(cara, col.parametro, v);
                for (int k = 0; k < 4; ++k) {
                    EXPECT_FLOAT_EQ(v[k], col.esperado->v[k])
                        << (cara == GL_FRONT ? "front " : "back ") << col.nombre << "[" << k << "]";
                }
            }
            GLfloat brillo;
            glGetMaterialfv(cara, GL_SHININESS, &brillo);
            EXPECT_FLOAT_EQ(brillo, c.brillo) << (cara == GL_FRONT ? "front" : "back") << " shininess";
        }
        GLint modos[2];
        // GL_POLYGON_MODE yields two values, front then back.
        glGetIntegerv(GL_POLYGON_MODE, modos);
        EXPECT_EQ(modos[0], static_cast<GLint>(c.modo)) << "front polygon mode";
        EXPECT_EQ(modos[1], static_cast<GLint>(c.modo)) << "back polygon mode";
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, c.culling) << "face culling";
        GLint atada = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &atada);
        EXPECT_EQ(static_cast<GLuint>(atada), c.texturaPropia ? texturas[0] : texturas[1]) << "bound texture";
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    glDeleteTextures(2, texturas);
}

// The box filling a 640 x 480 picture head on, its front face (z = 2) lit by
// a light from the viewer: the colour of a point of that face.
class ModelosEnPantalla : public Modelos {
protected:
    std::array<int, 3> medio(EscenaContainer* e) {
        glViewport(0, 0, 640, 480);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The box's x range 0..4 and y range 0..1 fill the 640 x 480 view with half a unit of
        // margin. Pixel column 192 is x = -0.5 + 192*5/640 = 1.
        glOrtho(-0.5, 4.5, -0.5, 1.5, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // w = 0 makes a directional light along +z, facing the z = 2 face.
        const GLfloat luz[4] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, luz);
        glEnable(GL_LIGHT0);
        // GL_LESS keeps the nearest surface, so the front face at z = 2 hides the back face at z =
        // 0.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Modulate multiplies the texture by the lit colour.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 0.5f, 0);  // what colours the model with its textures off
        e->dibujarEscena();
        // Finish drawing before the pixels are read back.
        glFinish();
        pixeles = leerVentana(640, 480);
        // (1, 0.25) on the face: off the diagonal that splits it in two.
        const unsigned char* p = &pixeles[(300 * 640 + 192) * 3];
        return {p[0], p[1], p[2]};
    }
    void TearDown() override {
        // Restores the global switches and GL state, so later tests start with textures on and
        // wireframe off.
        setEscenaTextures(true);
        setEscenaWireframe(false);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_TEXTURE_2D);
        // The base TearDown runs last to empty the registry and remove the folder.
        Modelos::TearDown();
    }
    std::vector<unsigned char> pixeles;
};

TEST_F(ModelosEnPantalla, TexturedWhileTexturesAreOnElseInTheCurrentColour) {
    imagen("piel.png", 4, 4);  // blue, with a little red and green
    ASSERT_EQ(cargarModelo(caja("caja", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n"), carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    // The corners' normals lean out of the face, so it is lit at about 0.58.
    const std::array<int, 3> conTextura = medio(e);
    // The image is blue 200 with little red and green, so blue must exceed 80 and beat both other
    // channels by 30.
    EXPECT_TRUE(conTextura[2] > 80 && conTextura[2] > std::max(conTextura[0], conTextura[1]) + 30)
        << "not the image's blue: " << conTextura[0] << ", " << conTextura[1] << ", " << conTextura[2];
    setEscenaTextures(false);
    const std::array<int, 3> sinTextura = medio(e);
    // Orange (1, 0.5, 0): red high, green about half of red, blue near 0.
    EXPECT_TRUE(sinTextura[0] > 150 && std::abs(sinTextura[1] - sinTextura[0] / 2) < 10 && sinTextura[2] < 10)
        << "not the current orange: " << sinTextura[0] << ", " << sinTextura[1] << ", " << sinTextura[2];
}

TEST_F(ModelosEnPantalla, WireframeSwitchLeavesOnlyTheEdges) {
    imagen("piel.png", 4, 4);
    ASSERT_EQ(cargarModelo(caja("caja", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n"), carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    EXPECT_NE(medio(e), (std::array<int, 3>{0, 0, 0})) << "the face is not filled";
    setEscenaWireframe(true);
    // In wireframe the sampled point inside the face is left at the clear colour.
    EXPECT_EQ(medio(e), (std::array<int, 3>{0, 0, 0})) << "the face is filled in wireframe";
    int aristas = 0;
    // Any non-black pixel counts as part of a drawn edge.
    for (size_t i = 0; i < pixeles.size(); i += 3) aristas += pixeles[i] + pixeles[i + 1] + pixeles[i + 2] > 0;
    EXPECT_GT(aristas, 0) << "no edge drawn";
}

TEST_F(ModelosEnPantalla, LeavesLightingColourMaterialAndTexturingAsItFoundThem) {
    imagen("piel.png", 4, 4);
    ASSERT_EQ(cargarModelo(caja("caja", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n"), carpeta()), 0);
    // All four mixes of prior state and texture switch. Each time, the three enables must come
    // back as they were before drawing.
    for (bool antes : {true, false}) {
        for (bool texturas : {true, false}) {
            setEscenaTextures(texturas);
            for (GLenum estado : {GL_LIGHTING, GL_COLOR_MATERIAL, GL_TEXTURE_2D}) {
                if (antes) glEnable(estado); else glDisable(estado);
            }
            medio(getEscena(0));
            const std::pair<GLenum, const char*> estados[] = {
                {GL_LIGHTING, "lighting"}, {GL_COLOR_MATERIAL, "colour material"}, {GL_TEXTURE_2D, "texturing"}};
            for (const auto& [estado, nombre] : estados) {
                EXPECT_EQ(glIsEnabled(estado) == GL_TRUE, antes) << nombre << ", textures " << (texturas ? "on" : "off");
            }
        }
    }
}

TEST_F(Modelos, EachMeshOfANodeScalesTheMatrixAgain) {
    // Two materials make two meshes in one node: the second is drawn scaled
    // twice.
    imagen("piel.png", 4, 4);
    const std::string mtl = "newmtl m\nKd 1 1 1\nmap_Kd piel.png\nnewmtl n\nKd 1 1 1\nmap_Kd piel.png\n";
    ASSERT_EQ(cargarModelo(caja("dos", mtl, true), carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    e->setMaxTamanio(2, 2, 2);
    ASSERT_FLOAT_EQ(e->escala, 0.5f);
    const aiNode* nodo = e->scene->mRootNode;
    while (nodo->mNumMeshes == 0 && nodo->mNumChildren == 1) nodo = nodo->mChildren[0];
    ASSERT_EQ(nodo->mNumMeshes, 2u) << "the import no longer keeps both meshes in one node";
    std::vector<PuntoGL> esperados;
    float factor = 1;
    for (unsigned n = 0; n < nodo->mNumMeshes; ++n) {
        // The factor compounds per mesh, 0.5 then 0.25. Corner (4, 1, 2) of the second mesh is
        // expected at (1, 0.25, 0.5).
        factor *= e->escala;
        const aiMesh* mesh = e->scene->mMeshes[nodo->mMeshes[n]];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            for (unsigned i = 0; i < mesh->mFaces[f].mNumIndices; ++i) {
                const aiVector3D& v = mesh->mVertices[mesh->mFaces[f].mIndices[i]];
                esperados.push_back({v.x * factor, v.y * factor, v.z * factor});
            }
        }
    }
    esperarVertices(e, esperados);
}

TEST_F(Modelos, TextureNamesCannotLeaveTheModelFolder) {
    fs::create_directories(dir / "sub");
    imagen("fuera.png", 4, 4);
    std::ofstream(dir / "sub" / "x.mtl") << "newmtl m\nKd 1 1 1\nmap_Kd ../fuera.png\n";
    // The copied OBJ names x.mtl, which in sub is the file pointing one folder up at fuera.png.
    fs::copy_file(caja("x", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n"), dir / "sub" / "x.obj");
    ASSERT_EQ(cargarModelo((dir / "sub" / "x.obj").string(), (dir / "sub").string() + "/"), 0);
    // The name gets an entry, but its texture must hold no image: width 0.
    const GLuint tex = getEscena(0)->textureIdMap["../fuera.png"];
    GLint ancho = 0;
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
    EXPECT_EQ(ancho, 0) << "the image outside the folder was read";
}

TEST_F(Modelos, PaddedImageRowsUploadIntact) {
    imagen("tres.png", 3, 2);  // rows of 9 bytes, padded to 12
    // The upload therefore cannot count on the default row alignment of 4 being in force.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // as another upload may leave it
    const GLuint tex = cargarTextura((dir / "tres.png").string().c_str(), false);
    std::vector<unsigned char> px(3 * 2 * 3);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    for (int yy = 0; yy < 2; ++yy) {
        for (int xx = 0; xx < 3; ++xx) {
            const unsigned char* p = &px[(yy * 3 + xx) * 3];
            EXPECT_EQ(p[0], 40 * xx + 1) << xx << "," << yy;
            EXPECT_EQ(p[1], 50 * yy + 2) << xx << "," << yy;
            EXPECT_EQ(p[2], 200);
        }
    }
    glDeleteTextures(1, &tex);
    // A missing image still gives a texture name, without pixels.
    EXPECT_NE(cargarTextura("no/existe.jpg", false), 0u);
}

TEST_F(Modelos, AReloadReplacesTheImageOfTheSameTexture) {
    imagen("tres.png", 3, 2);
    imagen("cinco.png", 5, 4);
    auto ancho = [](GLuint tex) {
        GLint w = -1;
        glBindTexture(GL_TEXTURE_2D, tex);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        return w;
    };
    const GLuint tex = cargarTextura((dir / "tres.png").string().c_str(), false);
    EXPECT_EQ(ancho(tex), 3);
    // A third argument reuses that texture name: the same id comes back, and its width changes
    // from 3 to 5.
    EXPECT_EQ(cargarTextura((dir / "cinco.png").string().c_str(), false, tex), tex);
    EXPECT_EQ(ancho(tex), 5);
    // A missing image on a reload leaves the texture blank, as at the start.
    EXPECT_EQ(cargarTextura("no/existe.jpg", false, tex), tex);
    EXPECT_EQ(ancho(tex), 0);
    glDeleteTextures(1, &tex);
}

}  // namespace
