// Playing the stadium game with real keys: the end of a game, the ways out
// of it, the position printout, the camera, the picture switches, and a
// scripted player that catches the food twice and opens the city.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "brisquel_session.h"
#include "obj.h"
#include "piloto.h"

using namespace brisquel;

namespace {

// The HUD's quads (top band) and the game-over digits.
Rect unitsDigit() { return frac(0.385, 0.06, 0.455, 0.14); }
Rect levelDigit() { return frac(0.81, 0.06, 0.89, 0.14); }
Rect finalDigit(int k) { return frac(0.36 + 0.1 * k, 0.46, 0.44 + 0.1 * k, 0.54); }

// How far apart two of the game-over screen's digits look (0 for equal ones).
double digitDistance(const Shot& s, int a, int b) {
    double ma[3], mb[3];
    const Rect ra = finalDigit(a), rb = finalDigit(b);
    s.mean(ra.x0, ra.y0, ra.x1, ra.y1, ma);
    s.mean(rb.x0, rb.y0, rb.x1, rb.y1, mb);
    return std::fabs(ma[0] - mb[0]) + std::fabs(ma[1] - mb[1]) + std::fabs(ma[2] - mb[2]);
}

// The box around every pixel that differs.
Rect changedBox(const Shot& a, const Shot& b) {
    Rect r{a.width, a.height, 0, 0};
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            if (std::abs(p[0] - q[0]) > 10 || std::abs(p[1] - q[1]) > 10 || std::abs(p[2] - q[2]) > 10) {
                r = Rect{std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x + 1), std::max(r.y1, y + 1)};
            }
        }
    }
    return r;
}

// Where a ground rectangle (game units) shows in the settled overhead view
// above the snake at (sx, sz): world +x up the screen, +z to the right.
struct Box {
    double x0, x1, z0, z1;
};
Rect overheadRect(double sx, double sz, const Box& b) {
    const double f = (kHeight / 2.0) / std::tan(22.5 * 3.14159265358979 / 180.0) / 31.0;
    auto col = [&](double z) { return static_cast<int>(kWidth / 2.0 + 0.3 * (z - sz) * f); };
    auto row = [&](double x) { return static_cast<int>(kHeight / 2.0 - 0.3 * (x - sx) * f); };
    return Rect{col(b.z0), row(b.x1), col(b.z1), row(b.x0)};
}

// The barrier model's ground box in game units: a model point (px, py, pz)
// stands at world (px - 165, pz - 0.08, 120 - py), 0.3 world units a unit.
Box barrierBox() {
    std::vector<vec3f> pos;
    std::vector<vec2f> uv;
    std::vector<vec3f> nor;
    const std::string file = std::string(BRISQUEL_RUN_DIR) + "/modelos/edif_barrera.obj";
    EXPECT_TRUE(cargar_obj(file.c_str(), pos, uv, nor));
    Box b{1e9, -1e9, 1e9, -1e9};
    for (const vec3f& v : pos) {
        const double x = (v.x - 165.0) / 0.3;
        const double z = (120.0 - v.y) / 0.3;
        b = Box{std::min(b.x0, x), std::max(b.x1, x), std::min(b.z0, z), std::max(b.z1, z)};
    }
    return b;
}

// Two pictures of the same still scene differ only where the food bobs.
double movedBesidesTheFood(const Shot& a, const Shot& b) { return a.differenceFrom(b, 10); }

// A key and the change it makes in the picture: sent 300 ms after the last
// change was seen (a debounced key within 250 ms of the one before is
// dropped).
::testing::AssertionResult keyAndSee(GameSession& game, const char* key, double fraction, const Shot& from) {
    game.pause(300);
    game.key(key);
    return game.waitFor(std::string("the change ") + key + " makes",
                        [&](const Shot& s) { return movedBesidesTheFood(s, from) > fraction; });
}

// The picture does not change over `ms` (the game-over screen, a game at rest).
bool stillFor(GameSession& game, int ms) {
    Shot a = game.screenshot();
    game.pause(ms);
    Shot b = game.screenshot();
    return !a.empty() && b.differenceFrom(a, 4) == 0.0;
}

TEST(JuegoE2E, AGameWithoutInputEndsOnTheStillGameOverScreenWith000) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startGame(game));
    ASSERT_TRUE(waitGameOver(game));
    Shot over = game.screenshot();
    over.savePng(artefactPath("brisquel_game_over_000.png"));
    // Three equal digits: 000.
    EXPECT_LT(digitDistance(over, 0, 1), 3.0);
    EXPECT_LT(digitDistance(over, 0, 2), 3.0);
    EXPECT_EQ(game.output(), "");
    game.key("n");
    EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
}

TEST(JuegoE2E, SReturnsToTheMenuWithTheArrowAtPlayAndNEnds) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startGame(game));
    ASSERT_TRUE(waitGameOver(game));
    Shot over = game.screenshot();
    game.key("s");
    ASSERT_TRUE(game.waitFor("the menu after S", [&](const Shot& s) { return s.differenceFrom(over) > 0.3; }));
    game.pause(400);
    Shot menu = game.screenshot();
    menu.savePng(artefactPath("brisquel_menu_after_game.png"));
    EXPECT_LT(meanBrightness(menu, arrowAt(0)) + 40.0, meanBrightness(menu, arrowAt(1)));
    EXPECT_TRUE(game.running());
    // A second game, then leave from its game-over screen.
    ASSERT_NO_FATAL_FAILURE(startGameFromMenu(game));
    ASSERT_TRUE(waitGameOver(game));
    game.key("Escape");
    EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
}

TEST(JuegoE2E, QEndsTheGameAndThenTheProgram) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startGame(game));
    game.key("q");
    EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
}

TEST(JuegoE2E, LPrintsTheFoodSpotsAndThePosition) {
    const Disposicion d = primera_partida(BRISQUEL_RUN_DIR);
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startPausedGame(game));  // paused: the position stays
    game.key("l");
    ASSERT_TRUE(game.waitForOutput("\n", 20000, 3));
    game.pause(300);
    std::ostringstream esperado;
    esperado << "COMIDA nivel1 " << d.comida1.x << " " << d.comida1.z << "\nCOMIDA " << d.comida2.x << " "
             << d.comida2.z << "\n0 ";
    const std::string salida = game.standardOutput();
    EXPECT_EQ(salida.substr(0, esperado.str().size()), esperado.str());
    EXPECT_EQ(std::count(salida.begin(), salida.end(), '\n'), 3) << salida;
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(JuegoE2E, PausedTheViewGlidesToOverheadAndSettles) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startPausedGame(game));
    Shot orbit = game.screenshot();
    orbit.savePng(artefactPath("brisquel_orbit.png"));
    ASSERT_TRUE(keyAndSee(game, "v", 0.05, orbit)) << "the view does not move";
    ASSERT_TRUE(settles(game, "the overhead view at rest", 0.003, 30000, 300));
    Shot overhead = game.screenshot();
    overhead.savePng(artefactPath("brisquel_overhead.png"));
    EXPECT_GT(movedBesidesTheFood(overhead, orbit), 0.3);
    // Looking straight down: no sky at the top of the picture, unlike the orbit view.
    double skyOrbit[3], skyOverhead[3];
    orbit.mean(0, 110, kWidth, 130, skyOrbit);
    overhead.mean(0, 110, kWidth, 130, skyOverhead);
    EXPECT_GT(skyOrbit[2], skyOverhead[2] + 30.0);
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(JuegoE2E, WireframeTexturesAndFullScreenChangeOrKeepThePicture) {
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startPausedGame(game));
    Shot normal = game.screenshot();

    // Each switch changes the picture, and pressed again gives it back.
    for (const char* key : {"w", "t"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(keyAndSee(game, key, 0.3, normal)) << "the picture did not change";
        game.screenshot().savePng(artefactPath(std::string("brisquel_switch_") + key + ".png"));
        game.pause(300);
        game.key(key);
        EXPECT_TRUE(
            game.waitFor("the picture back", [&](const Shot& s) { return movedBesidesTheFood(s, normal) < 0.02; }));
    }

    // The GL context, its textures and the view survive two mode changes.
    game.key("F11");
    game.pause(1500);
    game.key("F11");
    EXPECT_TRUE(game.waitFor("the picture back after two mode changes",
                             [&](const Shot& s) { return movedBesidesTheFood(s, normal) < 0.02; }, 60000));
    game.screenshot().savePng(artefactPath("brisquel_after_f11.png"));
    EXPECT_EQ(game.standardError(), "");
    EXPECT_EQ(game.closeWindow(), 0);
}

// P while the snake runs, and the reports that show it stopped.
void pausar(GameSession& game, Piloto& piloto) {
    game.key("p");
    double antes_x = 1e9, antes_z = 1e9;
    const Deadline plazo(30000);
    while (!plazo.passed() && piloto.leer() && (piloto.x != antes_x || piloto.z != antes_z)) {
        antes_x = piloto.x;
        antes_z = piloto.z;
        game.pause(100);
    }
    ASSERT_TRUE(piloto.x == antes_x && piloto.z == antes_z) << "P did not stop the snake";
}

TEST(JuegoE2E, AScriptedPlayerCatchesTwiceOpensTheCityAndCrashes) {
    const Disposicion d = primera_partida(BRISQUEL_RUN_DIR);
    GameSession game(brisquelSetup());
    ASSERT_NO_FATAL_FAILURE(startGame(game));
    Piloto piloto(game, d);
    ASSERT_TRUE(piloto.leer());
    EXPECT_NEAR(piloto.comida1.x, d.comida1.x, 1e-3) << "placements differ from the program's";
    EXPECT_NEAR(piloto.comida1.z, d.comida1.z, 1e-3);
    Shot start = game.screenshot();

    // First catch: the units digit changes.
    const bool primera = piloto.seguir(d.comida1, [&] { return std::fabs(piloto.comida1.x - d.comida1.x) > 1e-3; });
    if (!primera) game.screenshot().savePng(artefactPath("brisquel_pilot_lost.png"));
    ASSERT_TRUE(primera) << "no first catch: " << piloto.por_que << "; at " << piloto.x << ", " << piloto.z;
    Shot one;
    ASSERT_TRUE(game.waitFor("the score digit to change",
                             [&](const Shot& s) {
                                 one = s;
                                 return changedIn(s, start, unitsDigit()) > 0.05;
                             }));
    one.savePng(artefactPath("brisquel_score_001.png"));

    // Second catch: pause at once, the level digit shows 2.
    const punto2d segunda = d.tras_capturas[0];
    ASSERT_TRUE(piloto.seguir(segunda, [&] { return std::fabs(piloto.comida1.x - segunda.x) > 1e-3; }))
        << "no second catch: " << piloto.por_que << "; at " << piloto.x << ", " << piloto.z;
    ASSERT_NO_FATAL_FAILURE(pausar(game, piloto));  // where the snake waits, paused
    game.pause(300);
    game.key("v");  // overhead: the corridor and its barrier in view
    // The glide ends; then only the sinking barrier still moves.
    ASSERT_TRUE(settles(game, "the overhead view at rest", 0.02));
    Shot city = game.screenshot();
    city.savePng(artefactPath("brisquel_level2_barrier.png"));
    EXPECT_GT(changedIn(city, one, levelDigit()), 0.05) << "the level digit did not change";

    // The barrier sinks out of sight while the snake waits: what changes is
    // where the barrier stands, seen from straight above the snake.
    ASSERT_TRUE(settles(game, "the picture at rest", 0.0));
    Shot sunk = game.screenshot();
    sunk.savePng(artefactPath("brisquel_level2_barrier_sunk.png"));
    const Rect barrier = overheadRect(piloto.x, piloto.z, barrierBox());
    const Rect changed = changedBox(city, sunk);
    EXPECT_GT(changed.x1 - changed.x0, 20) << "nothing sank";
    EXPECT_GE(changed.x0, barrier.x0 - 12);
    EXPECT_LE(changed.x1, barrier.x1 + 12);
    EXPECT_GE(changed.y0, barrier.y0 - 12);
    EXPECT_LE(changed.y1, barrier.y1 + 12);

    // Back to the orbit view (through the chase view) on level 2.
    ASSERT_TRUE(keyAndSee(game, "v", 0.05, sunk));
    game.pause(300);
    game.key("v");
    ASSERT_TRUE(settles(game, "the orbit view at rest", 0.02));
    Shot orbit2 = game.screenshot();
    orbit2.savePng(artefactPath("brisquel_level2_orbit.png"));
    EXPECT_GT(orbit2.differenceFrom(sunk), 0.3) << "the view did not change";

    // Off north into the stands: the game ends with the score 002.
    game.pause(300);
    game.key("p");
    EXPECT_TRUE(piloto.rumbo_fijo(0.0, [&] { return !game.running() || stillFor(game, 300); }));
    ASSERT_TRUE(waitGameOver(game));
    Shot over = game.screenshot();
    over.savePng(artefactPath("brisquel_game_over_002.png"));
    EXPECT_LT(digitDistance(over, 0, 1), 3.0) << "tens digit is not 0";
    EXPECT_GT(digitDistance(over, 0, 2), 3.0) << "units digit is 0";
    game.key("n");
    EXPECT_EQ(game.waitExit(), 0) << game.howItEnded();
}

}  // namespace
