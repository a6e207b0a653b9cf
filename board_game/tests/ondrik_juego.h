// A board game in a scratch folder for rule tests: small board files, the
// game's globals back at their start values, and a clock the test moves.
#pragma once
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

class JuegoPrueba {
public:
    JuegoPrueba();
    ~JuegoPrueba();
    JuegoPrueba(const JuegoPrueba&) = delete;
    JuegoPrueba& operator=(const JuegoPrueba&) = delete;

    void escribirNivel(int nivel, const std::string& texto);
    // Links the game's art (models, textures) into the scratch res/.
    void enlazarArte();
    // One frame of rules (no drawing) lasting `segundos` of real time; the
    // keys run where the frame drains its events.
    bool frame(float segundos, const std::vector<int>& presionadas = {}, const std::vector<int>& soltadas = {});
    double ahora = 100.0;
    // Frames also draw the scene and swap (needs the test's GL window).
    bool dibujar = false;
    std::string carpeta;

private:
    std::string anterior;
};
