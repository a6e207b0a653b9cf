// The procedural snake without a window: construction on a board path,
// following the head, the travelling wave, crossing itself, the eating lump
// and growth by one stage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "primitivas.h"
#include "serpiente.h"

namespace {

// Board cells (row, column) to path points: rows along world x, columns
// along world z, two units per cell.
std::vector<Vector3f> camino(std::initializer_list<std::pair<int, int>> celdas) {
    std::vector<Vector3f> puntos;
    for (const auto& c : celdas) puntos.push_back({c.first * 2.0f, 0.0f, c.second * 2.0f});
    return puntos;
}

std::unique_ptr<Serpiente> serpienteEn(std::vector<Vector3f> puntos) {
    generar_tabla_trig(20);
    auto s = std::make_unique<Serpiente>();
    s->inicializarSerpientePos(puntos, 0.3f, 0.1f, 30.0f, s->default_freq_sino, 0.0f);
    return s;
}

float distanciaSuelo(const Vector3f& a, const Vector3f& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool todoFinito(const Serpiente& s) {
    for (int i = 0; i <= s.indiceCabeza(); ++i) {
        const Vector3f& c = s.centros_segmentos[i];
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(s.radios[i])) {
            return false;
        }
    }
    for (float a : s.angulosFrame) {
        if (!std::isfinite(a)) return false;
    }
    return std::isfinite(s.cabeza->x) && std::isfinite(s.cabeza->z) && std::isfinite(s.angulo_cabeza);
}

TEST(SerpienteBuild, ThreeCellsAlongMinusZ) {
    auto s = serpienteEn(camino({{0, 2}, {0, 1}, {0, 0}}));
    ASSERT_EQ(s->etapas, 3);
    ASSERT_EQ(s->indiceCabeza(), 29);
    // Radii: tail ramp up, body flat, head ramp down.
    EXPECT_FLOAT_EQ(s->radios[0], 0.0f);
    EXPECT_NEAR(s->radios[9], 0.27f, 1e-6f);
    for (int i = 10; i < 20; ++i) EXPECT_FLOAT_EQ(s->radios[i], 0.3f);
    EXPECT_FLOAT_EQ(s->radios[20], 0.3f);
    EXPECT_NEAR(s->radios[29], 0.12f, 1e-6f);
    // Amplitudes: half at both ends.
    EXPECT_FLOAT_EQ(s->arr_sino[0], 15.0f);
    EXPECT_FLOAT_EQ(s->arr_sino[1], 30.0f);
    EXPECT_FLOAT_EQ(s->arr_sino[2], 15.0f);
    ASSERT_EQ(s->largos.size(), 3u);
    for (float l : s->largos) EXPECT_FLOAT_EQ(l, 2.0f);
    // Centres on a straight line behind the head, 0.2 apart.
    for (int i = 0; i < 30; ++i) {
        EXPECT_NEAR(s->centros_segmentos[i].x, 0.0f, 1e-5f);
        EXPECT_NEAR(s->centros_segmentos[i].z, (29 - i) * 0.2f, 1e-4f) << i;
    }
    EXPECT_FLOAT_EQ(s->cabeza->z, 0.0f);
    EXPECT_FLOAT_EQ(s->angulo_serpiente, 270.0f);
    EXPECT_FLOAT_EQ(s->health, 100.0f);
}

TEST(SerpienteBuild, StartingHeadingForEachHeadDirection) {
    struct Caso {
        const char* name;
        std::vector<Vector3f> puntos;
        float heading;
        bool haciaAdelante;  // the heading points away from the body
    } casos[] = {
        {"head toward -z", camino({{3, 5}, {3, 4}, {3, 3}}), 270.0f, true},
        {"head toward +z", camino({{3, 1}, {3, 2}, {3, 3}}), 450.0f, true},
        // Odd but meant: a head along the rows starts heading into its body.
        {"head toward +x", camino({{1, 3}, {2, 3}, {3, 3}}), 180.0f, false},
        {"head toward -x", camino({{5, 3}, {4, 3}, {3, 3}}), 360.0f, false},
    };
    for (Caso& c : casos) {
        auto s = serpienteEn(c.puntos);
        EXPECT_FLOAT_EQ(s->angulo_serpiente, c.heading) << c.name;
        const float a = toRad(s->angulo_serpiente);
        const Vector3f paso = {std::cos(a), 0.0f, std::sin(a)};
        const Vector3f& cuello = c.puntos[1];
        const Vector3f& cabeza = c.puntos[2];
        const float haciaCuerpo = paso.x * (cuello.x - cabeza.x) + paso.z * (cuello.z - cabeza.z);
        EXPECT_EQ(haciaCuerpo < 0, c.haciaAdelante) << c.name;
    }
}

TEST(SerpienteBuild, AnglesBlendAsPlainNumbersAndStageOneKeepsItsOwn) {
    // Base angles 270 (toward +z), then 0 (toward +x) for the last stages.
    auto s = serpienteEn(camino({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}}));
    std::vector<float> angulos(60);
    const float base[6] = {270, 270, 270, 0, 0, 0};
    init_angulos_serpiente(6, 10, base, angulos.data());
    EXPECT_FLOAT_EQ(angulos[30], 0.5f * 0 + 180 + 0.5f * 270);  // 315, no wrap at 360
    const float base2[3] = {10, 50, 50};
    std::vector<float> a2(30);
    init_angulos_serpiente(3, 10, base2, a2.data());
    EXPECT_FLOAT_EQ(a2[10], 230.0f);  // stage 1 does not blend with stage 0
}

TEST(SerpienteMotion, SegmentsFollowAtTheirDistancesAfterATurn) {
    auto s = serpienteEn(camino({{0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    std::vector<float> antes;
    for (int i = 1; i <= s->indiceCabeza(); ++i) {
        antes.push_back(distanciaSuelo(s->centros_segmentos[i], s->centros_segmentos[i - 1]));
    }
    // Drive 1 unit straight ahead, then 2 units to the side, in small steps.
    for (int k = 0; k < 60; ++k) {
        if (k < 20) {
            s->cabeza->z -= 0.05f;
        } else {
            s->cabeza->x += 0.05f;
        }
        s->moverSerpiente(s->cabeza, 1.0f, 0.0f);
    }
    for (int i = 1; i <= s->indiceCabeza(); ++i) {
        EXPECT_NEAR(distanciaSuelo(s->centros_segmentos[i], s->centros_segmentos[i - 1]), antes[i - 1], 1e-4f) << i;
        EXPECT_FLOAT_EQ(s->centros_segmentos[i].y, s->radios[i]) << "resting on the floor";
    }
    EXPECT_NEAR(s->cabeza->x, 2.0f, 1e-4f);
    EXPECT_NEAR(s->cabeza->z, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s->cabeza->y, s->radios[s->indiceCabeza()]);
    // The head now faces +x: the direction toward the tail is -x, angle 180.
    EXPECT_NEAR(s->angulo_cabeza, 180.0f, 1.0f);
    // The body bends: the tail end still lies behind on +z.
    EXPECT_GT(s->centros_segmentos[0].z, 1.0f);
}

TEST(SerpienteMotion, WaveRunsWithThePhase) {
    auto s = serpienteEn(camino({{0, 2}, {0, 1}, {0, 0}}));
    struct Caso {
        float fase;
        int k;
        float esperado;
    } casos[] = {
        {0, 15, 270.0f},                                        // sin(540) = 0
        {90, 15, 270.0f - 30.0f},                               // sin(630) = -1, middle stage 30
        {90, 5, 270.0f + 15.0f * std::sin(toRad(270.0f))},      // tail stage, amplitude 15
        {180, 12, 270.0f + 30.0f * std::sin(toRad(612.0f))},
    };
    for (const Caso& c : casos) {
        s->moverSerpiente(s->cabeza, 1.0f, c.fase);
        EXPECT_NEAR(s->angulosFrame[c.k], c.esperado, 1e-3f) << "phase " << c.fase << " segment " << c.k;
    }
    // Waved stages are drawn longer: 2 / cos(30 / 1.85 degrees) for the middle.
    EXPECT_NEAR(s->largosFrame[1], 2.0f / std::cos(toRad(30.0f / 1.85f)), 1e-5f);
}

TEST(SerpienteCrossing, CurledBodyCrossesAndStraightDoesNot) {
    auto recta = serpienteEn(camino({{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    EXPECT_FALSE(recta->seAutoIntersecta());
    auto dos = serpienteEn(camino({{0, 1}, {0, 0}}));
    EXPECT_FALSE(dos->seAutoIntersecta());

    // A U: body down column 0, head coming back along row 1 toward it.
    auto u = serpienteEn(camino({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 2}}));
    EXPECT_FALSE(u->seAutoIntersecta());
    bool cruzo = false;
    for (int k = 0; k < 80 && !cruzo; ++k) {
        u->cabeza->x -= 0.05f;  // drive the head across the body at x = 0
        u->moverSerpiente(u->cabeza, 1.0f, 0.0f);
        cruzo = u->seAutoIntersecta();
    }
    EXPECT_TRUE(cruzo);
}

TEST(SerpienteCrossing, TestsTheHeadChordAgainstEveryOtherBodyChordBeforeTheHeadStage) {
    // A straight snake of three stages: head at z = 0, centre k at z = (29 - k)
    // x 0.2 on x = 0. The head chord runs from centre 29 to centre 24 (z 0 to
    // 1); the body chords join centres i - 2 and i for even i below 20. Each
    // row lays two centres across x = 0 at depth z.
    struct Caso {
        const char* name;
        int a, b;  // centres put at x = -1 and x = +1
        float z;
        bool cruza;
    } casos[] = {
        {"chord 10-12 across the far end of the head chord", 10, 12, 0.9f, true},
        {"chord 10-12 just past centre 24", 10, 12, 1.1f, false},
        {"chord 10-12 across the head chord near the head", 10, 12, 0.1f, true},
        {"first chord, 0-2", 0, 2, 0.5f, true},
        {"last chord before the head stage, 16-18", 16, 18, 0.5f, true},
        {"chord 18-20 reaches into the head stage", 18, 20, 0.5f, false},
        {"chord 11-13 starts at an odd centre", 11, 13, 0.5f, false},
    };
    for (const Caso& c : casos) {
        auto s = serpienteEn(camino({{0, 2}, {0, 1}, {0, 0}}));
        ASSERT_NEAR(s->centros_segmentos[24].z, 1.0f, 1e-4f);
        s->centros_segmentos[c.a] = {-1, 0, c.z};
        s->centros_segmentos[c.b] = {1, 0, c.z};
        EXPECT_EQ(s->seAutoIntersecta(), c.cruza) << c.name;
    }
}

TEST(SerpienteEating, LumpTravelsThenShrinksAndRadiiComeBack) {
    auto s = serpienteEn(camino({{0, 2}, {0, 1}, {0, 0}}));
    const std::vector<float> antes(s->radios, s->radios + 30);
    float& progreso = s->counter_comer;
    s->animarComer(progreso, 0.1f, 0.75f, 0.2f);
    EXPECT_FLOAT_EQ(progreso, 0.001f) << "the first call only starts";

    auto radioMax = [&](int& donde) {
        float m = 0;
        for (int i = 0; i < 30; ++i) {
            if (s->radios[i] > m) {
                m = s->radios[i];
                donde = i;
            }
        }
        return m;
    };
    struct Caso {
        float progreso;
        float centro;  // lump's segment index
        float grosor;  // its thickness there
    } casos[] = {
        {0.25f, 30 - 30 * 0.55f * 0.5f, 0.75f},
        {0.45f, 30 - 30 * 0.55f * 0.9f, 0.75f},
        {0.75f, 13.5f, 0.375f},
    };
    for (const Caso& c : casos) {
        progreso = c.progreso;
        s->animarComer(progreso, 0.01f, 0.75f, 0.2f);
        int donde = -1;
        const float m = radioMax(donde);
        EXPECT_NEAR(donde, c.centro, 0.51f) << c.progreso;
        EXPECT_NEAR(m, c.grosor, 0.01f) << c.progreso;
        // Nine segments away and beyond the body keeps its own radius.
        for (int i = 0; i < 30; ++i) {
            if (std::fabs(i - c.centro) > 9.0f) {
                EXPECT_FLOAT_EQ(s->radios[i], antes[i]) << i;
            }
            EXPECT_GE(s->radios[i], antes[i]);
        }
        EXPECT_NEAR(progreso, c.progreso + 0.01f, 1e-6f);
    }
    progreso = 1.0f;
    s->comiendo = true;
    s->animarComer(progreso, 0.01f, 0.75f, 0.2f);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(s->radios[i], antes[i]);
    EXPECT_FALSE(s->comiendo);
    EXPECT_TRUE(s->enCrecimiento);
    EXPECT_EQ(progreso, 0.0f);
    EXPECT_EQ(radios_original, nullptr);
}

TEST(SerpienteEating, DestroyingTheSnakeWhileEatingReleasesTheCopy) {
    auto s = serpienteEn(camino({{0, 2}, {0, 1}, {0, 0}}));
    s->animarComer(s->counter_comer, 0.0f, 0.75f, 0.2f);
    ASSERT_NE(radios_original, nullptr);
    s.reset();
    EXPECT_EQ(radios_original, nullptr);
}

TEST(SerpienteGrowth, InsertedStageStretchesToOneCellAndPushesTheHead) {
    auto s = serpienteEn(camino({{0, 2}, {0, 1}, {0, 0}}));
    s->moverSerpiente(s->cabeza, 1.0f, 0.0f);
    const Vector3f cola = s->centros_segmentos[0];
    const std::vector<float> radiosAntes(s->radios, s->radios + 30);
    const std::vector<Vector3f> centrosAntes(s->centros_segmentos, s->centros_segmentos + 30);
    s->enCrecimiento = true;
    float& progreso = s->counter_crecer;
    s->crecer(progreso, 0.01f);
    ASSERT_EQ(s->etapas, 4);
    ASSERT_EQ(s->indiceCabeza(), 39);
    ASSERT_EQ(s->largos.size(), 4u);
    EXPECT_FLOAT_EQ(s->largos[2], 0.01f);  // the new stage, before the head's
    EXPECT_FLOAT_EQ(s->largos[3], 2.0f);
    EXPECT_FLOAT_EQ(s->arr_sino[2], 30.0f);  // takes the old amplitude of stage 1
    EXPECT_FLOAT_EQ(s->arr_sino[3], 30.0f);  // new head stage: the default
    // The inserted stage starts folded up on the last segment before the head
    // stage; the old head stage moves up by one stage. Each takes the radius of
    // the segment it came from.
    for (int i = 0; i < 40; ++i) {
        const int fuente = i < 20 ? i : i < 30 ? 19 : i - 10;
        EXPECT_EQ(s->radios[i], radiosAntes[fuente]) << "segment " << i;
        EXPECT_NEAR(distanciaSuelo(s->centros_segmentos[i], centrosAntes[fuente]), 0.0f, 0.021f) << "segment " << i;
    }
    EXPECT_FLOAT_EQ(progreso, 0.01f);

    float anterior = s->largos[2];
    int pasos = 0;
    while (s->enCrecimiento && pasos < 1000) {
        s->crecer(progreso, 0.01f);
        EXPECT_GE(s->largos[2], anterior);
        anterior = s->largos[2];
        ++pasos;
    }
    EXPECT_FALSE(s->enCrecimiento);
    EXPECT_EQ(progreso, 0.0f);
    EXPECT_NEAR(s->largos[2], 2.0f, 0.03f);
    // The head went about one cell forward (toward -z); the tail stayed.
    EXPECT_NEAR(s->cabeza->z, -2.0f, 0.05f);
    EXPECT_NEAR(s->cabeza->x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s->centros_segmentos[0].z, cola.z);
    EXPECT_EQ(s->cabeza->z, s->centros_segmentos[39].z);
}

TEST(SerpienteGrowth, OnABentBodyPushesAlongTheChordAroundTMinusE) {
    // The growth takes its direction from centres T - E + 1 and T - E - 1 (T
    // segments, E stages), inside the head stage. On a body that just turned
    // hard, that chord points elsewhere than the head or the stage boundary.
    for (int etapas : {3, 6}) {
        SCOPED_TRACE(std::to_string(etapas) + " stages");
        std::vector<Vector3f> puntos;
        for (int c = etapas - 1; c >= 0; --c) puntos.push_back({0.0f, 0.0f, c * 2.0f});
        auto s = serpienteEn(puntos);
        // Turn left at 3 degrees per 0.05 step, a third of a turn in 2 units.
        float a = 270.0f;
        for (int k = 0; k < 40; ++k) {
            a -= 3.0f;
            s->cabeza->x += 0.05f * std::cos(toRad(a));
            s->cabeza->z += 0.05f * std::sin(toRad(a));
            s->moverSerpiente(s->cabeza, 1.0f, 0.0f);
        }
        const int T = s->indiceCabeza() + 1, E = s->etapas;
        auto direccion = [&](int desde, int hasta) {
            Vector3f d = {s->centros_segmentos[hasta].x - s->centros_segmentos[desde].x,
                          s->centros_segmentos[hasta].y - s->centros_segmentos[desde].y,
                          s->centros_segmentos[hasta].z - s->centros_segmentos[desde].z};
            normalise(&d);
            return d;
        };
        const Vector3f esperada = direccion(T - E - 1, T - E + 1);
        // The fixture tells the chords apart.
        for (const Vector3f& otra : {direccion(T - 3, T - 1), direccion(T - 11, T - 9)}) {
            ASSERT_LT(esperada.x * otra.x + esperada.z * otra.z, std::cos(toRad(10.0f)));
        }
        const Vector3f antes = *s->cabeza;
        s->enCrecimiento = true;
        s->crecer(s->counter_crecer, 0.01f);
        EXPECT_NEAR(dirCrecimiento.x, esperada.x, 1e-5f);
        EXPECT_NEAR(dirCrecimiento.z, esperada.z, 1e-5f);
        for (int pasos = 0; s->enCrecimiento && pasos < 1000; ++pasos) s->crecer(s->counter_crecer, 0.01f);
        // The head went about one cell along that direction, and only along it.
        const float dx = s->cabeza->x - antes.x, dz = s->cabeza->z - antes.z;
        EXPECT_NEAR(dx * esperada.x + dz * esperada.z, 2.0f * std::hypot(esperada.x, esperada.z), 0.05f);
        EXPECT_NEAR(dx * esperada.z - dz * esperada.x, 0.0f, 1e-4f) << "the head left the growth direction";
    }
}

TEST(SerpienteGrowth, StopsAtTheStageCapForGood) {
    auto s = serpienteEn(camino({{0, 9}, {0, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    ASSERT_EQ(s->etapas, s->Max_Etapas);
    for (int comida = 0; comida < 3; ++comida) {
        s->enCrecimiento = true;
        s->crecer(s->counter_crecer, 0.1f);
        EXPECT_FALSE(s->enCrecimiento);
        EXPECT_EQ(s->etapas, 10);
        EXPECT_EQ(s->counter_crecer, 1.0f) << "stays at 1: never grows again";
    }
}

TEST(SerpienteDegenerate, CoincidentPointsKeepEverythingFinite) {
    struct Caso {
        const char* name;
        std::vector<Vector3f> puntos;
    } casos[] = {
        {"tail on the body cell", camino({{0, 1}, {0, 1}, {0, 0}})},
        {"every cell the same", camino({{2, 2}, {2, 2}, {2, 2}})},
        {"head on the neck", camino({{0, 2}, {0, 1}, {0, 1}})},
    };
    for (Caso& c : casos) {
        auto s = serpienteEn(c.puntos);
        for (int k = 0; k < 30; ++k) {
            if (k == 10) {
                s->cabeza->x = s->centros_segmentos[s->indiceCabeza() - 1].x;  // onto the next centre
                s->cabeza->z = s->centros_segmentos[s->indiceCabeza() - 1].z;
            } else {
                s->cabeza->z -= 0.05f;
            }
            s->moverSerpiente(s->cabeza, 1.0f, k * 9.0f);
            s->seAutoIntersecta();
        }
        EXPECT_TRUE(todoFinito(*s)) << c.name;
        s->enCrecimiento = true;
        while (s->enCrecimiento) s->crecer(s->counter_crecer, 0.1f);
        s->moverSerpiente(s->cabeza, 1.0f, 0.0f);
        EXPECT_TRUE(todoFinito(*s)) << c.name << " after growing";
    }
}

TEST(SerpienteHelpers, OnSegmentAndAngleLimit) {
    EXPECT_TRUE(onSegment({0, 0, 0}, {1, 0, 1}, {2, 0, 2}));
    EXPECT_TRUE(onSegment({0, 0, 0}, {2, 0, 2}, {2, 0, 2}));  // ends included
    EXPECT_FALSE(onSegment({0, 0, 0}, {3, 0, 1}, {2, 0, 2}));
    float a[3] = {10, 100, 110};
    limitarAngulos(a, 3, 45);
    EXPECT_FLOAT_EQ(a[2], 110);  // 10 degrees from 100: kept
    EXPECT_FLOAT_EQ(a[1], 10);   // 90 from 10: pulled back
}

}  // namespace
