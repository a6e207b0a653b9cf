/*
 * Builds and tears down game levels from board files. LoadBoard reads a board, replaces the global
 * game state, turns obstacle and food cells into Elementos and hands back the grid snake, which
 * cargarOndrik turns into a path of world points for the 3D Serpiente. reiniciarNivel loads the
 * new level before freeing the old one, so a failed load keeps the running level.
 * checkearEstadoJuego marks a level won or lost and starts a countdown, pasoFinNivel runs it down
 * and then loads the next or the same level, and dibujarTextoFin shows the result.
 */
#include "nivel.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "elemento.h"
#include "game/board.h"
#include "game/boardloader.h"
#include "game/gamestate.h"
#include "game/snake.h"
#include "globals.h"
#include "modelo.h"
#include "primitivas.h"
#include "serpiente.h"
#include "vista.h"

// Level 1 reads level001; every other number reads level002.
const char* archivoNivel(int nivel) { return nivel == 1 ? "res/level001.xml" : "res/level002.xml"; }

// Manhattan distance on the grid: (1, 4) to (3, 1) is 2 + 3 = 5.
int distanceBoard(PosInBoard a, PosInBoard b) {
    return std::abs(static_cast<int>(a.row) - static_cast<int>(b.row)) +
           std::abs(static_cast<int>(a.col) - static_cast<int>(b.col));
}

// Orders the body cells into a chain: from the tail it repeatedly takes the nearest unused body
// cell (the lowest index on a tie), then ends with the head, giving bodyLen + 2 points. Example:
// tail (0,0), body {(0,2), (0,1)}, head (0,3) gives (0,0), (0,1), (0,2), (0,3), with row times
// CELL_SIZE as x, column times CELL_SIZE as z and y 0.
void cargarOndrik(const Snake* snake, std::vector<Vector3f>& posiciones) {
    posiciones.clear();
    std::vector<PosInBoard> cadena = {snake->tailPos};
    std::vector<bool> usada(snake->bodyLen, false);
    for (unsigned paso = 0; paso < snake->bodyLen; ++paso) {
        const PosInBoard ref = cadena.back();
        int mejor = -1, mejorDist = 1000;
        for (unsigned i = 0; i < snake->bodyLen; ++i) {
            if (usada[i]) continue;
            const int d = distanceBoard(snake->bodyPos[i], ref);
            if (d < mejorDist) {
                mejorDist = d;
                mejor = static_cast<int>(i);
            }
        }
        if (mejor < 0) break;
        cadena.push_back(snake->bodyPos[mejor]);
        usada[mejor] = true;
    }
    cadena.push_back(snake->headPos);
    for (const PosInBoard& c : cadena) posiciones.push_back({c.row * CELL_SIZE, 0.0f, c.col * CELL_SIZE});
}

// Food becomes a cylinder at height 0.5 with radius CELL_SIZE / 2.5, an obstacle a square at
// height 1 with radius CELL_SIZE / 2; with CELL_SIZE 2, food at cell (3, 4) sits at (6, 0.5, 8)
// with radius 0.8.
void cargarElementos(const Board* board, std::vector<Elemento*>& lista) {
    for (size_t i = 0; i < board->height; ++i) {
        for (size_t j = 0; j < board->width; ++j) {
            const cell_enum celda = board->cells[i][j];
            if (celda != OBSTACLE && celda != FOOD) continue;
            const bool food = celda == FOOD;
            Elemento* e = new Elemento(food, {i * CELL_SIZE, food ? 0.5f : 1.0f, j * CELL_SIZE});
            e->r = food ? CELL_SIZE / 2.5f : CELL_SIZE / 2.0f;
            e->forma = food ? FORMA_CILINDRICO : FORMA_CUADRADO;
            lista.push_back(e);
        }
    }
}

void LoadBoard(Snake*& snake, std::vector<Elemento*>& lista, const char* LEVEL) {
    snake = snake_create();
    GameState* estado = gamestate_create();
    // loadBoardFromFile fills estado and snake through their addresses.
    Board* board = loadBoardFromFile(LEVEL, &estado, &snake);
    if (!board) {
        // The reader or the loader has said why; the running game state stays.
        gamestate_destroy(&estado);
        snake_destroy(&snake);
        std::fflush(stderr);
        return;
    }
    // The old state goes only once the new board has loaded.
    gamestate_destroy(&gstate);
    gstate = estado;
    // The centre is half the board's extent: a board 10 high and 12 wide with CELL_SIZE 2 gives
    // (10, 12).
    centro_tablero.x = board->height * CELL_SIZE / 2.0f;
    centro_tablero.y = board->width * CELL_SIZE / 2.0f;
    cargarElementos(board, lista);
    char* texto = board_to_string(board);
    std::printf("%s:{\n%s}\n", "LoadBoard", texto ? texto : "");
    std::free(texto);
    std::printf("food:%u/%u, success:%d, gameOver:%d, head:(%u, %u);\n", gstate->food, gstate->totalFood,
                gstate->success, gstate->gameOver, snake->headPos.row, snake->headPos.col);
    std::fflush(stdout);
    // The board is needed only for the elements and the printout; the snake goes back to the
    // caller, which frees it.
    board_destroy(&board);
}

std::vector<Vector3f> Cargar(int nivel, int& cantEtapas) {
    std::vector<Vector3f> posiciones;
    Snake* snake = nullptr;
    LoadBoard(snake, elementos, archivoNivel(nivel));
    // A null snake means LoadBoard failed; posiciones stays empty, which reiniciarNivel takes as
    // failure, and cantEtapas is left unchanged.
    if (!snake) return posiciones;
    cargarOndrik(snake, posiciones);
    snake_destroy(&snake);
    cantEtapas = static_cast<int>(posiciones.size());
    return posiciones;
}

namespace {

void borrarElementos(std::vector<Elemento*>& lista) {
    for (Elemento* e : lista) delete e;
    lista.clear();
}

}  // namespace

bool reiniciarNivel(int nivel) {
    // The new board is read before the running level goes, its elements into
    // the emptied list: a board that fails leaves the running level, its
    // elements put back.
    std::vector<Elemento*> anteriores;
    anteriores.swap(elementos);
    int cantEtapas = 0;
    std::vector<Vector3f> camino = Cargar(nivel, cantEtapas);
    // A loaded board always yields at least the tail and the head, so an empty path can only mean
    // the load failed.
    if (camino.empty()) {
        elementos.swap(anteriores);
        return false;
    }

    // From here the new level is committed: the old snake and elements go, and the camera gets its
    // start for each level.
    nivelActual = nivel;
    delete serpiente;
    serpiente = nullptr;
    borrarElementos(anteriores);
    // The flying item went with the elements.
    moviendo_comida = false;
    comiendoElemento = nullptr;
    enMovimiento = false;
    fase = 0.0f;
    anga = 90.0f;
    angb = 45.0f;
    rad = 10.0f;
    param_otra_vista[0] = 90.0f;
    param_otra_vista[1] = 60.0f;
    param_otra_vista[2] = 30.0f;
    primeraPersona = true;
    serpiente = new Serpiente();
    // The table is built for the new snake's numSteps before the snake is laid along the path.
    generar_tabla_trig(serpiente->numSteps);
    serpiente->inicializarSerpientePos(camino, 0.3f, 0.1f, 30.0f, serpiente->default_freq_sino, fase);
    PAUSA = false;
    return true;
}

// Frees all level state; gstate ends null, so terminoNivel and checkearEstadoJuego do nothing
// until a level loads again.
void liberarNivel() {
    delete serpiente;
    serpiente = nullptr;
    borrarElementos(elementos);
    moviendo_comida = false;
    comiendoElemento = nullptr;
    gamestate_destroy(&gstate);
    liberar_tabla_trig();
}

void cargarTexturasYModelos() {
    // A video-mode change loads every image again, into the textures the
    // program has (the GL context lives on): their old images go, and no
    // texture object is made per change.
    TEXTURA_SERPIENTE = cargarTextura("res/Orvandi_Reptiles0090_S.jpg", false, TEXTURA_SERPIENTE);
    TEXTURA_HUD = cargarTextura("res/hudsnake_v4.png", true, TEXTURA_HUD);
    // GL_REPLACE makes textured surfaces show the texture colour alone, without lighting or the
    // current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const int pared = cargarModelo("res/wall26.obj", "res/");
    FOOD_MODEL = cargarModelo("res/Apple.obj", "res/");
    // A model that did not import has no scene to fit.
    if (EscenaContainer* e = getEscena(pared); e && e->scene) e->setMaxTamanio(2, 2, 2);
    if (EscenaContainer* e = getEscena(FOOD_MODEL); e && e->scene) e->setMaxTamanio(1, 1, 1);
    cargarTexturaPiso();
}

// False while no level is loaded.
bool terminoNivel() { return gstate && (gstate->gameOver || gstate->success); }

// Returns early once the level has ended, so the countdown is set only at the change. Health is
// checked first, so a snake at zero health loses even with all food eaten.
void checkearEstadoJuego() {
    if (!gstate || !serpiente || terminoNivel()) return;
    if (serpiente->health <= 0) {
        gstate->gameOver = true;
    } else if (gstate->food == gstate->totalFood) {
        gstate->success = true;
    }
    if (terminoNivel()) cont_fin_juego = 3.0f;
}

// Returns true while the countdown runs and false on the frame it ends; gstate must be set. A win
// on level 1 loads level 2 and a win on level 2 loads level 1 (nivelActual % 2 + 1); a loss
// reloads the same level.
bool pasoFinNivel(float dt) {
    cont_fin_juego -= dt;
    if (cont_fin_juego < 0) {
        // A board that fails to load keeps the ended level; the countdown
        // then starts again rather than retrying every frame.
        const int siguiente = gstate->success ? nivelActual % 2 + 1 : nivelActual;
        if (!reiniciarNivel(siguiente)) cont_fin_juego = 3.0f;
        return false;
    }
    return true;
}

// A loss shows PERDISTE in red and a win GANASTE in blue at (screenW / 2.5, screenH / 1.8): 800 by
// 600 puts it at (320, 333). gstate must be set.
void dibujarTextoFin(int screenW, int screenH) {
    const bool perdio = gstate->gameOver;
    changeTo2dAndPrint(screenW, screenH, perdio ? "PERDISTE" : "GANASTE", static_cast<int>(screenW / 2.5),
                       static_cast<int>(screenH / 1.8), true, perdio ? 1.0f : 0.0f, 0.0f, perdio ? 0.0f : 1.0f);
}
