// The asset tables (file names in load order), the light colours and the
// routines that load them at start-up.
#pragma once
#include <GL/gl.h>

#include "brisquel.h"

extern const char* const ARCHIVOS_TEXTURAS[NUM_TEXTURAS];
extern const char* const ARCHIVO_TUMBO;
extern const char* const ARCHIVO_CONO;
extern const char* const ARCHIVO_VACA;
extern const char* const ARCHIVO_CABEZA;
extern const char* const ARCHIVO_MEDIO;
extern const char* const ARCHIVO_COLA;
extern const char* const ARCHIVOS_MODELOS_ESCENA[NUM_MODELOS_ESCENA];

extern const char* const ARCHIVO_EXTERIOR;
extern const char* const ARCHIVO_ESTADIO;
extern const char* const ARCHIVO_EDIF_A;
extern const char* const ARCHIVO_EDIF_B;
extern const char* const ARCHIVO_EDIF2;
extern const char* const ARCHIVO_INTERNO;

// Diffuse colours of GL_LIGHT1 that `color_luz` chooses from.
extern const GLfloat paleta_luz[7][4];

// Material of front faces and GL_LIGHT1's fixed values.
extern const GLfloat MATERIAL_DIFUSO[4];
extern const GLfloat MATERIAL_AMBIENTE[4];
extern const GLfloat MATERIAL_ESPECULAR[4];
extern const GLfloat LUZ_AMBIENTE[4];
extern const GLfloat LUZ_ESPECULAR[4];
extern const GLfloat LUZ_POSICION[4];

// Loads one image into the (already generated) texture `nombre`; an image
// that cannot be read gives an empty texture. When `guardada` is given it
// receives the file as read.
void cargar_textura(GLuint nombre, const char* ruta, imagen* guardada = nullptr);
// Uploads a kept image into `nombre` with the same settings.
void subir_textura(GLuint nombre, const imagen& img);

void cargar_texturas(Brisquel& p);
void cargar_modelos(Brisquel& p);
void cargar_contornos(Brisquel& p);
