// A game's set-up: the order of its random draws, what it accepts, and what
// it does with outlines that cannot hold a point.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>

#include "apoyo.h"
#include "partida.h"
#include "plataforma.h"
#include "recursos.h"

namespace {

// Each test starts from texturas_falsas and contornos_de_prueba applied to the game state, with
// juego_srand seeded to 1, so a whole set-up replays the same draws every run.
class Partida : public ::testing::Test {
protected:
    void SetUp() override {
        texturas_falsas(p);
        contornos_de_prueba(p);
        juego_srand(1);
    }
    std::string preparar() {
        // Returns the text that salida_de captures while preparar_partida runs; the first test
        // compares it character by character with the expected redraw lines.
        return salida_de([&] { preparar_partida(p); });
    }
    Brisquel p;
};

// The draws of the set-up, read off their description: the city food, the
// field food, their redraws, 25 city cones, 25 field cones.
struct Esperado {
    punto2d nivel1, nivel2;
    std::vector<punto2d> ciudad, estadio;
    // Counts only the refused draws of the city food, nivel2; field-food redraws are not counted,
    // because only the city's refusals print a line.
    int pases = 0;
};
// Reseeds with 1 and replays the set-up's draws outside the game, so it must run before preparar,
// and the caller must reseed afterwards.
Esperado a_mano(const Brisquel& p) {
    juego_srand(1);
    // Maps a draw from lo at 0 to hi at 32767. The bounds are passed high first: azar(140, -415)
    // gives 140 for a draw of 0, -415 for 32767, and 140 + (-555) * 0.5 = -137.5 halfway.
    auto azar = [](double lo, double hi) { return static_cast<float>(lo + (hi - lo) * juego_rand() / 32767.0); };
    // A field point is one for which punto_en_contorno on the interno outline returns 1. A city
    // point is inside exterior and outside the stadium and the three building outlines.
    auto campo = [&](punto2d q) { return punto_en_contorno(p.interno, q.x, q.z) == 1; };
    auto ciudad = [&](punto2d q) {
        return punto_en_contorno(p.exterior, q.x, q.z) && !punto_en_contorno(p.estadio, q.x, q.z) &&
               !punto_en_contorno(p.edif_a, q.x, q.z) && !punto_en_contorno(p.edif_b, q.x, q.z) &&
               !punto_en_contorno(p.edif2, q.x, q.z);
    };
    Esperado e;
    // Both coordinates of the city food are drawn first, before the field food's first draw;
    // swapping these four lines would shift every later value.
    e.nivel2.x = azar(140, -415);
    e.nivel2.z = azar(242, -500);
    e.nivel1.x = azar(44, -44);
    e.nivel1.z = azar(61, -58);
    // All field-food redraws consume numbers before any city-food redraw.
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
        // The first draw spans z -500..242. A refused cone is redrawn on the next line with z only
        // between 242 and -148, so a redrawn city cone never lands south of -148.
        punto2d q{azar(140, -415), azar(242, -500)};
        while (!ciudad(q)) q = punto2d{azar(140, -415), azar(242, -148)};
        e.ciudad.push_back(q);
    }
    for (int i = 0; i < 25; ++i) {
        punto2d q;
        // Stadium cones are redrawn over the same box as their first draw.
        do {
            q = punto2d{azar(44, -44), azar(61, -58)};
        } while (!campo(q));
        e.estadio.push_back(q);
    }
    return e;
}

// Exact comparison is intended: the game and a_mano run the same arithmetic on the same sequence,
// so matching draws give identical floats.
bool igual(const punto2d& a, const punto2d& b) { return a.x == b.x && a.z == b.z; }

TEST_F(Partida, DrawsInTheOrderAndRangesOfTheGame) {
    // A wide stadium and a narrow field: the city food, the city cones and
    // the field placements are each refused and drawn again.
    p.estadio = rectangulo(-300, -400, 100, 150);
    // The field is narrowed to x -30..30 and z -40..45, inside the draw box of x -44..44 and z
    // -58..61, so field draws are refused too; the rectangulo argument order is the one the other
    // tests use, with both x bounds and then both z bounds.
    p.interno = rectangulo(-30, -40, 30, 45);
    const Esperado e = a_mano(p);
    // If the first city draw were accepted, no redraw line would be printed and the output check
    // below would prove nothing.
    ASSERT_GE(e.pases, 1) << "the layout must refuse the first draw of the city food";
    // a_mano consumed the sequence, so it is restarted for the game's own set-up.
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
    // The output must be exactly "PASE POR ACA " plus a newline for each refused city draw,
    // trailing space included, with nothing printed for field or cone redraws.
    EXPECT_EQ(salida, lineas);
}

TEST_F(Partida, ANewGameStartsCleanWhateverTheLastOneLeft) {
    // Each field as a long game can leave it, and as the next game must
    // start with it.
    const punto2d lejos{900.0f, 900.0f};
    // Each entry pairs a way to leave one part of the state dirty with the check that a fresh
    // set-up must pass.
    const struct {
        const char* nombre;
        std::function<void(Brisquel&)> ensuciar;
        std::function<bool(const Brisquel&)> limpio;
    } campos[] = {
        {"body: one piece at the start",
         [](Brisquel& q) {
             // A three-piece body list; after set-up only one piece may remain, at the origin with
             // no angle.
             q.cuerpo = new nodo_cuerpo{3, -0.4, 4, 50, new nodo_cuerpo{5, -0.4, 6, 60, new nodo_cuerpo{7, -0.4, 8}}};
         },
         [](const Brisquel& q) {
             return q.cuerpo && !q.cuerpo->siguiente && q.cuerpo->x == 0 && q.cuerpo->y == 0 && q.cuerpo->z == 0 &&
                    q.cuerpo->angulo == 0;
         }},
        {"position",
         [](Brisquel& q) {
             q.pos_x = 12.5;
             q.pos_z = -7.25;
         },
         [](const Brisquel& q) { return q.pos_x == 0.0 && q.pos_z == 0.0; }},
        {"heading", [](Brisquel& q) { q.rumbo = 94.0; }, [](const Brisquel& q) { return q.rumbo == 0.0; }},
        {"running", [](Brisquel& q) { q.en_marcha = false; }, [](const Brisquel& q) { return q.en_marcha; }},
        {"growth owed", [](Brisquel& q) { q.crecimiento = 45; },
         [](const Brisquel& q) { return q.crecimiento == 0; }},
        {"catches", [](Brisquel& q) { q.capturas = 12; }, [](const Brisquel& q) { return q.capturas == 0; }},
        {"score and hundreds",
         [](Brisquel& q) {
             q.puntaje = 123;
             q.centenas = 1;
         },
         [](const Brisquel& q) { return q.puntaje == 0 && q.centenas == 0; }},
        {"digit indices 000",
         [](Brisquel& q) {
             q.digito_centenas = TEX_DIGITO_0 + 1;
             q.digito_decenas = TEX_DIGITO_0 + 2;
             q.digito_unidades = TEX_DIGITO_0 + 3;
         },
         [](const Brisquel& q) {
             return q.digito_centenas == TEX_DIGITO_0 && q.digito_decenas == TEX_DIGITO_0 &&
                    q.digito_unidades == TEX_DIGITO_0;
         }},
        {"digit images 000",
         [](Brisquel& q) {
             q.textura_centenas = q.tabla_texturas[TEX_DIGITO_0 + 1];
             q.textura_decenas = q.tabla_texturas[TEX_DIGITO_0 + 2];
             q.textura_unidades = q.tabla_texturas[TEX_DIGITO_0 + 3];
         },
         [](const Brisquel& q) {
             const GLuint cero = q.tabla_texturas[TEX_DIGITO_0];
             return q.textura_centenas == cero && q.textura_decenas == cero && q.textura_unidades == cero;
         }},
        {"level 1 and its digit image",
         [](Brisquel& q) {
             q.nivel = 2;
             q.textura_digito_nivel = q.tabla_texturas[TEX_DIGITO_0 + 2];
         },
         [](const Brisquel& q) {
             return q.nivel == 1 && q.textura_digito_nivel == q.tabla_texturas[TEX_DIGITO_0 + 1];
         }},
        {"food spots placed anew", [&](Brisquel& q) { q.comida_nivel1 = q.comida_nivel2 = lejos; },
         [](const Brisquel& q) { return punto_de_campo(q, q.comida_nivel1) && punto_de_ciudad(q, q.comida_nivel2); }},
        {"trail empty", [&](Brisquel& q) { q.rastro.assign(70, lejos); },
         [](const Brisquel& q) { return q.rastro.empty(); }},
        {"25 stadium cones, all on the field", [&](Brisquel& q) { q.conos_estadio.assign(40, lejos); },
         [](const Brisquel& q) {
             bool bien = q.conos_estadio.size() == 25;
             for (const punto2d& c : q.conos_estadio) bien = bien && punto_de_campo(q, c);
             return bien;
         }},
        {"25 city cones, all in the streets", [&](Brisquel& q) { q.conos_ciudad.assign(40, lejos); },
         [](const Brisquel& q) {
             bool bien = q.conos_ciudad.size() == 25;
             for (const punto2d& c : q.conos_ciudad) bien = bien && punto_de_ciudad(q, c);
             return bien;
         }},
        {"barrier standing", [](Brisquel& q) { q.altura_barrera = 2.5f; },
         [](const Brisquel& q) { return q.altura_barrera == 0.0f; }},
        {"wall counter", [](Brisquel& q) { q.contador_muros = 7; },
         [](const Brisquel& q) { return q.contador_muros == 0; }},
        {"orbit pose", [](Brisquel& q) { q.camara = 2; }, [](const Brisquel& q) { return q.camara == 0; }},
        {"camera blend", [](Brisquel& q) { q.mezcla_camara = 1.37; },
         [](const Brisquel& q) { return q.mezcla_camara == 0.0; }},
        {"orbit elevation, azimuth and radius",
         [](Brisquel& q) {
             q.elevacion_orbital = -62.0f;
             q.azimut_orbital = 33.0f;
             q.radio_orbital = -3.0f;
         },
         [](const Brisquel& q) {
             // Set-up puts the orbit at elevation -10, azimuth 0 and radius -10, not at zero.
             return q.elevacion_orbital == -10.0f && q.azimut_orbital == 0.0f && q.radio_orbital == -10.0f;
         }},
        {"food bob phase", [](Brisquel& q) { q.fase_comida = 41.7; },
         [](const Brisquel& q) { return q.fase_comida == 0.0; }},
    };
    // Both speed options are run, each after dirtying every field again. terminar_partida closes
    // each pass, so the second set-up starts from a state the previous game tore down.
    for (const bool rapida : {true, false}) {
        SCOPED_TRACE(rapida ? "quick" : "slow");
        for (const auto& c : campos) c.ensuciar(p);
        p.velocidad = 0.0f;  // stopped by the last game's crash
        p.opcion_rapida = rapida;
        preparar();
        for (const auto& c : campos) EXPECT_TRUE(c.limpio(p)) << c.nombre;
        // Set-up chooses the speed from opcion_rapida alone, 0.5 for quick and 0.25 for slow,
        // whatever speed was left behind.
        EXPECT_EQ(p.velocidad, rapida ? 0.5f : 0.25f);
        terminar_partida(p);
    }
}

TEST_F(Partida, TheSetUpLeavesTheSwitchesTheOrbitEyeAndTheDragAlone) {
    // The menus and the (re)start initialisation own these; the orbit eye
    // of the last game is what the first frame of the next one shows.
    p.ojo_orbital = vec3f{1, 2, 3};
    p.arrastrando = true;
    p.fin_juego = true;
    p.salir = true;
    p.color_luz = 4;
    p.texturas_activas = false;
    p.modo_alambre = true;
    p.ultima_tecla = 1234;
    p.banderas_video = SDL_OPENGL | SDL_FULLSCREEN;
    preparar();
    EXPECT_EQ(p.ojo_orbital.x, 1.0f);
    EXPECT_EQ(p.ojo_orbital.y, 2.0f);
    EXPECT_EQ(p.ojo_orbital.z, 3.0f);
    EXPECT_TRUE(p.arrastrando);
    EXPECT_TRUE(p.fin_juego);
    EXPECT_TRUE(p.salir);
    EXPECT_EQ(p.color_luz, 4);
    EXPECT_FALSE(p.texturas_activas);
    EXPECT_TRUE(p.modo_alambre);
    EXPECT_EQ(p.ultima_tecla, 1234);
    EXPECT_EQ(p.banderas_video, static_cast<Uint32>(SDL_OPENGL | SDL_FULLSCREEN));
}

TEST_F(Partida, CityConesAreRedrawnNorthOfMinus148) {
    // The city is two thin strips across the whole box, one in the far
    // north and one in the far south, so nearly every first draw is refused.
    // A redraw never goes south of -148: the southern strip could only take
    // a first draw, which with the game's sequence lands there for no cone.
    p.exterior = rectangulo(-420, -505, 145, 245);
    // The stadium is wider in x than the city's outline and covers z -496..238, so city points
    // exist only at z below -496 or above 238, and the check below demands the northern strip.
    p.estadio = rectangulo(-425, -496, 150, 238);
    // Empty building outlines leave only exterior and estadio to decide what is city.
    p.edif_a = p.edif_b = p.edif2 = contorno{};
    preparar();
    for (const punto2d& c : p.conos_ciudad) {
        ASSERT_TRUE(punto_de_ciudad(p, c));
        EXPECT_GT(c.z, 238.0f) << "a city cone in the southern strip, at z " << c.z;
    }
}

TEST_F(Partida, TheNextGameContinuesTheRandomSequence) {
    preparar();
    const punto2d primera = p.comida_nivel1;
    terminar_partida(p);
    // terminar_partida leaves no body list and empty cone and trail lists behind.
    EXPECT_EQ(p.cuerpo, nullptr);
    EXPECT_TRUE(p.conos_estadio.empty() && p.conos_ciudad.empty() && p.rastro.empty());
    // There is no reseed between the games, so the second set-up continues the sequence and its
    // field food differs from the first.
    preparar();
    EXPECT_FALSE(igual(p.comida_nivel1, primera));
}

TEST_F(Partida, TheOutlineCheckDrawsNoRandomNumber) {
    juego_srand(77);
    const int primero = juego_rand();
    juego_srand(77);
    // If the outline check drew a number, the draw after it would differ from the first draw of
    // the same seed, and every set-up's placements would shift.
    comprobar_contornos(p);
    EXPECT_EQ(juego_rand(), primero);
}

using PartidaMuerte = Partida;

// Each case breaks one outline. The child must exit with code 1 after printing exactly one line
// that starts with the outline's file name.
TEST_F(PartidaMuerte, UnusableFieldOrCityOutlinesEndTheProgramNamingTheFile) {
    const struct {
        const char* nombre;
        std::function<void(Brisquel&)> estropear;
        const char* archivo;
    } casos[] = {
        {"missing field", [](Brisquel& q) { q.interno = contorno{}; }, "shape_interno_estadio.txt"},
        {"two-vertex field",
         [](Brisquel& q) {
             // Fewer than three vertices can enclose no area, even though the two corners span the
             // draw box.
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
        // The same p serves every case, so the test outlines are restored before the next one is
        // broken.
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
    // The sliver has no room for any drawn point, yet the game must end with a message rather than
    // loop forever.
    EXPECT_EXIT(preparar_partida(p), ::testing::ExitedWithCode(1),
                "^shape_interno_estadio.txt: no acceptable place [^\n]*\n$");
    // A city with acceptable points only south of the cones' redraw band.
    contornos_de_prueba(p);
    // Taking the same argument order, this city lies wholly at z -500..-200. A cone's first draw
    // may land there, but any redraw stays north of -148, so a refused cone can never be placed.
    p.exterior = rectangulo(-415, -500, 140, -200);
    p.estadio = p.edif_a = p.edif_b = p.edif2 = contorno{};
    // The redraw lines go nowhere: a capture cut short by the exit would leave its file behind.
    EXPECT_EXIT(
        {
            std::cout.setstate(std::ios::failbit);
            preparar_partida(p);
        },
        ::testing::ExitedWithCode(1),
                "^shape_exterior.txt: no acceptable place [^\n]*\n$");
}

TEST(PartidaReal, TheGeneratedLayoutPlacesEverythingAndKeepsTheStartClear) {
    // The run folder's own shape files, as the player's first game reads them.
    Brisquel p;
    texturas_falsas(p);
    cargar_contornos(p);
    // Fewer than three vertices means the shape files were not found where the program runs.
    ASSERT_GE(p.interno.num_vertices, 3) << "run from the game's run folder";
    juego_srand(1);
    // Set-up's printed redraw lines are captured and discarded.
    salida_de([&] { preparar_partida(p); });
    for (const punto2d& c : p.conos_estadio) {
        // Compares squared distance with 4, so no stadium cone may lie within 2 units of the
        // origin.
        EXPECT_GE(c.x * c.x + c.z * c.z, 4.0f) << "a cone within 2 of the start ends the first game at once";
    }
    // The snake starts at the origin, which must itself be a field point.
    EXPECT_TRUE(punto_de_campo(p, punto2d{0, 0}));
    EXPECT_TRUE(punto_de_ciudad(p, p.comida_nivel2));
}

}  // namespace
