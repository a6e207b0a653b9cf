// The in-game keys and the mouse, with their debounce on a fake clock.
#include <gtest/gtest.h>

#include <functional>

#include "apoyo.h"
#include "camara.h"
#include "controles.h"

namespace {

// Each test gets a windowless game state with fake textures, a fake clock and an event queue; the
// tests drive it either by calling the key handler directly or by queuing events and running the
// input phase.
class Controles : public ::testing::Test {
protected:
    void SetUp() override {
        sin_ventana(p, cola);
        texturas_falsas(p);
        // Stamping the last debounced key with the clock's current reading makes every debounce
        // window count from the start of the test, so the first P needs a full 267 ms advance.
        p.ultima_tecla = reloj.leer();
    }
    // Advances the fake clock by `despues` milliseconds before handling the key, so each call
    // states the gap since the previous key; the default 0 leaves the time unchanged.
    void tecla(SDLKey k, long long despues = 0) {
        reloj.avanzar(despues);
        tecla_de_juego(p, k);
    }
    void eventos() { fase_de_entrada(p); }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
};

// Left adds and right subtracts 2 degrees while moving, or 4 when the speed is zero. For example,
// 0 + 2 - 2 - 2 gives -2, with no wrap into 0..360.
TEST_F(Controles, TurnsByTwoOrFourDegreesAndNotWhilePaused) {
    tecla(SDLK_LEFT);
    EXPECT_DOUBLE_EQ(p.rumbo, 2.0);
    tecla(SDLK_RIGHT);
    tecla(SDLK_RIGHT);
    EXPECT_DOUBLE_EQ(p.rumbo, -2.0) << "the heading is not wrapped";
    p.velocidad = 0.5f;
    tecla(SDLK_LEFT);
    EXPECT_DOUBLE_EQ(p.rumbo, 2.0);
    p.velocidad = 0.0f;  // stopped by a crash: the slow turn
    tecla(SDLK_LEFT);
    EXPECT_DOUBLE_EQ(p.rumbo, 4.0);
    p.en_marcha = false;
    tecla(SDLK_LEFT);
    tecla(SDLK_RIGHT);
    EXPECT_DOUBLE_EQ(p.rumbo, 4.0);
}

// The ignored press at 200 ms does not restart the window: 200 + 67 = 267 ms since the pause is
// enough to resume. With opcion_rapida set, the game resumes at speed 0.5.
TEST_F(Controles, PauseNeeds267MillisecondsAndResumesAtTheChosenSpeed) {
    tecla(SDLK_p, 266);
    EXPECT_TRUE(p.en_marcha);
    tecla(SDLK_p, 1);
    EXPECT_FALSE(p.en_marcha);
    EXPECT_EQ(p.velocidad, 0.0f);
    tecla(SDLK_p, 200);
    EXPECT_FALSE(p.en_marcha) << "the second press within 267 ms is dropped";
    p.opcion_rapida = true;
    tecla(SDLK_p, 67);
    EXPECT_TRUE(p.en_marcha);
    EXPECT_EQ(p.velocidad, 0.5f);
}

// T, W and the digits need 250 ms and V needs 267, all measured from one shared time stamp. A
// dropped press leaves that stamp alone, so 249 + 1 is enough. Digit n sets colour n - 1, so 3
// gives 2 and 7 gives 6.
TEST_F(Controles, DebouncedKeysShareOneClock) {
    tecla(SDLK_t, 249);
    EXPECT_TRUE(p.texturas_activas);
    tecla(SDLK_t, 1);
    EXPECT_FALSE(p.texturas_activas);
    tecla(SDLK_w, 249);
    EXPECT_FALSE(p.modo_alambre) << "any debounced key within 250 ms of another";
    tecla(SDLK_w, 1);
    EXPECT_TRUE(p.modo_alambre);
    tecla(SDLK_3, 250);
    EXPECT_EQ(p.color_luz, 2);
    tecla(SDLK_7, 100);
    EXPECT_EQ(p.color_luz, 2);
    tecla(SDLK_7, 150);
    EXPECT_EQ(p.color_luz, 6);
    tecla(SDLK_v, 266);
    EXPECT_EQ(p.camara, 0);
    tecla(SDLK_v, 1);
    EXPECT_EQ(p.camara, 1);
    tecla(SDLK_v, 267);
    tecla(SDLK_v, 267);
    EXPECT_EQ(p.camara, 0) << "orbit, overhead, chase, orbit";
}

// Each limit is tested before the 0.1 step, so it can be passed once: -1 becomes -0.9 and then
// stops, and -20 becomes -20.1 and then stops.
TEST_F(Controles, ZoomKeysAndTheOrbitEye) {
    p.radio_orbital = -1.0f;
    tecla(SDLK_UP);
    EXPECT_NEAR(p.radio_orbital, -0.9f, 1e-6) << "-1 still adds";
    tecla(SDLK_UP);
    EXPECT_NEAR(p.radio_orbital, -0.9f, 1e-6);
    p.radio_orbital = -20.0f;
    tecla(SDLK_DOWN);
    EXPECT_NEAR(p.radio_orbital, -20.1f, 1e-5) << "-20 still subtracts";
    tecla(SDLK_DOWN);
    EXPECT_NEAR(p.radio_orbital, -20.1f, 1e-5);

    // Up refreshes the eye only in the orbit pose, Down in every pose.
    p.camara = 1;
    // Zeroing the eye makes any refresh show up as a nonzero z.
    p.ojo_orbital = vec3f{};
    tecla(SDLK_UP);
    EXPECT_EQ(p.ojo_orbital.z, 0.0f);
    tecla(SDLK_DOWN);
    EXPECT_NE(p.ojo_orbital.z, 0.0f);
}

TEST_F(Controles, TheInputPhaseRefreshesTheOrbitEyeBeforeTheEvents) {
    // The eye always follows the snake's ground point; a key or drag of the
    // same phase moves it again only where the orbit pose asks for it.
    const struct {
        const char* nombre;
        int camara;
        std::function<void(ColaEventos&)> eventos;
        bool con_lo_nuevo;  // the eye shows the inputs after the events
    } casos[] = {
        {"no event, overhead pose", 1, [](ColaEventos&) {}, true},
        {"Up, overhead pose", 1, [](ColaEventos& c) { c.tecla(SDLK_UP); }, false},
        {"Up, orbit pose", 0, [](ColaEventos& c) { c.tecla(SDLK_UP); }, true},
        {"Down, chase pose", 2, [](ColaEventos& c) { c.tecla(SDLK_DOWN); }, true},
        {"drag, overhead pose", 1, [](ColaEventos& c) { c.movimiento(20, 15); }, false},
        {"drag, orbit pose", 0, [](ColaEventos& c) { c.movimiento(20, 15); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        p.pos_x = 10.0;
        p.pos_z = 20.0;
        p.camara = c.camara;
        p.elevacion_orbital = -30.0f;
        p.azimut_orbital = 40.0f;
        p.radio_orbital = -8.0f;
        p.arrastrando = true;
        p.ojo_orbital = vec3f{};
        // The expected eye is computed from the orbit angles as they were before the events or
        // after them, as the case says.
        const float antes[3] = {p.elevacion_orbital, p.azimut_orbital, p.radio_orbital};
        c.eventos(cola);
        eventos();
        const float despues[3] = {p.elevacion_orbital, p.azimut_orbital, p.radio_orbital};
        const float* e = c.con_lo_nuevo ? despues : antes;
        vec3f ojo;
        // The snake's ground point (10, 20) scaled by 0.3 gives the eye's centre (3, 0, 6).
        posicion_orbital(&ojo.x, &ojo.y, &ojo.z, e[0], e[1], e[2], 3.0, 0.0, 6.0);
        EXPECT_EQ(p.ojo_orbital.x, ojo.x);
        EXPECT_EQ(p.ojo_orbital.y, ojo.y);
        EXPECT_EQ(p.ojo_orbital.z, ojo.z);
    }
}

TEST_F(Controles, RightDragTurnsTheOrbitWithinItsBounds) {
    Uint8 botones = 0;
    // The button state is taken from an injected function: the mask is 1 for left, 4 for right and
    // 5 for both.
    p.botones_raton = [&] { return botones; };
    cola.movimiento(10, 10);
    eventos();
    EXPECT_EQ(p.elevacion_orbital, -10.0f) << "no drag without the right button";

    botones = 1;  // left button only
    cola.boton(SDL_BUTTON_LEFT, true);
    eventos();
    EXPECT_FALSE(p.arrastrando);
    botones = 4;
    cola.boton(SDL_BUTTON_RIGHT, true);
    eventos();
    EXPECT_TRUE(p.arrastrando);

    // Each pixel of motion turns the orbit by 0.4 degrees. Here 10 pixels down takes the elevation
    // from -10 to -14, and 5 pixels across takes the azimuth from 0 to 2.
    cola.movimiento(5, 10);
    eventos();
    EXPECT_FLOAT_EQ(p.elevacion_orbital, -14.0f);
    EXPECT_FLOAT_EQ(p.azimut_orbital, 2.0f);
    // Down to the lower bound: tested before each step, so passable once.
    for (int i = 0; i < 40; ++i) cola.movimiento(0, 50);
    eventos();
    // Each 50-pixel step subtracts 20 degrees, so the last step allowed may land anywhere between
    // -80 and -100.
    EXPECT_LE(p.elevacion_orbital, -80.0f);
    EXPECT_GT(p.elevacion_orbital, -100.0f);
    // Up to the upper bound -5.
    for (int i = 0; i < 60; ++i) cola.movimiento(0, -5);
    eventos();
    // A 5-pixel upward step adds 2 degrees, so the elevation stops just past -5 and no higher than
    // -3.
    EXPECT_GT(p.elevacion_orbital, -5.0f);
    EXPECT_LE(p.elevacion_orbital, -3.0f);

    // The left button pressed while the right is held keeps the drag; any
    // release ends it.
    botones = 5;
    cola.boton(SDL_BUTTON_LEFT, true);
    eventos();
    EXPECT_TRUE(p.arrastrando);
    cola.boton(SDL_BUTTON_LEFT, false);
    eventos();
    EXPECT_FALSE(p.arrastrando);
}

TEST_F(Controles, LPrintsTheFoodSpotsAndThePositionAtEveryPress) {
    p.comida_nivel1 = {16.8402f, -2.60927f};
    p.comida_nivel2 = {-145.198f, 111.612f};
    p.pos_x = 0;
    p.pos_z = 19.75;
    // Only the level-1 food line carries the level tag; the snake's position comes last.
    const std::string lineas = "COMIDA nivel1 16.8402 -2.60927\nCOMIDA -145.198 111.612\n0 19.75\n";
    EXPECT_EQ(salida_de([&] { tecla(SDLK_l); }), lineas);
    // Not debounced: a held key prints again with every repeat.
    EXPECT_EQ(salida_de([&] { tecla(SDLK_l); }), lineas);
}

TEST_F(Controles, QEndsTheGameAndTheProgramEscapeOnlyTheProgram) {
    tecla(SDLK_ESCAPE);
    EXPECT_TRUE(p.salir);
    EXPECT_FALSE(p.fin_juego);
    tecla(SDLK_q);
    EXPECT_TRUE(p.fin_juego);
    // A separate state is used because the close event sets both flags at once.
    Brisquel q;
    sin_ventana(q, cola);
    cola.cerrar();
    fase_de_entrada(q);
    EXPECT_TRUE(q.fin_juego && q.salir) << "the window's close button";
}

TEST_F(Controles, F11TogglesTheFullScreenFlagOfTheVideoMode) {
    std::vector<Uint32> pedidos;
    p.banderas_video = SDL_OPENGL | SDL_HWSURFACE | SDL_DOUBLEBUF;
    SDL_Surface falsa{};
    // The stub checks the requested 1056 x 594 mode at 32 bits and records the flags of each
    // request.
    p.poner_modo_video = [&](int ancho, int alto, int bits, Uint32 banderas) {
        EXPECT_EQ(ancho, 1056);
        EXPECT_EQ(alto, 594);
        EXPECT_EQ(bits, 32);
        pedidos.push_back(banderas);
        return &falsa;
    };
    tecla(SDLK_F11);
    tecla(SDLK_F11);  // not debounced
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_TRUE(pedidos[0] & SDL_FULLSCREEN);
    EXPECT_FALSE(pedidos[1] & SDL_FULLSCREEN);
    // The second press restores the original flags exactly, with only the full-screen bit toggled
    // back.
    EXPECT_EQ(pedidos[1], static_cast<Uint32>(SDL_OPENGL | SDL_HWSURFACE | SDL_DOUBLEBUF));
}

TEST_F(Controles, AFailedModeChangeEndsTheProgramWithItsLine) {
    p.poner_modo_video = [](int, int, int, Uint32) -> SDL_Surface* {
        SDL_SetError("no such mode");
        return nullptr;
    };
    // A failed mode change exits with code 1 and prints SDL's error text after the message;
    // EXPECT_EXIT runs it in a child process.
    EXPECT_EXIT(tecla(SDLK_F11), ::testing::ExitedWithCode(1),
                "^No se pudo establecer el modo de video: no such mode\n$");
}

}  // namespace
