/*
 * Marks SDL's main as ready, then hands the arguments to zorvexaMain.
 */
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include "app.h"

int main(int argc, char** argv) {
    SDL_SetMainReady();
    return zorvexaMain(argc, argv);
}
