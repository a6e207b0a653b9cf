/*
 * Ends the game when the snake leaves its level's open area, comes within 2 units of a cone, or
 * comes within 2.5 units of an older point of its own trail. Each test only sets fin_juego; the
 * wall and trail tests also stop the snake.
 */
#include "colisiones.h"

namespace {

bool fuera_de_muros(const Brisquel& p) {
    const float x = static_cast<float>(p.pos_x);
    const float z = static_cast<float>(p.pos_z);
    if (p.nivel == 1) return !punto_en_contorno(p.interno, x, z);
    return !punto_en_contorno(p.exterior, x, z) || punto_en_contorno(p.estadio, x, z) ||
           punto_en_contorno(p.edif_a, x, z) || punto_en_contorno(p.edif_b, x, z) ||
           punto_en_contorno(p.edif2, x, z);
}

double distancia2(const Brisquel& p, const punto2d& q) {
    const double dx = p.pos_x - q.x;
    const double dz = p.pos_z - q.z;
    return dx * dx + dz * dz;
}

}  // namespace

void prueba_de_muros(Brisquel& p) {
    // Counts from 0 through 10 without testing, so the walls are tested on every 12th call.
    if (p.contador_muros <= 10) {
        ++p.contador_muros;
        return;
    }
    if (fuera_de_muros(p)) {
        p.velocidad = 0.0f;
        p.fin_juego = true;
    }
    p.contador_muros = 0;
}

void prueba_de_conos(Brisquel& p) {
    const std::deque<punto2d>& conos = p.nivel == 1 ? p.conos_estadio : p.conos_ciudad;
    for (const punto2d& c : conos) {
        if (distancia2(p, c) < 4.0) p.fin_juego = true;
    }
}

void prueba_de_rastro(Brisquel& p) {
    const size_t n = p.rastro.size();
    if (n <= RASTRO_LIBRE) return;
    // Skips the last RASTRO_LIBRE entries, which lie too close to the head to count as a crash.
    for (size_t i = 0; i < n - RASTRO_LIBRE; ++i) {
        if (distancia2(p, p.rastro[i]) < 6.25) {
            p.velocidad = 0.0f;
            p.fin_juego = true;
        }
    }
}
