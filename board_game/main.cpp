/*
 * Entry point: undoes SDL's main macro and forwards to ondrikMain.
 */
#include <SDL.h>
#undef main

#include "ondrik.h"

int main(int argc, char** argv) { return ondrikMain(argc, argv); }
