// The main unit's global state: tunables and switches that the level flow,
// the elements, the camera and light, and the snake all read and change.
// Declared in one place, in one order, so every module sees the same table.
#pragma once
#include <GL/gl.h>

#include <vector>

#include "util/vector2f.h"
#include "util/vector3f.h"

using util::Vector3f;
using util::Vector2f;

class Elemento;
class Serpiente;
struct GameState;

extern bool USAR_TEXTURAS;
extern float HEALTH_LOSS;
extern float SELF_INTERSECT_LOSS;
extern int velocidad_juego;
extern bool PAUSA;
extern float velocidad_comida;
extern bool moviendo_comida;
extern Elemento* comiendoElemento;
extern bool enMovimiento;
extern float vel_movimiento;
extern float fase;
extern Serpiente* serpiente;
extern std::vector<Elemento*> elementos;
extern GameState* gstate;
extern int nivelActual;
extern float cont_fin_juego;
extern Vector2f centro_tablero;
extern float CELL_SIZE;
extern int FOOD_MODEL;
extern GLuint TEXTURA_PISO;
extern GLuint TEXTURA_SERPIENTE;
extern GLuint TEXTURA_HUD;
extern bool primeraPersona;
extern float anga;
extern float angb;
extern float rad;
extern float param_otra_vista[3];
extern float x;
extern float y;
extern float z;
extern GLfloat light_position[4];
extern float ang_luz_v;
extern float ang_luz_h;

const int CANT_COLORES = 9;
const int CANT_INTENSIDAD_AMBIENTAL = 5;
extern float colores_luz[CANT_COLORES][3];
extern int idx_colores;
extern int idx_colores_ambiental;
extern float intensidad_ambiental[CANT_INTENSIDAD_AMBIENTAL];
extern int idx_intensidad_ambiental;
extern Vector3f trasladar_vec;
extern float trasladar_s;

// Back to the values at program start (tests run several games in one process).
void reiniciarGlobales();
