/*
 * Loads the game's assets at start-up from fixed path tables. Each texture file is read whole,
 * decoded from memory to 24-bit pixels and uploaded to a generated GL name. Its bytes are kept in
 * p.imagenes so subir_textura can upload it again. Models are parsed with cargar_obj into a
 * modelo's three lists, and the outlines come from the shape files that partida later checks and
 * draws points in.
 */
#include "recursos.h"

#include <FreeImage.h>

#include <cstdio>

#include "obj.h"
#include "plataforma.h"

// The order must match the TEX_ indices. The ten digit images must stand consecutively, because
// the score and level code add a digit to TEX_DIGITO_0.
const char* const ARCHIVOS_TEXTURAS[NUM_TEXTURAS] = {
    "texturas/grass.jpg",
    "texturas/canon.png",
    "texturas/cielo.jpg",
    "imagenes/menu.png",
    "texturas/tumbo.png",
    "modelos/edif_pasto/_Grass_.jpg",
    "modelos/edif_calle/_123.jpg",
    "modelos/edif_corti/Color_001.jpg",
    "modelos/edif_pared/Quorral_outside.jpg",
    "modelos/edif_pasto_depo/Vegetation_Grass_Pattern.jpg",
    "modelos/edif_tribuna/Quorral_Bleachers.jpg",
    "modelos/edif_vereda/Brick_Pavers_Herringbone.jpg",
    "modelos/edif_barrera/Brick_Pavers_Herringbone.jpg",
    "imagenes/0.png",
    "imagenes/1.png",
    "imagenes/2.png",
    "imagenes/3.png",
    "imagenes/4.png",
    "imagenes/5.png",
    "imagenes/6.png",
    "imagenes/7.png",
    "imagenes/8.png",
    "imagenes/9.png",
    "imagenes/game_over.png",
    "imagenes/nivel.png",
    "imagenes/score.png",
    "imagenes/settings.png",
    "imagenes/controles.png",
    "imagenes/negro.png",
};

const char* const ARCHIVO_TUMBO = "modelos/ELTUMBO.obj";
const char* const ARCHIVO_CONO = "modelos/cono.obj";
const char* const ARCHIVO_VACA = "modelos/sraVACA.obj";
const char* const ARCHIVO_CABEZA = "modelos/snake_frente.obj";
const char* const ARCHIVO_MEDIO = "modelos/snake_medio.obj";
const char* const ARCHIVO_COLA = "modelos/snake_cola.obj";
const char* const ARCHIVOS_MODELOS_ESCENA[NUM_MODELOS_ESCENA] = {
    "modelos/edif_pasto.obj",      "modelos/edif_calle.obj",   "modelos/edif_corti.obj",
    "modelos/edif_pared.obj",      "modelos/edif_pasto_depo.obj", "modelos/edif_tribuna.obj",
    "modelos/edif_vereda.obj",     "modelos/edif_barrera.obj",
};

const char* const ARCHIVO_EXTERIOR = "shape_exterior.txt";
const char* const ARCHIVO_ESTADIO = "shape_estadio.txt";
const char* const ARCHIVO_EDIF_A = "shape_edif_a.txt";
const char* const ARCHIVO_EDIF_B = "shape_edif_b.txt";
const char* const ARCHIVO_EDIF2 = "shape_edif2.txt";
const char* const ARCHIVO_INTERNO = "shape_interno_estadio.txt";

// Each row is one light colour, chosen by color_luz 0..6 from keys 1..7.
const GLfloat paleta_luz[7][4] = {
    {0.6235f, 0.3765f, 0.0f, 1.0f},  // orange
    {1.0f, 0.0f, 0.0f, 1.0f},        // red
    {0.0f, 1.0f, 0.0f, 1.0f},        // green
    {0.0f, 0.0f, 1.0f, 1.0f},        // blue
    {1.0f, 0.0f, 1.0f, 1.0f},        // magenta
    {1.0f, 1.0f, 0.0f, 1.0f},        // yellow
    {0.0f, 1.0f, 1.0f, 1.0f},        // cyan
};

const GLfloat MATERIAL_DIFUSO[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const GLfloat MATERIAL_AMBIENTE[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const GLfloat MATERIAL_ESPECULAR[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const GLfloat LUZ_AMBIENTE[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat LUZ_ESPECULAR[4] = {0.0f, 0.0f, 0.0f, 1.0f};
// w = 0 makes GL_LIGHT1 a directional light along (0, 1, 1).
const GLfloat LUZ_POSICION[4] = {0.0f, 1.0f, 1.0f, 0.0f};

namespace {

// The image as three bytes per pixel, or null when it cannot be decoded.
FIBITMAP* decodificar(const imagen& img) {
    // A file that could not be read leaves archivo empty, and an extension the image library
    // cannot identify gives a negative format.
    if (img.formato < 0 || img.archivo.empty()) return nullptr;
    FIMEMORY* memoria = FreeImage_OpenMemory(const_cast<BYTE*>(img.archivo.data()),
                                             static_cast<DWORD>(img.archivo.size()));
    FIBITMAP* original = FreeImage_LoadFromMemory(static_cast<FREE_IMAGE_FORMAT>(img.formato), memoria, 0);
    FreeImage_CloseMemory(memoria);
    // The library never gets a null image to convert.
    FIBITMAP* img24 = original ? FreeImage_ConvertTo24Bits(original) : nullptr;
    if (original) FreeImage_Unload(original);
    return img24;
}

}  // namespace

// The binding and the parameters are set even when decoding failed, so the name still becomes a
// zero-size texture.
void subir_textura(GLuint nombre, const imagen& img) {
    FIBITMAP* img24 = decodificar(img);
    glBindTexture(GL_TEXTURE_2D, nombre);
    // Texture environment state, not texture state: every textured drawing
    // adds the image to the lit colour.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // An image that cannot be read is an empty texture. Otherwise the image
    // library's layout: blue first, bottom row first, rows padded to four
    // bytes like GL's default unpacking.
    const GLsizei ancho = img24 ? static_cast<GLsizei>(FreeImage_GetWidth(img24)) : 0;
    const GLsizei alto = img24 ? static_cast<GLsizei>(FreeImage_GetHeight(img24)) : 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, ancho, alto, 0, GL_BGR, GL_UNSIGNED_BYTE,
                 img24 ? FreeImage_GetBits(img24) : nullptr);
    if (img24) FreeImage_Unload(img24);
}

void cargar_textura(GLuint nombre, const char* ruta, imagen* guardada) {
    imagen img;
    // The format comes from the path's extension and is set only when the file was read.
    if (leer_entero(ruta, img.archivo)) img.formato = FreeImage_GetFIFFromFilename(ruta);
    subir_textura(nombre, img);
    // The move comes after the upload, so p.imagenes holds exactly the bytes that were decoded.
    if (guardada) *guardada = std::move(img);
}

void cargar_texturas(Brisquel& p) {
    // Both tables are sized to NUM_TEXTURAS before the names are generated in one call, and are
    // then filled in table order.
    p.tabla_texturas.assign(NUM_TEXTURAS, 0);
    p.imagenes.assign(NUM_TEXTURAS, imagen{});
    glGenTextures(NUM_TEXTURAS, p.tabla_texturas.data());
    for (int i = 0; i < NUM_TEXTURAS; ++i) cargar_textura(p.tabla_texturas[i], ARCHIVOS_TEXTURAS[i], &p.imagenes[i]);
}

namespace {

// cargar_obj appends, so loading into a model that already holds data adds to it.
bool cargar(const char* archivo, modelo& m) { return cargar_obj(archivo, m.posiciones, m.uvs, m.normales); }

}  // namespace

void cargar_modelos(Brisquel& p) {
    // The results for tumbo, cono and vaca are discarded. Only the snake parts and the scene
    // models record whether they loaded, and a failed load leaves that model's lists untouched.
    cargar(ARCHIVO_TUMBO, p.tumbo);
    cargar(ARCHIVO_CONO, p.cono);
    cargar(ARCHIVO_VACA, p.vaca);
    p.cabeza_cargada = cargar(ARCHIVO_CABEZA, p.cabeza);
    p.medio_cargado = cargar(ARCHIVO_MEDIO, p.medio);
    p.cola_cargada = cargar(ARCHIVO_COLA, p.cola);
    for (int k = 0; k < NUM_MODELOS_ESCENA; ++k) {
        p.banderas_escena[k] = cargar(ARCHIVOS_MODELOS_ESCENA[k], p.modelos_escena[k]);
    }
}

// Of these outlines, comprobar_contornos checks only exterior and interno before a game.
void cargar_contornos(Brisquel& p) {
    p.exterior = leer_contorno(ARCHIVO_EXTERIOR);
    p.estadio = leer_contorno(ARCHIVO_ESTADIO);
    p.edif_a = leer_contorno(ARCHIVO_EDIF_A);
    p.edif_b = leer_contorno(ARCHIVO_EDIF_B);
    p.edif2 = leer_contorno(ARCHIVO_EDIF2);
    p.interno = leer_contorno(ARCHIVO_INTERNO);
}
