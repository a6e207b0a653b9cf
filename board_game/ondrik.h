// The board game's program: start-up, the frame loop and the input.
#pragma once
#include <SDL.h>

// State that lives in the program's main function, held in one place so
// each step of a frame is a function of its own.
struct Principal {
    int screenW = 640;
    int screenH = 480;
    Uint32 flags = SDL_HWSURFACE | SDL_OPENGL | SDL_DOUBLEBUF;
    bool wireframe = false;
    bool moverCam = false;
    bool fin = false;
    bool finNivel = false;
    double t1 = 0.0;
    float dt = 0.0f;
    float dt_ajust = 0.0f;
    char ptsStr[64] = {0};
    char titulo[50] = {0};
    int estadoSalida = 0;
};
extern Principal principal;

// The longest game time one frame may carry: the head (3 units/s) then
// moves less than a wall's half-side, at any speed.
const float DT_AJUST_MAX = 0.3f;

int ondrikMain(int argc, char** argv);

// Start-up through the first level; false (with its lines printed) when
// the program cannot run.
bool iniciarOndrik(int argc, char** argv);
// The start-up after the fonts: SDL, the video mode, GL's fixed state, the
// textures and models, the light and the first level.
bool iniciarVideoYNivel();
// One frame: drawing, impacts, the events, the rules, the swap, the frame's
// time and the title. Without `dibujar` the drawing, the end text and the swap
// are left out (rules alone, with no window). True when the frame showed the
// end-of-level text.
bool unFrame(bool dibujar = true);
// The parts of a frame: drawing, then the rules around the event queue.
void dibujarFrame();
void reglasAntesDeEventos();
void manejarEvento(const SDL_Event& evento);
void teclaPresionada(SDLKey tecla);
void teclaSoltada(SDLKey tecla);
// Steps after the events: state check, animations, then the countdown or
// the motion. True when the end text is to be drawn.
bool reglasDespuesDeEventos();
// Measures the frame from t1 and sets dt and dt_ajust.
void medirFrame();
// The game time of a frame of dt real seconds.
float tiempoDeJuego(float dt);
void pasoMovimiento(float dt_ajust);
void alternarPantallaCompleta();
