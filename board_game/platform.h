// Small platform layer of the board game: its monotonic clock and the
// window icon drawn into the program.
#pragma once
#include <functional>

// Seconds on a clock that never goes back. Tests may replace the source;
// an empty function brings the real clock back.
double relojSegundos();
void setFuenteReloj(std::function<double()> fuente);

// Gives the window its icon (call before the video mode is set).
void ponerIconoVentana();
