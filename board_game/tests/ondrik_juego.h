// A board game in a scratch folder for rule tests: small board files, the
// game's globals back at their start values, and a clock the test moves.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "ondrik.h"

struct CeldaPrueba {
    int m, n;
    const char* value;
    int index;  // BODY cells only
};

// A board file of h rows and w columns holding those cells.
std::string textoTablero(int h, int w, const std::vector<CeldaPrueba>& celdas);

// Mouse events as SDL gives them: a button pressed or released, a motion.
SDL_Event eventoBoton(bool abajo, Uint8 boton);
SDL_Event eventoMovimiento(int xrel, int yrel);

class JuegoPrueba {
public:
    JuegoPrueba();
    ~JuegoPrueba();
    JuegoPrueba(const JuegoPrueba&) = delete;
    JuegoPrueba& operator=(const JuegoPrueba&) = delete;

    void escribirNivel(int nivel, const std::string& texto);
    // Links the game's art (models, textures) into the scratch res/.
    void enlazarArte();
    // One frame of the program (unFrame, without drawing unless `dibujar`)
    // lasting `segundos` of real time: the key presses, then the releases,
    // are its events. True when it showed the end-of-level text.
    bool frame(float segundos, const std::vector<int>& presionadas = {}, const std::vector<int>& soltadas = {});
    // The same with any events, in order.
    bool frameConEventos(float segundos, const std::vector<SDL_Event>& eventos);
    double ahora = 100.0;
    // Frames also draw the scene and swap (needs the test's GL window).
    bool dibujar = false;
    // The mouse buttons the game finds held (SDL_BUTTON masks).
    Uint8 botones = 0;
    std::string carpeta;

private:
    bool sacarEvento(SDL_Event& evento);
    std::string anterior;
    std::deque<SDL_Event> cola;
    // Real time of the frame being run; it passes once its events are drained.
    double duracion = 0.0;
};
