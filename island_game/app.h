#pragma once

// The program: window, GL state, the Game and its frame loop.
int zorvexaMain(int argc, char** argv);
bool initSDL();
bool initGL();
void renderFrame();
void closeSDL();
// The window icon, painted into a surface at the given size.
struct SDL_Surface;
SDL_Surface* createIconSurface(int size);
