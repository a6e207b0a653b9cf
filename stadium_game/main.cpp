// Brisquel, the stadium snake game.
#include <SDL.h>
#undef main

#include "bucle.h"

int main() {
    Brisquel juego;
    return brisquel_main(juego);
}
