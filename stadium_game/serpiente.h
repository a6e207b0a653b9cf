// The snake's own rules in a frame: the motion step, the body update, the
// catch with the food's new spot, the score digits and the level change.
#pragma once
#include "brisquel.h"

// Moves the position one step along the heading.
void paso_de_movimiento(Brisquel& p);
// Moving frames only: the body list and the trail follow the head.
void actualizar_cuerpo(Brisquel& p);
// Every frame: a catch places the food anew, scores, grows the snake and,
// at the second catch, opens the city.
void prueba_de_captura(Brisquel& p);

// The score shown stops at 999: the digit images end at 9.
constexpr int PUNTAJE_MAXIMO_MOSTRADO = 999;
