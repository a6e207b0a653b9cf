// Full-window images and screen quads: a unit orthographic projection with
// (0, 0) at the window's top-left and (1, 1) at its bottom-right.
#pragma once
#include <GL/gl.h>

void empezar_2d();
void terminar_2d();
// One image on a quad, upright: its top row at y0.
void cuadro_de_imagen(GLuint textura, float x0, float y0, float x1, float y1);
