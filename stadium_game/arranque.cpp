/*
 * Sets up the game once per process. The constructor binds each platform hook to its SDL 1.2 call,
 * so tests and the benchmark can swap a hook before start-up. arrancar drives every SDL step
 * through those hooks, ends the program through fallar on any failure, then fixes the GL state,
 * loads the assets and compiles the models. restaurar_contexto repeats the GL part from the images
 * kept in memory once a video mode change has dropped the context.
 */
#include "arranque.h"

#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "escena.h"
#include "recursos.h"

const char* const TITULO_VENTANA = "Brisquel Snake";

Brisquel::Brisquel() {
    // Each hook is a std::function holding the real call; whatever is stored here when arrancar
    // and the loops run is what they use.
    sondear_evento = [](SDL_Event* e) { return SDL_PollEvent(e); };
    intercambiar = [] { SDL_GL_SwapBuffers(); };
    poner_modo_video = [](int ancho, int alto, int bits, Uint32 banderas) {
        return SDL_SetVideoMode(ancho, alto, bits, banderas);
    };
    iniciar_sdl = [](Uint32 subsistemas) { return SDL_Init(subsistemas); };
    repetir_teclas = [](int espera, int intervalo) { return SDL_EnableKeyRepeat(espera, intervalo); };
    botones_raton = [] { return SDL_GetMouseState(nullptr, nullptr); };
}

Brisquel::~Brisquel() { liberar_cuerpo(*this); }

// Leaves cuerpo null, so a later call, such as the destructor's, finds nothing to free.
void liberar_cuerpo(Brisquel& p) {
    // A loop, not recursion: a long game makes a long body.
    while (p.cuerpo) {
        nodo_cuerpo* siguiente = p.cuerpo->siguiente;
        delete p.cuerpo;
        p.cuerpo = siguiente;
    }
}

void fallar(const std::string& linea) {
    // Flushing first puts the game's own printouts ahead of the error line; std::exit still runs
    // SDL_Quit once arrancar has registered it.
    std::cout.flush();
    std::cerr << linea << std::endl;
    std::exit(1);
}

void iniciar_ventana(Brisquel& p) {
    p.poner_modo_video(ANCHO_VENTANA, ALTO_VENTANA, 32, 0);
    SDL_WM_SetCaption(TITULO_VENTANA, nullptr);
}

void estado_gl(double lejano) {
    glMatrixMode(GL_PROJECTION);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // 16:9 as a float widened to double, as the game has always used it.
    gluPerspective(45.0, static_cast<double>(1.7777778f), 0.1, lejano);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
}

void luz_inicial() {
    glLightfv(GL_LIGHT1, GL_AMBIENT, LUZ_AMBIENTE);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, paleta_luz[0]);
    glLightfv(GL_LIGHT1, GL_SPECULAR, LUZ_ESPECULAR);
    glLightfv(GL_LIGHT1, GL_POSITION, LUZ_POSICION);
}

void arrancar(Brisquel& p) {
    p.etapa = Etapa::Arranque;
    // Each line reaches a reader of the pipe as soon as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    iniciar_ventana(p);
    if (p.iniciar_sdl(SDL_INIT_VIDEO) < 0) fallar(std::string("No se pudo iniciar SDL: ") + SDL_GetError());
    p.ojo_orbital = vec3f{};
    // Registered only after SDL_Init succeeded, so every later exit, including fallar's, shuts SDL
    // down.
    std::atexit(SDL_Quit);
    if (!p.poner_modo_video(ANCHO_VENTANA, ALTO_VENTANA, 32, BANDERAS_VIDEO_INICIALES)) {
        fallar(std::string("No se pudo establecer el modo de video: ") + SDL_GetError());
    }
    SDL_WM_SetCaption(TITULO_VENTANA, nullptr);
    if (p.repetir_teclas(10, 10) < 0) {
        fallar(std::string("No se pudo establecer el modo key-repeat: ") + SDL_GetError());
    }
    estado_gl(1e11);
    cargar_texturas(p);
    cargar_modelos(p);
    cargar_contornos(p);
    // The light position is transformed by the model-view matrix current at the call, so the
    // identity is loaded first.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    luz_inicial();
    // The flags are recorded only after the mode that uses them was set.
    p.banderas_video = BANDERAS_VIDEO_INICIALES;
    p.arrastrando = false;
    compilar_modelos(p);
}

void restaurar_contexto(Brisquel& p) {
    // An empty table means no texture was loaded yet; a first name that is still a texture means
    // the old context lives. Either way there is nothing to restore.
    if (p.tabla_texturas.empty() || glIsTexture(p.tabla_texturas[0])) return;
    // Binding an unused name makes it a texture again: the digit ids copied
    // into the game state stay valid.
    for (int i = 0; i < NUM_TEXTURAS; ++i) subir_textura(p.tabla_texturas[i], p.imagenes[i]);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    // Push and pop keep the caller's model-view matrix while the light is given under the
    // identity.
    glPushMatrix();
    glLoadIdentity();
    luz_inicial();
    glPopMatrix();
    glEnable(GL_LIGHTING);
    compilar_modelos(p);
}
