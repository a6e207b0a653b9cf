// A game's set-up: the order of its random draws, what it accepts, and what
// it does with outlines that cannot hold a point.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "apoyo.h"
#include "partida.h"
#include "plataforma.h"
#include "recursos.h"

namespace {

class Partida : public ::testing::Test {
protected:
    void SetUp() override {
        texturas_falsas(p);
        contornos_de_prueba(p);
        juego_srand(1);
    }
    std::string preparar() {
        return salida_de([&] { preparar_partida(p); });
    }
    Brisquel p;
};

// The draws of the set-up, read off their description: the city food, the
// field food, their redraws, 25 city cones, 25 field cones.
struct Esperado {
    punto2d nivel1, nivel2;
    std::vector<punto2d> ciudad, estadio;
    int pases = 0;
};
Esperado a_mano(const Brisquel& p) {
    juego_srand(1);
    auto azar = [](double lo, double hi) { return static_cast<float>(lo + (hi - lo) * juego_rand() / 32767.0); };
    auto campo = [&](punto2d q) { return punto_en_contorno(p.interno, q.x, q.z) == 1; };
    auto ciudad = [&](punto2d q) {
        return punto_en_contorno(p.exterior, q.x, q.z) && !punto_en_contorno(p.estadio, q.x, q.z) &&
               !punto_en_contorno(p.edif_a, q.x, q.z) && !punto_en_contorno(p.edif_b, q.x, q.z) &&
               !punto_en_contorno(p.edif2, q.x, q.z);
    };
    Esperado e;
    e.nivel2.x = azar(140, -415);
    e.nivel2.z = azar(242, -500);
    e.nivel1.x = azar(44, -44);
    e.nivel1.z = azar(61, -58);
    while (!campo(e.nivel1)) {
        e.nivel1.x = azar(44, -44);
        e.nivel1.z = azar(61, -58);
    }
    while (!ciudad(e.nivel2)) {
        ++e.pases;
        e.nivel2.x = azar(140, -415);
        e.nivel2.z = azar(242, -500);
    }
    for (int i = 0; i < 25; ++i) {
        punto2d q{azar(140, -415), azar(242, -500)};
        while (!ciudad(q)) q = punto2d{azar(140, -415), azar(242, -148)};
        e.ciudad.push_back(q);
    }
    for (int i = 0; i < 25; ++i) {
        punto2d q;
        do {
            q = punto2d{azar(44, -44), azar(61, -58)};
        } while (!campo(q));
        e.estadio.push_back(q);
    }
    return e;
}

bool igual(const punto2d& a, const punto2d& b) { return a.x == b.x && a.z == b.z; }

TEST_F(Partida, DrawsInTheOrderAndRangesOfTheGame) {
    const Esperado e = a_mano(p);
    juego_srand(1);
    const std::string salida = preparar();
    EXPECT_TRUE(igual(p.comida_nivel1, e.nivel1));
    EXPECT_TRUE(igual(p.comida_nivel2, e.nivel2));
    ASSERT_EQ(p.conos_ciudad.size(), 25u);
    ASSERT_EQ(p.conos_estadio.size(), 25u);
    for (size_t i = 0; i < 25; ++i) {
        EXPECT_TRUE(igual(p.conos_ciudad[i], e.ciudad[i])) << i;
        EXPECT_TRUE(igual(p.conos_estadio[i], e.estadio[i])) << i;
    }
    // One line for each refused draw of the city food, and nothing else.
    std::string lineas;
    for (int i = 0; i < e.pases; ++i) lineas += "PASE POR ACA \n";
    EXPECT_EQ(salida, lineas);
}

TEST_F(Partida, EveryPlaceIsAcceptableAndTheGameStartsFresh) {
    p.pos_x = 5;
    p.capturas = 7;
    p.nivel = 2;
    p.camara = 2;
    p.radio_orbital = -3;
    p.opcion_rapida = true;
    p.ojo_orbital = vec3f{1, 2, 3};
    preparar();
    EXPECT_EQ(p.ojo_orbital.y, 2.0f) << "the orbit eye is carried over from the last game";
    EXPECT_TRUE(punto_de_campo(p, p.comida_nivel1));
    EXPECT_TRUE(punto_de_ciudad(p, p.comida_nivel2));
    for (const punto2d& c : p.conos_estadio) EXPECT_TRUE(punto_de_campo(p, c));
    for (const punto2d& c : p.conos_ciudad) EXPECT_TRUE(punto_de_ciudad(p, c));
    EXPECT_EQ(p.pos_x, 0.0);
    EXPECT_EQ(p.capturas, 0);
    EXPECT_EQ(p.nivel, 1);
    EXPECT_EQ(p.camara, 0);
    EXPECT_EQ(p.radio_orbital, -10.0f);
    EXPECT_EQ(p.velocidad, 0.5f);
    EXPECT_EQ(p.textura_unidades, p.tabla_texturas[TEX_DIGITO_0]);
    EXPECT_EQ(p.textura_digito_nivel, p.tabla_texturas[TEX_DIGITO_0 + 1]);
    ASSERT_NE(p.cuerpo, nullptr);
    EXPECT_EQ(p.cuerpo->siguiente, nullptr);
}

TEST_F(Partida, CityConesAreRedrawnNorthOfMinus148) {
    // Only the band z > -148 is city: every refused first draw is redrawn
    // there, and still every cone lands in the city.
    p.exterior = rectangulo(-415, -148, 140, 242);
    p.estadio = p.edif_a = p.edif_b = p.edif2 = contorno{};
    preparar();
    for (const punto2d& c : p.conos_ciudad) EXPECT_GT(c.z, -148.0f);
}

TEST_F(Partida, TheNextGameContinuesTheRandomSequence) {
    preparar();
    const punto2d primera = p.comida_nivel1;
    terminar_partida(p);
    EXPECT_EQ(p.cuerpo, nullptr);
    EXPECT_TRUE(p.conos_estadio.empty() && p.conos_ciudad.empty() && p.rastro.empty());
    preparar();
    EXPECT_FALSE(igual(p.comida_nivel1, primera));
}

TEST_F(Partida, TheOutlineCheckDrawsNoRandomNumber) {
    juego_srand(77);
    const int primero = juego_rand();
    juego_srand(77);
    comprobar_contornos(p);
    EXPECT_EQ(juego_rand(), primero);
}

using PartidaMuerte = Partida;

TEST_F(PartidaMuerte, UnusableFieldOrCityOutlinesEndTheProgramNamingTheFile) {
    const struct {
        const char* nombre;
        std::function<void(Brisquel&)> estropear;
        const char* archivo;
    } casos[] = {
        {"missing field", [](Brisquel& q) { q.interno = contorno{}; }, "shape_interno_estadio.txt"},
        {"two-vertex field",
         [](Brisquel& q) {
             q.interno.num_vertices = 2;
             q.interno.xs = {-40, 40};
             q.interno.zs = {-50, 55};
         },
         "shape_interno_estadio.txt"},
        {"field far away", [](Brisquel& q) { q.interno = rectangulo(500, 500, 600, 600); }, "shape_interno_estadio.txt"},
        {"missing city", [](Brisquel& q) { q.exterior = contorno{}; }, "shape_exterior.txt"},
        {"city far away", [](Brisquel& q) { q.exterior = rectangulo(-900, -900, -800, -800); }, "shape_exterior.txt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.estropear(p);
        EXPECT_EXIT(preparar_partida(p), ::testing::ExitedWithCode(1),
                    std::string("^") + c.archivo + ": [^\n]*\n$");
        contornos_de_prueba(p);
    }
}

TEST_F(PartidaMuerte, AnOutlineThatNeverHoldsADrawnPointEndsTheProgram) {
    // A sliver inside the box with no room for any drawn point.
    contorno astilla;
    astilla.num_vertices = 3;
    astilla.xs = {0.0f, 0.001f, 0.0f};
    astilla.zs = {0.0f, 0.0f, 0.001f};
    p.interno = astilla;
    EXPECT_EXIT(preparar_partida(p), ::testing::ExitedWithCode(1),
                "^shape_interno_estadio.txt: no acceptable place [^\n]*\n$");
    // A city with acceptable points only south of the cones' redraw band.
    contornos_de_prueba(p);
    p.exterior = rectangulo(-415, -500, 140, -200);
    p.estadio = p.edif_a = p.edif_b = p.edif2 = contorno{};
    EXPECT_EXIT(salida_de([&] { preparar_partida(p); }), ::testing::ExitedWithCode(1),
                "^shape_exterior.txt: no acceptable place [^\n]*\n$");
}

TEST(PartidaReal, TheGeneratedLayoutPlacesEverythingAndKeepsTheStartClear) {
    // The run folder's own shape files, as the player's first game reads them.
    Brisquel p;
    texturas_falsas(p);
    cargar_contornos(p);
    ASSERT_GE(p.interno.num_vertices, 3) << "run from the game's run folder";
    juego_srand(1);
    salida_de([&] { preparar_partida(p); });
    for (const punto2d& c : p.conos_estadio) {
        EXPECT_GE(c.x * c.x + c.z * c.z, 4.0f) << "a cone within 2 of the start ends the first game at once";
    }
    EXPECT_TRUE(punto_de_campo(p, punto2d{0, 0}));
    EXPECT_TRUE(punto_de_ciudad(p, p.comida_nivel2));
}

}  // namespace
