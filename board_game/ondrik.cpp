/*
 * Runs the board game: freeglut's start-up, SDL's video mode and GL state, ending in the first
 * level, then a loop of frames until principal.fin. Each frame records finNivel and t1, draws,
 * applies impacts, drains the events into the key and mouse handlers, and runs the rules
 * (animations, then the end countdown or the motion). It then swaps and measures dt to set the
 * title. Everything is shared through globals: principal here, and the camera, snake and level
 * state from the included headers. Clock, events and mouse buttons come through the platform
 * layer, so frames can be driven from replaced sources.
 */
#include "ondrik.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "elemento.h"
#include "game/gamestate.h"
#include "globals.h"
#include "modelo.h"
#include "nivel.h"
#include "platform.h"
#include "primitivas.h"
#include "serpiente.h"
#include "vista.h"

Principal principal;

namespace {

// freeglut ends the program when it cannot start (no X display): say so in
// one line first.
void errorGlut(const char* formato, va_list args) {
    std::fprintf(stderr, "No se pudo iniciar freeglut: ");
    std::vfprintf(stderr, formato, args);
    std::fprintf(stderr, "\n");
    // Exit code 1, the same one ondrikMain returns when start-up fails.
    std::exit(1);
}

// Rebuilds the projection from identity with the current aspect, for example 1024/768 after the
// switch to full screen. The near plane comes from the caller and the far plane stays 100. It
// leaves the modelview matrix selected, which drawing expects.
void proyeccion(double cerca) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, static_cast<double>(principal.screenW) / principal.screenH, cerca, 100);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

bool iniciarOndrik(int argc, char** argv) {
    // Line-buffers stdout, so each printed line appears at once even when piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The handler must be set before glutInit, since glutInit is where freeglut fails.
    glutInitErrorFunc(errorGlut);
    glutInit(&argc, argv);
    return iniciarVideoYNivel();
}

bool iniciarVideoYNivel() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "No se pudo iniciar SDL: %s\n", SDL_GetError());
        return false;
    }
    // The camera starts on the z axis at distance rad; dibujarFrame looks from (x, y, -z).
    x = 0;
    y = 0;
    z = rad;
    // Registered only after SDL_Init succeeds, so SDL_Quit runs at any later exit, including the
    // failure returns below.
    std::atexit(SDL_Quit);
    if (!SDL_SetVideoMode(principal.screenW, principal.screenH, 32, principal.flags)) {
        std::fprintf(stderr, "No se pudo establecer el modo de video: %s\n", SDL_GetError());
        return false;
    }
    // Held keys repeat every 10 ms after a 10 ms delay, so the movement keys act in nearly every
    // frame.
    if (SDL_EnableKeyRepeat(10, 10) < 0) {
        std::fprintf(stderr, "No se pudo establecer el modo key-repeat: %s\n", SDL_GetError());
        return false;
    }
    // Unlike proyeccion, this multiplies onto the current projection matrix without loading
    // identity first, with near plane 0.01.
    glMatrixMode(GL_PROJECTION);
    gluPerspective(45, static_cast<double>(principal.screenW) / principal.screenH, 0.01, 100);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glMatrixMode(GL_MODELVIEW);
    cargarTexturasYModelos();
    setLuz();
    glEnable(GL_DEPTH_TEST);
    // Game time starts at zero, so nothing moves before the first frame is measured.
    principal.dt = 0;
    principal.dt_ajust = 0;
    // The game cannot start without its first board.
    return reiniciarNivel(nivelActual);
}

// Draws the snake, light, floor and elements lit and textured, then the HUD unlit in replace mode,
// then restores lighting and modulate.
void dibujarFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, principal.wireframe ? GL_LINE : GL_FILL);
    glLoadIdentity();
    // In first person the camera aims at the snake's head; otherwise it aims at the board's
    // centre, whose y is used as the world z.
    if (primeraPersona && serpiente) {
        gluLookAt(x, y, -z, serpiente->cabeza->x, serpiente->cabeza->y, serpiente->cabeza->z, 0, 1, 0);
    } else {
        gluLookAt(x, y, -z, centro_tablero.x, 0, centro_tablero.y, 0, 1, 0);
    }
    drawAxis(1.0f);
    configurarTextura(true);
    glBindTexture(GL_TEXTURE_2D, TEXTURA_SERPIENTE);
    glPushMatrix();
    configurarTextura(true);
    // The snake's wave is advanced with the accumulated fase while it is drawn.
    if (serpiente) serpiente->actualizarSerpiente(serpiente->cabeza, serpiente->default_freq_sino, fase);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    DrawLight();
    glPopMatrix();
    dibujarPiso(0, 0, 0, 100);
    dibujarElementos(elementos);

    glColor3f(1, 0.2f, 0);
    glDisable(GL_LIGHTING);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    dibujarHud(principal.screenW, principal.screenH, principal.ptsStr, sizeof principal.ptsStr);
    glEnable(GL_LIGHTING);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Recomputes x, y and z from the angles and radius for the next frame's look-at.
    actualizarCam(x, y, z, angb, anga, rad);
    glDisable(GL_TEXTURE_2D);
}

// Impacts are checked against the head before input moves anything, and only while a level is
// loaded.
void reglasAntesDeEventos() {
    if (serpiente && gstate) ManejarImpacto(*serpiente->cabeza, elementos, gstate);
}

// Actions that repeat while a key is held, scaled by dt or dt_ajust so they follow time rather
// than the key-repeat rate.
void teclaPresionada(SDLKey tecla) {
    switch (tecla) {
        case SDLK_ESCAPE: principal.fin = true; break;
        case SDLK_UP:
            vel_movimiento = 0.05f;
            enMovimiento = true;
            if (serpiente->movible) serpiente->haciaAtras = 0;
            break;
        case SDLK_DOWN:
            // Down brakes, and a speed at or below 0.02 stops the snake outright: 0.05 minus 0.1 ×
            // 0.3 gives 0.02, which stops.
            vel_movimiento -= principal.dt_ajust * 0.1f;
            if (vel_movimiento <= 0.02f) {
                enMovimiento = false;
                vel_movimiento = 0;
            }
            break;
        // Turning runs at 180 degrees per real second, whatever the game speed.
        case SDLK_RIGHT: serpiente->angulo_serpiente += principal.dt * 180.0f; break;
        case SDLK_LEFT: serpiente->angulo_serpiente -= principal.dt * 180.0f; break;
        case SDLK_w:
            // Zoom keeps rad roughly within 1 to 100, changing it by 3 units per game second.
            if (rad > 1) {
                rad -= principal.dt_ajust * 3;
                actualizarCam(x, y, z, angb, anga, rad);
            }
            break;
        case SDLK_s:
            if (rad < 100) {
                rad += principal.dt_ajust * 3;
                actualizarCam(x, y, z, angb, anga, rad);
            }
            break;
        // Sets the food count to the total, as if all food had been eaten.
        case SDLK_F4: gstate->food = gstate->totalFood; break;
        case SDLK_F5:
            ang_luz_h += principal.dt * 120;
            setDireccionLuz();
            break;
        case SDLK_F6:
            ang_luz_h -= principal.dt * 120;
            setDireccionLuz();
            break;
        case SDLK_F7:
            // Keeps the vertical light angle roughly between 1 and 90.
            if (ang_luz_v < 90) ang_luz_v += principal.dt * 60;
            setDireccionLuz();
            break;
        case SDLK_F8:
            if (ang_luz_v > 1) ang_luz_v -= principal.dt * 60;
            setDireccionLuz();
            break;
        case SDLK_F9: reiniciarNivel(nivelActual); break;
        case SDLK_F11: alternarPantallaCompleta(); break;
        default: break;
    }
}

// Toggles and cycles act once per release, so holding a key does not repeat them.
void teclaSoltada(SDLKey tecla) {
    switch (tecla) {
        case SDLK_a:
            // Each index cycles modulo its table size and wraps back to 0.
            idx_intensidad_ambiental = (idx_intensidad_ambiental + 1) % CANT_INTENSIDAD_AMBIENTAL;
            setLuz();
            break;
        case SDLK_c:
            idx_colores = (idx_colores + 1) % CANT_COLORES;
            setLuz();
            break;
        case SDLK_z:
            idx_colores_ambiental = (idx_colores_ambiental + 1) % CANT_COLORES;
            setLuz();
            break;
        case SDLK_f:
            principal.wireframe = !principal.wireframe;
            setEscenaWireframe(principal.wireframe);
            break;
        case SDLK_t:
            USAR_TEXTURAS = !USAR_TEXTURAS;
            setEscenaTextures(USAR_TEXTURAS);
            break;
        case SDLK_r:
            // Speed grows by 25 above 100, capped at 400, and by 10 at or below 100: 100 becomes
            // 110, and 110 becomes 135.
            if (velocidad_juego > 100) {
                velocidad_juego = std::min(400, velocidad_juego + 25);
            } else {
                velocidad_juego += 10;
            }
            break;
        case SDLK_l:
            // Speed falls by 25 above 100 and by 10 from 60 to 100, so 105 becomes 80 and 60
            // becomes 50; below 60 it no longer falls.
            if (velocidad_juego > 100) {
                velocidad_juego -= 25;
            } else if (velocidad_juego >= 60) {
                velocidad_juego -= 10;
            }
            break;
        case SDLK_p:
            // Pause cannot be toggled during the end-of-level countdown.
            if (!principal.finNivel) PAUSA = !PAUSA;
            break;
        case SDLK_q: principal.fin = true; break;
        case SDLK_v:
            // Swapping the angles and radius with param_otra_vista keeps each view's last settings
            // for the next switch back.
            primeraPersona = !primeraPersona;
            std::swap(anga, param_otra_vista[0]);
            std::swap(angb, param_otra_vista[1]);
            std::swap(rad, param_otra_vista[2]);
            break;
        case SDLK_F1: reiniciarNivel(1); break;
        case SDLK_F2: reiniciarNivel(2); break;
        default: break;
    }
}

void manejarEvento(const SDL_Event& evento) {
    switch (evento.type) {
        case SDL_QUIT: principal.fin = true; break;
        case SDL_KEYDOWN: teclaPresionada(evento.key.keysym.sym); break;
        case SDL_KEYUP: teclaSoltada(evento.key.keysym.sym); break;
        case SDL_MOUSEBUTTONDOWN:
            // A camera drag starts only if the right button is held at the press, as read through
            // botonesRaton.
            if (botonesRaton() & SDL_BUTTON(SDL_BUTTON_RIGHT)) principal.moverCam = true;
            break;
        case SDL_MOUSEBUTTONUP: principal.moverCam = false; break;
        case SDL_MOUSEMOTION:
            if (principal.moverCam) {
                const int yrel = evento.motion.yrel;
                // A vertical drag applies only while angb is below 80 moving up or above 6 moving
                // down: yrel 10 from angb 50 gives 46.
                if ((yrel < 0 && angb < 80) || (yrel >= 0 && angb > 6)) {
                    angb -= yrel * 0.4f;
                    // One fast drag must not reach the pole, where the view degenerates.
                    angb = std::max(-89.0f, std::min(89.0f, angb));
                }
                anga += evento.motion.xrel * 0.4f;
            }
            break;
        default: break;
    }
}

// The head moves along angulo_serpiente at vel_movimiento × 60 units per game second: at 0.05 that
// is 3 units/s, or 0.9 in a frame of dt_ajust 0.3. fase advances only with motion, so the wave
// stops when the snake does.
void pasoMovimiento(float dtAjust) {
    if (enMovimiento && serpiente->movible) {
        fase += dtAjust * 180.0f;
        const float a = toRad(serpiente->angulo_serpiente);
        serpiente->cabeza->x += std::cos(a) * vel_movimiento * 60.0f * dtAjust;
        serpiente->cabeza->z += std::sin(a) * vel_movimiento * 60.0f * dtAjust;
    }
    // A stopped snake keeps zero speed, so Up is needed to move again.
    if (!enMovimiento) vel_movimiento = 0;
    transladar(trasladar_vec, dtAjust, trasladar_s);
    // Self-intersection drains health in proportion to game time.
    if (serpiente->seAutoIntersecta()) serpiente->health -= SELF_INTERSECT_LOSS * dtAjust;
}

// The eating and growing animations take precedence and freeze motion for the frame. Once the
// level has ended, the countdown runs on real dt and the snake no longer moves.
bool reglasDespuesDeEventos() {
    checkearEstadoJuego();
    if (serpiente->comiendo) {
        serpiente->animarComer(serpiente->counter_comer, principal.dt_ajust, 0.75f, 0.2f);
        enMovimiento = false;
    } else if (serpiente->enCrecimiento) {
        serpiente->crecer(serpiente->counter_crecer, principal.dt_ajust);
        enMovimiento = false;
    } else if (moviendo_comida) {
        ingerirFood(comiendoElemento, serpiente->cabeza, principal.dt_ajust);
    }
    if (terminoNivel()) return pasoFinNivel(principal.dt);
    pasoMovimiento(principal.dt_ajust);
    return false;
}

// velocidad_juego is a percentage of real time: at 100, dt 0.016 gives 0.016; at 400, dt 0.1 gives
// 0.4, which is cut to DT_AJUST_MAX 0.3. While paused, game time is zero.
float tiempoDeJuego(float dt) {
    if (PAUSA) return 0.0f;
    return std::min(DT_AJUST_MAX, velocidad_juego * dt / 100.0f);
}

void medirFrame() {
    // dt spans from t1, taken at the frame's start, so it covers drawing, events, rules and the
    // swap.
    principal.dt = static_cast<float>(relojSegundos() - principal.t1);
    principal.dt_ajust = tiempoDeJuego(principal.dt);
}

void alternarPantallaCompleta() {
    principal.flags ^= SDL_FULLSCREEN;
    const bool completa = principal.flags & SDL_FULLSCREEN;
    principal.screenW = completa ? 1024 : 640;
    principal.screenH = completa ? 768 : 480;
    if (!SDL_SetVideoMode(principal.screenW, principal.screenH, 32, principal.flags)) {
        std::fprintf(stderr, "No se pudo establecer el modo de video: %s\n", SDL_GetError());
        // A failed switch ends the loop with status 1, which ondrikMain returns.
        principal.estadoSalida = 1;
        principal.fin = true;
        return;
    }
    // After the new mode, the scenes are cleared and the viewport, projection, textures, models
    // and light are set again in this order.
    limpiarEscenas();
    glViewport(0, 0, principal.screenW, principal.screenH);
    proyeccion(0.1);
    cargarTexturasYModelos();
    setLuz();
}

bool unFrame(bool dibujar) {
    // finNivel is taken before this frame's rules, so the pause key sees the state the frame
    // started with.
    principal.finNivel = terminoNivel();
    principal.t1 = relojSegundos();
    if (dibujar) dibujarFrame();
    reglasAntesDeEventos();
    SDL_Event evento;
    while (siguienteEvento(evento)) {
        manejarEvento(evento);
        // A failed mode switch during an event ends the frame at once, skipping the rules and the
        // swap.
        if (principal.estadoSalida != 0) return false;
    }
    const bool textoFin = reglasDespuesDeEventos();
    if (dibujar) {
        if (textoFin) dibujarTextoFin(principal.screenW, principal.screenH);
        SDL_GL_SwapBuffers();
    }
    medirFrame();
    // dt can be zero, for example with a replaced clock, so the rate is shown only when dt is
    // positive.
    if (principal.dt > 0) {
        std::snprintf(principal.titulo, sizeof principal.titulo, "Ondrik (%.0f fps)", 1.0 / principal.dt);
    } else {
        std::snprintf(principal.titulo, sizeof principal.titulo, "Ondrik (- fps)");
    }
    SDL_WM_SetCaption(principal.titulo, nullptr);
    return textoFin;
}

// A start-up failure returns 1 before any frame; the level and scenes are freed only after the
// loop.
int ondrikMain(int argc, char** argv) {
    if (!iniciarOndrik(argc, argv)) return 1;
    while (!principal.fin) unFrame();
    liberarNivel();
    limpiarEscenas();
    return principal.estadoSalida;
}
