// The HUD band (score and level images) and the game-over screen.
#pragma once
#include "brisquel.h"

void dibujar_hud(GLuint etiqueta_score, GLuint centenas, GLuint decenas, GLuint unidades, GLuint etiqueta_nivel,
                 GLuint digito_nivel);
void dibujar_puntaje_final(GLuint centenas, GLuint decenas, GLuint unidades);

// The frame's HUD step.
void paso_hud(Brisquel& p);
// Once when the game loop is left.
void salir_del_juego(Brisquel& p);
// One drawing of the game-over screen.
void dibujar_fin_de_juego(Brisquel& p);
