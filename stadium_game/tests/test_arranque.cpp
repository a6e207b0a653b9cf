// The GL state that the real start-up leaves for the menus and the game,
// read back from the context: the projection with its far plane, the clear
// colour and depth test, and GL_LIGHT1's four values.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <vector>

#include "apoyo.h"
#include "arranque.h"

namespace {

std::vector<double> matriz(GLenum cual) {
    std::vector<double> m(16);
    glGetDoublev(cual, m.data());
    return m;
}

std::vector<double> perspectiva(double lejano) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(1.7777778f), 0.1, lejano);
    std::vector<double> m = matriz(GL_PROJECTION_MATRIX);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return m;
}

std::vector<float> luz(GLenum parametro) {
    std::vector<float> v(4);
    glGetLightfv(GL_LIGHT1, parametro, v.data());
    return v;
}

class Arranque : public ::testing::Test {
protected:
    // The whole start-up once, in the run folder, as the program runs it.
    static void SetUpTestSuite() {
        abrir_ventana_gl();  // waits for the display, which start-up does not
        p = new Brisquel;
        arrancar(*p);
    }
    static void TearDownTestSuite() {
        delete p;
        p = nullptr;
    }
    static Brisquel* p;
};
Brisquel* Arranque::p = nullptr;

TEST_F(Arranque, ThePerspectiveReachesTo1e11OverOpaqueBlackWithTheDepthTestOn) {
    GLint modo = 0;
    glGetIntegerv(GL_MATRIX_MODE, &modo);
    EXPECT_EQ(modo, GL_MODELVIEW);
    const std::vector<double> proyeccion = matriz(GL_PROJECTION_MATRIX);
    const std::vector<double> cerca = perspectiva(1e6);
    const std::vector<double> esperada = perspectiva(1e11);
    ASSERT_NE(cerca[10], esperada[10]) << "the read-back cannot tell the far planes apart";
    for (int i = 0; i < 16; ++i) EXPECT_EQ(proyeccion[i], esperada[i]) << "entry " << i;
    const std::vector<double> vista = matriz(GL_MODELVIEW_MATRIX);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vista[i], i % 5 == 0 ? 1.0 : 0.0) << "entry " << i;

    float fondo[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, fondo);
    EXPECT_EQ(std::vector<float>(fondo, fondo + 4), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint comparacion = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &comparacion);
    EXPECT_EQ(comparacion, GL_LESS);
}

TEST_F(Arranque, Light1GetsItsFourValuesAndWaitsSwitchedOff) {
    EXPECT_EQ(luz(GL_AMBIENT), (std::vector<float>{1, 1, 1, 1}));
    const std::vector<float> difusa = luz(GL_DIFFUSE);
    const float naranja[4] = {0.6235f, 0.3765f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(difusa[i], naranja[i]) << i;
    EXPECT_EQ(luz(GL_SPECULAR), (std::vector<float>{0, 0, 0, 1}));
    // A directional light given with the identity model-view: the position
    // stays as written.
    EXPECT_EQ(luz(GL_POSITION), (std::vector<float>{0, 1, 1, 0}));
    // The menu switches lighting on, the game frame the light.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
