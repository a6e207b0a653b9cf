// The 3D half of a game frame: light and material preamble, the world turn,
// the scene models with the sinking barrier, the sky dome, the cones, the
// food, the snake's head and its body pieces.
#pragma once
#include "brisquel.h"

// Unindexed triangles from three lists of equal length, every corner sent on
// its own, with `dz` added to the z of every position.
void dibujar_triangulos(const std::vector<vec3f>& posiciones, const std::vector<vec2f>& uvs,
                        const std::vector<vec3f>& normales, float dz);
// One model as unindexed triangles.
void dibujar_modelo(const modelo& m);
// The same with `dz` added to the z of every position (the tail piece).
void dibujar_modelo_desplazado(const modelo& m, float dz);
// The half with z <= 0 of a textured sphere around the origin.
void dibujar_esfera(int lats, int longs, float radio);
// The drawing kit's other primitives.
void dibujar_disco(int n, float z, float r);
void dibujar_tapa_anillo(int n, const float* xa, const float* xb, const float* ya, const float* yb, float z,
                         float t);
void dibujar_tubo(int n, float r, float h, float* xs, float* ys);

// Compiles every loaded model and the sky dome once; the picture stays the
// same and the frame costs far less than sending each corner every time.
void compilar_modelos(Brisquel& p);

// Frame steps, in the order the game frame calls them.
void preambulo(Brisquel& p);
void preparar_mundo(Brisquel& p);
void dibujar_modelos_escena(Brisquel& p);
void dibujar_cielo(Brisquel& p);
void dibujar_conos(Brisquel& p);
void dibujar_comida(Brisquel& p);
// The head, with the motion step and the wall test between its placement
// calls, so the head stands at this frame's new position.
void paso_cabeza(Brisquel& p);
void dibujar_cuerpo(Brisquel& p);
