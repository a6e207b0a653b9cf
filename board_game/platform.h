// Small platform layer of the board game: its monotonic clock, where a
// frame takes its events from and the mouse buttons held.
#pragma once
#include <SDL.h>

#include <functional>

// Seconds on a clock that never goes back. Tests may replace the source;
// an empty function brings the real clock back.
double relojSegundos();
void setFuenteReloj(std::function<double()> fuente);

// The next event, as SDL_PollEvent gives it: false when none is waiting.
// Tests may replace the source; an empty function brings SDL's queue back.
bool siguienteEvento(SDL_Event& evento);
void setFuenteEventos(std::function<bool(SDL_Event&)> fuente);

// The mouse buttons held, as SDL_GetMouseState reports them. Tests may
// replace the source; an empty function brings SDL's state back.
Uint8 botonesRaton();
void setFuenteBotones(std::function<Uint8()> fuente);
