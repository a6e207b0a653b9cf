// When the snake crashes: the walls (every 12th frame), the cones and its
// own trail.
#pragma once
#include "brisquel.h"

void prueba_de_muros(Brisquel& p);
void prueba_de_conos(Brisquel& p);
void prueba_de_rastro(Brisquel& p);

// The newest trail entries that are never tested.
constexpr size_t RASTRO_LIBRE = 60;
