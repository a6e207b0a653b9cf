// Start-up: the GL state it leaves for the menus and the game (projection,
// clear colour, depth test, GL_LIGHT1), its calls to the window library in
// order with their failures, and the asset tables: which file each texture,
// model and outline comes from, what a missing file does, and that nothing is
// read again after a game and a restart.
#include <FreeImage.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "apoyo.h"
#include "arranque.h"
#include "bucle.h"
#include "plataforma.h"

namespace {

std::vector<double> matriz(GLenum cual) {
    std::vector<double> m(16);
    glGetDoublev(cual, m.data());
    return m;
}

std::vector<double> perspectiva(double lejano) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(1.7777778f), 0.1, lejano);
    std::vector<double> m = matriz(GL_PROJECTION_MATRIX);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return m;
}

std::vector<float> luz(GLenum parametro) {
    std::vector<float> v(4);
    glGetLightfv(GL_LIGHT1, parametro, v.data());
    return v;
}

class Arranque : public ::testing::Test {
protected:
    // The whole start-up once, in the run folder, as the program runs it.
    static void SetUpTestSuite() {
        abrir_ventana_gl();  // waits for the display, which start-up does not
        p = new Brisquel;
        arrancar(*p);
    }
    static void TearDownTestSuite() {
        delete p;
        p = nullptr;
    }
    static Brisquel* p;
};
Brisquel* Arranque::p = nullptr;

TEST_F(Arranque, ThePerspectiveReachesTo1e11OverOpaqueBlackWithTheDepthTestOn) {
    GLint modo = 0;
    glGetIntegerv(GL_MATRIX_MODE, &modo);
    EXPECT_EQ(modo, GL_MODELVIEW);
    const std::vector<double> proyeccion = matriz(GL_PROJECTION_MATRIX);
    const std::vector<double> cerca = perspectiva(1e6);
    const std::vector<double> esperada = perspectiva(1e11);
    ASSERT_NE(cerca[10], esperada[10]) << "the read-back cannot tell the far planes apart";
    for (int i = 0; i < 16; ++i) EXPECT_EQ(proyeccion[i], esperada[i]) << "entry " << i;
    const std::vector<double> vista = matriz(GL_MODELVIEW_MATRIX);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vista[i], i % 5 == 0 ? 1.0 : 0.0) << "entry " << i;

    float fondo[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, fondo);
    EXPECT_EQ(std::vector<float>(fondo, fondo + 4), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint comparacion = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &comparacion);
    EXPECT_EQ(comparacion, GL_LESS);
}

TEST_F(Arranque, Light1GetsItsFourValuesAndWaitsSwitchedOff) {
    EXPECT_EQ(luz(GL_AMBIENT), (std::vector<float>{1, 1, 1, 1}));
    const std::vector<float> difusa = luz(GL_DIFFUSE);
    const float naranja[4] = {0.6235f, 0.3765f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(difusa[i], naranja[i]) << i;
    EXPECT_EQ(luz(GL_SPECULAR), (std::vector<float>{0, 0, 0, 1}));
    // A directional light given with the identity model-view: the position
    // stays as written.
    EXPECT_EQ(luz(GL_POSITION), (std::vector<float>{0, 1, 1, 0}));
    // The menu switches lighting on, the game frame the light.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// --- Start-up in a folder of made-up assets, without the window library ---

namespace fs = std::filesystem;

// The files start-up reads, in the order of its tables.
const char* const IMAGENES[NUM_TEXTURAS] = {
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
// Food, cone, cow, head, body piece, tail piece, scene models 0 to 7.
const char* const MODELOS[14] = {
    "modelos/ELTUMBO.obj",        "modelos/cono.obj",          "modelos/sraVACA.obj",
    "modelos/snake_frente.obj",   "modelos/snake_medio.obj",   "modelos/snake_cola.obj",
    "modelos/edif_pasto.obj",     "modelos/edif_calle.obj",    "modelos/edif_corti.obj",
    "modelos/edif_pared.obj",     "modelos/edif_pasto_depo.obj", "modelos/edif_tribuna.obj",
    "modelos/edif_vereda.obj",    "modelos/edif_barrera.obj",
};
// Exterior, stadium, building A, building B, building 2, field.
const char* const CONTORNOS[6] = {
    "shape_exterior.txt", "shape_estadio.txt", "shape_edif_a.txt",
    "shape_edif_b.txt",   "shape_edif2.txt",   "shape_interno_estadio.txt",
};
const char* const SIN_ARCHIVO = "Impossible to open the file !\n";

std::vector<const modelo*> modelos(const Brisquel& p) {
    std::vector<const modelo*> m = {&p.tumbo, &p.cono, &p.vaca, &p.cabeza, &p.medio, &p.cola};
    for (const modelo& e : p.modelos_escena) m.push_back(&e);
    return m;
}
// The load flags of models 3 to 13 of the table.
std::vector<bool> banderas(const Brisquel& p) {
    std::vector<bool> b = {p.cabeza_cargada, p.medio_cargado, p.cola_cargada};
    b.insert(b.end(), p.banderas_escena, p.banderas_escena + NUM_MODELOS_ESCENA);
    return b;
}
std::vector<const contorno*> contornos(const Brisquel& p) {
    return {&p.exterior, &p.estadio, &p.edif_a, &p.edif_b, &p.edif2, &p.interno};
}

int ancho_de_textura(GLuint nombre) {
    glBindTexture(GL_TEXTURE_2D, nombre);
    GLint ancho = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
    return ancho;
}

// Runs `f`; what it wrote to standard output and to standard error.
std::pair<std::string, std::string> salidas_de(const std::function<void()>& f) {
    testing::internal::CaptureStderr();
    const std::string salida = salida_de(f);
    return {salida, testing::internal::GetCapturedStderr()};
}

// Every file start-up reads: image i is i + 1 pixels wide, model m one
// triangle whose first corner has x = m + 1, and the outlines those of the
// test layout `disposicion`, which a game can be played on.
void escribir_activos(const CarpetaTemporal& carpeta, const Brisquel& disposicion) {
    for (int i = 0; i < NUM_TEXTURAS; ++i) {
        const std::string ruta = carpeta.archivo(IMAGENES[i]);
        fs::create_directories(fs::path(ruta).parent_path());
        FIBITMAP* bmp = FreeImage_Allocate(i + 1, 2, 24);
        ASSERT_TRUE(FreeImage_Save(FreeImage_GetFIFFromFilename(ruta.c_str()), bmp, ruta.c_str(), 0)) << ruta;
        FreeImage_Unload(bmp);
    }
    for (int m = 0; m < 14; ++m) {
        escribir(carpeta.archivo(MODELOS[m]),
                 "v " + std::to_string(m + 1) + " 0 0\nv 0 1 0\nv 0 0 1\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n");
    }
    const std::vector<const contorno*> c = contornos(disposicion);
    for (int k = 0; k < 6; ++k) {
        std::string texto;
        for (int v = 0; v < c[k]->num_vertices; ++v) {
            texto += std::to_string(c[k]->xs[v]) + " " + std::to_string(c[k]->zs[v]) + "\n";
        }
        escribir(carpeta.archivo(CONTORNOS[k]), texto);
    }
}

// Start-up in a folder of made-up assets, with the window library's calls
// logged and the test's window standing for the game's.
class ArranqueEnCarpeta : public ::testing::Test {
protected:
    void SetUp() override {
        abrir_ventana_gl();
        contornos_de_prueba(disposicion);
        escribir_activos(tmp, disposicion);
    }
    // Start-up of `q` in `carpeta`; what it printed on standard output and
    // standard error.
    std::pair<std::string, std::string> arrancar_en(Brisquel& q, const CarpetaTemporal& carpeta) {
        q.poner_modo_video = [this](int ancho, int alto, int bits, Uint32 banderas) {
            llamadas.push_back("mode " + std::to_string(ancho) + "x" + std::to_string(alto) + "x" +
                               std::to_string(bits) + " flags " + std::to_string(banderas));
            return SDL_GetVideoSurface();
        };
        q.iniciar_sdl = [this](Uint32 subsistemas) {
            llamadas.push_back("init " + std::to_string(subsistemas));
            return 0;
        };
        q.repetir_teclas = [this](int espera, int intervalo) {
            llamadas.push_back("key repeat " + std::to_string(espera) + " " + std::to_string(intervalo));
            return 0;
        };
        EnCarpeta alli(carpeta.ruta());
        return salidas_de([&] { arrancar(q); });
    }

    CarpetaTemporal tmp;
    Brisquel disposicion;
    Brisquel p;
    std::vector<std::string> llamadas;
};

TEST_F(ArranqueEnCarpeta, CallsTheWindowLibraryInOrderAndPrintsNothing) {
    SDL_WM_SetCaption("another title", nullptr);
    p.ojo_orbital = vec3f{1, 2, 3};
    p.arrastrando = true;
    EXPECT_EQ(arrancar_en(p, tmp), std::make_pair(std::string(), std::string())) << "every file is there";
    const std::string modo_gl = std::to_string(SDL_OPENGL | SDL_HWSURFACE | SDL_DOUBLEBUF);
    EXPECT_EQ(llamadas, (std::vector<std::string>{"mode 1056x594x32 flags 0",
                                                  "init " + std::to_string(SDL_INIT_VIDEO),
                                                  "mode 1056x594x32 flags " + modo_gl, "key repeat 10 10"}));
    char* titulo = nullptr;
    SDL_WM_GetCaption(&titulo, nullptr);
    EXPECT_STREQ(titulo, "Brisquel Snake");
    EXPECT_EQ(p.banderas_video, static_cast<Uint32>(SDL_OPENGL | SDL_HWSURFACE | SDL_DOUBLEBUF));
    EXPECT_FALSE(p.arrastrando);
    EXPECT_EQ(p.ojo_orbital.x, 0.0f);
    EXPECT_EQ(p.ojo_orbital.y, 0.0f);
    EXPECT_EQ(p.ojo_orbital.z, 0.0f);
}

TEST_F(ArranqueEnCarpeta, EachTextureModelAndOutlineComesFromItsFile) {
    arrancar_en(p, tmp);
    ASSERT_EQ(p.tabla_texturas.size(), static_cast<size_t>(NUM_TEXTURAS));
    for (int i = 0; i < NUM_TEXTURAS; ++i) {
        EXPECT_EQ(ancho_de_textura(p.tabla_texturas[i]), i + 1) << "texture " << i << " is not " << IMAGENES[i];
    }
    const std::vector<const modelo*> m = modelos(p);
    for (int k = 0; k < 14; ++k) {
        ASSERT_EQ(m[k]->posiciones.size(), 3u) << MODELOS[k];
        EXPECT_EQ(m[k]->posiciones[0].x, k + 1.0f) << "model " << k << " is not " << MODELOS[k];
        EXPECT_EQ(m[k]->uvs.size(), 3u) << MODELOS[k];
        EXPECT_EQ(m[k]->normales.size(), 3u) << MODELOS[k];
    }
    EXPECT_EQ(banderas(p), std::vector<bool>(11, true));
    const std::vector<const contorno*> leidos = contornos(p);
    const std::vector<const contorno*> escritos = contornos(disposicion);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(leidos[k]->xs, escritos[k]->xs) << "outline " << k << " is not " << CONTORNOS[k];
        EXPECT_EQ(leidos[k]->zs, escritos[k]->zs) << "outline " << k << " is not " << CONTORNOS[k];
    }
}

TEST_F(ArranqueEnCarpeta, AMissingFileLeavesItsAssetEmptyAndOnlyAMissingModelIsReported) {
    struct Caso {
        std::string nombre;
        std::vector<std::string> quitar;
        std::string salida;
        std::vector<bool> banderas;  // of models 3 to 13
    };
    std::vector<Caso> casos;
    casos.push_back({"every image and every outline", {}, "", std::vector<bool>(11, true)});
    casos.back().quitar.assign(IMAGENES, IMAGENES + NUM_TEXTURAS);
    casos.back().quitar.insert(casos.back().quitar.end(), CONTORNOS, CONTORNOS + 6);
    casos.push_back({"every model", std::vector<std::string>(MODELOS, MODELOS + 14), "", std::vector<bool>(11, false)});
    for (int i = 0; i < 14; ++i) casos.back().salida += SIN_ARCHIVO;
    for (int k = 0; k < 14; ++k) {
        casos.push_back({MODELOS[k], {MODELOS[k]}, SIN_ARCHIVO, std::vector<bool>(11, true)});
        if (k >= 3) casos.back().banderas[k - 3] = false;
    }

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre + " missing");
        CarpetaTemporal carpeta;
        escribir_activos(carpeta, disposicion);
        for (const std::string& archivo : c.quitar) ASSERT_TRUE(fs::remove(carpeta.archivo(archivo))) << archivo;
        Brisquel q;
        EXPECT_EQ(arrancar_en(q, carpeta), std::make_pair(c.salida, std::string()));
        EXPECT_EQ(banderas(q), c.banderas);
        const std::vector<const modelo*> m = modelos(q);
        for (int k = 0; k < 14; ++k) {
            const bool falta = std::find(c.quitar.begin(), c.quitar.end(), MODELOS[k]) != c.quitar.end();
            EXPECT_EQ(m[k]->posiciones.size(), falta ? 0u : 3u) << MODELOS[k];
        }
        for (int i = 0; i < NUM_TEXTURAS; ++i) {
            const bool falta = std::find(c.quitar.begin(), c.quitar.end(), IMAGENES[i]) != c.quitar.end();
            EXPECT_EQ(ancho_de_textura(q.tabla_texturas[i]), falta ? 0 : i + 1) << IMAGENES[i];
        }
        const std::vector<const contorno*> leidos = contornos(q);
        for (int k = 0; k < 6; ++k) {
            const bool falta = std::find(c.quitar.begin(), c.quitar.end(), CONTORNOS[k]) != c.quitar.end();
            EXPECT_EQ(leidos[k]->num_vertices, falta ? 0 : 4) << CONTORNOS[k];
        }
    }
}

// Every file opened or read in `carpeta` and its folders from now on, as the
// kernel reports it.
class Vigia {
public:
    explicit Vigia(const std::string& carpeta) : fd(inotify_init1(IN_NONBLOCK)) {
        // Listed before watching: the listing opens the folders.
        std::vector<std::string> todas = {carpeta};
        for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
            if (e.is_directory()) todas.push_back(e.path().string());
        }
        for (const std::string& c : todas) vigilar(c);
    }
    ~Vigia() { close(fd); }
    std::vector<std::string> vistos() {
        std::vector<std::string> nombres;
        alignas(inotify_event) char buffer[65536];
        ssize_t n = 0;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) {
            for (char* q = buffer; q < buffer + n;) {
                const inotify_event* e = reinterpret_cast<const inotify_event*>(q);
                nombres.push_back(carpetas[e->wd] + "/" + (e->len ? e->name : ""));
                q += sizeof(inotify_event) + e->len;
            }
        }
        return nombres;
    }

private:
    void vigilar(const std::string& carpeta) {
        carpetas[inotify_add_watch(fd, carpeta.c_str(), IN_OPEN | IN_ACCESS)] = carpeta;
    }
    int fd;
    std::map<int, std::string> carpetas;
};

TEST_F(ArranqueEnCarpeta, AGameAndARestartOpenNoFileAgain) {
    RelojFalso reloj;
    ColaEventos cola;
    arrancar_en(p, tmp);
    EnCarpeta alli(tmp.ruta());  // where the program runs from
    Vigia vigia(tmp.ruta());
    p.sondear_evento = [&cola](SDL_Event* e) {
        if (cola.eventos.empty()) return 0;
        *e = cola.eventos.front();
        cola.eventos.pop_front();
        return 1;
    };
    p.botones_raton = [] { return Uint8(0); };
    // Play at once; the first game ends in a crash after three frames and S
    // on the game-over screen starts another, which Q ends together with
    // the program (should it not crash first).
    int partidas = 0;
    int cuadros = 0;
    int intercambios = 0;
    Etapa antes = Etapa::Arranque;
    p.intercambiar = [&] {
        if (p.etapa != antes) {
            antes = p.etapa;
            cuadros = 0;
            if (p.etapa == Etapa::Juego) ++partidas;
        }
        ++cuadros;
        if (p.etapa == Etapa::Menu && cuadros == 1) cola.tecla(SDLK_RETURN);
        if (p.etapa == Etapa::Juego && partidas == 1 && cuadros == 3) p.fin_juego = true;
        if (p.etapa == Etapa::Juego && partidas == 2 && cuadros == 1) cola.tecla(SDLK_q);
        if (p.etapa == Etapa::FinDeJuego && cuadros == 1) cola.tecla(partidas == 1 ? SDLK_s : SDLK_n);
        if (++intercambios == 1000) {  // never hang
            ADD_FAILURE() << "still running after 1000 frames";
            p.fin_menu = p.fin_juego = p.salir = true;
        }
    };
    int estado = -1;
    const auto salidas = salidas_de([&] { estado = menus_y_partidas(p); });
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(partidas, 2);
    EXPECT_EQ(salidas.second, "");
    const std::vector<std::string> vistos = vigia.vistos();
    EXPECT_TRUE(vistos.empty()) << vistos.size() << " files opened again, the first " << vistos[0];
}

// --- The window library's failures: three end the program, one does not ---

TEST(ArranqueFallos, EachFailureOfTheWindowLibraryEndsWithItsLineAndStatus1) {
    // A fresh process for each run: no window of the parent is shared.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static SDL_Surface falsa{};
    enum Falla { INIT, MODO_GL, REPETICION, PRIMER_MODO };
    struct Caso {
        const char* nombre;
        Falla falla;
        int estado;
        const char* linea;
    };
    const Caso casos[] = {
        {"SDL_Init", INIT, 1, "^No se pudo iniciar SDL: no video here\n$"},
        {"the OpenGL video mode", MODO_GL, 1, "^No se pudo establecer el modo de video: no video here\n$"},
        {"key repeat", REPETICION, 1, "^No se pudo establecer el modo key-repeat: no video here\n$"},
        {"the first, flagless mode is not looked at", PRIMER_MODO, 0, "^$"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Brisquel p;
        const Falla falla = c.falla;
        const auto fallar_si = [falla](Falla esta) {
            if (falla != esta) return false;
            SDL_SetError("no video here");
            return true;
        };
        p.iniciar_sdl = [fallar_si](Uint32) { return fallar_si(INIT) ? -1 : 0; };
        p.poner_modo_video = [fallar_si](int, int, int, Uint32 banderas) -> SDL_Surface* {
            return fallar_si(banderas == 0 ? PRIMER_MODO : MODO_GL) ? nullptr : &falsa;
        };
        p.repetir_teclas = [fallar_si](int, int) { return fallar_si(REPETICION) ? -1 : 0; };
        EXPECT_EXIT(
            {
                arrancar(p);
                std::exit(0);
            },
            ::testing::ExitedWithCode(c.estado), c.linea);
    }
}

}  // namespace
