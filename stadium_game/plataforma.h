// The few services the game takes from the system: its own random numbers,
// a millisecond clock and a sleep. Tests replace the clock and the sleep.
#pragma once
#include <cstdio>
#include <functional>

// 15-bit pseudo-random numbers (0..32767) from a fixed start, so every run
// places the food and the cones the same way.
int juego_rand();
// Restarts the sequence (tests only).
void juego_srand(unsigned int semilla);

// Wall-clock milliseconds from a monotonic clock.
long long juego_reloj();
// Sleeps the given milliseconds.
void juego_dormir(long long ms);

// A harness may replace the clock and the sleep; an empty function gives
// the real ones back.
void poner_fuente_reloj(std::function<long long()> fuente);
void poner_fuente_dormir(std::function<void(long long)> fuente);

// Appends the whole file to `bytes` (a std::string or a vector of bytes);
// false when it cannot be opened or read (a folder opens but cannot be read).
template <typename Contenedor>
bool leer_entero(const char* ruta, Contenedor& bytes) {
    std::FILE* f = ruta ? std::fopen(ruta, "rb") : nullptr;
    if (!f) return false;
    char bloque[65536];
    size_t leidos = 0;
    while ((leidos = std::fread(bloque, 1, sizeof bloque, f)) > 0) bytes.insert(bytes.end(), bloque, bloque + leidos);
    const bool bien = !std::ferror(f);
    std::fclose(f);
    return bien;
}
