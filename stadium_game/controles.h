// The input phase of a game frame: the orbit eye, texturing off, then every
// pending event.
#pragma once
#include "brisquel.h"

void fase_de_entrada(Brisquel& p);
void evento_de_juego(Brisquel& p, const SDL_Event& e);
void tecla_de_juego(Brisquel& p, SDLKey tecla);
// F11: the full-screen bit and a new video mode.
void pantalla_completa(Brisquel& p);

// Far plane of the projection set after a full-screen toggle.
constexpr double LEJANO_PANTALLA_COMPLETA = 1000000.0;
