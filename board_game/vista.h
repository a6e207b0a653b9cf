// What the player sees around the snake: the orbiting camera, the one
// directional light, textures from image files, the floor and the 2D HUD.
#pragma once
#include <GL/gl.h>

#include <cstddef>

void actualizarCam(float& ex, float& ey, float& ez, float x_angle, float y_angle, float radius);
void setLuz();
void setDireccionLuz();
void setMaterialPorDefecto();
void DrawLight();
// A 2D texture from an image file (0 pixels when the file cannot be read):
// loaded into `textura` when that names a texture already, else a new one.
GLuint cargarTextura(const char* archivo, bool rgba, GLuint textura = 0);
// TEXTURA_PISO from res/floor.jpg (into the texture it names, if any).
void cargarTexturaPiso();
void dibujarPiso(float x, float y, float z, float r);
void configurarTextura(bool enable);
void print2d(float x, float y, float z, void* font, const char* s);
void changeTo2dAndPrint(int w, int h, const char* s, int xtexto, int ytexto, bool big, float red, float green,
                        float blue);
void changeTo2dAndPrint(int w, int h, const char* s);
void twoDimensionalRectangle(int w, int h, GLuint tex);
void twoDimensionalRectangle(int w, int h, float x, float y, float w_percent, float h_percent, float red,
                             float green, float blue, float alpha);
void dibujarGrilla();

// The HUD line of this frame, cut to fit the buffer.
void textoHud(char* ptsStr, size_t size);
// The HUD: text, icon and the translucent bar.
void dibujarHud(int screenW, int screenH, char* ptsStr, size_t size);
