// The board game under the shared end-to-end harness.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_session.h"

// copyRes makes res/ a private copy, so a test may put its own boards there.
inline SessionSetup ondrikSetup(bool copyRes = false) {
    SessionSetup setup;
    setup.program = "ondrik";
    setup.runDir = ONDRIK_RUN_DIR;
    setup.titlePrefix = "Ondrik";
    setup.defaultX = 320;
    setup.defaultY = 240;
    if (copyRes) setup.privateCopies.push_back("res");
    return setup;
}

// How often `text` appears in `where`.
inline int veces(const std::string& where, const std::string& text) {
    int n = 0;
    for (size_t p = where.find(text); p != std::string::npos; p = where.find(text, p + 1)) ++n;
    return n;
}

// Share of pixels in a rectangle whose colour is close to (r, g, b).
inline double parteDeColor(const Shot& s, int x0, int y0, int x1, int y1, int r, int g, int b, int tol = 60) {
    long n = 0, total = 0;
    for (int yy = y0; yy < y1 && yy < s.height; ++yy) {
        for (int xx = x0; xx < x1 && xx < s.width; ++xx) {
            const uint8_t* p = s.at(xx, yy);
            ++total;
            if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < tol) ++n;
        }
    }
    return total ? double(n) / total : 0.0;
}

// The game's picture is up: the HUD's translucent blue bar and a scene under it.
inline bool dibujado(const Shot& s) {
    double hud[3], escena[3];
    s.mean(10, 5, 520, 38, hud);
    s.mean(0, 100, s.width, s.height, escena);
    return hud[2] > hud[0] + 10 && escena[0] + escena[1] + escena[2] > 60;
}

// The end text where the level end puts it (Times Roman 24 from x 256, its
// baseline 266 up from the bottom): "GANASTE" in blue, "PERDISTE" in red.
inline bool ganaste(const Shot& s) { return parteDeColor(s, 256, 192, 380, 216, 0, 0, 255) > 0.03; }
inline bool perdiste(const Shot& s) { return parteDeColor(s, 256, 192, 380, 216, 255, 0, 0) > 0.03; }

// Waits until `n` boards have been printed (each level start prints one).
inline ::testing::AssertionResult esperarTableros(GameSession& game, int n, int timeoutMs = 30000) {
    return game.waitForOutput("LoadBoard:{", timeoutMs, n);
}

// A run folder whose program is ondrik_medidor: it starts ./ondrik, ends as
// the game ended and leaves the game's peak resident memory in the session's
// folder. Everything else links to the build's run folder.
class CarpetaMedida {
public:
    CarpetaMedida() {
        namespace fs = std::filesystem;
        std::string patron = (fs::temp_directory_path() / "ondrik-medida-XXXXXX").string();
        if (char* hecha = mkdtemp(patron.data())) carpeta = hecha;
        for (const auto& entrada : fs::directory_iterator(ONDRIK_RUN_DIR)) {
            fs::create_symlink(entrada.path(), fs::path(carpeta) / entrada.path().filename());
        }
        fs::copy_file(ONDRIK_MEDIDOR, fs::path(carpeta) / "ondrik_medidor");
    }
    ~CarpetaMedida() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
    CarpetaMedida(const CarpetaMedida&) = delete;
    CarpetaMedida& operator=(const CarpetaMedida&) = delete;

    // The session's res/ is a private copy, for boards of the test's own.
    SessionSetup setup() const {
        SessionSetup s = ondrikSetup(true);
        s.program = "ondrik_medidor";
        s.runDir = carpeta;
        return s;
    }
    // The game's peak resident memory in MB once it has ended; -1 before.
    static double picoMb(const GameSession& game) {
        std::ifstream in(game.folder() + "/memoria_pico.txt");
        long kb = -1;
        return in >> kb ? kb / 1024.0 : -1.0;
    }

private:
    std::string carpeta;
};

// A board file: h rows, w columns, and the cells as "m n VALUE [index]" lines.
inline void escribirTablero(const std::string& ruta, int h, int w, const std::string& celdas) {
    std::ofstream out(ruta);
    out << "<?xml version=\"1.0\"?>\n<board>\n  <dimensions height=\"" << h << "\" width=\"" << w << "\"/>\n"
        << celdas << "</board>\n";
}

inline std::string celda(int m, int n, const char* value, int index = -1) {
    std::string s = "  <cell m=\"" + std::to_string(m) + "\" n=\"" + std::to_string(n) + "\" value=\"" + value + "\"";
    if (index >= 0) s += " index=\"" + std::to_string(index) + "\"";
    return s + "/>\n";
}
