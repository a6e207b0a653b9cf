// Helpers shared by the stadium game's unit tests.
#pragma once
#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "brisquel.h"

// Replaces the game's clock while it lives; the game's sleeps advance it.
class RelojFalso {
public:
    explicit RelojFalso(long long inicio = 10000);
    ~RelojFalso();
    void poner(long long ms) { ahora = ms; }
    void avanzar(long long ms) { ahora += ms; }
    long long leer() const { return ahora; }
    // Every sleep the game asked for, in order.
    const std::vector<long long>& dormidos() const { return pedidos; }

private:
    long long ahora;
    std::vector<long long> pedidos;
};

// A fresh empty folder, removed with everything in it by the destructor.
class CarpetaTemporal {
public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    const std::string& ruta() const { return carpeta; }
    std::string archivo(const std::string& nombre) const { return carpeta + "/" + nombre; }

private:
    std::string carpeta;
};

// Changes the working folder while it lives.
class EnCarpeta {
public:
    explicit EnCarpeta(const std::string& carpeta);
    ~EnCarpeta();

private:
    std::string anterior;
};

void escribir(const std::string& ruta, const std::string& contenido);

// Runs `f` and returns what it wrote to standard output.
template <typename F>
std::string salida_de(F f);

// Events handed to the game in place of the window library's queue.
struct ColaEventos {
    std::deque<SDL_Event> eventos;
    void tecla(SDLKey tecla);
    void cerrar();
    void boton(Uint8 boton, bool abajo);
    void movimiento(int xrel, int yrel);
};
// Keys, swaps and mouse buttons of `p` through `cola`; no GL at all.
void sin_ventana(Brisquel& p, ColaEventos& cola);

// A state with 29 made-up texture names (100 + index) and the given
// outlines; no window.
void texturas_falsas(Brisquel& p);
contorno rectangulo(float x0, float z0, float x1, float z1);
// The field and city of a small made-up layout: a field of x -40..40,
// z -50..55 and a city of x -400..130, z -480..230 with the stadium over the
// field and three buildings.
void contornos_de_prueba(Brisquel& p);

// All of the above, and the random sequence from its start: a game's rules
// ready to run without a window.
void partida_de_prueba(Brisquel& p, ColaEventos& cola);

// Opens the game's 1056x594 GL video mode once per test process (needs a
// display: the test scripts run under a virtual X server).
void abrir_ventana_gl();

// A game's rules drawing into that window: the whole viewport, the start-up's
// projection with the model-view current and the identity.
void partida_con_ventana(Brisquel& p, ColaEventos& cola);

// Pure colours of window pixels, for tests that read the window back.
enum Color { NEGRO, ROJO, VERDE, AZUL, AMARILLO, MAGENTA, CIAN, OTRO };
const char* nombre_de(Color c);
// The window pixel at (x, y), in fractions of the window from its top-left,
// read from the back buffer as the nearest pure colour (OTRO when none is).
Color color_en(double x, double y);
// A texture of one-colour texels with nearest filtering, `filas` given top
// row first as one looks at the image; the caller deletes it.
GLuint imagen_de(const std::vector<std::vector<Color>>& filas);
// A 1 x 1 texture of an exact colour, nearest filtering; the caller deletes it.
struct Color3 {
    unsigned char r, g, b;
};
GLuint imagen_rgb(const Color3& c);
// A window pixel expected in a colour, named for the failure message.
struct Pixel {
    const char* donde;
    double x, y;
    Color color;
};
void comprobar_pixeles(const std::vector<Pixel>& pixeles);

#include "apoyo_impl.h"
