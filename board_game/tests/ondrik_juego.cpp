/*
 * Runs the game in a scratch folder for tests. The constructor enters the folder, resets the
 * globals, and gives the game a clock, event source and mouse state that the fixture drives. Each
 * frame call queues events and a duration, then runs one unFrame; the game pulls events through
 * sacarEvento, and draining the queue advances the clock. The destructor undoes this before
 * deleting the folder.
 */
#include "ondrik_juego.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "globals.h"
#include "nivel.h"
#include "platform.h"

// Example: h 2, w 3 and the cell {0, 1, "BODY", 4} give a dimensions line and then a cell line
// with m 0, n 1, value BODY and index 4. Cells of any other value omit index.
std::string textoTablero(int h, int w, const std::vector<CeldaPrueba>& celdas) {
    std::string s = "<?xml version=\"1.0\"?>\n<board>\n";
    s += "  <dimensions height=\"" + std::to_string(h) + "\" width=\"" + std::to_string(w) + "\"/>\n";
    for (const CeldaPrueba& c : celdas) {
        s += "  <cell m=\"" + std::to_string(c.m) + "\" n=\"" + std::to_string(c.n) + "\" value=\"" + c.value + "\"";
        if (std::string(c.value) == "BODY") s += " index=\"" + std::to_string(c.index) + "\"";
        s += "/>\n";
    }
    return s + "</board>\n";
}

SDL_Event eventoBoton(bool abajo, Uint8 boton) {
    SDL_Event e{};
    e.type = abajo ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.button = boton;
    e.button.state = abajo ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event eventoMovimiento(int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.xrel = static_cast<Sint16>(xrel);
    e.motion.yrel = static_cast<Sint16>(yrel);
    return e;
}

JuegoPrueba::JuegoPrueba() {
    std::string patron = (std::filesystem::temp_directory_path() / "ondrik-test-XXXXXX").string();
    if (char* hecha = mkdtemp(patron.data())) carpeta = hecha;
    std::filesystem::create_directories(carpeta + "/res");
    anterior = std::filesystem::current_path().string();
    // Working from inside the folder lets the game's relative res/ paths find the test's own
    // files.
    std::filesystem::current_path(carpeta);
    reiniciarGlobales();
    principal = Principal{};
    setFuenteReloj([this] { return ahora; });
    setFuenteEventos([this](SDL_Event& e) { return sacarEvento(e); });
    setFuenteBotones([this] { return botones; });
}

JuegoPrueba::~JuegoPrueba() {
    // The level is freed while the globals still describe it. The sources are cleared because
    // their lambdas capture this fixture.
    liberarNivel();
    reiniciarGlobales();
    principal = Principal{};
    setFuenteReloj(nullptr);
    setFuenteEventos(nullptr);
    setFuenteBotones(nullptr);
    std::error_code ec;
    std::filesystem::current_path(anterior, ec);
    std::filesystem::remove_all(carpeta, ec);
}

void JuegoPrueba::escribirNivel(int nivel, const std::string& texto) {
    const std::string ruta = carpeta + "/" + archivoNivel(nivel);
    std::error_code ec;
    std::filesystem::remove(ruta, ec);  // never write through a link
    std::ofstream(ruta) << texto;
}

void JuegoPrueba::enlazarArte() {
    namespace fs = std::filesystem;
    for (const auto& entrada : fs::directory_iterator(fs::path(ONDRIK_RUN_DIR) / "res")) {
        // The boards stay the test's own.
        if (entrada.path().extension() == ".xml") continue;
        const fs::path destino = fs::path(carpeta) / "res" / entrada.path().filename();
        // Existing entries are left alone, so a repeated call adds only what is missing.
        if (!fs::exists(destino)) fs::create_symlink(entrada.path(), destino);
    }
}

bool JuegoPrueba::sacarEvento(SDL_Event& evento) {
    if (cola.empty()) {
        // The duration is added once and then zeroed, so further empty polls in the same frame do
        // not move the clock again.
        ahora += duracion;
        duracion = 0.0;
        return false;
    }
    evento = cola.front();
    cola.pop_front();
    return true;
}

bool JuegoPrueba::frame(float segundos, const std::vector<int>& presionadas, const std::vector<int>& soltadas) {
    cola.clear();
    auto tecla = [this](Uint8 tipo, int k) {
        SDL_Event e{};
        e.type = tipo;
        e.key.type = tipo;
        e.key.state = tipo == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = static_cast<SDLKey>(k);
        cola.push_back(e);
    };
    // Presses are queued before releases, so a key in both lists is seen down, then up, within one
    // frame.
    for (int k : presionadas) tecla(SDL_KEYDOWN, k);
    for (int k : soltadas) tecla(SDL_KEYUP, k);
    duracion = segundos;
    return unFrame(dibujar);
}

bool JuegoPrueba::frameConEventos(float segundos, const std::vector<SDL_Event>& eventos) {
    cola.assign(eventos.begin(), eventos.end());
    duracion = segundos;
    return unFrame(dibujar);
}
