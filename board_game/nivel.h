// Level flow: a board file becomes the playing world (walls, food, the
// snake on its path), the level is won or lost, and after a countdown the
// next level or the same one starts.
#pragma once
#include <vector>

#include "util/vector3f.h"

using util::Vector3f;
class Elemento;
struct Board;
struct Snake;
struct PosInBoard;

// The board file of a level: level001 for 1, level002 for any other number.
const char* archivoNivel(int nivel);

// (Re)starts a level. A board that cannot be read prints its lines and
// leaves the running level as it was: false then.
bool reiniciarNivel(int nivel);
// The level's snake path from tail to head, read from its board file (with
// LoadBoard into `elementos`); cantEtapas becomes its length. Empty, with
// nothing changed, when the board cannot be read.
std::vector<Vector3f> Cargar(int nivel, int& cantEtapas);
// Reads the board file LEVEL: a new grid snake in `snake` and a new `gstate`,
// `centro_tablero`, the walls and food appended to `lista`, and the board
// printed. A board that cannot be read leaves `snake` null and changes
// nothing else (the reader or the loader prints why).
void LoadBoard(Snake*& snake, std::vector<Elemento*>& lista, const char* LEVEL);
// Frees the level's snake, elements and game state (end of the program).
void liberarNivel();

// Fills the path from tail to head from the grid snake.
void cargarOndrik(const Snake* snake, std::vector<Vector3f>& posiciones);
int distanceBoard(PosInBoard a, PosInBoard b);
void cargarElementos(const Board* board, std::vector<Elemento*>& elementos);
void cargarTexturasYModelos();
void checkearEstadoJuego();
bool terminoNivel();
// One frame of the end-of-level countdown on real time. True while the end
// text is to be drawn; false once the next level has started.
bool pasoFinNivel(float dt);
// The end text, "PERDISTE" or "GANASTE", in the big font.
void dibujarTextoFin(int screenW, int screenH);
