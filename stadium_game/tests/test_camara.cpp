// The three camera poses, their blend and its glides.
#include <gtest/gtest.h>

#include <cmath>

#include "apoyo.h"
#include "camara.h"

namespace {

TEST(Camara, WeightsOfTheThreePoses) {
    const struct {
        double t, w0, w1, w2;
    } tabla[] = {
        {0.0, 1, 0, 0}, {0.5, 0.375, 0.75, -0.125}, {1.0, 0, 1, 0}, {1.5, -0.125, 0.75, 0.375}, {2.0, 0, 0, 1},
    };
    for (const auto& f : tabla) {
        double w[3];
        pesos_camara(f.t, w);
        EXPECT_DOUBLE_EQ(w[0], f.w0) << f.t;
        EXPECT_DOUBLE_EQ(w[1], f.w1) << f.t;
        EXPECT_DOUBLE_EQ(w[2], f.w2) << f.t;
    }
}

// Frames until the blend stops changing, and where it stops.
int glide(Brisquel& p, int pose) {
    p.camara = pose;
    for (int cuadros = 0; cuadros < 1000; ++cuadros) {
        const double antes = p.mezcla_camara;
        paso_de_mezcla(p);
        if (p.mezcla_camara == antes) return cuadros;
    }
    return -1;
}

TEST(Camara, GlidesTake100FramesPerPoseAndSettle) {
    Brisquel p;
    EXPECT_EQ(glide(p, 1), 100);
    EXPECT_EQ(p.mezcla_camara, 1.0000000000000007) << "the rounding overshoot stays";
    EXPECT_EQ(glide(p, 2), 100);
    EXPECT_NEAR(p.mezcla_camara, 2.0, 0.01);
    EXPECT_GE(p.mezcla_camara, 2.0);
    EXPECT_EQ(glide(p, 0), 200) << "from chase back to orbit through the overhead pose";
    EXPECT_NEAR(p.mezcla_camara, 0.0, 0.01);
    EXPECT_LE(p.mezcla_camara, 0.0);

    // Once settled in the overhead pose, it rests: no frame-to-frame jitter.
    glide(p, 1);
    const double quieto = p.mezcla_camara;
    for (int i = 0; i < 50; ++i) {
        paso_de_mezcla(p);
        ASSERT_EQ(p.mezcla_camara, quieto);
    }
    EXPECT_NEAR(quieto, 1.0, 0.005);
}

TEST(Camara, OverheadChosenDuringTheGlideBackFromChaseReturnsToIt) {
    Brisquel p;
    glide(p, 1);
    glide(p, 2);
    p.camara = 0;
    for (int i = 0; i < 40; ++i) paso_de_mezcla(p);
    ASSERT_GT(p.mezcla_camara, 1.5);
    EXPECT_EQ(glide(p, 1), 60);
    EXPECT_NEAR(p.mezcla_camara, 1.0, 0.005);
}

TEST(Camara, PosesLookWhereTheyShould) {
    Brisquel p;
    p.con_dibujo = false;
    p.pos_x = 10;
    p.pos_z = 20;
    p.rumbo = 90;
    p.camara = 0;
    paso_de_camara(p);  // no drawing: only the blend and the heading
    actualizar_ojo_orbital(p);
    double v[9];

    // Orbit, starting inputs: 9.85 behind along -z, 1.74 up.
    vista_camara(p, v);
    EXPECT_NEAR(v[0], 3.0, 1e-5);
    EXPECT_NEAR(v[1], 1.7365, 1e-3);
    EXPECT_NEAR(v[2], 6.0 - 9.848, 1e-3);
    EXPECT_NEAR(v[3], 4.0, 1e-9) << "one unit ahead along the heading";
    EXPECT_NEAR(v[4], 0.9, 1e-9);

    // Overhead: straight down from 1 - 3R, world +x up on the screen.
    p.mezcla_camara = 1.0;
    vista_camara(p, v);
    const double arriba[9] = {3, 31, 6, 3, 0, 6, 1, 0, 0};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(v[k], arriba[k], 1e-9) << k;

    // Chase: one unit behind the head at 0.9, whatever the speed.
    p.mezcla_camara = 2.0;
    vista_camara(p, v);
    const double detras[9] = {2, 0.9, 6, 3, 0.9, 6, 0, 1, 0};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(v[k], detras[k], 1e-9) << k;
}

}  // namespace
