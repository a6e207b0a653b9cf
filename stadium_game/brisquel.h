// The whole stadium game's state: everything the program keeps from start-up
// to exit, in one record, so each step of a frame is a function over it.
#pragma once
#include <GL/gl.h>
#include <SDL.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "contorno.h"
#include "tipos.h"

constexpr int NUM_TEXTURAS = 29;
constexpr int NUM_MODELOS_ESCENA = 8;
constexpr int ANCHO_VENTANA = 1056;
constexpr int ALTO_VENTANA = 594;
extern const char* const TITULO_VENTANA;

// Texture indices of the images that the menus, the HUD and the scene use.
enum : int {
    TEX_CONO = 1,
    TEX_CIELO = 2,
    TEX_MENU = 3,
    TEX_TUMBO = 4,
    TEX_ESCENA = 5,  // scene model k uses 5 + k
    TEX_BARRERA = 12,
    TEX_DIGITO_0 = 13,  // digit d uses 13 + d
    TEX_GAME_OVER = 23,
    TEX_NIVEL = 24,
    TEX_SCORE = 25,
    TEX_SETTINGS = 26,
    TEX_CONTROLES = 27,
    TEX_FLECHA = 28,
};

// One model: the reader's three lists, one entry per triangle corner, and
// its compiled drawing once a GL context holds it.
struct modelo {
    std::vector<vec3f> posiciones;
    std::vector<vec2f> uvs;
    std::vector<vec3f> normales;
    GLuint lista = 0;
};

// An image file as read at start-up (its bytes and its format), kept so a
// new GL context gets the same pictures without reading any file again.
struct imagen {
    int formato = -1;  // FreeImage's format, from the file name
    std::vector<unsigned char> archivo;
};

// Which loop the program is in (read by tests and the benchmark).
enum class Etapa { Arranque, Menu, Juego, FinDeJuego };

struct Brisquel {
    Brisquel();
    ~Brisquel();
    Brisquel(const Brisquel&) = delete;
    Brisquel& operator=(const Brisquel&) = delete;

    // --- Start-up: assets, video mode, orbit eye ---
    std::vector<GLuint> tabla_texturas;
    std::vector<imagen> imagenes;
    modelo tumbo, cono, vaca, cabeza, medio, cola;
    bool cabeza_cargada = false;
    bool medio_cargado = false;
    bool cola_cargada = false;
    modelo modelos_escena[NUM_MODELOS_ESCENA];
    bool banderas_escena[NUM_MODELOS_ESCENA] = {};
    contorno exterior, estadio, edif_a, edif_b, edif2, interno;
    Uint32 banderas_video = 0;
    bool arrastrando = false;
    vec3f ojo_orbital;
    GLuint lista_cielo = 0;

    // --- Menu switches ---
    int pantalla = 3;
    int opcion_menu = 0;
    bool opcion_rapida = false;
    int color_luz = 0;
    bool modo_alambre = false;
    bool texturas_activas = true;
    bool fin_juego = false;
    bool salir = false;
    long long ultima_tecla = 0;
    bool fin_menu = false;

    // --- One game ---
    nodo_cuerpo* cuerpo = nullptr;
    double pos_x = 0.0;
    double pos_z = 0.0;
    double rumbo = 0.0;
    float velocidad = 0.25f;
    bool en_marcha = true;
    int crecimiento = 0;
    int capturas = 0;
    int puntaje = 0;
    int centenas = 0;
    int digito_centenas = TEX_DIGITO_0;
    int digito_decenas = TEX_DIGITO_0;
    int digito_unidades = TEX_DIGITO_0;
    GLuint textura_centenas = 0;
    GLuint textura_decenas = 0;
    GLuint textura_unidades = 0;
    GLuint textura_digito_nivel = 0;
    int nivel = 1;
    punto2d comida_nivel1;
    punto2d comida_nivel2;
    std::deque<punto2d> rastro;
    std::deque<punto2d> conos_ciudad;
    std::deque<punto2d> conos_estadio;
    float altura_barrera = 0.0f;
    int contador_muros = 0;
    int camara = 0;
    double mezcla_camara = 0.0;
    float elevacion_orbital = -10.0f;
    float azimut_orbital = 0.0f;
    float radio_orbital = -10.0f;
    double fase_comida = 0.0;
    long long inicio_cuadro = 0;
    // sin and cos of the heading, taken by the camera step and used by the
    // motion step and the body update of the same frame.
    double seno_rumbo = 0.0;
    double coseno_rumbo = 1.0;

    // --- Platform: replaced by tests and the benchmark ---
    bool con_dibujo = true;  // false: the rules run without any GL call
    bool con_listas = true;  // false: every model in immediate mode
    std::function<int(SDL_Event*)> sondear_evento;
    std::function<void()> intercambiar;
    std::function<SDL_Surface*(int, int, int, Uint32)> poner_modo_video;
    std::function<int(Uint32)> iniciar_sdl;
    std::function<int(int, int)> repetir_teclas;
    std::function<Uint8()> botones_raton;
    Etapa etapa = Etapa::Arranque;
};

// Prints one line on standard error and ends the program with status 1.
[[noreturn]] void fallar(const std::string& linea);

// Releases every piece of the body list.
void liberar_cuerpo(Brisquel& p);
