// Start-up: the window and its OpenGL video mode, the fixed GL state, every
// asset and the light. Runs once per process.
#pragma once
#include "brisquel.h"

constexpr Uint32 BANDERAS_VIDEO_INICIALES = SDL_OPENGL | SDL_HWSURFACE | SDL_DOUBLEBUF;

// A first video mode without flags and the caption.
void iniciar_ventana(Brisquel& p);
// The whole start-up sequence; a failure of the window library ends the
// program with status 1.
void arrancar(Brisquel& p);

// GL state of start-up that lives in the context: projection, clear colour,
// depth test. `lejano` is the far plane.
void estado_gl(double lejano);
// GL_LIGHT1's four values, given with the identity model-view matrix.
void luz_inicial();
// After a video mode change that gave a new GL context: the same textures
// into the same names, the compiled models, the light and the GL state.
// Does nothing while the old context lives.
void restaurar_contexto(Brisquel& p);
