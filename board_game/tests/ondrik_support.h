// Helpers shared by the board game's tests: one GL window for the whole test
// process, GL feedback to see what a drawing call sends, read-back to PNG.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Opens one 640x480 GL window through SDL 1.2 (needs a display: the test
// script runs everything under a virtual X server). False when it failed.
bool abrirVentanaGL();

struct PuntoGL {
    float x, y, z;
};
// Every vertex of the polygons that `dibujar` sends, in world coordinates
// (drawn under an orthographic view of the cube -10..10, no other matrix).
std::vector<PuntoGL> verticesDibujados(const std::function<void()>& dibujar);
// The same vertices with what GL reports beside each: the colour (after
// lighting) and the texture coordinate.
struct VerticeGL {
    PuntoGL p;
    float rgba[4];
    float s, t;
};
std::vector<VerticeGL> verticesConAtributos(const std::function<void()>& dibujar);

// Reads the window back and saves it as a PNG (under the build's
// e2e-artefacts folder when the name is relative). Returns the RGB rows,
// top row first.
std::vector<unsigned char> leerVentana(int w, int h);
bool guardarPng(const std::vector<unsigned char>& rgb, int w, int h, const std::string& nombre);
std::string carpetaArtefactos();
