// The main menu, settings and controls screens, and the (re)start
// initialisation that puts every switch back to its default.
#pragma once
#include "brisquel.h"

void reiniciar(Brisquel& p);
void tecla_menu(Brisquel& p, SDLKey tecla);
void evento_menu(Brisquel& p, const SDL_Event& e);
void dibujar_pantalla(Brisquel& p);
// One menu frame: draw, events, swap.
void cuadro_menu(Brisquel& p);
// Menu frames until the menu is left.
void bucle_menu(Brisquel& p);

// Where the settings screen's boxes stand, as (x0, x1, y0, y1).
struct Recuadro {
    double x0, x1, y0, y1;
};
Recuadro recuadro_velocidad(bool rapida);
Recuadro recuadro_alambre(bool alambre);
Recuadro recuadro_texturas(bool texturas);
Recuadro recuadro_color(int color);
