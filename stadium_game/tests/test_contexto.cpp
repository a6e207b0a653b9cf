// The GL side of a full-screen toggle: the projection it leaves, and a new
// context getting the same textures under the same names.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apoyo.h"
#include "arranque.h"
#include "controles.h"
#include "escena.h"
#include "recursos.h"

namespace {

// Returns the 16 values of the matrix named by cual, in the column order GL hands them back.
std::vector<double> matriz(GLenum cual) {
    std::vector<double> m(16);
    glGetDoublev(cual, m.data());
    return m;
}

// The real start-up's assets in the run folder, without a second window.
void cargar(Brisquel& p) {
    // The window comes first, because the texture and display-list calls after it need a current
    // context.
    abrir_ventana_gl();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    estado_gl(1e11);
    cargar_texturas(p);
    cargar_modelos(p);
    compilar_modelos(p);
}

// Reads level 0 of the texture back as RGBA, 4 bytes per texel, with the size taken from the
// texture's own width and height. Two textures compare equal only if they hold the same image.
std::vector<unsigned char> pixeles(GLuint nombre) {
    glBindTexture(GL_TEXTURE_2D, nombre);
    GLint ancho = 0;
    GLint alto = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &alto);
    std::vector<unsigned char> rgb(static_cast<size_t>(ancho) * alto * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

TEST(Contexto, FullScreenLeavesTheGamePerspectiveWithItsFarPlane) {
    Brisquel p;
    cargar(p);
    p.banderas_video = BANDERAS_VIDEO_INICIALES;
    SDL_Surface* actual = SDL_GetVideoSurface();
    // Handing back the current surface keeps the same context alive, so the projection that
    // pantalla_completa leaves can still be read here.
    p.poner_modo_video = [actual](int, int, int, Uint32) { return actual; };  // the context survives
    pantalla_completa(p);
    GLint modo = 0;
    glGetIntegerv(GL_MATRIX_MODE, &modo);
    EXPECT_EQ(modo, GL_MODELVIEW);
    const std::vector<double> despues = matriz(GL_PROJECTION_MATRIX);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The expected projection is built the same way: 45 degrees, the float aspect 1.7777778f
    // widened to double, near plane 0.1 and far plane 1000000.
    gluPerspective(45.0, static_cast<double>(1.7777778f), 0.1, 1000000.0);
    const std::vector<double> esperada = matriz(GL_PROJECTION_MATRIX);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(despues[i], esperada[i], 1e-9) << i;
}

TEST(Contexto, ANewContextGetsTheSameImagesUnderTheSameNames) {
    Brisquel p;
    cargar(p);
    std::vector<std::vector<unsigned char>> antes;
    for (GLuint nombre : p.tabla_texturas) antes.push_back(pixeles(nombre));
    // Guards that the real images were loaded. Two empty reads would compare equal and prove
    // nothing.
    ASSERT_GT(antes[TEX_MENU].size(), 1000u) << "run from the game's run folder";

    // What a platform that gives a new context leaves: no textures, no lists.
    glDeleteTextures(NUM_TEXTURAS, p.tabla_texturas.data());
    // Deleting the list and the textures leaves the state restaurar_contexto has to rebuild. The
    // assert checks that the first name really is gone.
    glDeleteLists(p.cono.lista, 1);
    ASSERT_FALSE(glIsTexture(p.tabla_texturas[0]));
    restaurar_contexto(p);

    for (int i = 0; i < NUM_TEXTURAS; ++i) {
        EXPECT_TRUE(glIsTexture(p.tabla_texturas[i])) << i;
        EXPECT_EQ(pixeles(p.tabla_texturas[i]), antes[i]) << "texture " << i;
    }
    EXPECT_TRUE(glIsList(p.cono.lista));
    GLint modo = 0;
    // The rebuilt state must match the start-up state: GL_ADD texturing, lighting and depth test
    // on, and light 1 directional (w = 0).
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &modo);
    EXPECT_EQ(modo, GL_ADD);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat luz[4];
    glGetLightfv(GL_LIGHT1, GL_POSITION, luz);
    EXPECT_FLOAT_EQ(luz[1], 1.0f);
    EXPECT_FLOAT_EQ(luz[2], 1.0f);
    EXPECT_FLOAT_EQ(luz[3], 0.0f);

    // A living context is left alone.
    const GLuint lista = p.cono.lista;
    // A second call on a working context must not build anything again, so the list keeps its
    // name.
    restaurar_contexto(p);
    EXPECT_EQ(p.cono.lista, lista);
}

}  // namespace
