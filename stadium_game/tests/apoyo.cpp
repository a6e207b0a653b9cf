/*
 * Test scaffolding for the game state: a fake clock hooked into the game's time and sleep sources,
 * a throwaway folder and a working-folder switch, window events fed through the state's poll hook,
 * and made-up textures and outlines. partida_de_prueba chains these so a game's rules run with no
 * window, and partida_con_ventana first opens a real GL window once and turns drawing back on.
 * color_en reads window pixels back as pure colours, while imagen_de and imagen_rgb build small
 * nearest-filtered textures to draw with.
 */
#include "apoyo.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "arranque.h"
#include "plataforma.h"

namespace fs = std::filesystem;

// Both lambdas capture this, so the fake must outlive every clock read; the destructor unhooks
// them. A sleep both logs the request and advances time: from 10000 a 16 ms sleep leaves leer() at
// 10016.
RelojFalso::RelojFalso(long long inicio) : ahora(inicio) {
    poner_fuente_reloj([this] { return ahora; });
    poner_fuente_dormir([this](long long ms) {
        pedidos.push_back(ms);
        ahora += ms;
    });
}

RelojFalso::~RelojFalso() {
    poner_fuente_reloj(nullptr);
    poner_fuente_dormir(nullptr);
}

CarpetaTemporal::CarpetaTemporal() {
    std::string patron = (fs::temp_directory_path() / "brisquel-test-XXXXXX").string();
    // mkdtemp fills the XXXXXX in place; on failure carpeta stays empty and the destructor deletes
    // nothing.
    if (mkdtemp(patron.data())) carpeta = patron;
}

CarpetaTemporal::~CarpetaTemporal() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing.
    if (!carpeta.empty()) fs::remove_all(carpeta, ec);
}

EnCarpeta::EnCarpeta(const std::string& carpeta) {
    // Saved before the change; if entering the folder throws, the object is never built and
    // nothing is restored.
    anterior = fs::current_path().string();
    fs::current_path(carpeta);
}

EnCarpeta::~EnCarpeta() {
    std::error_code ec;
    fs::current_path(anterior, ec);
}

void escribir(const std::string& ruta, const std::string& contenido) {
    // Missing parent folders are made first; a failed write is not reported.
    fs::create_directories(fs::path(ruta).parent_path());
    std::ofstream(ruta, std::ios::binary) << contenido;
}

void ColaEventos::tecla(SDLKey tecla) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = tecla;
    eventos.push_back(e);
}

void ColaEventos::cerrar() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    eventos.push_back(e);
}

void ColaEventos::boton(Uint8 boton, bool abajo) {
    SDL_Event e{};
    e.type = abajo ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.button = boton;
    eventos.push_back(e);
}

void ColaEventos::movimiento(int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.xrel = static_cast<Sint16>(xrel);
    e.motion.yrel = static_cast<Sint16>(yrel);
    eventos.push_back(e);
}

void sin_ventana(Brisquel& p, ColaEventos& cola) {
    p.con_dibujo = false;
    // The queue is captured by reference and must outlive p's use of the hook; 0 on an empty queue
    // means no event is pending.
    p.sondear_evento = [&cola](SDL_Event* e) {
        if (cola.eventos.empty()) return 0;
        *e = cola.eventos.front();
        cola.eventos.pop_front();
        return 1;
    };
    p.intercambiar = [] {};
    p.botones_raton = [] { return Uint8(0); };
}

void texturas_falsas(Brisquel& p) {
    p.tabla_texturas.resize(NUM_TEXTURAS);
    // Index i gets name 100 + i, so texture 3 is 103; no GL texture is made, the names only have
    // to differ.
    for (int i = 0; i < NUM_TEXTURAS; ++i) p.tabla_texturas[i] = static_cast<GLuint>(100 + i);
}

contorno rectangulo(float x0, float z0, float x1, float z1) {
    contorno c;
    // Corners go (x0,z0), (x1,z0), (x1,z1), (x0,z1) around the rectangle.
    c.num_vertices = 4;
    c.xs = {x0, x1, x1, x0};
    c.zs = {z0, z0, z1, z1};
    return c;
}

void contornos_de_prueba(Brisquel& p) {
    p.interno = rectangulo(-40, -50, 40, 55);
    p.exterior = rectangulo(-400, -480, 130, 230);
    p.estadio = rectangulo(-80, -90, 80, 95);
    p.edif_a = rectangulo(100, 100, 120, 200);
    p.edif_b = rectangulo(-300, -300, -250, -200);
    p.edif2 = rectangulo(-200, 100, -150, 150);
}

void partida_de_prueba(Brisquel& p, ColaEventos& cola) {
    sin_ventana(p, cola);
    texturas_falsas(p);
    contornos_de_prueba(p);
    // A fixed seed makes the random sequence the same on every run.
    juego_srand(1);
}

void abrir_ventana_gl() {
    static bool abierta = false;
    if (abierta) return;
    // A virtual X server just started may not take connections yet. Only
    // the X11 driver will do: without a server SDL 1.2 would otherwise start
    // a text-mode driver, which has no OpenGL, and the retries never run.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    int intento = 0;
    while (SDL_Init(SDL_INIT_VIDEO) < 0 && ++intento < 100) SDL_Delay(100);
    // An ASSERT here only returns from this function; abierta stays false, so a later call tries
    // again.
    ASSERT_LT(intento, 100) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(ANCHO_VENTANA, ALTO_VENTANA, 32, SDL_OPENGL), nullptr) << SDL_GetError();
    abierta = true;
}

void partida_con_ventana(Brisquel& p, ColaEventos& cola) {
    abrir_ventana_gl();
    partida_de_prueba(p, cola);
    p.con_dibujo = true;
    glViewport(0, 0, ANCHO_VENTANA, ALTO_VENTANA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    estado_gl(1e11);
    glLoadIdentity();
}

const char* nombre_de(Color c) {
    static const char* const nombres[] = {"black", "red", "green", "blue", "yellow", "magenta", "cyan", "other"};
    // No bounds check: c must be one of the enumerators.
    return nombres[c];
}

Color color_en(double x, double y) {
    glFinish();
    glReadBuffer(GL_BACK);
    unsigned char rgb[4] = {};
    // y counts from the top and GL rows from the bottom, so y = 0 reads row ALTO_VENTANA - 1; x =
    // 0.5 in a 1056-wide window reads column 528.
    glReadPixels(static_cast<GLint>(x * ANCHO_VENTANA), ALTO_VENTANA - 1 - static_cast<GLint>(y * ALTO_VENTANA), 1, 1,
                 GL_RGB, GL_UNSIGNED_BYTE, rgb);
    // Above 160 is on, below 96 off, anything between gives OTRO: (200, 50, 200) becomes r 1, g 0,
    // b 1, then MAGENTA.
    const int r = rgb[0] > 160 ? 1 : rgb[0] < 96 ? 0 : -1;
    const int g = rgb[1] > 160 ? 1 : rgb[1] < 96 ? 0 : -1;
    const int b = rgb[2] > 160 ? 1 : rgb[2] < 96 ? 0 : -1;
    if (r < 0 || g < 0 || b < 0) return OTRO;
    // Indexed [r][g][b]; all three on, white, also maps to OTRO.
    const Color tabla[2][2][2] = {{{NEGRO, AZUL}, {VERDE, CIAN}}, {{ROJO, MAGENTA}, {AMARILLO, OTRO}}};
    return tabla[r][g][b];
}

namespace {

GLuint textura_rgb(int ancho, int alto, const std::vector<unsigned char>& rgb) {
    GLuint nombre = 0;
    glGenTextures(1, &nombre);
    glBindTexture(GL_TEXTURE_2D, nombre);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Rows of 3 * ancho bytes need not fill four-byte words, so alignment 1 is used and GL's
    // default 4 restored after.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, ancho, alto, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return nombre;
}

}  // namespace

GLuint imagen_de(const std::vector<std::vector<Color>>& filas) {
    const int alto = static_cast<int>(filas.size());
    // filas must be non-empty with rows of equal width.
    const int ancho = static_cast<int>(filas[0].size());
    std::vector<unsigned char> rgb;
    for (int f = alto - 1; f >= 0; --f) {  // GL's first row is the image's bottom
        for (Color c : filas[f]) {
            rgb.push_back(c == ROJO || c == AMARILLO || c == MAGENTA ? 255 : 0);
            rgb.push_back(c == VERDE || c == AMARILLO || c == CIAN ? 255 : 0);
            rgb.push_back(c == AZUL || c == MAGENTA || c == CIAN ? 255 : 0);
        }
    }
    return textura_rgb(ancho, alto, rgb);
}

GLuint imagen_rgb(const Color3& c) { return textura_rgb(1, 1, {c.r, c.g, c.b}); }

void comprobar_pixeles(const std::vector<Pixel>& pixeles) {
    // Names are compared so a failure prints both colours, labelled by donde.
    for (const Pixel& c : pixeles) EXPECT_STREQ(nombre_de(color_en(c.x, c.y)), nombre_de(c.color)) << c.donde;
}
