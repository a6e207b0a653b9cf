// One game: its frame in order, the pacing to 16 ms, the game-over screen
// and the end of the game; and the program's sequence of loops.
#pragma once
#include "brisquel.h"

// Milliseconds a frame lasts at least.
constexpr long long DURACION_CUADRO = 16;

void cuadro_de_juego(Brisquel& p);
// Sleeps the rest of the frame begun at `inicio_cuadro`.
void pausar_cuadro(const Brisquel& p);
void bucle_de_juego(Brisquel& p);
// One pass of the game-over screen; true when S chose a new game.
bool pasada_fin_de_juego(Brisquel& p);
void bucle_fin_de_juego(Brisquel& p);
// Set-up, game loop, game-over loop and game end.
void jugar_partida(Brisquel& p);
// After start-up: menu and game until the player leaves; the exit status.
int menus_y_partidas(Brisquel& p);
// The whole program: start-up, then menu and game until the player leaves.
int brisquel_main(Brisquel& p);
