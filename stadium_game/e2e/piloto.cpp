/*
 * Plays the first game from outside the process. primera_partida runs the game's own set-up in
 * this process, with the generator at seed 1, to learn the field, cones and food spots. Piloto
 * then reads the snake's position from the game's printed report after an L tap, plans a grid
 * route to a spot, and steers by pure pursuit. Between decisions the game process is stopped with
 * SIGSTOP. paso resumes it only until the next report, while seguir and the destructor leave it
 * running. The fields x, z, rumbo, leido and detenido carry the state from one step to the next.
 */
#include "piloto.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <queue>
#include <string>
#include <sstream>

#include "brisquel.h"
#include "partida.h"
#include "plataforma.h"
#include "recursos.h"
#include "serpiente.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// Heading in degrees from +z toward +x: direction (0,1) gives 0 and (1,0) gives 90. ruta_hasta
// uses the same convention, with sin for x and cos for z.
double grados_hacia(double dx, double dz) { return std::atan2(dx, dz) * 180.0 / PI; }

// Brings an angle into [-180, 180], so a steering error picks the shorter turn: 270 becomes -90.
double envolver(double a) {
    while (a > 180.0) a -= 360.0;
    while (a < -180.0) a += 360.0;
    return a;
}

// t is the projection of P onto AB as a fraction of its length, clamped to the ends. A zero-length
// segment gives t = 0, the distance to A. Example: A(0,0), B(10,0), P(12,3) gives t = 1.2, clamped
// to 1, so the distance is hypot(2,3) ≈ 3.6.
double distancia_a_segmento(double px, double pz, double ax, double az, double bx, double bz) {
    const double vx = bx - ax;
    const double vz = bz - az;
    const double largo2 = vx * vx + vz * vz;
    double t = largo2 > 0 ? ((px - ax) * vx + (pz - az) * vz) / largo2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * vx), pz - (az + t * vz));
}

// One key event: the window library takes a release followed at once by a
// press of the same key for the X server's auto-repeat, so every tap is
// followed by a tap of a key the game ignores (the two Shift keys in turn).
void tocar(GameSession& juego, const char* tecla) {
    // Static, so the Shift alternation carries on across every call, whatever the session.
    static bool izquierda = false;
    juego.key(tecla);
    izquierda = !izquierda;
    juego.key(izquierda ? "Shift_L" : "Shift_R");
}

}  // namespace

Disposicion primera_partida(const std::string& carpeta) {
    // The outlines are loaded from files relative to carpeta, so the working directory is switched
    // there and restored right after.
    const auto antes = std::filesystem::current_path();
    std::filesystem::current_path(carpeta);
    Brisquel p;
    p.tabla_texturas.assign(NUM_TEXTURAS, 1);
    cargar_contornos(p);
    std::filesystem::current_path(antes);

    juego_srand(1);  // the program's sequence from its start
    std::cout.setstate(std::ios::failbit);  // the set-up's own lines
    preparar_partida(p);
    Disposicion d;
    d.campo = p.interno;
    d.conos.assign(p.conos_estadio.begin(), p.conos_estadio.end());
    d.comida1 = p.comida_nivel1;
    d.comida2 = p.comida_nivel2;
    // Each pass puts the snake on the field's food and runs the catch test, which moves the food;
    // the spot after the first and second catch is recorded.
    for (int i = 0; i < 2; ++i) {
        p.pos_x = p.comida_nivel1.x;
        p.pos_z = p.comida_nivel1.z;
        prueba_de_captura(p);
        d.tras_capturas.push_back(p.comida_nivel1);
    }
    std::cout.clear();
    return d;
}

// Only a reference to the session is kept, so the session must outlive the Piloto.
Piloto::Piloto(GameSession& j, const Disposicion& disposicion) : juego(j), d(disposicion) {}

// Sends SIGCONT if needed, so a test that ends mid-step never leaves the game process stopped.
Piloto::~Piloto() { reanudar(); }

// The flag keeps a second SIGSTOP from being sent and tells reanudar that a SIGCONT is owed.
void Piloto::detener() {
    if (!detenido && juego.running()) {
        kill(juego.pid(), SIGSTOP);
        detenido = true;
    }
}

void Piloto::reanudar() {
    if (detenido) kill(juego.pid(), SIGCONT);
    detenido = false;
}

// Polls the session's standard output once per millisecond. A report counts only if it starts at
// or after leido and has three newlines after it. The fields parse as two words, field food x z, a
// word, city food x z, then the position x z. Setting leido just past the match makes the next
// call wait for a newer report.
bool Piloto::esperar_lectura(int ms) {
    const Deadline plazo(ms);
    for (;;) {
        // The three lines, each written whole: from the last "COMIDA nivel1".
        const bool vivo = juego.running();
        const std::string salida = juego.standardOutput();
        const size_t ultima = salida.rfind("COMIDA nivel1 ");
        if (ultima != std::string::npos && ultima >= leido &&
            std::count(salida.begin() + static_cast<long>(ultima), salida.end(), '\n') >= 3) {
            std::istringstream in(salida.substr(ultima));
            std::string a, b, c;
            double x1, z1, x2, z2, px, pz;
            if (in >> a >> b >> x1 >> z1 >> c >> x2 >> z2 >> px >> pz) {
                comida1 = {static_cast<float>(x1), static_cast<float>(z1)};
                comida2 = {static_cast<float>(x2), static_cast<float>(z2)};
                x = px;
                z = pz;
                leido = ultima + 1;
                ++lecturas;
                return true;
            }
        }
        if (!vivo || plazo.passed()) return false;
        juego.pause(1);
    }
}

bool Piloto::leer(int ms) {
    // A stopped game cannot answer the L tap, so it is resumed first.
    reanudar();
    tocar(juego, "l");
    return esperar_lectura(ms);
}

// The taps and L are queued while the game is stopped, and the game then handles them in one run.
// rumbo counts 2 degrees per tap, with Left positive: toques = -3 sends three Right taps and
// lowers rumbo by 6.
bool Piloto::paso(int toques) {
    for (int i = 0; i < std::abs(toques); ++i) tocar(juego, toques > 0 ? "Left" : "Right");
    rumbo += 2.0 * toques;
    tocar(juego, "l");
    reanudar();
    const bool leida = esperar_lectura(30000);
    detener();
    return leida;
}

void Piloto::girar(int grados) {
    // Integer division truncates: 7 degrees gives 3 taps (6 degrees), and -7 gives -3.
    const int toques = grados / 2;
    for (int i = 0; i < std::abs(toques); ++i) {
        tocar(juego, toques > 0 ? "Left" : "Right");
    }
    rumbo += 2.0 * toques;
}

// A point is usable when it is inside the outline, at least muro from every edge and at least cono
// from every stadium cone. j wraps to 0, so the last edge closes the polygon.
bool Piloto::libre(double px, double pz, double muro, double cono) const {
    if (!punto_en_contorno(d.campo, static_cast<float>(px), static_cast<float>(pz))) return false;
    for (int i = 0; i < d.campo.num_vertices; ++i) {
        const int j = (i + 1) % d.campo.num_vertices;
        if (distancia_a_segmento(px, pz, d.campo.xs[i], d.campo.zs[i], d.campo.xs[j], d.campo.zs[j]) < muro) {
            return false;
        }
    }
    for (const punto2d& c : d.conos) {
        if (std::hypot(px - c.x, pz - c.z) < cono) return false;
    }
    return true;
}

std::vector<punto2d> Piloto::ruta_hasta(const punto2d& destino) const {
    // The last stretch: 9 units straight at the spot and 7 beyond it.
    struct Llegada {
        double dx, dz;
    };
    std::vector<Llegada> llegadas;
    // Sixteen directions, 22.5 degrees apart. A direction is kept when its start 9 units before
    // the spot passes the wide margins (4, 6), and the whole line from -9 to +7 passes the
    // narrower ones (2, 3.5) in half-unit steps.
    for (int k = 0; k < 16; ++k) {
        const double a = k * PI / 8;
        const double dx = std::sin(a);
        const double dz = std::cos(a);
        bool ok = libre(destino.x - 9 * dx, destino.z - 9 * dz, 4.0, 6.0);
        for (double s = -9; ok && s <= 7; s += 0.5) ok = libre(destino.x + s * dx, destino.z + s * dz, 2.0, 3.5);
        if (ok) llegadas.push_back({dx, dz});
    }

    // Shortest grid path (8 neighbours, 1-unit cells) to each approach point.
    const int x0 = -50, z0 = -60, ancho = 101, alto = 125;
    auto indice = [&](int i, int j) { return j * ancho + i; };
    // 1e18 stands for unreached, and -1 in previo ends the walk back along the path.
    std::vector<double> costo(ancho * alto, 1e18);
    std::vector<int> previo(ancho * alto, -1);
    std::vector<char> abierto(ancho * alto, 0);
    for (int j = 0; j < alto; ++j) {
        for (int i = 0; i < ancho; ++i) abierto[indice(i, j)] = libre(x0 + i, z0 + j, 4.0, 6.0);
    }
    // From a little ahead: the snake cannot turn on the spot.
    const double h = rumbo * PI / 180.0;
    const double ax = x + 5.0 * std::sin(h);
    const double az = z + 5.0 * std::cos(h);
    // The start cell is rounded and clamped into the grid, and need not be open itself. Example:
    // rumbo 90 at x=10 gives ax=15 and si=65.
    const int si = std::clamp(static_cast<int>(std::lround(ax - x0)), 0, ancho - 1);
    const int sj = std::clamp(static_cast<int>(std::lround(az - z0)), 0, alto - 1);
    using Nodo = std::pair<double, int>;
    std::priority_queue<Nodo, std::vector<Nodo>, std::greater<Nodo>> cola;
    costo[indice(si, sj)] = 0;
    cola.push({0, indice(si, sj)});
    // Dijkstra with a min-heap of (cost, cell). Entries made stale by a cheaper later push are
    // skipped. Diagonal steps cost sqrt(2).
    while (!cola.empty()) {
        const auto [c, n] = cola.top();
        cola.pop();
        if (c > costo[n]) continue;
        const int i = n % ancho;
        const int j = n / ancho;
        for (int di = -1; di <= 1; ++di) {
            for (int dj = -1; dj <= 1; ++dj) {
                const int ni = i + di;
                const int nj = j + dj;
                if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= ancho || nj >= alto) continue;
                const int m = indice(ni, nj);
                if (!abierto[m]) continue;
                const double nc = c + std::hypot(di, dj);
                if (nc < costo[m]) {
                    costo[m] = nc;
                    previo[m] = n;
                    cola.push({nc, m});
                }
            }
        }
    }
    // Picks the approach whose start cell is cheapest to reach. Unreached cells keep 1e18 and
    // never beat it, since the test is strict. With none reachable, fin stays -1 and the route is
    // just the spot and a point 7 beyond along (0,1).
    double mejor = 1e18;
    int fin = -1;
    Llegada elegida{0, 1};
    for (const Llegada& l : llegadas) {
        const int i = static_cast<int>(std::lround(destino.x - 9 * l.dx - x0));
        const int j = static_cast<int>(std::lround(destino.z - 9 * l.dz - z0));
        if (i < 0 || j < 0 || i >= ancho || j >= alto) continue;
        if (costo[indice(i, j)] < mejor) {
            mejor = costo[indice(i, j)];
            fin = indice(i, j);
            elegida = l;
        }
    }
    std::vector<punto2d> ruta;
    // Walks previo back from the chosen cell to the start, then reverses the result into travel
    // order.
    for (int n = fin; n >= 0; n = previo[n]) {
        ruta.push_back({static_cast<float>(x0 + n % ancho), static_cast<float>(z0 + n / ancho)});
    }
    std::reverse(ruta.begin(), ruta.end());
    ruta.push_back(destino);
    // The point beyond the spot keeps the pursuit aiming straight through it, along the chosen
    // approach.
    ruta.push_back({static_cast<float>(destino.x + 7 * elegida.dx), static_cast<float>(destino.z + 7 * elegida.dz)});
    return ruta;
}

bool Piloto::seguir(const punto2d& destino, const std::function<bool()>& listo, double recorrido) {
    std::vector<punto2d> ruta = ruta_hasta(destino);
    size_t cerca = 0;
    int toques = 0;
    double andado = 0.0;
    // Each pass sends the previous decision's taps. The first pass has zero taps and only reads
    // the position. The distance travelled is summed from consecutive readings.
    for (;;) {
        const double antes_x = x, antes_z = z;
        if (!paso(toques)) {
            por_que = "no reading of the position: " + juego.howItEnded();
            break;
        }
        andado += std::hypot(x - antes_x, z - antes_z);
        toques = 0;
        if (listo()) {
            reanudar();
            return true;
        }
        if (andado > recorrido) {
            por_que = "the snake went " + std::to_string(andado) + " units without it";
            break;
        }
        // Pure pursuit: the first route point 5 units beyond the nearest one.
        double minimo = 1e18;
        // The nearest point is searched only forward from cerca, within 30 points, so passing
        // close to an earlier stretch of the route does not pull the target back.
        for (size_t i = cerca; i < ruta.size() && i < cerca + 30; ++i) {
            const double dist = std::hypot(ruta[i].x - x, ruta[i].z - z);
            if (dist < minimo) {
                minimo = dist;
                cerca = i;
            }
        }
        if (cerca + 1 >= ruta.size()) {
            // Past the spot without the catch: a new route from here.
            ruta = ruta_hasta(destino);
            cerca = 0;
            continue;
        }
        // The target is the first point at least 5 units away. The heading error becomes taps at 2
        // degrees each, limited to 6: an error of 17 gives lround(8.5) = 9, clamped to 6.
        size_t meta = cerca;
        while (meta + 1 < ruta.size() && std::hypot(ruta[meta].x - x, ruta[meta].z - z) < 5.0) ++meta;
        const double error = envolver(grados_hacia(ruta[meta].x - x, ruta[meta].z - z) - rumbo);
        toques = static_cast<int>(std::clamp(std::lround(error / 2.0), -6L, 6L));
    }
    // Failure paths end here with the game left running.
    reanudar();
    return false;
}

// Runs without stopping the game, turning at most 10 degrees every 30 ms: an error of -7 gives
// lround(-3.5) = -4, so girar(-8). listo is checked once more after the deadline.
bool Piloto::rumbo_fijo(double grados, const std::function<bool()>& listo, int ms) {
    const Deadline plazo(ms);
    while (!plazo.passed()) {
        if (listo()) return true;
        const double error = envolver(grados - rumbo);
        girar(2 * static_cast<int>(std::clamp(std::lround(error / 2.0), -5L, 5L)));
        juego.pause(30);
    }
    return listo();
}
