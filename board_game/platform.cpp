/*
 * Routes the game's clock, event queue and mouse-button state through replaceable std::function
 * sources, falling back to steady_clock and SDL whenever a source is empty.
 */
#include "platform.h"

#include <chrono>

namespace {
std::function<double()> fuenteReloj;
std::function<bool(SDL_Event&)> fuenteEventos;
std::function<Uint8()> fuenteBotones;
}  // namespace

double relojSegundos() {
    if (fuenteReloj) return fuenteReloj();
    // The real clock counts from its first use, so the first call returns about 0.
    static const auto inicio = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void setFuenteReloj(std::function<double()> fuente) { fuenteReloj = std::move(fuente); }

bool siguienteEvento(SDL_Event& evento) {
    if (fuenteEventos) return fuenteEventos(evento);
    return SDL_PollEvent(&evento) != 0;
}

void setFuenteEventos(std::function<bool(SDL_Event&)> fuente) { fuenteEventos = std::move(fuente); }

Uint8 botonesRaton() {
    if (fuenteBotones) return fuenteBotones();
    return SDL_GetMouseState(nullptr, nullptr);
}

void setFuenteBotones(std::function<Uint8()> fuente) { fuenteBotones = std::move(fuente); }
