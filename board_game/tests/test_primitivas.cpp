// The drawing primitives: trig tables, direction angles, rings and cones of
// the tube with their skin, the head cap, the axes and the distance helpers.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ondrik_support.h"
#include "primitivas.h"

namespace {

float distancia(const PuntoGL& p, const Vector3f& c) {
    return std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z));
}

TEST(TablaTrig, HasOneEntryMoreThanStepsAndClosesTheRing) {
    generar_tabla_trig(20);
    ASSERT_EQ(tabla_trig_pasos, 20);
    EXPECT_FLOAT_EQ(tabla_cos[0], 1.0f);
    EXPECT_NEAR(tabla_cos[20], tabla_cos[0], 1e-6f);
    EXPECT_NEAR(tabla_sin[20], tabla_sin[0], 1e-6f);
    EXPECT_NEAR(tabla_cos[5], 0.0f, 1e-6f);
    EXPECT_NEAR(tabla_sin[5], 1.0f, 1e-6f);
    // Rebuilding replaces the tables (the old ones are released).
    generar_tabla_trig(8);
    EXPECT_EQ(tabla_trig_pasos, 8);
    EXPECT_NEAR(tabla_sin[2], 1.0f, 1e-6f);
    liberar_tabla_trig();
    EXPECT_EQ(tabla_cos, nullptr);
}

TEST(DirectionAngles, NameTheFloorDirectionCosMinusSin) {
    struct Caso {
        const char* name;
        Vector3f v;
        float angulo;
    } casos[] = {
        {"plus x", {1, 0, 0}, 0},          {"minus z", {0, 0, -2}, 90},   {"minus x", {-1, 0, 0}, 180},
        {"plus z", {0, 0, 2}, 270},        {"diagonal", {1, 0, -1}, 45},  {"tilted up", {1, 1, 0}, 45},
        {"zero vector", {0, 0, 0}, 0},
    };
    for (const Caso& c : casos) {
        float a = -1;
        obtenerAlgulosEje(1, &c.v, &a);
        EXPECT_NEAR(a, c.angulo, 1e-3f) << c.name;
        EXPECT_TRUE(std::isfinite(a)) << c.name;
    }
    EXPECT_FLOAT_EQ(toRad(180.0f), 3.14159265f);
}

TEST(Ring, LiesAcrossItsDirectionAndClampsTinyRadii) {
    generar_tabla_trig(20);
    Vector3f v[21], n[21];
    const Vector3f centro = {1, 2, 3};
    circunsf_RotY(20, &centro, 90.0f, 0.5f, v, n);  // facing -z: ring in the x-y plane
    for (int j = 0; j <= 20; ++j) {
        EXPECT_NEAR(v[j].z, 3.0f, 1e-5f);
        EXPECT_NEAR(std::hypot(v[j].x - 1.0f, v[j].y - 2.0f), 0.5f, 1e-5f);
        EXPECT_NEAR(std::sqrt(n[j].x * n[j].x + n[j].y * n[j].y + n[j].z * n[j].z), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(v[0].x, 1.5f, 1e-5f);  // vertex 0 on the side axis (sin a, 0, cos a)
    EXPECT_NEAR(v[5].y, 2.5f, 1e-5f);  // turning toward +y

    circunsf_RotY(20, &centro, 0.0f, 0.0f, v, n);
    for (int j = 0; j <= 20; ++j) {
        EXPECT_NEAR(std::hypot(v[j].y - 2.0f, v[j].z - 3.0f), 0.0001f, 1e-6f);
        // The normal still points outward from the centre.
        EXPECT_GT(n[j].y * (v[j].y - 2.0f) + n[j].z * (v[j].z - 3.0f), 0.0f);
        EXPECT_TRUE(std::isfinite(n[j].x) && std::isfinite(n[j].y) && std::isfinite(n[j].z));
    }
}

TEST(PointLineDistance, OnTheFloorAndInSpace) {
    EXPECT_FLOAT_EQ(distancePuntoLinea2D({0, 0, 2}, {0, 0, 1}, {1, 0, 1}), 1.0f);
    EXPECT_FLOAT_EQ(distancePuntoLinea2D({0, 5, 2}, {0, 0, 1}, {1, 0, 1}), 1.0f);  // height ignored
    EXPECT_FLOAT_EQ(distancePuntoLinea3D({0, 5, 2}, {0, 0, 1}, {1, 0, 1}), std::sqrt(26.0f));
    // Two equal line points: the distance to that point, not a NaN.
    EXPECT_FLOAT_EQ(distancePuntoLinea2D({3, 0, 4}, {0, 0, 0}, {0, 0, 0}), 5.0f);
    EXPECT_FLOAT_EQ(distancePuntoLinea3D({0, 3, 4}, {0, 0, 0}, {0, 0, 0}), 5.0f);
}

class PrimitivasGL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(abrirVentanaGL());
        generar_tabla_trig(20);
    }
};

TEST_F(PrimitivasGL, ConeJoinsTwoRingsAndAdvancesTheSkin) {
    const Vector3f c1 = {0, 0.3f, 0};
    Vector3f fin = {9, 9, 9};
    Vector3f* c2 = &fin;
    float tex = 1.0f;
    auto puntos = verticesDibujados([&] {
        dibujarCono(20, 0.3f, 0.2f, &c1, c2, 90.0f, 90.0f, 2.0f, tex, 0.25f);
    });
    EXPECT_NEAR(tex, 1.0f + 0.4f * 0.2f, 1e-6f);  // r2 = 0.2 advances 0.08
    EXPECT_NEAR(fin.x, 0.0f, 1e-6f);
    EXPECT_NEAR(fin.y, 0.25f, 1e-6f);
    EXPECT_NEAR(fin.z, -2.0f, 1e-6f);
    ASSERT_GE(puntos.size(), 40u);
    int enAnillo1 = 0, enAnillo2 = 0;
    for (const PuntoGL& p : puntos) {
        if (std::fabs(p.z) < 1e-3f && std::fabs(distancia(p, c1) - 0.3f) < 1e-3f) ++enAnillo1;
        if (std::fabs(p.z + 2.0f) < 1e-3f && std::fabs(distancia(p, fin) - 0.2f) < 1e-3f) ++enAnillo2;
    }
    EXPECT_EQ(enAnillo1 + enAnillo2, static_cast<int>(puntos.size())) << "a vertex off both rings";
    EXPECT_GT(enAnillo1, 0);
    EXPECT_GT(enAnillo2, 0);

    float tex2 = 0.0f;
    Vector3f otro = {0, 0, 0};
    Vector3f* c3 = &otro;
    verticesDibujados([&] { dibujarCono(20, 0.3f, 0.3f, &c1, c3, 0.0f, 0.0f, 1.0f, tex2, 0.3f); });
    EXPECT_NEAR(tex2, 0.12f, 1e-6f);
}

TEST_F(PrimitivasGL, ConeWrapsTheSkinAroundEachRingByItsRadius) {
    // Around a ring t runs from 0 to min(3 r, 1) x 0.6 pi; along the body the
    // tail-side ring sits 0.4 x its radius further on in s.
    struct Caso {
        const char* name;
        float r1, r2;
    } casos[] = {
        {"thin to thick", 0.1f, 0.5f},
        {"thick to thin", 0.4f, 0.2f},
        {"both thick", 0.6f, 0.5f},
    };
    const float kPi = 3.14159265f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const Vector3f c1 = {0, 1, 0};
        Vector3f fin{};
        Vector3f* c2 = &fin;
        float tex = 2.0f;
        // Facing -z: ring j sits at angle 2 pi j / 20 in the x-y plane.
        const auto vs = verticesConAtributos([&] { dibujarCono(20, c.r1, c.r2, &c1, c2, 90, 90, 1, tex, 1); });
        ASSERT_FALSE(vs.empty());
        int malos = 0, enAnillo[2] = {0, 0};
        std::string primero;
        for (const VerticeGL& v : vs) {
            const int anillo = v.p.z > -0.5f ? 0 : 1;
            const float r = anillo == 0 ? c.r1 : c.r2;
            const float sEsperada = anillo == 0 ? 2.0f : 2.0f + 0.4f * c.r2;
            float fi = std::atan2(v.p.y - 1, v.p.x);
            if (fi < -1e-3f) fi += 2 * kPi;
            const int j = static_cast<int>(std::lround(fi / (2 * kPi / 20)));
            const float vuelta = std::min(3 * r, 1.0f) * 0.6f * kPi;
            // Vertices 0 and 20 meet: either end of the skin's stretch.
            const bool tBien = std::fabs(v.t - vuelta * j / 20) < 1e-4f || (j % 20 == 0 && std::fabs(v.t - vuelta) < 1e-4f);
            ++enAnillo[anillo];
            if (!tBien || std::fabs(v.s - sEsperada) > 1e-5f) {
                if (malos++ == 0) {
                    primero = "ring " + std::to_string(anillo + 1) + " vertex " + std::to_string(j) + ": (s, t) = (" +
                              std::to_string(v.s) + ", " + std::to_string(v.t) + "), expected s " +
                              std::to_string(sEsperada) + " and t " + std::to_string(vuelta * j / 20);
                }
            }
        }
        EXPECT_EQ(malos, 0) << primero;
        EXPECT_GT(enAnillo[0], 0);
        EXPECT_GT(enAnillo[1], 0);
        EXPECT_NEAR(tex, 2.0f + 0.4f * c.r2, 1e-6f);
    }
}

TEST_F(PrimitivasGL, HalfSphereKeepsItsQuirks) {
    // Strip i pairs a vertex on latitude i - 1 with one on latitude i, latitude
    // k lying at pi (k / lats - 1/2): the first strip starts one band past the
    // pole, only the second vertex of a pair is stretched along z, and
    // longitudes start one step before 0. s counts strips from s0 by 1/4 over
    // the half, t counts longitudes from t0 by 1/2 over all.
    const int lats = 8, longs = 8, half = lats / 2;
    const double r = 0.5, h = 3.0, s0 = 2.0, t0 = -0.5, kPi = 3.14159265358979;
    const auto vs = verticesConAtributos([&] { drawHalfSphere(lats, longs, r, h, s0, t0); });
    ASSERT_FALSE(vs.empty());
    int malos = 0, estirados = 0, sinEstirar = 0, pasadoElPolo = 0;
    std::string primero;
    for (const VerticeGL& v : vs) {
        // s = s0 + k / 4 / half names latitude k - 1: the first of strip k, or
        // the second of strip k - 1.
        const int k = static_cast<int>(std::lround((v.s - s0) / 0.25 * half));
        const int j = static_cast<int>(std::lround((v.t - t0) / 0.5 * longs));
        const double lat = kPi * ((k - 1.0) / lats - 0.5), lng = 2 * kPi * (j - 1.0) / longs;
        const double x = r * std::cos(lng) * std::cos(lat), y = r * std::sin(lng) * std::cos(lat);
        const double z = r * std::sin(lat);
        const bool plano = std::fabs(v.p.x - x) < 1e-3 && std::fabs(v.p.y - y) < 1e-3;
        const bool primeroDelPar = k <= half && std::fabs(v.p.z - z) < 1e-3;
        const bool segundoDelPar = k >= 1 && std::fabs(v.p.z - z * h) < 1e-3;
        if (!plano || !(primeroDelPar || segundoDelPar)) {
            if (malos++ == 0) {
                primero = "latitude " + std::to_string(k - 1) + ", longitude " + std::to_string(j - 1) + " at (" +
                          std::to_string(v.p.x) + ", " + std::to_string(v.p.y) + ", " + std::to_string(v.p.z) +
                          "), expected (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
                          " or x" + std::to_string(h) + ")";
            }
        }
        if (std::fabs(z) > 1e-3 && segundoDelPar && !primeroDelPar) ++estirados;
        if (std::fabs(z) > 1e-3 && primeroDelPar && !segundoDelPar) ++sinEstirar;
        if (k == 0) ++pasadoElPolo;
    }
    EXPECT_EQ(malos, 0) << primero;
    EXPECT_GT(estirados, 0) << "no vertex stretched";
    EXPECT_GT(sinEstirar, 0) << "every vertex stretched";
    EXPECT_GT(pasadoElPolo, 0) << "the first strip does not start one band past the pole";
}

TEST_F(PrimitivasGL, AxesAreThreeColouredLinesFromTheOrigin) {
    glDisable(GL_LIGHTING);
    const auto vs = verticesConAtributos([] { drawAxis(1.5f); });
    ASSERT_EQ(vs.size(), 6u);
    const float ejes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int e = 0; e < 3; ++e) {
        SCOPED_TRACE("axis " + std::to_string(e));
        const VerticeGL &a = vs[2 * e], &b = vs[2 * e + 1];
        EXPECT_NEAR(a.p.x, 0, 1e-2f);
        EXPECT_NEAR(a.p.y, 0, 1e-2f);
        EXPECT_NEAR(a.p.z, 0, 1e-2f);
        EXPECT_NEAR(b.p.x, 1.5f * ejes[e][0], 1e-2f);
        EXPECT_NEAR(b.p.y, 1.5f * ejes[e][1], 1e-2f);
        EXPECT_NEAR(b.p.z, 1.5f * ejes[e][2], 1e-2f);
        for (int c = 0; c < 3; ++c) {
            EXPECT_FLOAT_EQ(a.rgba[c], ejes[e][c]);
            EXPECT_FLOAT_EQ(b.rgba[c], ejes[e][c]);
        }
    }
}

TEST_F(PrimitivasGL, CylinderRimsAreReturned) {
    float xs[11], ys[11];
    auto puntos = verticesDibujados([&] { drawCylinder(10, 2.0f, 3.0f, xs, ys); });
    EXPECT_NEAR(xs[0], 2.0f, 1e-6f);
    EXPECT_NEAR(ys[0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::hypot(xs[10], ys[10]), 2.0f, 1e-5f);
    for (const PuntoGL& p : puntos) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 2.0f, 1e-2f);
        EXPECT_NEAR(std::fabs(p.z), 3.0f, 1e-2f);
    }
}

}  // namespace
