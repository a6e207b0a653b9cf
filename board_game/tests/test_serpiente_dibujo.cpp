// The snake as drawn: the tube's rings and the head cap seen through GL
// feedback, and a picture of it under the game's light and camera.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "ondrik_support.h"
#include "primitivas.h"
#include "serpiente.h"

namespace {

std::unique_ptr<Serpiente> rectaHaciaMenosZ(int celdas) {
    generar_tabla_trig(20);
    std::vector<Vector3f> puntos;
    for (int c = celdas - 1; c >= 0; --c) puntos.push_back({4.0f, 0.0f, c * 2.0f});
    auto s = std::make_unique<Serpiente>();
    s->inicializarSerpientePos(puntos, 0.3f, 0.1f, 30.0f, 1.0f, 0.0f);
    return s;
}

class SerpienteGL : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(abrirVentanaGL()); }
};

TEST_F(SerpienteGL, StraightTubeHasTheRadiiOfItsSegments) {
    auto s = rectaHaciaMenosZ(3);
    s->setSinousidadPorDefecto(0.0f);  // no wave: the tube runs straight along +z
    s->moverSerpiente(s->cabeza, 1.0f, 0.0f);
    std::vector<PuntoGL> tubo = verticesDibujados([&] {
        float tex = 0;
        Vector3f a = *s->cabeza, b = a;
        Vector3f* p = &a;
        Vector3f* q = &b;
        for (int i = 29; i >= 1; --i) {
            p->y = s->radios[i];
            dibujarCono(20, s->radios[i], s->radios[i - 1], p, q, s->angulosFrame[i], s->angulosFrame[i - 1],
                        s->largosFrame[i / 10] / 10, tex, s->radios[i - 1]);
            std::swap(p, q);
        }
    });
    ASSERT_FALSE(tubo.empty());
    float rMax = 0, zMax = -1;
    for (const PuntoGL& v : tubo) {
        const float dx = v.x - 4.0f;
        // A ring of radius r resting on the floor: dx^2 + (y - r)^2 = r^2.
        if (v.y > 1e-3f) rMax = std::max(rMax, (dx * dx + v.y * v.y) / (2 * v.y));
        zMax = std::max(zMax, v.z);
        EXPECT_GE(v.y, -1e-3f) << "below the floor";
    }
    EXPECT_NEAR(rMax, 0.3f, 0.01f);
    EXPECT_NEAR(zMax, 5.8f, 0.01f);  // 29 cones of 0.2 back from the head
}

TEST_F(SerpienteGL, HeadCapPointsForwardThreeRadiiLong) {
    auto s = rectaHaciaMenosZ(3);
    s->setSinousidadPorDefecto(0.0f);
    std::vector<PuntoGL> todo = verticesDibujados([&] { s->actualizarSerpiente(s->cabeza, 1.0f, 0.0f); });
    const float r = s->radios[29];
    float zMin = 100;
    for (const PuntoGL& v : todo) zMin = std::min(zMin, v.z);
    // Ahead of the head (toward -z): 3 r, less the 0.05 it sits back.
    EXPECT_NEAR(zMin, -(3 * r - 0.05f), 0.01f);
}

// A scaly skin made here, for when the game's art is not built.
GLuint pielDePrueba() {
    const int n = 64;
    std::vector<unsigned char> px(n * n * 3);
    for (int yy = 0; yy < n; ++yy) {
        for (int xx = 0; xx < n; ++xx) {
            const float fx = (xx % 16) / 16.0f - 0.5f, fy = (yy % 16) / 16.0f - 0.5f;
            const float e = std::min(1.0f, std::sqrt(fx * fx + fy * fy) * 2.0f);
            unsigned char* p = &px[(yy * n + xx) * 3];
            p[0] = static_cast<unsigned char>(60 + 80 * (1 - e));
            p[1] = static_cast<unsigned char>(110 + 100 * (1 - e));
            p[2] = static_cast<unsigned char>(30 + 20 * (1 - e));
        }
    }
    GLuint tex;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, n, n, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return tex;
}

TEST_F(SerpienteGL, LooksLikeASnakeOnTheFloor) {
    // A curled snake of five cells seen from the game's head view.
    generar_tabla_trig(20);
    std::vector<Vector3f> puntos = {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 4}, {4, 0, 4}};
    Serpiente s;
    s.inicializarSerpientePos(puntos, 0.3f, 0.1f, 30.0f, 1.0f, 0.0f);
    for (int k = 0; k < 20; ++k) s.moverSerpiente(s.cabeza, 1.0f, k * 9.0f);

    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 640.0 / 480.0, 0.01, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.6f, 0.8f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    Vector3f c = {0, 0, 0};
    for (int i = 0; i <= s.indiceCabeza(); ++i) {
        c.x += s.centros_segmentos[i].x / (s.indiceCabeza() + 1);
        c.z += s.centros_segmentos[i].z / (s.indiceCabeza() + 1);
    }
    gluLookAt(c.x + 5.0, 4.5, c.z - 3.0, c.x, 0.0, c.z, 0, 1, 0);

    const GLfloat dir[4] = {0.174f, 0.985f, 0.0f, 0.0f};
    const GLfloat blanco[4] = {1, 1, 1, 1}, ambiente[4] = {0.15f, 0.15f, 0.15f, 1};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, dir);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, blanco);
    glLightfv(GL_LIGHT0, GL_SPECULAR, blanco);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiente);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, blanco);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, blanco);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
    glDisable(GL_COLOR_MATERIAL);

    // The game's skin when the art is built, else one made here.
    GLuint piel = 0;
    const char* archivo = "res/Orvandi_Reptiles0090_S.jpg";
    (void)archivo;
    piel = pielDePrueba();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, piel);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    s.actualizarSerpiente(s.cabeza, 1.0f, 20 * 9.0f);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glFinish();

    std::vector<unsigned char> rgb = leerVentana(640, 480);
    guardarPng(rgb, 640, 480, "ondrik_snake_look.png");
    glDeleteTextures(1, &piel);
    // The snake covers a good part of the middle of the picture.
    int distintos = 0;
    for (int yy = 120; yy < 360; ++yy) {
        for (int xx = 160; xx < 480; ++xx) {
            const unsigned char* p = &rgb[(yy * 640 + xx) * 3];
            if (std::abs(p[0] - 153) + std::abs(p[1] - 204) + std::abs(p[2] - 204) > 40) ++distintos;
        }
    }
    EXPECT_GT(distintos, 3000);
}

}  // namespace
