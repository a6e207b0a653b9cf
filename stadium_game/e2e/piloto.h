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

// The player reads the game's report (L) and decides while the game is
// stopped (SIGSTOP): the game then runs on only until its next report, so
// the snake moves as far between two decisions on a busy machine as on an
// idle one, and a slow frame never makes it miss. Its budget is the way the
// snake went, as reported, not the time that took.
class Piloto {
public:
    Piloto(GameSession& juego, const Disposicion& disposicion);
    // The game runs on.
    ~Piloto();

    // Presses L and waits for the three lines (the game runs on); false when
    // none came within `ms`.
    bool leer(int ms = 30000);
    // Turns by a multiple of 2 degrees: one tap of an arrow is one turn.
    void girar(int grados);
    // A route through the field to the spot, arriving along a direction with
    // room to go on, clear of the cones and the walls.
    std::vector<punto2d> ruta_hasta(const punto2d& destino) const;
    // Steers along routes to the spot until `listo` holds after a reading;
    // false when the snake went `recorrido` units without it or the readings
    // stop (`por_que` says which). The game runs on afterwards.
    bool seguir(const punto2d& destino, const std::function<bool()>& listo, double recorrido = 800.0);
    // Steers toward a heading and keeps it until `listo` holds (false when
    // it does not within `ms`).
    bool rumbo_fijo(double grados, const std::function<bool()>& listo, int ms = 120000);

    double x = 0.0;
    double z = 0.0;
    double rumbo = 0.0;  // counted from the taps
    punto2d comida1{};
    punto2d comida2{};
    int lecturas = 0;
    std::string por_que;

private:
    // The taps decided, then L, sent while the game is stopped; the game runs
    // until it has answered and is stopped again.
    bool paso(int toques);
    bool esperar_lectura(int ms);
    void detener();
    void reanudar();
    bool libre(double px, double pz, double muro, double cono) const;
    GameSession& juego;
    Disposicion d;
    size_t leido = 0;  // how much of the output has been parsed
    bool detenido = false;
};
