// Images into GL textures: upright layout, the empty texture of an image
// that cannot be read, and the copy kept for a new context.
#include <FreeImage.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "apoyo.h"
#include "recursos.h"

namespace {

// A 3x2 PNG: bottom row red, green, blue; top row white, black, grey.
void escribir_png(const std::string& ruta) {
    // FreeImage's RGBQUAD lists blue, green, red, then a reserved byte, so {0, 0, 255, 0} is red.
    // That makes the bottom row red, green, blue, left to right.
    FIBITMAP* bmp = FreeImage_Allocate(3, 2, 24);
    const RGBQUAD abajo[3] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    const RGBQUAD arriba[3] = {{255, 255, 255, 0}, {0, 0, 0, 0}, {128, 128, 128, 0}};
    for (unsigned x = 0; x < 3; ++x) {
        RGBQUAD a = abajo[x];
        RGBQUAD b = arriba[x];
        FreeImage_SetPixelColor(bmp, x, 0, &a);  // scan line 0 is the bottom
        FreeImage_SetPixelColor(bmp, x, 1, &b);
    }
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bmp, ruta.c_str(), 0));
    FreeImage_Unload(bmp);
}

std::vector<unsigned char> leer_textura(GLuint nombre, int& ancho, int& alto) {
    glBindTexture(GL_TEXTURE_2D, nombre);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &alto);
    // The buffer holds 3 bytes per texel plus 16 spare bytes, so a 0x0 texture still gets a
    // 16-byte buffer.
    std::vector<unsigned char> rgb(static_cast<size_t>(ancho) * alto * 3 + 16);
    // At alignment 1 each 3-texel row packs into 9 bytes. The default alignment of 4 would pad
    // each row to 12, shifting the second row out of the first 18 bytes. The alignment is set back
    // to 4 afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return rgb;
}

TEST(Texturas, ImagesGoUpWithTheirBottomRowFirstAndTheGameSettings) {
    abrir_ventana_gl();
    CarpetaTemporal tmp;
    escribir_png(tmp.archivo("a.png"));
    GLuint nombre = 0;
    glGenTextures(1, &nombre);
    imagen guardada;
    cargar_textura(nombre, tmp.archivo("a.png").c_str(), &guardada);
    int ancho = 0;
    int alto = 0;
    const std::vector<unsigned char> rgb = leer_textura(nombre, ancho, alto);
    ASSERT_EQ(ancho, 3);
    ASSERT_EQ(alto, 2);
    // The first 9 bytes are the image's bottom row and the next 9 its top row, so the texture's
    // row 0 is the file's bottom scan line.
    const std::vector<unsigned char> esperado = {255, 0, 0, 0, 255, 0, 0, 0, 255,
                                                 255, 255, 255, 0, 0, 0, 128, 128, 128};
    EXPECT_EQ(std::vector<unsigned char>(rgb.begin(), rgb.begin() + 18), esperado);
    EXPECT_FALSE(guardada.archivo.empty());

    // leer_textura left `nombre` bound, so the filter and wrap queries below read this texture.
    // The env mode is texture-unit state rather than per-texture state.
    GLint modo = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &modo);
    EXPECT_EQ(modo, GL_ADD);
    GLint filtro = 0;
    GLint envoltura = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filtro);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &envoltura);
    EXPECT_EQ(filtro, GL_LINEAR);
    EXPECT_EQ(envoltura, GL_REPEAT);
}

TEST(Texturas, AnImageThatCannotBeReadGivesAnEmptyTexture) {
    abrir_ventana_gl();
    CarpetaTemporal tmp;
    escribir(tmp.archivo("broken.png"), "not a png at all");
    escribir(tmp.archivo("empty.jpg"), "");
    // A non-PNG file, an empty file, a missing path and a name without an extension must each
    // leave a 0x0 texture.
    for (const std::string& ruta :
         {tmp.archivo("broken.png"), tmp.archivo("empty.jpg"), tmp.archivo("missing.png"), tmp.archivo("noext")}) {
        SCOPED_TRACE(ruta);
        GLuint nombre = 0;
        glGenTextures(1, &nombre);
        imagen guardada;
        cargar_textura(nombre, ruta.c_str(), &guardada);
        // Starting at -1 means a query that writes nothing cannot pass as 0.
        int ancho = -1;
        int alto = -1;
        leer_textura(nombre, ancho, alto);
        EXPECT_EQ(ancho, 0);
        EXPECT_EQ(alto, 0);
        // This catches any GL error left by cargar_textura or by reading back the empty texture.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace
