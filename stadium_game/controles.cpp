/*
 * Runs the keyboard and mouse side of a game frame. fase_de_entrada aims the orbit eye, turns
 * texturing off and then drains the event queue. Each event goes through evento_de_juego, and key
 * presses reach tecla_de_juego. Every handler edits the one Brisquel passed in, and the toggle
 * keys share its ultima_tecla clock through aceptada.
 */
#include "controles.h"

#include <GL/glu.h>

#include <iostream>

#include "arranque.h"
#include "camara.h"
#include "plataforma.h"

namespace {

// One clock for every debounced key, shared with the menus. `limite` is in
// sixtieths of the milliseconds: 14999 for 250 ms, 15999 for 267 ms.
bool aceptada(Brisquel& p, long long limite) {
    const long long ahora = juego_reloj();
    // An accepted key moves the clock, a rejected one does not. With DEBOUNCE a key 249 ms after
    // the last gives 14940 and is dropped, while one 250 ms after gives 15000 and is taken.
    if ((ahora - p.ultima_tecla) * 60 <= limite) return false;
    p.ultima_tecla = ahora;
    return true;
}

constexpr long long DEBOUNCE = 14999;
constexpr long long DEBOUNCE_LARGO = 15999;

void girar(Brisquel& p, double sentido) {
    if (!p.en_marcha) return;
    // P sets 0.25 or 0.5, so the slow snake turns by 2 for each key event and the fast one by 4.
    // At any other speed the heading stays.
    if (p.velocidad < 0.26f) {
        p.rumbo += 2.0 * sentido;
    } else if (p.velocidad == 0.5f) {
        p.rumbo += 4.0 * sentido;
    }
}

void imprimir_posiciones(const Brisquel& p) {
    std::cout << "COMIDA nivel1 " << p.comida_nivel1.x << " " << p.comida_nivel1.z << std::endl;
    std::cout << "COMIDA " << p.comida_nivel2.x << " " << p.comida_nivel2.z << std::endl;
    // The last of the three lines has no label.
    std::cout << p.pos_x << " " << p.pos_z << std::endl;
}

void arrastre(Brisquel& p, int xrel, int yrel) {
    // Drag only runs between a button press that set arrastrando and the next release.
    if (!p.arrastrando) return;
    if (yrel >= 0) {
        // The angle changes by 0.4 for each pixel. A downward move of 10 pixels lowers it by 4,
        // down to about -80.
        if (p.elevacion_orbital > -80.0f) p.elevacion_orbital -= 0.4f * yrel;
    } else if (p.elevacion_orbital < 80.0f && p.elevacion_orbital <= -5.0f) {
        p.elevacion_orbital -= 0.4f * yrel;
    }
    p.azimut_orbital += 0.4f * xrel;
    // The other two cameras place their own eye, so only the orbit view is updated here.
    if (p.camara == 0) actualizar_ojo_orbital(p);
}

}  // namespace

void pantalla_completa(Brisquel& p) {
    // Each call flips the full-screen bit, so pressing F11 twice restores the window mode.
    p.banderas_video ^= SDL_FULLSCREEN;
    if (!p.poner_modo_video(ANCHO_VENTANA, ALTO_VENTANA, 32, p.banderas_video)) {
        fallar(std::string("No se pudo establecer el modo de video: ") + SDL_GetError());
    }
    SDL_WM_SetCaption(TITULO_VENTANA, nullptr);
    // Without drawing there is no GL state to restore.
    if (!p.con_dibujo) return;
    restaurar_contexto(p);
    glMatrixMode(GL_PROJECTION);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // The context usually survives the mode change with the start-up
    // projection still loaded: multiplying a second perspective onto it
    // would leave nothing in view.
    glLoadIdentity();
    // This is 16:9, which matches the 1056x594 window.
    gluPerspective(45.0, static_cast<double>(1.7777778f), 0.1, LEJANO_PANTALLA_COMPLETA);
    glMatrixMode(GL_MODELVIEW);
}

void tecla_de_juego(Brisquel& p, SDLKey tecla) {
    switch (tecla) {
        case SDLK_LEFT:
            girar(p, 1.0);
            break;
        case SDLK_RIGHT:
            girar(p, -1.0);
            break;
        case SDLK_UP:
            // The radius stays negative, from about -20.1 to -0.9, and Up moves it toward zero by
            // 0.1 for each event.
            if (p.radio_orbital <= -1.0f) p.radio_orbital += 0.1f;
            if (p.camara == 0) actualizar_ojo_orbital(p);
            break;
        case SDLK_DOWN:
            if (p.radio_orbital >= -20.0f) p.radio_orbital -= 0.1f;
            actualizar_ojo_orbital(p);
            break;
        case SDLK_p:
            if (!aceptada(p, DEBOUNCE_LARGO)) break;
            // Starting sets the speed from opcion_rapida, and stopping leaves it at 0.
            p.velocidad = 0.0f;
            if (!p.en_marcha) p.velocidad = p.opcion_rapida ? 0.5f : 0.25f;
            p.en_marcha = !p.en_marcha;
            break;
        case SDLK_v:
            // This cycles through cameras 0, 1 and 2.
            if (aceptada(p, DEBOUNCE_LARGO)) p.camara = (p.camara + 1) % 3;
            break;
        case SDLK_t:
            if (aceptada(p, DEBOUNCE)) p.texturas_activas = !p.texturas_activas;
            break;
        case SDLK_w:
            if (aceptada(p, DEBOUNCE)) p.modo_alambre = !p.modo_alambre;
            break;
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
        case SDLK_4:
        case SDLK_5:
        case SDLK_6:
        case SDLK_7:
            // The keys 1 to 7 give colours 0 to 6, because the SDL key codes for them run in a
            // row.
            if (aceptada(p, DEBOUNCE)) p.color_luz = tecla - SDLK_1;
            break;
        case SDLK_l:
            imprimir_posiciones(p);
            break;
        case SDLK_q:
            // Q ends the game as well as the loop, while Escape only leaves the loop.
            p.fin_juego = true;
            p.salir = true;
            break;
        case SDLK_ESCAPE:
            p.salir = true;
            break;
        case SDLK_F11:
            pantalla_completa(p);
            break;
        default:
            break;
    }
}

void evento_de_juego(Brisquel& p, const SDL_Event& e) {
    // SDL 1.2's event types 0 to 12; anything above is ignored.
    switch (e.type) {
        case SDL_KEYDOWN:
            tecla_de_juego(p, e.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            arrastre(p, e.motion.xrel, e.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Only bit 4 of botones_raton() starts a drag. Any release stops it.
            if (p.botones_raton() & 4) p.arrastrando = true;
            break;
        case SDL_MOUSEBUTTONUP:
            p.arrastrando = false;
            break;
        case SDL_QUIT:
            p.fin_juego = true;
            p.salir = true;
            break;
        default:
            break;
    }
}

void fase_de_entrada(Brisquel& p) {
    // The eye is set before events are read, so a camera change made by a key is picked up on the
    // next frame.
    actualizar_ojo_orbital(p);
    if (p.con_dibujo) glDisable(GL_TEXTURE_2D);
    SDL_Event e;
    while (p.sondear_evento(&e)) evento_de_juego(p, e);
}
