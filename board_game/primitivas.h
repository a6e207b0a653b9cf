// Immediate-mode drawing primitives of the board game: the trig tables and
// rings of the snake's tube, the head cap, the light marker's cylinder, the
// axes, and the small geometric helpers they use.
#pragma once
#include "util/vector3f.h"

using util::Vector3f;

// cos and sin of 2 pi i / steps for i = 0..steps (entry steps closes the ring).
extern float* tabla_cos;
extern float* tabla_sin;
// Size the tables were built with (0 before the first build).
extern int tabla_trig_pasos;

// Builds both tables, releasing the previous ones.
void generar_tabla_trig(int steps);
void liberar_tabla_trig();

float toRad(float grados);
// Direction angle in [0, 360) of each vector: theta names (cos, 0, -sin).
void obtenerAlgulosEje(int n, const Vector3f* normales, float* angulos);
// Ring of steps + 1 vertices and unit normals facing the direction angle.
void circunsf_RotY(int numSteps, const Vector3f* centro, float anguloY, float r, Vector3f* arr_vertex,
                   Vector3f* arr_normales);
// One truncated cone of the tube; writes the end point into *c2 and
// advances texLargo along the body.
void dibujarCono(int numSteps, float r1, float r2, const Vector3f* c1, Vector3f*& c2, float ang1, float ang2,
                 float longitud, float& texLargo, float y2);
void drawHalfSphere(int lats, int longs, float r, float h, float s0, float t0);
void drawCylinder(int numSteps, float radius, float hl, float* arrX_1, float* arrY_1);
void drawAxis(float len);
void setv(const Vector3f* src, Vector3f* dst);

// Offered by the module; the game does not call them.
void drawCircle(int numSteps, float hl, float radius);
void drawAro(int numSteps, const float* arrX_1, const float* arrX_2, const float* arrY_1, const float* arrY_2,
             float hl, float r);
void circunsf_normal(int numSteps, const Vector3f* centro, Vector3f n, float r, Vector3f* arr_vertex,
                     Vector3f* arr_normales);
void drawCube(Vector3f center, float lado);
float distancePuntoLinea2D(Vector3f punto, Vector3f plinea1, Vector3f plinea2);
float distancePuntoLinea3D(Vector3f punto, Vector3f plinea1, Vector3f plinea2);
