/*
 * Provides linear congruential random numbers whose state starts at 1. The clock and the sleep
 * call replaceable functions when set, and otherwise use steady_clock from program start and
 * SDL_Delay.
 */
#include "plataforma.h"

#include <SDL.h>

#include <chrono>

namespace {

// The C standard's sample generator.
unsigned long estado_rand = 1;
std::function<long long()> fuente_reloj;
std::function<void(long long)> fuente_dormir;
const auto inicio = std::chrono::steady_clock::now();

}  // namespace

int juego_rand() {
    estado_rand = estado_rand * 1103515245UL + 12345UL;
    // From state 1 the next state is 1103527590, so the first value is 1103527590 / 65536 = 16838.
    return static_cast<int>((estado_rand / 65536UL) % 32768UL);
}

void juego_srand(unsigned int semilla) { estado_rand = semilla; }

long long juego_reloj() {
    if (fuente_reloj) return fuente_reloj();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio)
        .count();
}

void juego_dormir(long long ms) {
    if (fuente_dormir) {
        fuente_dormir(ms);
        return;
    }
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void poner_fuente_reloj(std::function<long long()> fuente) { fuente_reloj = std::move(fuente); }
void poner_fuente_dormir(std::function<void(long long)> fuente) { fuente_dormir = std::move(fuente); }
