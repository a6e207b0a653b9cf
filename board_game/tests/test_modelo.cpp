// Models and textures on small files made here: box, centre and fitting
// scale, failed imports, materials without textures, the registry, and
// image uploads whose rows are padded.
#include <FreeImage.h>
#include <GL/gl.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modelo.h"
#include "ondrik_support.h"
#include "vista.h"

namespace {

namespace fs = std::filesystem;

class Modelos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(abrirVentanaGL());
        dir = fs::temp_directory_path() / ("ondrik-modelo-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        limpiarEscenas();
    }
    void TearDown() override {
        limpiarEscenas();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A box from (0,0,0) to (4,1,2) with one material.
    std::string caja(const std::string& nombre, const std::string& mtl) {
        std::ofstream(dir / (nombre + ".mtl")) << mtl;
        std::ofstream obj(dir / (nombre + ".obj"));
        obj << "mtllib " << nombre << ".mtl\n";
        for (int i = 0; i < 8; ++i) obj << "v " << (i & 1) * 4 << " " << ((i >> 1) & 1) << " " << ((i >> 2) & 1) * 2 << "\n";
        obj << "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl m\n";
        const int caras[6][4] = {{1, 2, 4, 3}, {5, 7, 8, 6}, {1, 5, 6, 2}, {3, 4, 8, 7}, {1, 3, 7, 5}, {2, 6, 8, 4}};
        for (auto& c : caras) obj << "f " << c[0] << "/1 " << c[1] << "/2 " << c[2] << "/3 " << c[3] << "/4\n";
        return (dir / (nombre + ".obj")).string();
    }
    void imagen(const std::string& nombre, int w, int h) {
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
    std::string carpeta() const { return dir.string() + "/"; }
    fs::path dir;
};

TEST_F(Modelos, BoxCentreAndFittingScale) {
    imagen("piel.png", 4, 4);
    const std::string obj = caja("caja", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n");
    ASSERT_EQ(cargarModelo(obj, carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    ASSERT_TRUE(e && e->scene);
    EXPECT_NEAR(e->centro.x, 2.0f, 1e-5f);
    EXPECT_NEAR(e->centro.y, 0.5f, 1e-5f);
    EXPECT_NEAR(e->centro.z, 1.0f, 1e-5f);
    EXPECT_NEAR(e->boundingBox.size().x, 4.0f, 1e-5f);
    e->setMaxTamanio(2, 2, 2);
    EXPECT_FLOAT_EQ(e->escala, 0.5f);
    ASSERT_EQ(e->textureIdMap.size(), 1u);
    EXPECT_NE(e->textureIdMap.begin()->second, 0u);
    EXPECT_TRUE(glIsTexture(e->textureIdMap.begin()->second));
    // The textures go with the model.
    const GLuint tex = e->textureIdMap.begin()->second;
    limpiarEscenas();
    EXPECT_FALSE(glIsTexture(tex));
    EXPECT_EQ(cargarModelo(obj, carpeta()), 0) << "an emptied registry starts at 0 again";
}

TEST_F(Modelos, DrawsEveryFaceInOrderAndLeavesTheLastVertexCurrent) {
    imagen("piel.png", 4, 4);
    ASSERT_EQ(cargarModelo(caja("caja", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n"), carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    ASSERT_EQ(e->scene->mNumMeshes, 1u);
    const aiMesh* mesh = e->scene->mMeshes[0];
    ASSERT_TRUE(mesh->HasNormals() && mesh->HasTextureCoords(0));

    std::vector<PuntoGL> esperados;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        for (unsigned i = 0; i < mesh->mFaces[f].mNumIndices; ++i) {
            const aiVector3D& v = mesh->mVertices[mesh->mFaces[f].mIndices[i]];
            esperados.push_back({v.x, v.y, v.z});
        }
    }
    glNormal3f(0, 0, 0);
    glTexCoord2f(-5, -5);
    const std::vector<PuntoGL> dibujados = verticesDibujados([&] { e->dibujarEscena(); });
    ASSERT_EQ(dibujados.size(), esperados.size());
    for (size_t k = 0; k < esperados.size(); ++k) {
        EXPECT_NEAR(dibujados[k].x, esperados[k].x, 0.01f) << k;
        EXPECT_NEAR(dibujados[k].y, esperados[k].y, 0.01f) << k;
        EXPECT_NEAR(dibujados[k].z, esperados[k].z, 0.01f) << k;
    }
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
    EXPECT_FLOAT_EQ(textura[1], 1 - mesh->mTextureCoords[0][idx].y);
}

TEST_F(Modelos, FailedImportGivesMinusOneAndAnEntryWithoutScene) {
    EXPECT_EQ(cargarModelo(carpeta() + "no_hay.obj", carpeta()), -1);
    EXPECT_EQ(escenas.size(), 1u);
    EXPECT_EQ(getEscena(-1), nullptr);
    ASSERT_NE(getEscena(0), nullptr);
    EXPECT_EQ(getEscena(0)->scene, nullptr);
}

TEST_F(Modelos, MaterialWithoutTextureEntersTheEmptyName) {
    imagen("piel.png", 4, 4);
    std::string obj = caja("dos", "newmtl m\nKd 1 0 0\n");
    ASSERT_EQ(cargarModelo(obj, carpeta()), 0);
    EscenaContainer* e = getEscena(0);
    ASSERT_TRUE(e->textureIdMap.count(""));
}

TEST_F(Modelos, TextureNamesCannotLeaveTheModelFolder) {
    fs::create_directories(dir / "sub");
    imagen("fuera.png", 4, 4);
    std::ofstream(dir / "sub" / "x.mtl") << "newmtl m\nKd 1 1 1\nmap_Kd ../fuera.png\n";
    fs::copy_file(caja("x", "newmtl m\nKd 1 1 1\nmap_Kd piel.png\n"), dir / "sub" / "x.obj");
    ASSERT_EQ(cargarModelo((dir / "sub" / "x.obj").string(), (dir / "sub").string() + "/"), 0);
    const GLuint tex = getEscena(0)->textureIdMap["../fuera.png"];
    GLint ancho = 0;
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
    EXPECT_EQ(ancho, 0) << "the image outside the folder was read";
}

TEST_F(Modelos, PaddedImageRowsUploadIntact) {
    imagen("tres.png", 3, 2);  // rows of 9 bytes, padded to 12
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
    EXPECT_EQ(cargarTextura((dir / "cinco.png").string().c_str(), false, tex), tex);
    EXPECT_EQ(ancho(tex), 5);
    // A missing image on a reload leaves the texture blank, as at the start.
    EXPECT_EQ(cargarTextura("no/existe.jpg", false, tex), tex);
    EXPECT_EQ(ancho(tex), 0);
    glDeleteTextures(1, &tex);
}

}  // namespace
