/*
 * Opens a 640 x 480 OpenGL window through SDL, sets a perspective camera, one light and the skin
 * texture, builds the longest snake and times two per-frame loops: moving only, then moving and
 * drawing. The results return as (what, value) rows. If the window cannot open, a single row
 * carries SDL's error instead.
 */
#include "ondrik_snake_bench.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "game/snake.h"
#include "primitivas.h"
#include "serpiente.h"
#include "vista.h"

namespace {

using Reloj = std::chrono::steady_clock;

std::string ms(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f ms", v);
    return b;
}

// A snake of every body cell a board allows, in a zig-zag over 13 columns.
std::vector<Vector3f> caminoLargo() {
    std::vector<Vector3f> p;
    // Two more cells than the body maximum; every cell becomes one point of the path handed to the
    // snake.
    const int celdas = SNAKE_MAX_BODY + 2;
    for (int i = 0; i < celdas; ++i) {
        // Odd rows run their columns backwards, so consecutive points stay neighbours: i = 12
        // gives row 0, column 12; i = 13 gives row 1, column 12; i = 14 gives row 1, column 11.
        // Points sit 2 units apart.
        const int fila = i / 13, col = fila % 2 ? 12 - i % 13 : i % 13;
        p.push_back({fila * 2.0f, 0.0f, col * 2.0f});
    }
    return p;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> medirSerpiente(const std::string& runDir, double seconds) {
    std::vector<std::pair<std::string, std::string>> filas;
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(640, 480, 32, SDL_OPENGL | SDL_DOUBLEBUF)) {
        filas.push_back({"snake update + draw", std::string("no window: ") + SDL_GetError()});
        return filas;
    }
    std::error_code ec;
    // A failed change is ignored, and the texture path below is then read from the current
    // directory.
    std::filesystem::current_path(runDir, ec);
    glMatrixMode(GL_PROJECTION);
    gluPerspective(45, 640.0 / 480.0, 0.01, 100);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLuint piel = cargarTextura("res/Orvandi_Reptiles0090_S.jpg", false);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, piel);

    // Built before the snake is set up and freed only after both measurements.
    generar_tabla_trig(20);
    std::vector<Vector3f> camino = caminoLargo();
    Serpiente s;
    s.inicializarSerpientePos(camino, 0.3f, 0.1f, 30.0f, 1.0f, 0.0f);
    float fase = 0;

    // Only the snake step is timed, not the clear, the camera or the swap. glFinish keeps the
    // drawing run's clock going until GL has done the work. The result is the mean per frame: 0.5
    // s over 250 frames gives 2 ms, and no frames gives 0.
    auto medir = [&](bool dibujar) {
        int frames = 0;
        double total = 0;
        const auto fin = Reloj::now() + std::chrono::duration<double>(seconds);
        while (Reloj::now() < fin) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glLoadIdentity();
            // Copied before the move, so the camera looks at the head's previous position.
            const Vector3f c = *s.cabeza;
            gluLookAt(c.x + 7, c.y + 7, c.z, c.x, c.y, c.z, 0, 1, 0);
            const auto t0 = Reloj::now();
            s.cabeza->x += 0.05f;  // a frame of motion at 3 units/s and 60 fps
            // The phase is shared by both runs, so the drawing run continues from where the update
            // run stopped.
            fase += 3.0f;
            if (dibujar) {
                s.actualizarSerpiente(s.cabeza, 1.0f, fase);
                glFinish();
            } else {
                s.moverSerpiente(s.cabeza, 1.0f, fase);
            }
            total += std::chrono::duration<double>(Reloj::now() - t0).count();
            ++frames;
            SDL_GL_SwapBuffers();
        }
        return frames ? total * 1000.0 / frames : 0.0;
    };
    // Update only runs first, on the same snake the drawing run then moves further.
    filas.push_back({"snake of 52 stages: update per frame", ms(medir(false))});
    filas.push_back({"snake of 52 stages: update + draw per frame (640x480, software GL)", ms(medir(true))});
    glDeleteTextures(1, &piel);
    liberar_tabla_trig();
    SDL_Quit();
    return filas;
}
