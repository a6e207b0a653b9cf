/*
 * Creates the window and GL context, sets the fixed GL state, then runs the frame loop that hands
 * each frame to the global Game. zorvexaMain fixes the order of calls: initSDL (which calls initGL
 * once a context exists), camera reset, Game construction, then a loop of event handling, drawing
 * and buffer swaps, and finally closeSDL. The shared globals mainWindow, glContext, camera and
 * theGame are filled here for the rest of the program. createIconSurface paints the window icon in
 * memory and makes no GL call.
 */
#include "app.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "camera.h"
#include "game.h"
#include "globals.h"

// Runs once before any drawing and returns false if any of the three checked steps left a GL
// error; the enable calls after the clear colour are not checked. renderFrame resets only the
// modelview matrix, so the projection set here holds for every frame.
bool initGL() {
    bool ok = true;
    glMatrixMode(GL_PROJECTION);
    // The 4:3 aspect on the 16:9 window is the game's fixed look.
    gluPerspective(45.0, 1.3333334f, 5.0, 1000.0);
    if (glGetError() != GL_NO_ERROR) {
        std::cout << "Error al establecer projection matrix" << std::endl;
        ok = false;
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (glGetError() != GL_NO_ERROR) {
        std::cout << "Error al establecer model view matrix" << std::endl;
        ok = false;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (glGetError() != GL_NO_ERROR) {
        std::cout << "Error al establecer Clear Color" << std::endl;
        ok = false;
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    return ok;
}

bool initSDL() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::cout << "No se pudo iniciar SDL: " << SDL_GetError() << std::endl;
        return false;
    }
    // These attributes must be set before the window and its context are created, or they have no
    // effect on that context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    mainWindow = SDL_CreateWindow("Zorvexa", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                                  720, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "1");
    if (!mainWindow) {
        std::cout << "No se pudo crear la ventana: " << SDL_GetError() << std::endl;
        return false;
    }
    // The surface is freed right after it is set; if painting fails, the window keeps its default
    // icon.
    if (SDL_Surface* icon = createIconSurface(64)) {
        SDL_SetWindowIcon(mainWindow, icon);
        SDL_FreeSurface(icon);
    }
    // initGL needs a current context, so it runs only after this succeeds.
    glContext = SDL_GL_CreateContext(mainWindow);
    if (!glContext) {
        std::cout << "No se pudo crear el contexto para opengl: " << SDL_GetError() << std::endl;
        return true;
    }
    if (!initGL()) {
        std::cout << "No se pudo iniciar OpenGL" << std::flush;
    }
    return true;
}

void renderFrame() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Both buffers are cleared before the Game draws, since depth testing is on and stale depth
    // values would hide parts of the new frame.
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (theGame) theGame->render();
}

void closeSDL() {
    SDL_DestroyWindow(mainWindow);
    mainWindow = nullptr;
    SDL_Quit();
}

int zorvexaMain(int, char**) {
    if (!initSDL()) {
        std::cout << "Error al iniciar" << std::endl;
        // A start-up failure is a failure: say so to the caller.
        return 1;
    }
    // Runs after initSDL, so a context is current when reset loads the default look-at; the drag
    // flag starts cleared.
    camera = Camera();
    camera.reset();
    rightDrag = false;
    theGame = new Game();
    SDL_StopTextInput();
    // Each pass handles input, draws and swaps; the loop ends only when the shared quitRequested
    // flag is true.
    while (!quitRequested) {
        theGame->handleEvents();
        renderFrame();
        SDL_GL_SwapWindow(mainWindow);
    }
    closeSDL();
    return 0;
}

// The application icon: a green snake coiled around a red cherry on a sky disc,
// painted with a few distance fields and 4x4 supersampling.
SDL_Surface* createIconSurface(int size) {
    // RGBA32 gives four bytes per pixel in R, G, B, A order, which the write-out below relies on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const float pi = 3.14159265f;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float acc[4] = {0, 0, 0, 0};
            // Each pixel averages a 4x4 grid of samples, each weighted 1/16; at size 64 the first
            // sample of pixel 0 sits at u = (0.125 / 64) * 2 - 1, about -0.996.
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // u, v in [-1, 1], v up.
                    float u = ((px + (sx + 0.5f) / 4.0f) / size) * 2.0f - 1.0f;
                    float v = 1.0f - ((py + (sy + 0.5f) / 4.0f) / size) * 2.0f;
                    float r = std::sqrt(u * u + v * v);
                    float c[4] = {0, 0, 0, 0};
                    // Samples outside radius 0.96 stay all zero, so they are transparent and round
                    // off the corners; each later layer overwrites the earlier ones, so the cherry
                    // ends on top.
                    if (r <= 0.96f) {
                        float t = (v + 1.0f) * 0.5f;
                        c[0] = 0.45f + 0.35f * t;
                        c[1] = 0.70f + 0.20f * t;
                        c[2] = 0.95f;
                        c[3] = 1.0f;
                        // Between radius 0.90 and 0.96, a darker rim replaces the sky gradient.
                        if (r > 0.90f) {
                            c[0] = 0.15f;
                            c[1] = 0.35f;
                            c[2] = 0.60f;
                        }
                        // Snake body: a spiral band.
                        float a = std::atan2(v, u);
                        // turns runs from 0 to 1 as the angle goes from -pi to pi, so in one
                        // revolution the band's radius grows from 0.30 to 0.72 and its half-width
                        // from 0.07 to 0.12.
                        float turns = (a + pi) / (2.0f * pi);
                        float ring = 0.30f + 0.42f * turns;
                        float body = std::fabs(r - ring);
                        float thickness = 0.07f + 0.05f * turns;
                        if (body < thickness && r > 0.2f) {
                            float shade = 1.0f - body / thickness * 0.5f;
                            // The band is cut into 14 segments along its length, and the first
                            // quarter of each is a lighter stripe.
                            bool stripe = std::fmod(turns * 14.0f, 1.0f) < 0.25f;
                            c[0] = (stripe ? 0.55f : 0.20f) * shade;
                            c[1] = (stripe ? 0.75f : 0.62f) * shade;
                            c[2] = 0.15f * shade;
                        }
                        // Head at the outer end of the spiral.
                        float hx = u - 0.72f * std::cos(pi - 0.001f);
                        float hy = v - 0.0f;
                        if (std::sqrt(hx * hx + hy * hy) < 0.15f) {
                            c[0] = 0.18f;
                            c[1] = 0.55f;
                            c[2] = 0.12f;
                        }
                        // Cherry in the middle.
                        float cherry = std::sqrt(u * u + (v + 0.02f) * (v + 0.02f));
                        if (cherry < 0.18f) {
                            // A small disc, offset up and to the left inside the cherry, is
                            // painted pale as a highlight.
                            float hl = std::sqrt((u + 0.06f) * (u + 0.06f) + (v - 0.05f) * (v - 0.05f));
                            c[0] = hl < 0.05f ? 1.0f : 0.85f;
                            c[1] = hl < 0.05f ? 0.8f : 0.08f;
                            c[2] = hl < 0.05f ? 0.8f : 0.10f;
                        }
                    }
                    for (int k = 0; k < 4; ++k) acc[k] += c[k] / 16.0f;
                }
            }
            // Rows are addressed by pitch rather than size * 4, because a surface row may be
            // padded.
            Uint8* p = pixels + py * surface->pitch + px * 4;
            for (int k = 0; k < 4; ++k) {
                // Adding 0.5 before truncation rounds to the nearest byte; for example, 0.5 * 255
                // + 0.5 gives 128.
                p[k] = static_cast<Uint8>(std::clamp(acc[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
    }
    return surface;
}
