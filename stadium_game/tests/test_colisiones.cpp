// Crashes: the walls on every 12th frame, the cones and the trail.
#include <gtest/gtest.h>

#include "apoyo.h"
#include "colisiones.h"

namespace {

// Each test starts from a state with fake textures and the test outlines, moving at 0.25. That
// speed is nonzero so a test can tell a crash that stops the snake (speed 0) from one that leaves
// it moving.
class Colisiones : public ::testing::Test {
protected:
    void SetUp() override {
        texturas_falsas(p);
        contornos_de_prueba(p);
        p.velocidad = 0.25f;
    }
    void en(double x, double z) {
        p.pos_x = x;
        p.pos_z = z;
    }
    // Every crash test reports through fin_juego, so this reads that flag alone.
    bool choca() const { return p.fin_juego; }

    Brisquel p;
};

TEST_F(Colisiones, TheWallTestRunsOnEvery12thFrameOnly) {
    // (100, 0) lies outside the level-1 field, so only the frame count decides when the crash
    // shows.
    en(100, 0);  // outside the field
    for (int cuadro = 1; cuadro <= 11; ++cuadro) {
        prueba_de_muros(p);
        ASSERT_FALSE(choca()) << "frame " << cuadro;
    }
    // The twelfth call is the one that tests. It stops the snake and puts contador_muros back to
    // 0, so the next test comes twelve calls later.
    prueba_de_muros(p);
    EXPECT_TRUE(choca());
    EXPECT_EQ(p.velocidad, 0.0f);
    EXPECT_EQ(p.contador_muros, 0);

    // Back inside by the next test: nothing happens.
    Brisquel q;
    // A fresh state with its own frame counter. It shows that the twelfth call looks only at the
    // position at that moment: the eleven calls spent off the field leave no mark.
    contornos_de_prueba(q);
    q.velocidad = 0.25f;
    q.pos_x = 100;
    for (int cuadro = 1; cuadro <= 11; ++cuadro) prueba_de_muros(q);
    q.pos_x = 0;
    prueba_de_muros(q);
    EXPECT_FALSE(q.fin_juego);
    EXPECT_EQ(q.velocidad, 0.25f);
}

TEST_F(Colisiones, WallRulesOfEachLevel) {
    const struct {
        const char* nombre;
        int nivel;
        double x, z;
        bool choca;
    } casos[] = {
        {"field", 1, 0, 0, false},
        {"off the field", 1, 0, 60, true},
        {"field side at the smaller x counts inside", 1, -40, 0, false},
        {"city street", 2, -300, 0, false},
        {"inside the stadium", 2, 0, 0, true},
        {"building A", 2, 110, 150, true},
        {"building B", 2, -270, -250, true},
        {"building 2", 2, -170, 120, true},
        {"outside the city", 2, 200, 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case may set fin_juego and nothing else clears it, so the flag is reset before the
        // next case runs.
        p.fin_juego = false;
        p.nivel = c.nivel;
        // With the counter at 11, the single call below is the twelfth, so every case is tested on
        // its first call.
        p.contador_muros = 11;
        en(c.x, c.z);
        prueba_de_muros(p);
        EXPECT_EQ(choca(), c.choca);
    }
}

TEST_F(Colisiones, AMissingBuildingNeverCrashes) {
    // The building sits at (110, 150), where the level-2 table shows a crash. An outline with no
    // vertices contains no point, so the same spot passes.
    p.edif_a = contorno{};
    p.nivel = 2;
    p.contador_muros = 11;
    en(110, 150);
    prueba_de_muros(p);
    EXPECT_FALSE(choca());
}

TEST_F(Colisiones, ConesOfTheCurrentLevelNearerThanTwoEndTheGameWithoutStopping) {
    // A stadium cone at (10, 0) and a city cone at (0, 10). A crash needs a distance strictly
    // under 2: x = 8.0 is exactly 2 away and passes, while x = 8.01 is 1.99 away and crashes.
    p.conos_estadio = {{10, 0}};
    p.conos_ciudad = {{0, 10}};
    en(8.0, 0);
    prueba_de_conos(p);
    EXPECT_FALSE(choca()) << "exactly 2 away";
    en(8.01, 0);
    prueba_de_conos(p);
    EXPECT_TRUE(choca());
    // A cone crash ends the game but leaves the speed as it was, unlike the wall and trail tests.
    EXPECT_EQ(p.velocidad, 0.25f);

    p.fin_juego = false;
    // (0, 9) is 1 from the city cone and about 9.06 from the stadium cone, so only the level
    // decides the result.
    en(0, 9);
    prueba_de_conos(p);
    EXPECT_FALSE(choca()) << "a city cone on level 1";
    p.nivel = 2;
    prueba_de_conos(p);
    EXPECT_TRUE(choca());
}

TEST_F(Colisiones, EveryConeOfTheLevelIsExamined) {
    // The one in reach is the last of many.
    for (float x = 20; x <= 40; x += 5) p.conos_estadio.push_back({x, 40});
    // The cones at z = 40 are all far from the origin. Only the last one pushed, at about 1.41, is
    // in reach, so stopping at the first cone would miss it.
    p.conos_estadio.push_back({1.0f, 1.0f});
    en(0, 0);
    prueba_de_conos(p);
    EXPECT_TRUE(choca());
}

TEST_F(Colisiones, OnlyTrailEntriesOlderThanTheNewest60Count) {
    // The trail runs along z far from the head; one entry is put 2.49 or
    // 2.5 from it. n entries: the oldest n - 60 are tested.
    const struct {
        const char* nombre;
        size_t n, cerca;
        float distancia;
        bool choca;
    } casos[] = {
        {"60 entries, the oldest under the head", 60, 0, 0.0f, false},
        {"61 entries, the oldest 2.49 away", 61, 0, 2.49f, true},
        {"61 entries, the oldest exactly 2.5 away", 61, 0, 2.5f, false},
        {"100 entries, the oldest 2.49 away", 100, 0, 2.49f, true},
        {"100 entries, the newest tested one (39) 2.49 away", 100, 39, 2.49f, true},
        {"100 entries, the oldest untested one (40) under the head", 100, 40, 0.0f, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        p.fin_juego = false;
        p.velocidad = 0.25f;
        en(0, 0);
        p.rastro.clear();
        // Every entry sits at x = 100, far from the head at the origin. Entry cerca is then moved
        // to (distancia, 0). With n = 100, entries 0 to 39 are tested and 40 onward are not.
        for (size_t i = 0; i < c.n; ++i) p.rastro.push_back({100.0f, static_cast<float>(i)});
        p.rastro[c.cerca] = {c.distancia, 0.0f};
        prueba_de_rastro(p);
        EXPECT_EQ(choca(), c.choca);
        // A trail crash stops the snake, so the speed drops to 0 exactly when a crash is expected.
        EXPECT_EQ(p.velocidad, c.choca ? 0.0f : 0.25f);
    }
}

}  // namespace
