#include "platform.h"

#include <SDL2/SDL.h>

namespace {
// The C standard's sample generator: a fixed start, so every run repeats.
unsigned long randState = 1;
std::function<uint32_t()> ticksSource;
}  // namespace

int gameRand() {
    randState = randState * 1103515245UL + 12345UL;
    return static_cast<int>((randState / 65536UL) % 32768UL);
}

void gameSrand(unsigned int seed) { randState = seed; }

uint32_t gameTicks() {
    if (ticksSource) return ticksSource();
    return SDL_GetTicks();
}

void setTicksSource(std::function<uint32_t()> source) { ticksSource = std::move(source); }
