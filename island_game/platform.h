// Small platform layer: the game's own random numbers and its millisecond clock.
#pragma once
#include <cstdint>
#include <functional>

// 15-bit pseudo-random numbers (0..32767). Never seeded by the game, so every
// run repeats the same cherries, tufts and rock turns.
int gameRand();
// Restart the sequence (tests only).
void gameSrand(unsigned int seed);

// Milliseconds since SDL started. A harness may replace the source to control
// time exactly; pass an empty function to go back to SDL's ticks.
uint32_t gameTicks();
void setTicksSource(std::function<uint32_t()> source);
