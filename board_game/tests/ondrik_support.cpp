/*
 * Test helpers around GL: one shared SDL OpenGL window, a one-time glutInit, and capture of what a
 * drawing call sends through feedback mode. verticesConAtributos draws in a fixed orthographic box
 * and maps window coordinates back to world units. primitivasEnVentana keeps the caller's matrices
 * and returns raw window coordinates. leerVentana and guardarPng read the back buffer top row
 * first and save it as PNG.
 */
#include "ondrik_support.h"

#include <FreeImage.h>
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

bool abrirVentanaGL() {
    // Once a window exists, later calls return at once.
    static bool abierta = false;
    if (abierta) return true;
    // A virtual X server busy with other tests may turn a client away for a
    // moment: try a few times before giving up.
    for (int intento = 0; intento < 5 && !abierta; ++intento) {
        if (intento > 0) SDL_Delay(300);
        if (SDL_Init(SDL_INIT_VIDEO) < 0) continue;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        abierta = SDL_SetVideoMode(640, 480, 32, SDL_OPENGL | SDL_DOUBLEBUF) != nullptr;
        // A failed attempt is shut down with SDL_Quit, so the next try starts from scratch.
        if (!abierta) {
            std::fprintf(stderr, "GL window: %s\n", SDL_GetError());
            SDL_Quit();
        }
    }
    return abierta;
}

void iniciarFuentes() {
    static bool iniciadas = false;
    if (iniciadas) return;
    int argc = 1;
    // glutInit needs a writable argc and argv; one name followed by the null end is enough.
    char nombre[] = "ondrik-test";
    char* argv[] = {nombre, nullptr};
    glutInit(&argc, argv);
    iniciadas = true;
}

std::vector<PuntoGL> verticesDibujados(const std::function<void()>& dibujar) {
    std::vector<PuntoGL> puntos;
    for (const VerticeGL& v : verticesConAtributos(dibujar)) puntos.push_back(v.p);
    return puntos;
}

namespace {

// Splits a feedback buffer (GL_3D_COLOR_TEXTURE) into its primitives.
std::vector<PrimitivaGL> leerFeedback(const std::vector<GLfloat>& buffer, GLint usados) {
    std::vector<PrimitivaGL> primitivas;
    // Each vertex is 3 position, 4 colour and 4 texture floats.
    const GLint kVertice = 11;  // x, y, z, RGBA, STRQ
    auto vertice = [&](GLint i) {
        VerticeVentana v{buffer[i], buffer[i + 1], buffer[i + 2], {}, {}};
        for (int k = 0; k < 4; ++k) {
            v.color[k] = buffer[i + 3 + k];
            v.tex[k] = buffer[i + 7 + k];
        }
        return v;
    };
    for (GLint i = 0; i < usados;) {
        // Polygons give their vertex count next, lines have 2 vertices, points and pixel
        // operations 1. Pass-through markers carry one value and no vertex. An unknown token stops
        // the parse.
        const GLint token = static_cast<GLint>(buffer[i++]);
        GLint n = 0;
        if (token == GL_POLYGON_TOKEN) {
            n = static_cast<GLint>(buffer[i++]);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            n = 2;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            n = 1;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        } else {
            break;
        }
        PrimitivaGL p{token, {}};
        for (GLint k = 0; k < n; ++k, i += kVertice) p.vertices.push_back(vertice(i));
        primitivas.push_back(p);
    }
    return primitivas;
}

}  // namespace

std::vector<VerticeGL> verticesConAtributos(const std::function<void()>& dibujar) {
    // 2^23 floats, room for about 760,000 vertices of 11 floats each.
    std::vector<GLfloat> buffer(1 << 23);
    // A big viewport keeps the window coordinates precise.
    const float kLado = 4096.0f, kMundo = 10.0f;
    glViewport(0, 0, static_cast<GLsizei>(kLado), static_cast<GLsizei>(kLado));
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The box spans −10 to 10 on every axis; anything outside is clipped and missing from the
    // result.
    glOrtho(-kMundo, kMundo, -kMundo, kMundo, -kMundo, kMundo);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    dibujar();
    const GLint usados = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(0, 0, 640, 480);

    // Window x = (ndc + 1) * side / 2; depth = (ndc + 1) / 2, and the
    // orthographic view turns world z around.
    std::vector<VerticeGL> vertices;
    for (const PrimitivaGL& q : leerFeedback(buffer, usados)) {
        // Only polygon and line vertices are kept.
        if (q.token != GL_POLYGON_TOKEN && q.token != GL_LINE_TOKEN && q.token != GL_LINE_RESET_TOKEN) continue;
        for (const VerticeVentana& w : q.vertices) {
            VerticeGL v;
            // Example: window x 3072 on a 4096 side gives (1.5 − 1) · 10 = 5, and depth 0.25 gives
            // −(0.5 − 1) · 10 = 5.
            v.p = PuntoGL{(w.x * 2.0f / kLado - 1.0f) * kMundo, (w.y * 2.0f / kLado - 1.0f) * kMundo,
                          -(2.0f * w.z - 1.0f) * kMundo};
            for (int c = 0; c < 4; ++c) v.rgba[c] = w.color[c];
            v.s = w.tex[0];
            v.t = w.tex[1];
            vertices.push_back(v);
        }
    }
    return vertices;
}

std::vector<PrimitivaGL> primitivasEnVentana(int w, int h, const std::function<void()>& dibujar) {
    std::vector<GLfloat> buffer(1 << 20);
    // The matrices stay as the caller set them, so the coordinates are window pixels of a w × h
    // viewport.
    glViewport(0, 0, w, h);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    dibujar();
    const GLint usados = glRenderMode(GL_RENDER);
    glViewport(0, 0, 640, 480);
    return leerFeedback(buffer, usados);
}

std::vector<unsigned char> leerVentana(int w, int h) {
    std::vector<unsigned char> abajoArriba(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, abajoArriba.data());
    std::vector<unsigned char> rgb(abajoArriba.size());
    for (int row = 0; row < h; ++row) {
        // glReadPixels fills rows bottom first, so result row r copies row h − 1 − r.
        std::memcpy(&rgb[static_cast<size_t>(row) * w * 3], &abajoArriba[static_cast<size_t>(h - 1 - row) * w * 3],
                    static_cast<size_t>(w) * 3);
    }
    return rgb;
}

std::string carpetaArtefactos() {
    const std::string dir = ONDRIK_ARTEFACT_DIR;
    std::error_code ec;
    // Errors are ignored; an existing folder is fine.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

bool guardarPng(const std::vector<unsigned char>& rgb, int w, int h, const std::string& nombre) {
    FIBITMAP* bmp = FreeImage_Allocate(w, h, 24);
    if (!bmp) return false;
    for (int row = 0; row < h; ++row) {
        // FreeImage scan lines also count from the bottom, so top row r goes to line h − 1 − r.
        // The FI_RGBA offsets place each channel in FreeImage's byte order.
        BYTE* linea = FreeImage_GetScanLine(bmp, h - 1 - row);
        for (int col = 0; col < w; ++col) {
            const unsigned char* p = &rgb[(static_cast<size_t>(row) * w + col) * 3];
            linea[col * 3 + FI_RGBA_RED] = p[0];
            linea[col * 3 + FI_RGBA_GREEN] = p[1];
            linea[col * 3 + FI_RGBA_BLUE] = p[2];
        }
    }
    // Empty or absolute names are used as given; any other name goes into the artefact folder.
    const std::string ruta = nombre.empty() || nombre[0] == '/' ? nombre : carpetaArtefactos() + "/" + nombre;
    const bool ok = FreeImage_Save(FIF_PNG, bmp, ruta.c_str(), 0);
    FreeImage_Unload(bmp);
    return ok;
}
