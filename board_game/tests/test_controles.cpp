// Keys and the mouse, mostly without a window: speed steps, turning and the
// light angles on real time, braking, pause and the camera distance on game
// time, the light's colour keys, the HUD line, the two camera views, the
// right-button orbit and its elevation limits, a long frame against a wall,
// and the frame's order (impacts before events, animations after them).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "game/gamestate.h"
#include "globals.h"
#include "nivel.h"
#include "ondrik_juego.h"
#include "ondrik_support.h"
#include "primitivas.h"
#include "serpiente.h"
#include "vista.h"

namespace {

class Controles : public ::testing::Test {
protected:
    void SetUp() override {
        juego.escribirNivel(1, textoTablero(5, 6, {{2, 4, "TAIL", 0}, {2, 3, "BODY", 0}, {2, 2, "HEAD", 0},
                                                   {0, 0, "FOOD", 0}}));
        ASSERT_TRUE(reiniciarNivel(1));
    }
    JuegoPrueba juego;
};

TEST_F(Controles, SpeedStepsDependOnTheOrderOfPresses) {
    struct Caso {
        const char* name;
        int desde;
        int tecla;
        std::vector<int> pasos;
    } casos[] = {
        {"r from 100", 100, SDLK_r, {110, 135, 160, 185, 210, 235, 260, 285, 310, 335, 360, 385, 400, 400}},
        {"l from 100", 100, SDLK_l, {90, 80, 70, 60, 50, 50}},
        {"l from 110", 110, SDLK_l, {85, 75, 65, 55, 55}},
    };
    for (const Caso& c : casos) {
        velocidad_juego = c.desde;
        for (int esperado : c.pasos) {
            teclaSoltada(static_cast<SDLKey>(c.tecla));
            EXPECT_EQ(velocidad_juego, esperado) << c.name;
        }
    }
}

TEST_F(Controles, TurningUsesRealTimeAndBrakingGameTime) {
    juego.frame(0.1f, {}, {SDLK_p});  // pause
    ASSERT_TRUE(PAUSA);
    const float antes = serpiente->angulo_serpiente;
    juego.frame(0.1f, {SDLK_RIGHT, SDLK_RIGHT});
    EXPECT_NEAR(serpiente->angulo_serpiente - antes, 2 * 0.1f * 180, 1e-3f) << "turns while paused";
    juego.frame(0.1f, {SDLK_LEFT});
    EXPECT_NEAR(serpiente->angulo_serpiente - antes, 0.1f * 180, 1e-3f);

    juego.frame(0.1f, {}, {SDLK_p});  // unpause
    juego.frame(0.1f, {SDLK_UP});
    EXPECT_TRUE(enMovimiento);
    const Vector3f inicio = *serpiente->cabeza;
    juego.frame(0.1f);
    EXPECT_GT(std::hypot(serpiente->cabeza->x - inicio.x, serpiente->cabeza->z - inicio.z), 0.25f);
    juego.frame(0.1f, {SDLK_DOWN});  // 0.05 - 0.01 = 0.04: still moving
    EXPECT_TRUE(enMovimiento);
    EXPECT_NEAR(vel_movimiento, 0.04f, 1e-6f);
    juego.frame(0.1f, {SDLK_DOWN, SDLK_DOWN});
    EXPECT_FALSE(enMovimiento);
    EXPECT_EQ(vel_movimiento, 0.0f);
}

TEST_F(Controles, PauseFreezesTheSnakeAndItsWave) {
    juego.frame(0.05f, {SDLK_UP});
    juego.frame(0.05f, {}, {SDLK_p});
    const Vector3f cabeza = *serpiente->cabeza;
    const float f = fase;
    for (int k = 0; k < 10; ++k) juego.frame(0.1f, {SDLK_DOWN, SDLK_w});
    EXPECT_EQ(serpiente->cabeza->x, cabeza.x);
    EXPECT_EQ(serpiente->cabeza->z, cabeza.z);
    EXPECT_EQ(fase, f);
    EXPECT_TRUE(enMovimiento) << "Down brakes on game time: nothing while paused";
    EXPECT_FLOAT_EQ(rad, 10.0f);
}

TEST_F(Controles, DistanceKeysMoveTheEyeOnGameTimeWithinTheirLimits) {
    struct Caso {
        const char* name;
        int velocidad;
        int tecla;
        float desde, hasta;
    } casos[] = {
        {"w nears by game time x 3", 100, SDLK_w, 10, 9.7f},
        {"at double speed twice as far", 200, SDLK_w, 10, 9.4f},
        {"s moves away", 100, SDLK_s, 10, 10.3f},
        {"w tests the limit before the change", 100, SDLK_w, 1.1f, 0.8f},
        {"w at 1 does nothing", 100, SDLK_w, 1, 1},
        {"s tests the limit before the change", 100, SDLK_s, 99.9f, 100.2f},
        {"s at 100 does nothing", 100, SDLK_s, 100, 100},
    };
    for (const Caso& c : casos) {
        velocidad_juego = c.velocidad;
        juego.frame(0.1f);  // the game time the next frame's keys use
        rad = c.desde;
        x = y = z = 0;
        juego.frame(0.1f, {c.tecla});
        EXPECT_NEAR(rad, c.hasta, 1e-4f) << c.name;
        // The key moves the eye at once when it moves the camera at all: at
        // azimuth 90 and elevation 45 the eye stands rad x 0.7071 to the +x
        // side of the head and as high above it (z holds minus the eye's z).
        const Vector3f& h = *serpiente->cabeza;
        const bool mueve = c.desde != c.hasta;
        EXPECT_NEAR(x, mueve ? h.x + 0.70711f * c.hasta : 0, 1e-3f) << c.name;
        EXPECT_NEAR(y, mueve ? h.y + 0.70711f * c.hasta : 0, 1e-3f) << c.name;
        EXPECT_NEAR(z, mueve ? -h.z : 0, 1e-3f) << c.name;
    }
}

TEST(Luz, StartsFromAboveTiltedTenDegreesTowardPlusX) {
    reiniciarGlobales();
    setDireccionLuz();
    EXPECT_NEAR(light_position[0], 0.17365f, 1e-5f);
    EXPECT_NEAR(light_position[1], 0.98481f, 1e-5f);
    EXPECT_NEAR(light_position[2], 0.0f, 1e-6f);
    EXPECT_EQ(light_position[3], 0.0f);
}

// The light comes from (sin(90 - v) cos h, cos(90 - v), sin(90 - v) sin h),
// and GL gets that direction at once.
TEST_F(Controles, LightAnglesMoveOnRealTimeWithinTheirLimits) {
    ASSERT_TRUE(abrirVentanaGL());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();  // GL then holds the direction as given
    velocidad_juego = 400;
    juego.frame(0.1f, {}, {SDLK_p});  // paused: no game time, the light moves all the same
    ASSERT_TRUE(PAUSA);
    struct Caso {
        const char* name;
        int tecla;
        float v0;
        float h1, v1;
        float direccion[3];
    } casos[] = {
        {"F5 turns by real time x 120", SDLK_F5, 80, 12, 80, {0.16985f, 0.98481f, 0.03610f}},
        {"F6 turns back", SDLK_F6, 80, -12, 80, {0.16985f, 0.98481f, -0.03610f}},
        {"F7 raises by real time x 60", SDLK_F7, 80, 0, 86, {0.06976f, 0.99756f, 0}},
        {"F7 tests 90 before the change", SDLK_F7, 89.5f, 0, 95.5f, {-0.09585f, 0.99540f, 0}},
        {"F7 at 90 only sets the direction", SDLK_F7, 90, 0, 90, {0, 1, 0}},
        {"F8 lowers", SDLK_F8, 80, 0, 74, {0.27564f, 0.96126f, 0}},
        {"F8 tests 1 before the change", SDLK_F8, 1.5f, 0, -4.5f, {0.99692f, -0.07846f, 0}},
        {"F8 at 1 only sets the direction", SDLK_F8, 1, 0, 1, {0.99985f, 0.01745f, 0}},
    };
    for (const Caso& c : casos) {
        ang_luz_h = 0;
        ang_luz_v = c.v0;
        light_position[0] = light_position[1] = light_position[2] = 7;  // stale until the key sets it
        const GLfloat viejo[4] = {7, 7, 7, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, viejo);
        juego.frame(0.1f, {c.tecla});
        EXPECT_NEAR(ang_luz_h, c.h1, 1e-4f) << c.name;
        EXPECT_NEAR(ang_luz_v, c.v1, 1e-4f) << c.name;
        GLfloat enGL[4];
        glGetLightfv(GL_LIGHT0, GL_POSITION, enGL);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(light_position[i], c.direccion[i], 1e-4f) << c.name << ", component " << i;
            EXPECT_NEAR(enGL[i], c.direccion[i], 1e-4f) << c.name << ", GL's component " << i;
        }
        EXPECT_EQ(light_position[3], 0.0f) << c.name << ": a direction";
        EXPECT_EQ(enGL[3], 0.0f) << c.name << ": GL's light is directional";
    }
}

// What light 0 has from GL: its diffuse and specular colour (the same) and
// its ambient colour.
struct LuzGL {
    float difusa[4], especular[4], ambiente[4];
};
LuzGL luzGL() {
    LuzGL l;
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, l.difusa);
    glGetLightfv(GL_LIGHT0, GL_SPECULAR, l.especular);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, l.ambiente);
    return l;
}

TEST_F(Controles, ColourKeysCycleTheLightThroughItsTables) {
    ASSERT_TRUE(abrirVentanaGL());
    struct Color {
        float r, g, b;
    };
    const Color blanco{1, 1, 1}, rojo{1, 0, 0}, naranja{1, 0.5f, 0}, amarillo{1, 1, 0}, verde{0, 1, 0},
        cian{0, 1, 1}, azul{0, 0, 1}, negro{0, 0, 0};
    const std::vector<Color> paleta = {rojo, naranja, amarillo, verde, cian, azul, cian, negro, blanco};
    struct Caso {
        const char* name;
        int tecla;
        // After each release: the light's colour, the ambient colour and its intensity.
        std::vector<Color> difusa, ambiente;
        std::vector<float> intensidad;
    } casos[] = {
        {"c: nine presses back to white, cyan twice", SDLK_c, paleta, std::vector<Color>(9, blanco),
         std::vector<float>(9, 0.15f)},
        {"z: the ambient colour, the same table", SDLK_z, std::vector<Color>(9, blanco), paleta,
         std::vector<float>(9, 0.15f)},
        {"a: ambient steps wrap back to 0.15", SDLK_a, std::vector<Color>(5, blanco), std::vector<Color>(5, blanco),
         {0.3f, 0.5f, 1.0f, 0.01f, 0.15f}},
    };
    for (const Caso& c : casos) {
        for (size_t k = 0; k < c.difusa.size(); ++k) {
            juego.frame(0.02f, {}, {c.tecla});
            const LuzGL l = luzGL();
            const Color& d = c.difusa[k];
            const Color a = {c.ambiente[k].r * c.intensidad[k], c.ambiente[k].g * c.intensidad[k],
                             c.ambiente[k].b * c.intensidad[k]};
            const float esperado[3][4] = {{d.r, d.g, d.b, 1}, {d.r, d.g, d.b, 1}, {a.r, a.g, a.b, 1}};
            const float* visto[3] = {l.difusa, l.especular, l.ambiente};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 4; ++j) {
                    EXPECT_NEAR(visto[i][j], esperado[i][j], 1e-5f) << c.name << ", press " << k + 1;
                }
            }
        }
    }
}

TEST_F(Controles, HudLineForEachState) {
    char hud[64];
    serpiente->health = 97.25f;
    gstate->food = 3;
    gstate->totalFood = 12;
    velocidad_juego = 135;
    textoHud(hud, sizeof hud);
    EXPECT_STREQ(hud, "NIVEL 1 - POINTS: 03 / 12 Health: 97.2  Speed: 135% ");
    PAUSA = true;
    textoHud(hud, sizeof hud);
    EXPECT_STREQ(hud, "NIVEL 1 - POINTS: 03 / 12 Health: 97.2  Pause(135%) ");
    // A very long line is cut to the buffer, never past it.
    serpiente->health = -3e30f;
    char corto[64 + 8];
    std::memset(corto, 'X', sizeof corto);
    textoHud(corto, 64);
    EXPECT_EQ(std::strlen(corto), 63u);
    EXPECT_EQ(corto[64], 'X');
}

TEST_F(Controles, CameraViewsAndTheirSwitch) {
    const Vector3f c = *serpiente->cabeza;
    float ex, ey, ez;
    actualizarCam(ex, ey, ez, angb, anga, rad);
    // Head view at a level start: 7.07 to the +x side and 7.07 above; the
    // eye used is (x, y, -z).
    EXPECT_NEAR(ex, c.x + 7.0711f, 1e-3f);
    EXPECT_NEAR(ey, c.y + 7.0711f, 1e-3f);
    EXPECT_NEAR(-ez, c.z, 1e-3f);
    teclaSoltada(SDLK_v);
    EXPECT_FALSE(primeraPersona);
    EXPECT_FLOAT_EQ(angb, 60);
    EXPECT_FLOAT_EQ(rad, 30);
    EXPECT_FLOAT_EQ(param_otra_vista[0], 90);
    EXPECT_FLOAT_EQ(param_otra_vista[1], 45);
    actualizarCam(ex, ey, ez, angb, anga, rad);
    EXPECT_NEAR(ex, centro_tablero.x + 15, 1e-3f);  // 30 cos 60
    EXPECT_NEAR(ey, 2 + 25.9808f, 1e-3f) << "2 units higher than 30 sin 60";
    EXPECT_NEAR(-ez, centro_tablero.y, 1e-3f);
    teclaSoltada(SDLK_v);
    EXPECT_TRUE(primeraPersona);
    EXPECT_FLOAT_EQ(angb, 45);
    // Orbited to azimuth 0 the eye stands on the head's -z side.
    anga = 0;
    actualizarCam(ex, ey, ez, angb, anga, rad);
    EXPECT_NEAR(ex, c.x, 1e-3f);
    EXPECT_NEAR(ey, c.y + 7.0711f, 1e-3f);
    EXPECT_NEAR(-ez, c.z - 7.0711f, 1e-3f);
}

// The orbit follows the mouse only from a button press that finds the right
// button held, until any button is released.
TEST_F(Controles, MouseOrbitsWhileTheRightButtonIsHeld) {
    const Uint8 derecho = SDL_BUTTON(SDL_BUTTON_RIGHT), izquierdo = SDL_BUTTON(SDL_BUTTON_LEFT);
    struct Caso {
        const char* name;
        Uint8 sostenidos;  // what the game finds held at the press
        std::vector<SDL_Event> antes;
        bool orbita;
    } casos[] = {
        {"no press: motion alone does nothing", 0, {}, false},
        {"right press", derecho, {eventoBoton(true, SDL_BUTTON_RIGHT)}, true},
        {"left press", izquierdo, {eventoBoton(true, SDL_BUTTON_LEFT)}, false},
        {"left press with the right held", derecho | izquierdo, {eventoBoton(true, SDL_BUTTON_LEFT)}, true},
        {"right press, then its release", derecho,
         {eventoBoton(true, SDL_BUTTON_RIGHT), eventoBoton(false, SDL_BUTTON_RIGHT)}, false},
        {"right press, then another button's release", derecho,
         {eventoBoton(true, SDL_BUTTON_RIGHT), eventoBoton(false, SDL_BUTTON_LEFT)}, false},
    };
    for (const Caso& c : casos) {
        anga = 90;
        angb = 45;
        juego.botones = c.sostenidos;
        juego.frameConEventos(0.02f, c.antes);
        // The drag goes on over later frames.
        juego.frameConEventos(0.02f, {eventoMovimiento(10, -10)});
        EXPECT_FLOAT_EQ(anga, c.orbita ? 94 : 90) << c.name;
        EXPECT_FLOAT_EQ(angb, c.orbita ? 49 : 45) << c.name << ": mouse up raises the camera";
        juego.botones = 0;
        juego.frameConEventos(0.02f, {eventoBoton(false, SDL_BUTTON_RIGHT)});
        juego.frameConEventos(0.02f, {eventoMovimiento(10, -10)});
        EXPECT_FLOAT_EQ(anga, c.orbita ? 94 : 90) << c.name << ": the release ends the drag";
    }
}

TEST_F(Controles, OrbitElevationStaysAboutBetweenSixAndEighty) {
    juego.botones = SDL_BUTTON(SDL_BUTTON_RIGHT);
    juego.frameConEventos(0.02f, {eventoBoton(true, SDL_BUTTON_RIGHT)});
    struct Caso {
        const char* name;
        float desde;
        int yrel;
        float hasta;
    } casos[] = {
        {"up from 79: tested before the change", 79, -10, 83},
        {"up at 80: stays", 80, -10, 80},
        {"down from 7: tested before the change", 7, 10, 3},
        {"down at 6: stays", 6, 10, 6},
        {"one fast drag up stops short of the pole", 45, -150, 89},
        {"one fast drag down stops short of the pole", 45, 400, -89},
    };
    for (const Caso& c : casos) {
        angb = c.desde;
        anga = 90;
        juego.frameConEventos(0.02f, {eventoMovimiento(-5, c.yrel)});
        EXPECT_FLOAT_EQ(angb, c.hasta) << c.name;
        EXPECT_FLOAT_EQ(anga, 88) << c.name << ": the azimuth turns in any case";
    }
}

// Game time is the real time scaled by the speed, and none while paused.
TEST(TiempoDeJuego, ScaledBySpeedAndZeroWhilePaused) {
    reiniciarGlobales();
    EXPECT_FLOAT_EQ(tiempoDeJuego(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(tiempoDeJuego(0.02f), 0.02f);
    velocidad_juego = 400;
    EXPECT_FLOAT_EQ(tiempoDeJuego(1.0f / 60), 4.0f / 60);
    velocidad_juego = 50;
    EXPECT_FLOAT_EQ(tiempoDeJuego(0.1f), 0.05f);
    PAUSA = true;
    EXPECT_FLOAT_EQ(tiempoDeJuego(0.5f), 0.0f);
    reiniciarGlobales();
}

// A snake along row 2 (head at column 2, heading -z) and `adelante` at
// column 0, with a second apple out of the way so the level stays open.
std::string tableroHacia(const char* adelante) {
    return textoTablero(5, 6, {{2, 4, "TAIL", 0}, {2, 3, "BODY", 0}, {2, 2, "HEAD", 0}, {2, 0, adelante, 0},
                               {4, 5, "FOOD", 0}});
}

// However long a frame takes, the moving head meets a wall on the face it
// runs into: it is pushed back, never out the far side.
TEST_F(Controles, ALongFrameNeverCarriesTheHeadThroughAWall) {
    juego.escribirNivel(1, tableroHacia("OBSTACLE"));  // the wall's centre is at z = 0, its face at z = 1
    ASSERT_TRUE(reiniciarNivel(1));
    juego.frame(0.05f, {SDLK_UP});
    ASSERT_TRUE(enMovimiento);
    velocidad_juego = 400;
    juego.frame(2.0f);  // the next frame moves by this one's game time
    serpiente->cabeza->z = 1.01f;
    juego.frame(0.02f);
    juego.frame(0.02f);  // the impact test
    EXPECT_FLOAT_EQ(serpiente->health, 97.0f) << "a head-on hit; the head is at z " << serpiente->cabeza->z;
    EXPECT_GT(trasladar_vec.z, 0.0f) << "pushed back toward +z, the side it came from";
}

// A frame tests impacts before it handles its events: Up pressed while the
// head stands in a wall moves the snake first, and the hit comes a frame
// later.
TEST_F(Controles, ImpactsAreTestedBeforeTheFramesEvents) {
    juego.escribirNivel(1, tableroHacia("OBSTACLE"));
    ASSERT_TRUE(reiniciarNivel(1));
    juego.frame(0.05f);  // game time for the next frame
    serpiente->cabeza->z = 0.95f;  // inside the wall, standing still
    const float z0 = serpiente->cabeza->z;
    juego.frame(0.05f, {SDLK_UP});
    EXPECT_FLOAT_EQ(serpiente->health, 100.0f) << "the impact came after Up";
    EXPECT_TRUE(enMovimiento);
    EXPECT_LT(serpiente->cabeza->z, z0) << "Up moved the head in its own frame";
    juego.frame(0.05f);
    EXPECT_LT(serpiente->health, 100.0f);
    EXPECT_FALSE(enMovimiento);
}

// Up while the snake eats has no lasting effect: the animation stops the
// snake again in the same frame, and it stays stopped until Up comes again.
TEST_F(Controles, UpDuringTheEatingAnimationDoesNotLast) {
    juego.escribirNivel(1, tableroHacia("FOOD"));
    ASSERT_TRUE(reiniciarNivel(1));
    juego.frame(0.02f, {SDLK_UP});
    for (int k = 0; k < 400 && !serpiente->comiendo; ++k) juego.frame(0.02f);
    ASSERT_TRUE(serpiente->comiendo);
    ASSERT_FALSE(terminoNivel());
    const Vector3f cabeza = *serpiente->cabeza;
    juego.frame(0.02f, {SDLK_UP});
    EXPECT_FALSE(enMovimiento) << "eating";
    EXPECT_FLOAT_EQ(serpiente->cabeza->z, cabeza.z) << "eating: the head did not move";
    // Up keeps coming through the eating and the growth that follows it.
    for (int k = 0; k < 400 && (serpiente->comiendo || serpiente->enCrecimiento); ++k) {
        juego.frame(0.02f, {SDLK_UP});
        EXPECT_FALSE(enMovimiento) << (serpiente->comiendo ? "eating" : "growing") << ", frame " << k;
    }
    ASSERT_FALSE(serpiente->comiendo || serpiente->enCrecimiento);
    const Vector3f despues = *serpiente->cabeza;
    juego.frame(0.02f);
    juego.frame(0.02f);
    EXPECT_FALSE(enMovimiento);
    EXPECT_FLOAT_EQ(serpiente->cabeza->x, despues.x);
    EXPECT_FLOAT_EQ(serpiente->cabeza->z, despues.z) << "the snake waits for the next Up";
}

}  // namespace
