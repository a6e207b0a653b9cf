/*
 * Draws the game's view with fixed-function OpenGL: an eye on a sphere around the snake's head or
 * the board, one directional light coloured from global tables, FreeImage textures, a tiled floor,
 * a line grid and a 2D HUD. Most drawing functions save and restore attribute and matrix state
 * around their work, and each HUD piece switches to a pixel-sized orthographic projection and
 * back. The HUD reads the global game state and snake, either of which may be absent.
 */
#include "vista.h"

#include <FreeImage.h>
#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

#include "game/gamestate.h"
#include "globals.h"
#include "primitivas.h"
#include "serpiente.h"

// x_angle is the elevation and y_angle the azimuth, in degrees, around the head in first person,
// else around the board centre raised by 2; at x_angle 90 the cosine is 0, so ex is the centre's x
// and ey is 2 + radius.
void actualizarCam(float& ex, float& ey, float& ez, float x_angle, float y_angle, float radius) {
    const float el = toRad(x_angle), az = toRad(y_angle);
    if (primeraPersona && serpiente) {
        const Vector3f* c = serpiente->cabeza;
        ex = c->x + std::sin(az) * std::cos(el) * radius;
        ey = c->y + std::sin(el) * radius;
        ez = std::cos(az) * std::cos(el) * radius - c->z;
    } else {
        ex = centro_tablero.x + std::sin(az) * std::cos(el) * radius;
        ey = 2.0f + std::sin(el) * radius;
        ez = std::cos(az) * std::cos(el) * radius - centro_tablero.y;
    }
}

void setMaterialPorDefecto() {
    const GLfloat blanco[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, blanco);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, blanco);
}

// ang_luz_v is the height above the horizon, so 90 - ang_luz_v measures from +y: ang_luz_v = 90
// gives (0, 1, 0). The w of 0 makes the light directional, and OpenGL transforms the position by
// the modelview matrix current at this call.
void setDireccionLuz() {
    const float vertical = toRad(90.0f - ang_luz_v), h = toRad(ang_luz_h);
    light_position[0] = std::sin(vertical) * std::cos(h);
    light_position[1] = std::cos(vertical);
    light_position[2] = std::sin(vertical) * std::sin(h);
    light_position[3] = 0.0f;
    glLightfv(GL_LIGHT0, GL_POSITION, light_position);
}

// The ambient colour is scaled by the chosen intensity and the diffuse colour doubles as the
// specular one; all three indices must lie inside their tables.
void setLuz() {
    const float* c = colores_luz[idx_colores];
    const float* a = colores_luz[idx_colores_ambiental];
    const float k = intensidad_ambiental[idx_intensidad_ambiental];
    const GLfloat difusa[4] = {c[0], c[1], c[2], 1.0f};
    const GLfloat ambiente[4] = {a[0] * k, a[1] * k, a[2] * k, 1.0f};
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.6f, 0.8f, 0.8f, 1.0f);
    glShadeModel(GL_SMOOTH);
    setDireccionLuz();
    glLightfv(GL_LIGHT0, GL_SPECULAR, difusa);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiente);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, difusa);
    setMaterialPorDefecto();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// USAR_TEXTURAS overrides the request: while it is off, texturing is always disabled.
void configurarTextura(bool enable) {
    if (enable && USAR_TEXTURAS) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

// Texturing and face culling are turned off for the marker; only texturing is turned back on at
// the end, and only when USAR_TEXTURAS allows it.
void DrawLight() {
    static float xs[101], ys[101];
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glScalef(100, 100, 100);
    // After the scale by 100, five times the light direction puts the marker 500 units out along
    // it.
    glTranslatef(light_position[0] * 5, light_position[1] * 5, light_position[2] * 5);
    if (serpiente) glTranslatef(serpiente->cabeza->x, serpiente->cabeza->y, serpiente->cabeza->z);
    glColor3f(1, 1, 0);
    drawCylinder(100, 1.0f, 3.0f, xs, ys);
    // Three crossed squares, 0.2 wide before the scale, one in each axis plane, so the marker
    // shows from any side.
    glBegin(GL_QUADS);
    glVertex3f(-0.1f, -0.1f, 0);
    glVertex3f(-0.1f, 0.1f, 0);
    glVertex3f(0.1f, 0.1f, 0);
    glVertex3f(0.1f, -0.1f, 0);
    glVertex3f(0, -0.1f, -0.1f);
    glVertex3f(0, -0.1f, 0.1f);
    glVertex3f(0, 0.1f, 0.1f);
    glVertex3f(0, 0.1f, -0.1f);
    glVertex3f(-0.1f, 0, -0.1f);
    glVertex3f(-0.1f, 0, 0.1f);
    glVertex3f(0.1f, 0, 0.1f);
    glVertex3f(0.1f, 0, -0.1f);
    glEnd();
    configurarTextura(true);
    glPopMatrix();
}

// Any failed step (unknown format, load or conversion) leaves width, height and pixels at zero and
// null, so an upload below then makes an empty texture.
GLuint cargarTextura(const char* archivo, bool rgba, GLuint textura) {
    FIBITMAP* imagen = nullptr;
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(archivo);
    if (fif != FIF_UNKNOWN) imagen = FreeImage_Load(fif, archivo, 0);
    FIBITMAP* convertida = nullptr;
    if (imagen) convertida = rgba ? FreeImage_ConvertTo32Bits(imagen) : FreeImage_ConvertTo24Bits(imagen);
    const GLsizei w = convertida ? static_cast<GLsizei>(FreeImage_GetWidth(convertida)) : 0;
    const GLsizei h = convertida ? static_cast<GLsizei>(FreeImage_GetHeight(convertida)) : 0;
    const void* bits = convertida ? FreeImage_GetBits(convertida) : nullptr;

    GLuint tex = textura;
    // A name that is zero or no longer a texture is replaced by a fresh one, which is returned
    // even when no image was read.
    if (!tex || !glIsTexture(tex)) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
    // FreeImage pads every row to 4 bytes; another upload may have changed this.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Without an image a reused texture loses its old one too.
    if (bits || tex == textura) {
        // FreeImage keeps pixels in blue-green-red order on little-endian machines, hence the BGR
        // source formats; glTexImage2D copies the pixels, so both bitmaps can be freed right
        // after.
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA : GL_RGB, w, h, 0, rgba ? GL_BGRA : GL_BGR,
                     GL_UNSIGNED_BYTE, bits);
    }
    if (convertida) FreeImage_Unload(convertida);
    if (imagen) FreeImage_Unload(imagen);
    return tex;
}

// Passing the current name makes a reload reuse its texture instead of taking a new one.
void cargarTexturaPiso() { TEXTURA_PISO = cargarTextura("res/floor.jpg", false, TEXTURA_PISO); }

void dibujarPiso(float x, float y, float z, float r) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, TEXTURA_PISO);
    glEnable(GL_TEXTURE_2D);
    glColor3f(0.5f, 0.5f, 0.5f);
    // Repeat replaces the mirrored wrapping cargarTextura set; with freq 0.2 a floor of half-size
    // r = 50 spans coordinates -10 to 10, so the image repeats 20 times each way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const float freq = 0.2f;
    glBegin(GL_QUADS);
    glTexCoord2f(-r * freq, -r * freq);
    glVertex3f(x - r, y, z - r);
    glTexCoord2f(r * freq, -r * freq);
    glVertex3f(x + r, y, z - r);
    glTexCoord2f(r * freq, r * freq);
    glVertex3f(x + r, y, z + r);
    glTexCoord2f(-r * freq, r * freq);
    glVertex3f(x - r, y, z + r);
    glEnd();
    glPopMatrix();
    glPopAttrib();
}

// The raster position goes through the current matrices; each character then moves it on by its
// own width.
void print2d(float x, float y, float z, void* font, const char* s) {
    glRasterPos3f(x, y, z);
    for (const char* c = s; *c; ++c) glutBitmapCharacter(font, *c);
}

void changeTo2dAndPrint(int w, int h, const char* s, int xtexto, int ytexto, bool big, float red, float green,
                        float blue) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLoadIdentity();
    // One unit per pixel with the origin at the bottom left, so ytexto counts up from the bottom
    // edge.
    glOrtho(0, w, 0, h, -20, 20);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(red, green, blue);
    print2d(static_cast<float>(xtexto), static_cast<float>(ytexto), 0.0f,
            big ? GLUT_BITMAP_TIMES_ROMAN_24 : GLUT_BITMAP_HELVETICA_18, s);
    // Hand the batched character bitmaps to the driver now: Mesa 22 loses a
    // little memory in most frames when they are still pending at the HUD's
    // blended quads. The picture is the same.
    glFlush();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

void changeTo2dAndPrint(int w, int h, const char* s) {
    // Green Helvetica 18, 60 pixels from the left and 30 below the top edge.
    changeTo2dAndPrint(w, h, s, 60, h - 30, false, 0.12f, 0.77f, 0.1f);
}

namespace {

// Pairs with cerrarOrtho, which pops both matrices; both leave the modelview matrix current.
void abrirOrtho(int w, int h) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void cerrarOrtho() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

}  // namespace

void twoDimensionalRectangle(int w, int h, GLuint tex) {
    configurarTextura(true);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Texturing and blending are turned on before the attribute push, so they are still on after
    // this returns.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    abrirOrtho(w, h);
    // w / h divides integers: 1280 x 720 gives q = 1 and a 55 x 88 pixel icon at (3.75, 390),
    // while a window taller than wide gives q = 0 and a quad of no size.
    const float q = static_cast<float>(w / h);
    const float x0 = 3.75f * q, y0 = 390.0f * q, ancho = 55.0f * q, alto = 55.0f * q * 1.6f;
    glBegin(GL_QUADS);
    // t runs along x and s along y, so the image lies transposed on the quad.
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(0, 1);
    glVertex2f(x0 + ancho, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x0 + ancho, y0 + alto);
    glTexCoord2f(1, 0);
    glVertex2f(x0, y0 + alto);
    glEnd();
    cerrarOrtho();
    glPopAttrib();
}

void twoDimensionalRectangle(int w, int h, float x, float y, float w_percent, float h_percent, float red,
                             float green, float blue, float alpha) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    abrirOrtho(w, h);
    glColor4f(red, green, blue, alpha);
    // x and y count from the top left with y going down, and sizes are fractions of the window: in
    // 800 x 600, dibujarHud's bar spans x 10 to 650 and y 553 to 595 from the bottom.
    const float top = h - y;
    glBegin(GL_QUADS);
    glVertex2f(x, top);
    glVertex2f(x + w * w_percent, top);
    glVertex2f(x + w * w_percent, top - h * h_percent);
    glVertex2f(x, top - h * h_percent);
    glEnd();
    cerrarOrtho();
    glPopAttrib();
}

void dibujarGrilla() {
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.2f, 0.2f, 0.2f);
    // 100 lines each way at spacing 2, from -100 to 98, lifted 0.01 so that, seen from above, they
    // pass the depth test over a surface at y = 0; texturing stays off afterwards.
    glBegin(GL_LINES);
    for (int i = 0; i < 100; ++i) {
        glVertex3f(-100, 0.01f, (i - 50) * 2.0f);
        glVertex3f(100, 0.01f, (i - 50) * 2.0f);
    }
    for (int i = 0; i < 100; ++i) {
        glVertex3f((i - 50) * 2.0f, 0.01f, -100);
        glVertex3f((i - 50) * 2.0f, 0.01f, 100);
    }
    glEnd();
}

void textoHud(char* ptsStr, size_t size) {
    // A missing game state or snake shows zeros; snprintf cuts the line to size, terminator
    // included.
    const unsigned food = gstate ? gstate->food : 0u;
    const unsigned total = gstate ? gstate->totalFood : 0u;
    const double health = serpiente ? serpiente->health : 0.0;
    const char* formato = PAUSA ? "NIVEL %01u - POINTS: %02u / %02u Health: %.1f  Pause(%d%%) "
                                : "NIVEL %01u - POINTS: %02u / %02u Health: %.1f  Speed: %d%% ";
    std::snprintf(ptsStr, size, formato, static_cast<unsigned>(nivelActual), food, total, health, velocidad_juego);
}

void dibujarHud(int screenW, int screenH, char* ptsStr, size_t size) {
    // Text first, then the icon, then the translucent bar blended over whatever is already drawn.
    textoHud(ptsStr, size);
    changeTo2dAndPrint(screenW, screenH, ptsStr);
    twoDimensionalRectangle(screenW, screenH, TEXTURA_HUD);
    twoDimensionalRectangle(screenW, screenH, 10, 5, 0.8f, 0.07f, 0, 0, 0.5f, 0.5f);
}
