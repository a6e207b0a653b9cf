/*
 * Runs the program's loops: the menu, one game of frames paced to at least DURACION_CUADRO, the
 * game-over screen, then the menu again until salir is set. Each frame calls its steps in a fixed
 * order over the shared Brisquel record, so a step sees what the earlier steps wrote in that
 * frame.
 */
#include "bucle.h"

#include "arranque.h"
#include "camara.h"
#include "colisiones.h"
#include "controles.h"
#include "escena.h"
#include "hud.h"
#include "menu.h"
#include "partida.h"
#include "plataforma.h"
#include "serpiente.h"

void cuadro_de_juego(Brisquel& p) {
    preambulo(p);
    // Must run before paso_cabeza and actualizar_cuerpo: it stores this frame's seno_rumbo and
    // coseno_rumbo, which they would otherwise read from the last frame.
    paso_de_camara(p);
    preparar_mundo(p);
    dibujar_modelos_escena(p);
    dibujar_cielo(p);
    dibujar_conos(p);
    dibujar_comida(p);
    paso_cabeza(p);
    dibujar_cuerpo(p);
    actualizar_cuerpo(p);
    prueba_de_captura(p);
    paso_hud(p);
    prueba_de_conos(p);
    prueba_de_rastro(p);
    fase_de_entrada(p);
    p.intercambiar();
    pausar_cuadro(p);
}

void pausar_cuadro(const Brisquel& p) {
    const long long transcurrido = juego_reloj() - p.inicio_cuadro;
    // Never a long sleep when the clock says something odd.
    if (transcurrido >= 0 && transcurrido < DURACION_CUADRO) juego_dormir(DURACION_CUADRO - transcurrido);
}

void bucle_de_juego(Brisquel& p) {
    p.etapa = Etapa::Juego;
    do {
        cuadro_de_juego(p);
    } while (!p.fin_juego);
    salir_del_juego(p);
}

bool pasada_fin_de_juego(Brisquel& p) {
    dibujar_fin_de_juego(p);
    bool nueva = false;
    SDL_Event e;
    while (p.sondear_evento(&e)) {
        if (e.type == SDL_KEYDOWN) {
            const SDLKey tecla = e.key.keysym.sym;
            if (tecla == SDLK_s) nueva = true;
            if (tecla == SDLK_n || tecla == SDLK_ESCAPE) p.salir = true;
        } else if (e.type == SDL_QUIT) {
            p.salir = true;
        }
    }
    p.intercambiar();
    return nueva;
}

void bucle_fin_de_juego(Brisquel& p) {
    p.etapa = Etapa::FinDeJuego;
    for (;;) {
        const bool nueva = pasada_fin_de_juego(p);
        // Repeats without a pause until S asks for a new game or N, Escape or closing the window
        // sets salir.
        if (p.salir || nueva) return;
    }
}

void jugar_partida(Brisquel& p) {
    preparar_partida(p);
    bucle_de_juego(p);
    bucle_fin_de_juego(p);
    terminar_partida(p);
}

int menus_y_partidas(Brisquel& p) {
    for (;;) {
        reiniciar(p);
        bucle_menu(p);
        jugar_partida(p);
        // Only salir ends the program; a new game goes back through reiniciar and the menu.
        if (p.salir) return 0;
    }
}

int brisquel_main(Brisquel& p) {
    arrancar(p);
    return menus_y_partidas(p);
}
