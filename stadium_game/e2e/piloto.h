// A scripted player for the end-to-end tests: it knows the first game's
// layout (the program places it the same way on every run), reads the
// snake's position with the L key and steers with single taps of the arrows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "contorno.h"
#include "e2e_session.h"
#include "tipos.h"

// The first game of a run as the program will lay it out.
struct Disposicion {
    contorno campo;
    std::vector<punto2d> conos;  // the stadium's
    punto2d comida1;             // the field's food spot
    punto2d comida2;             // the city's
    std::vector<punto2d> tras_capturas;  // the field spot after the 1st and 2nd catch
};
Disposicion primera_partida(const std::string& carpeta);

class Piloto {
public:
    Piloto(GameSession& juego, const Disposicion& disposicion);

    // Presses L and waits for the three lines; false when none came.
    bool leer(int ms = 5000);
    // Turns by a multiple of 2 degrees: one tap of an arrow is one turn.
    void girar(int grados);
    // A route through the field to the spot, arriving along a direction with
    // room to go on, clear of the cones and the walls.
    std::vector<punto2d> ruta_hasta(const punto2d& destino) const;
    // Steers along routes to the spot until `listo` holds after a reading;
    // false when the time runs out or the readings stop.
    bool seguir(const punto2d& destino, const std::function<bool()>& listo, int ms = 40000);
    // Steers toward a heading and keeps it until `listo` holds.
    bool rumbo_fijo(double grados, const std::function<bool()>& listo, int ms = 20000);

    double x = 0.0;
    double z = 0.0;
    double rumbo = 0.0;  // counted from the taps
    punto2d comida1{};
    punto2d comida2{};
    int lecturas = 0;

private:
    bool libre(double px, double pz, double muro, double cono) const;
    GameSession& juego;
    Disposicion d;
    size_t leido = 0;  // how much of the output has been parsed
};
