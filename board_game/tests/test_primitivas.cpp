// The drawing primitives: trig tables, direction angles, rings and cones of
// the tube, the head cap, and the distance helpers.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

TEST_F(PrimitivasGL, HalfSphereStretchesOnlyTheSecondVertexOfEachPair) {
    auto puntos = verticesDibujados([] { drawHalfSphere(8, 8, 1.0f, 3.0f, 0.0f, 0.0f); });
    ASSERT_FALSE(puntos.empty());
    float zMin = 0, zMax = -10;
    for (const PuntoGL& p : puntos) {
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
        EXPECT_LE(std::hypot(p.x, p.y), 1.0f + 1e-3f);
    }
    // The pole reached by the stretched vertices lies three radii out; the
    // first band starts one band below the pole, so unstretched points go
    // past -1 (to -cos(pi/8)) only on the far side.
    EXPECT_NEAR(zMin, -3.0f, 1e-2f);
    EXPECT_NEAR(zMax, 0.0f, 1e-3f);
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
