// The snake as drawn: the tube's rings, their skin and the head cap seen
// through GL feedback, and a picture of it in the game's skin and light.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ondrik_support.h"
#include "primitivas.h"
#include "serpiente.h"
#include "vista.h"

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
    void SetUp() override {
        ASSERT_TRUE(abrirVentanaGL());
        generar_tabla_trig(20);
    }
};

// What drawSerpiente is handed for a bent body of three stages: the head
// stage runs back from the head along +z (angle 270), the other two along -x
// (angle 180); stage lengths 1, 2 and 3 give segments of 0.1, 0.2 and 0.3,
// and every segment has a radius of its own.
struct CuerpoDoblado {
    static const int M = 30;
    float radios[M], angulos[M];
    std::vector<float> largos = {1, 2, 3};
    Vector3f cabeza = {1, 0, -4};  // on the floor: each ring is lifted to its radius
    CuerpoDoblado() {
        for (int k = 0; k < M; ++k) {
            radios[k] = 0.1f + 0.004f * k;
            angulos[k] = k >= 20 ? 270.0f : 180.0f;
        }
    }
    // Ring k: 0.3 per head-stage segment back along +z to (1, -1), then 0.2
    // per middle segment and 0.1 per tail segment along -x; it rests on the
    // floor and faces its own segment's angle.
    Vector3f centro(int k) const {
        if (k >= 19) return {1, radios[k], -4 + 0.3f * (29 - k)};
        const float x = k >= 9 ? 1 - 0.2f * (19 - k) : 1 - 2.0f - 0.1f * (9 - k);
        return {x, radios[k], -1};
    }
    Vector3f normal(int k) const { return k >= 20 ? Vector3f{0, 0, 1} : Vector3f{-1, 0, 0}; }
    // The head cap takes its skin on from where the tail's ends (sFin), and
    // lies around the head: that tells its vertices from the tube's.
    bool enCapa(const VerticeGL& v, float sFin) const {
        const float dx = v.p.x - cabeza.x, dz = v.p.z - cabeza.z;
        return v.s > sFin - 1e-4f && dx * dx + dz * dz < 1.0f;
    }
    std::vector<VerticeGL> dibujar() {
        Serpiente s;
        return verticesConAtributos([&] { s.drawSerpiente(20, 3, 10, radios, angulos, largos, &cabeza, nullptr); });
    }
};

TEST_F(SerpienteGL, TubeRingsFollowTheAnglesWithTheirRadiiAndSkin) {
    glDisable(GL_LIGHTING);
    CuerpoDoblado cuerpo;
    const std::vector<VerticeGL> vs = cuerpo.dibujar();
    ASSERT_FALSE(vs.empty());
    // Along the body s starts at 0 on the head's ring; each segment adds 0.4 x
    // the radius of its tail-side ring.
    float sAnillo[CuerpoDoblado::M];
    sAnillo[29] = 0;
    for (int k = 28; k >= 0; --k) sAnillo[k] = sAnillo[k + 1] + 0.4f * cuerpo.radios[k];

    int porAnillo[CuerpoDoblado::M] = {};
    int fuera = 0, malaPiel = 0;
    std::string primero, primeraPiel;
    float sCapa = 1e9f, tCapa = 1e9f;
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(vs.front().rgba[c], 0.5f) << "the body is drawn grey";
    for (const VerticeGL& v : vs) {
        int anillo = -1;
        for (int k = 0; k < CuerpoDoblado::M && anillo < 0; ++k) {
            const Vector3f c = cuerpo.centro(k), n = cuerpo.normal(k);
            const float dx = v.p.x - c.x, dy = v.p.y - c.y, dz = v.p.z - c.z;
            const bool enPlano = std::fabs(dx * n.x + dy * n.y + dz * n.z) < 1e-3f;
            if (enPlano && std::fabs(std::sqrt(dx * dx + dy * dy + dz * dz) - cuerpo.radios[k]) < 1e-3f) anillo = k;
        }
        const float hx = v.p.x - cuerpo.cabeza.x, hz = v.p.z - cuerpo.cabeza.z;
        if (anillo < 0 && hx * hx + hz * hz < 1.0f) {  // the head cap
            sCapa = std::min(sCapa, v.s);
            tCapa = std::min(tCapa, v.t);
            continue;
        }
        if (anillo < 0) {
            if (fuera++ == 0) {
                primero = "(" + std::to_string(v.p.x) + ", " + std::to_string(v.p.y) + ", " + std::to_string(v.p.z) + ")";
            }
            continue;
        }
        ++porAnillo[anillo];
        if (std::fabs(v.s - sAnillo[anillo]) > 1e-4f && malaPiel++ == 0) {
            primeraPiel = "ring " + std::to_string(anillo) + " at s " + std::to_string(v.s) + ", expected " +
                          std::to_string(sAnillo[anillo]);
        }
    }
    // Only the cap sits off the rings, around the head point.
    EXPECT_EQ(fuera, 0) << "a vertex on no ring of the body, first at " << primero;
    for (int k = 0; k < CuerpoDoblado::M; ++k) EXPECT_GT(porAnillo[k], 0) << "ring " << k << " not drawn where it belongs";
    EXPECT_EQ(malaPiel, 0) << primeraPiel;
    EXPECT_NEAR(sCapa, sAnillo[0], 1e-4f) << "the cap's skin starts where the tail's ends";
    EXPECT_NEAR(tCapa, -0.5f, 1e-4f);
}

TEST_F(SerpienteGL, HeadCapPointsAwayFromTheTailOfItsSegment) {
    // Only the head segment's angle turns the cap; the cap reaches 3 r ahead
    // of the head point, less the 0.05 it sits back, and stays within r of
    // the axis.
    struct Caso {
        const char* name;
        float angulo;  // head segment, from the head toward the tail
    } casos[] = {{"tail toward +z", 270}, {"tail toward -x", 180}, {"tail toward +x", 0}, {"tail toward -z", 90},
                 {"diagonal", 225}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        CuerpoDoblado cuerpo;
        cuerpo.cabeza = {0, 0, 0};
        cuerpo.angulos[29] = c.angulo;
        const float r = cuerpo.radios[29];
        float sFin = 0;
        for (int k = 0; k < 29; ++k) sFin += 0.4f * cuerpo.radios[k];
        const float a = toRad(c.angulo);
        const Vector3f adelante = {-std::cos(a), 0, std::sin(a)};
        float alcance = -1e9f, atras = 1e9f, lado = 0;
        for (const VerticeGL& v : cuerpo.dibujar()) {
            if (!cuerpo.enCapa(v, sFin)) continue;
            const float f = v.p.x * adelante.x + v.p.z * adelante.z;
            alcance = std::max(alcance, f);
            atras = std::min(atras, f);
            const float lx = v.p.x - f * adelante.x, lz = v.p.z - f * adelante.z;
            lado = std::max(lado, std::sqrt(lx * lx + v.p.y * v.p.y + lz * lz));
        }
        EXPECT_NEAR(alcance, 3 * r - 0.05f, 2e-3f);
        EXPECT_NEAR(atras, -0.05f, 2e-3f);
        EXPECT_LE(lado, r + 2e-3f);
    }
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

TEST_F(SerpienteGL, LooksLikeASnakeOnTheFloor) {
    // A snake of five cells bent once, waving as it went a step, in the game's
    // skin and light, seen from straight above.
    std::vector<Vector3f> puntos = {{0, 0, 6}, {0, 0, 4}, {0, 0, 2}, {2, 0, 2}, {4, 0, 2}};
    Serpiente s;
    s.inicializarSerpientePos(puntos, 0.3f, 0.1f, 30.0f, 1.0f, 0.0f);
    for (int k = 0; k < 20; ++k) {
        s.cabeza->x += 0.05f;
        s.moverSerpiente(s.cabeza, 1.0f, k * 9.0f);
    }
    const GLuint piel = cargarTextura(ONDRIK_RUN_DIR "/res/Orvandi_Reptiles0090_S.jpg", false);
    GLint ancho = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
    ASSERT_GT(ancho, 0) << "the game's skin did not load";

    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 640.0 / 480.0, 0.01, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(2.5, 9, 3.5, 2.5, 0, 3.5, 0, 0, -1);
    setLuz();
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, piel);
    s.actualizarSerpiente(s.cabeza, 1.0f, 20 * 9.0f);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glFinish();

    // Where the segment centres and the tip of the head fall in the picture.
    GLdouble modelo[16], proyeccion[16];
    GLint vista[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelo);
    glGetDoublev(GL_PROJECTION_MATRIX, proyeccion);
    glGetIntegerv(GL_VIEWPORT, vista);
    struct Px {
        double x, y;
    };
    auto enPantalla = [&](const Vector3f& p) {
        GLdouble wx, wy, wz;
        gluProject(p.x, p.y, p.z, modelo, proyeccion, vista, &wx, &wy, &wz);
        return Px{wx, 479 - wy};
    };
    std::vector<Px> eje;
    for (int k = 0; k <= s.indiceCabeza(); ++k) eje.push_back(enPantalla(s.centros_segmentos[k]));
    const float a = toRad(s.angulo_cabeza);
    const float punta = 3 * s.radios[s.indiceCabeza()];
    eje.push_back(enPantalla({s.cabeza->x - punta * std::cos(a), s.cabeza->y, s.cabeza->z + punta * std::sin(a)}));
    const Px o = enPantalla({0, 0.3f, 0}), uno = enPantalla({1, 0.3f, 0});
    const double porUnidad = std::hypot(uno.x - o.x, uno.y - o.y);

    std::vector<unsigned char> rgb = leerVentana(640, 480);
    guardarPng(rgb, 640, 480, "ondrik_snake_look.png");
    glDeleteTextures(1, &piel);
    auto cercania = [&](double x, double y) {
        double d = 1e9;
        for (const Px& e : eje) d = std::min(d, std::hypot(x - e.x, y - e.y));
        return d / porUnidad;  // in world units
    };
    // Body pixels: not the clear colour. The skin's colours: green scales and
    // yellow diamonds, modulated by the light.
    int cuerpo = 0, verdes = 0, amarillos = 0;
    double lejos = 0;
    std::vector<Px> pixeles;
    for (int yy = 0; yy < 480; ++yy) {
        for (int xx = 0; xx < 640; ++xx) {
            const unsigned char* p = &rgb[(yy * 640 + xx) * 3];
            if (std::abs(p[0] - 153) + std::abs(p[1] - 204) + std::abs(p[2] - 204) <= 30) continue;
            ++cuerpo;
            pixeles.push_back({xx + 0.5, yy + 0.5});
            lejos = std::max(lejos, cercania(xx + 0.5, yy + 0.5));
            if (p[1] > 1.3 * p[0] && p[1] > 1.3 * p[2]) ++verdes;
            if (p[0] > 0.7 * p[1] && p[0] > 1.5 * p[2] && p[1] > 1.5 * p[2]) ++amarillos;
        }
    }
    ASSERT_GT(cuerpo, 0) << "nothing drawn";
    // Nothing is drawn away from the body: the tube waves about its centres,
    // a little more than its radius away at the most.
    EXPECT_LT(lejos, 0.9) << "a part drawn " << lejos << " units from the nearest centre";
    // And the whole body is there: every segment past the thin tail has the
    // tube over it.
    for (int k = s.seg_por_etapa; k < static_cast<int>(eje.size()); ++k) {
        double d = 1e9;
        for (const Px& p : pixeles) d = std::min(d, std::hypot(p.x - eje[k].x, p.y - eje[k].y));
        EXPECT_LT(d / porUnidad, 0.3) << (k <= s.indiceCabeza() ? "segment " + std::to_string(k) : "tip of the head")
                                     << " not covered";
    }
    EXPECT_GT(verdes, cuerpo / 3) << "the skin's green does not show: " << verdes << " of " << cuerpo;
    EXPECT_GT(amarillos, cuerpo / 50) << "the skin's yellow diamonds do not show: " << amarillos << " of " << cuerpo;
}

}  // namespace
