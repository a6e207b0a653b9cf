/*
 * Defines every global declared in globals.h with its start value; reiniciarGlobales puts the
 * tunables, switches, camera, light and colour indices back to those same values. Each assignment
 * in the reset mirrors an initializer above, so a start value changed in one place must be changed
 * in the other. The reset leaves serpiente, elementos, gstate, the three texture names and the
 * colour and intensity tables as they are.
 */
#include "globals.h"

bool USAR_TEXTURAS = true;
float HEALTH_LOSS = 3.0f;
float SELF_INTERSECT_LOSS = 2.0f;
int velocidad_juego = 100;
bool PAUSA = false;
float velocidad_comida = 5.0f;
bool moviendo_comida = false;
Elemento* comiendoElemento = nullptr;
bool enMovimiento = false;
float vel_movimiento = 0.0f;
float fase = 0.0f;
Serpiente* serpiente = nullptr;
std::vector<Elemento*> elementos;
GameState* gstate = nullptr;
int nivelActual = 1;
float cont_fin_juego = 0.0f;
Vector2f centro_tablero = {0.0f, 0.0f};
float CELL_SIZE = 2.0f;
int FOOD_MODEL = 0;
GLuint TEXTURA_PISO = 0;
GLuint TEXTURA_SERPIENTE = 0;
GLuint TEXTURA_HUD = 0;
bool primeraPersona = true;
float anga = 0.0f;
float angb = 0.0f;
float rad = 0.0f;
float param_otra_vista[3] = {0.0f, 0.0f, 0.0f};
float x = 0.0f;
float y = 0.0f;
float z = 0.0f;
// A w of 0 makes this a directional light, shining along the direction given by the first three
// values, rather than a light at a point.
GLfloat light_position[4] = {1.0f, 0.1f, 1.0f, 0.0f};
float ang_luz_v = 80.0f;
float ang_luz_h = 0.0f;
float colores_luz[CANT_COLORES][3] = {
    {1, 1, 1},     // white
    {1, 0, 0},     // red
    {1, 0.5f, 0},  // orange
    {1, 1, 0},     // yellow
    {0, 1, 0},     // green
    {0, 1, 1},     // cyan
    {0, 0, 1},     // blue
    {0, 1, 1},     // cyan again
    {0, 0, 0},     // black: only the ambient light is left
};
int idx_colores = 0;
int idx_colores_ambiental = 0;
float intensidad_ambiental[CANT_INTENSIDAD_AMBIENTAL] = {0.01f, 0.15f, 0.3f, 0.5f, 1.0f};
int idx_intensidad_ambiental = 1;
Vector3f trasladar_vec = {0.0f, 0.0f, 0.0f};
float trasladar_s = 0.0f;

void reiniciarGlobales() {
    USAR_TEXTURAS = true;
    HEALTH_LOSS = 3.0f;
    SELF_INTERSECT_LOSS = 2.0f;
    velocidad_juego = 100;
    PAUSA = false;
    velocidad_comida = 5.0f;
    moviendo_comida = false;
    comiendoElemento = nullptr;
    enMovimiento = false;
    vel_movimiento = 0.0f;
    fase = 0.0f;
    nivelActual = 1;
    cont_fin_juego = 0.0f;
    centro_tablero = {0.0f, 0.0f};
    CELL_SIZE = 2.0f;
    FOOD_MODEL = 0;
    primeraPersona = true;
    // The camera goes back to 0 here; reiniciarNivel gives each new level its own camera start of
    // 90, 45 and 10.
    anga = angb = rad = 0.0f;
    param_otra_vista[0] = param_otra_vista[1] = param_otra_vista[2] = 0.0f;
    x = y = z = 0.0f;
    light_position[0] = 1.0f;
    light_position[1] = 0.1f;
    light_position[2] = 1.0f;
    light_position[3] = 0.0f;
    ang_luz_v = 80.0f;
    ang_luz_h = 0.0f;
    idx_colores = 0;
    idx_colores_ambiental = 0;
    idx_intensidad_ambiental = 1;
    trasladar_vec = {0.0f, 0.0f, 0.0f};
    trasladar_s = 0.0f;
}
