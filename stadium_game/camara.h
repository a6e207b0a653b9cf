// The camera: orbit, overhead and chase poses, blended by one parameter
// that glides 0.01 per frame toward the selected pose.
#pragma once
#include "brisquel.h"

constexpr double PASO_MEZCLA = 0.01;

void posicion_orbital(float* x, float* y, float* z, float elevacion, float azimut, float radio, double cx,
                      double cy, double cz);

// Moves `mezcla_camara` one step toward the selected pose.
void paso_de_mezcla(Brisquel& p);
// Quadratic weights of the three poses at t.
void pesos_camara(double t, double w[3]);
// Eye, centre and up of the blended pose (nine values, as gluLookAt takes
// them), from the heading's sin and cos of this frame.
void vista_camara(const Brisquel& p, double vista[9]);
// The frame's camera step: blend, sin and cos of the heading, gluLookAt.
void paso_de_camara(Brisquel& p);
// The orbit eye around the snake's ground point.
void actualizar_ojo_orbital(Brisquel& p);
