// One game's set-up and end: the food spots and the cones placed by random
// draws inside their outlines, and the release of the game's containers.
#pragma once
#include <functional>

#include "brisquel.h"

// lo + (hi - lo) * r / 32767 with a fresh random r.
double aleatorio_entre(double lo, double hi);

// Where random points are drawn: x = aleatorio_entre(x_a, x_b), then
// z = aleatorio_entre(z_a, z_b).
struct Caja {
    double x_a, x_b, z_a, z_b;
};
constexpr Caja CAMPO{44.0, -44.0, 61.0, -58.0};
constexpr Caja CIUDAD{140.0, -415.0, 242.0, -500.0};
// Where a city cone is drawn again after a bad first draw.
constexpr Caja CIUDAD_REDIBUJO{140.0, -415.0, 242.0, -148.0};

punto2d punto_al_azar(const Caja& caja);

// Inside the field outline.
bool punto_de_campo(const Brisquel& p, const punto2d& q);
// Inside the exterior, outside the stadium and the three buildings.
bool punto_de_ciudad(const Brisquel& p, const punto2d& q);

// Draws (x, z) in `caja` again until `aceptable` holds, calling `al_fallar`
// before each new draw. Bounded: a hopeless outline ends the program with a
// line naming `archivo`, instead of drawing for ever.
constexpr int SORTEOS_MAXIMOS = 100000;
punto2d hasta_aceptar(punto2d primero, const Caja& caja, const std::function<bool(const punto2d&)>& aceptable,
                      const char* archivo, const std::function<void()>& al_fallar = nullptr);

// The field and the exterior must be able to hold points at all; checked
// before the first draw, without drawing.
void comprobar_contornos(const Brisquel& p);

void preparar_partida(Brisquel& p);
void terminar_partida(Brisquel& p);
