// Performance figures of the stadium game, printed as one table. The real
// program is timed from outside (launch to first menu frame); the game's own
// library runs in-process for the frame times, the model loading and the
// memory. Usage: brisquel_bench <run dir> <seconds>
#include <GL/gl.h>
#include <assimp/cimport.h>
#include <assimp/scene.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "arranque.h"
#include "bench_table.h"
#include "bucle.h"
#include "brisquel_session.h"
#include "menu.h"
#include "obj.h"
#include "partida.h"
#include "plataforma.h"
#include "recursos.h"

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;
using namespace bench;

namespace {

// The first line of a reason, short enough for the table.
std::string en_breve(const std::string& por_que) {
    const std::string linea = por_que.substr(0, por_que.find('\n'));
    return linea.size() > 120 ? linea.substr(0, 117) + "..." : linea;
}

// Launch of the real program to its first drawn menu frame, or why it could
// not be measured.
std::string primer_cuadro() {
    GameSession juego(brisquelSetup());
    if (!juego.start()) return "not measured: " + en_breve(juego.failure());
    const ::testing::AssertionResult visto = juego.waitFor("the first menu frame", brisquel::drawn, 60000, 10);
    const double t = std::chrono::duration<double>(Reloj::now() - juego.launchedAt()).count();
    juego.closeWindow();
    return visto ? fmt("%.2f s", t) : "not measured: " + en_breve(visto.message());
}

// Milliseconds per frame of `cuadro` (which swaps) over a while, after a few
// frames of warm-up; glFinish so the driver's queued work is counted.
struct Tiempos {
    double medio = 0.0;
    double p95 = 0.0;
};
Tiempos medir(double segundos, const std::function<void()>& cuadro) {
    for (int i = 0; i < 5; ++i) cuadro();
    glFinish();
    std::vector<double> ms;
    const auto inicio = Reloj::now();
    while (secondsSince(inicio) < segundos) {
        const auto t = Reloj::now();
        cuadro();
        glFinish();
        ms.push_back(secondsSince(t) * 1000.0);
    }
    Tiempos r;
    if (ms.empty()) return r;
    for (double m : ms) r.medio += m;
    r.medio /= ms.size();
    std::sort(ms.begin(), ms.end());
    r.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    return r;
}

std::string ms(const Tiempos& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (p95 %.1f)", t.medio, t.p95);
    return buf;
}

std::vector<std::string> modelos() {
    std::vector<std::string> v = {ARCHIVO_TUMBO, ARCHIVO_CONO,   ARCHIVO_VACA,
                                  ARCHIVO_CABEZA, ARCHIVO_MEDIO, ARCHIVO_COLA};
    for (const char* e : ARCHIVOS_MODELOS_ESCENA) v.push_back(e);
    return v;
}

double leer_nuestro(const fs::path& dir) {
    const auto inicio = Reloj::now();
    for (const std::string& m : modelos()) {
        modelo leido;
        cargar_obj((dir / m).c_str(), leido.posiciones, leido.uvs, leido.normales);
    }
    return secondsSince(inicio);
}

double leer_assimp(const fs::path& dir) {
    const auto inicio = Reloj::now();
    for (const std::string& m : modelos()) {
        const aiScene* escena = aiImportFile((dir / m).c_str(), 0);
        if (escena) aiReleaseImport(escena);
    }
    return secondsSince(inicio);
}

// A game frame as the player gets it, minus the pacing sleep: the snake
// circles with a body of `piezas` pieces; crashes are ignored.
Tiempos cuadros_de_juego(Brisquel& p, double segundos, int nivel, double x, double z, int camara, bool listas,
                          int piezas) {
    preparar_partida(p);
    p.nivel = nivel;
    if (nivel == 2) p.altura_barrera = 5.0f;
    p.textura_digito_nivel = p.tabla_texturas[TEX_DIGITO_0 + nivel];
    p.pos_x = x;
    p.pos_z = z;
    p.camara = camara;
    p.mezcla_camara = camara;
    p.con_listas = listas;
    p.crecimiento = piezas;
    auto cuadro = [&] {
        p.rumbo += 2.0;
        p.fin_juego = false;
        p.velocidad = 0.25f;
        cuadro_de_juego(p);
    };
    for (int i = 0; i < piezas; ++i) cuadro();  // grow the body first
    Tiempos t = medir(segundos, cuadro);
    terminar_partida(p);
    return t;
}

struct Escena {
    const char* nombre;
    int nivel;
    double x, z;
    int camara;
};
const Escena ESCENAS[] = {
    {"stadium, orbit view", 1, -20.0, 0.0, 0},
    {"stadium, overhead view", 1, -20.0, 0.0, 1},
    {"city, orbit view", 2, -150.0, 0.0, 0},
    {"city, overhead view", 2, -150.0, 0.0, 1},
};

// Frame rows, in this process: display lists as the game runs, then every
// corner sent each frame as the original drawing does.
void filas_de_juego(Brisquel& p, double segundos) {
    poner_fuente_dormir([](long long) {});
    for (bool listas : {true, false}) {
        for (const Escena& e : ESCENAS) {
            const Tiempos t = cuadros_de_juego(p, segundos / 8, e.nivel, e.x, e.z, e.camara, listas, 120);
            add(std::string("game frame, ") + e.nombre + (listas ? "" : ", immediate mode"), ms(t), "");
        }
    }
    poner_fuente_dormir(nullptr);
}

// The logical CPUs that share a physical core with `cpu`, itself included
// (the kernel writes them as a list of ranges, "6,14" or "6-7").
std::vector<int> hermanas(int cpu) {
    std::ifstream lista("/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/thread_siblings_list");
    std::vector<int> r{cpu};
    std::string tramo;
    while (std::getline(lista, tramo, ',')) {
        const size_t guion = tramo.find('-');
        const int desde = std::atoi(tramo.c_str());
        const int hasta = guion == std::string::npos ? desde : std::atoi(tramo.c_str() + guion + 1);
        for (int c = desde; c <= hasta; ++c) r.push_back(c);
    }
    return r;
}

}  // namespace

// The game frames again in a child process held to two cores, with Mesa's
// renderer told to use two threads: what a two-core machine gets.
void filas_en_dos_nucleos(const char* yo, const fs::path& run, double segundos) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    sched_getaffinity(0, sizeof cpus, &cpus);
    std::vector<int> libres;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &cpus)) libres.push_back(c);
    }
    // Two physical cores: two threads of one core are not a two-core machine.
    int otra = -1;
    if (!libres.empty()) {
        const std::vector<int> misma = hermanas(libres.back());
        for (int c : libres) {
            if (std::find(misma.begin(), misma.end(), c) == misma.end()) otra = c;
        }
    }
    if (otra < 0) {
        add("game frames, 2 cores", "not measured: fewer than two cores", "< 16 ms");
        return;
    }
    const std::string orden = "LP_NUM_THREADS=2 taskset -c " + std::to_string(otra) + "," +
                              std::to_string(libres.back()) + " '" + yo + "' '" + run.string() + "' " +
                              std::to_string(segundos) + " --frames";
    std::FILE* hijo = popen(orden.c_str(), "r");
    int medidas = 0;
    char linea[512];
    while (hijo && std::fgets(linea, sizeof linea, hijo)) {
        std::string l(linea);
        const size_t tab = l.find('\t');
        if (tab == std::string::npos) continue;
        if (!l.empty() && l.back() == '\n') l.pop_back();
        add(l.substr(0, tab) + ", 2 cores", l.substr(tab + 1), "< 16 ms");
        ++medidas;
    }
    const int estado = hijo ? pclose(hijo) : -1;
    // A child that could not run says so instead of leaving the rows out.
    if (medidas == 0) {
        const int salida = estado != -1 && WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        add("game frames, 2 cores", fmt("not measured: exit status %.0f", salida), "< 16 ms");
    }
}

// Child mode: only the game frames, as "measure<TAB>value" lines.
int solo_cuadros(const fs::path& run, double segundos) {
    fs::current_path(run);
    std::cout.setstate(std::ios::failbit);
    Brisquel p;
    arrancar(p);
    reiniciar(p);
    poner_fuente_dormir([](long long) {});
    for (const Escena& e : ESCENAS) {
        const Tiempos t = cuadros_de_juego(p, segundos / 4, e.nivel, e.x, e.z, e.camara, true, 120);
        std::printf("game frame, %s\t%s\n", e.nombre, ms(t).c_str());
    }
    return 0;
}

int main(int argc, char** argv) {
    // Only the X11 driver, here and in the child: SDL 1.2's text-mode
    // fallback has no OpenGL.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    const fs::path run = fs::absolute(argc > 1 ? fs::path(argv[1]) : fs::path(BRISQUEL_RUN_DIR));
    const double segundos = argc > 2 ? std::atof(argv[2]) : 4.0;
    if (argc > 3 && std::string(argv[3]) == "--frames") return solo_cuadros(run, segundos);

    add("time from launch to first menu frame (real program)", primer_cuadro(), "< 1 s");

    // In-process: the game library in a scratch folder that links the files.
    const fs::path scratch = fs::temp_directory_path() / ("brisquel-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    for (const auto& e : fs::directory_iterator(run)) {
        if (e.path().filename() != "brisquel") fs::create_symlink(e.path(), scratch / e.path().filename());
    }
    fs::current_path(scratch);
    std::cout.setstate(std::ios::failbit);  // the game's own printouts

    Brisquel p;
    const auto inicio = Reloj::now();
    arrancar(p);
    glFinish();
    add("start-up: window, 29 images, 14 models, 6 outlines", fmt("%.0f ms", secondsSince(inicio) * 1000.0));
    add("  resident memory after start-up", fmt("%.1f MB", statusMb()));
    reiniciar(p);
    for (int pantalla : {3, 1, 2}) {
        p.pantalla = pantalla;
        const char* nombre = pantalla == 3 ? "main menu frame" : pantalla == 1 ? "settings frame" : "controls frame";
        add(nombre, ms(medir(segundos / 3, [&] { cuadro_menu(p); })));
    }

    filas_de_juego(p, segundos);

    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    add("peak resident memory", fmt("%.1f MB", uso.ru_maxrss / 1024.0), "< 150 MB");
    add("  of which private memory now (heap, driver buffers)", fmt("%.1f MB", statusMb("RssAnon:")));
    add("  of which mapped libraries now (Mesa, LLVM, ...)", fmt("%.1f MB", statusMb("RssFile:")));
    size_t bytes_imagenes = 0;
    for (const imagen& img : p.imagenes) bytes_imagenes += img.archivo.size();
    add("  images kept for a new GL context", fmt("%.1f MB", bytes_imagenes / 1048576.0));

    double nuestro = 1e9;
    double assimp = 1e9;
    for (int i = 0; i < 5; ++i) {
        nuestro = std::min(nuestro, leer_nuestro(run));
        assimp = std::min(assimp, leer_assimp(run));
    }
    add("read the 14 OBJ models, our reader", fmt("%.1f ms", nuestro * 1000.0));
    add("read the 14 OBJ models, assimp", fmt("%.1f ms", assimp * 1000.0));
    add("assimp / our reader", fmt("%.1f x", assimp / nuestro), ">= 3 x");

    std::cout.clear();
    fs::current_path(run);
    std::error_code ec;
    fs::remove_all(scratch, ec);
    filas_en_dos_nucleos(fs::read_symlink("/proc/self/exe").c_str(), run, segundos);

    printTable(20, 40);
    return 0;
}
