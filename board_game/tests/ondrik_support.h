// Helpers shared by the board game's tests: one GL window for the whole test
// process, GL feedback to see what a drawing call sends, read-back to PNG.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Opens one 640x480 GL window through SDL 1.2 (needs a display: the test
// script runs everything under a virtual X server). False when it failed.
bool abrirVentanaGL();
// freeglut's bitmap fonts (the HUD's), started once per process.
void iniciarFuentes();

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

// One primitive of GL's feedback (GL_3D_COLOR_TEXTURE): its token
// (GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_BITMAP_TOKEN for a raster position...)
// and its vertices in window coordinates, with colour and texture coordinates.
struct VerticeVentana {
    float x, y, z;
    float color[4];
    float tex[4];
};
struct PrimitivaGL {
    int token;
    std::vector<VerticeVentana> vertices;
};
// What `dibujar` sends, under a viewport of w x h and the matrices in place.
std::vector<PrimitivaGL> primitivasEnVentana(int w, int h, const std::function<void()>& dibujar);

// Reads the window back and saves it as a PNG (under the build's
// e2e-artefacts folder when the name is relative). Returns the RGB rows,
// top row first.
std::vector<unsigned char> leerVentana(int w, int h);
bool guardarPng(const std::vector<unsigned char>& rgb, int w, int h, const std::string& nombre);
std::string carpetaArtefactos();
