/*
 * Sets up one game. It first checks that the field and city outlines can hold points and makes a
 * fresh one-node body. It then places both food spots and 25 cones per area by drawing points in a
 * box and retrying until the matching outline accepts them. Draws follow juego_rand's fixed
 * sequence, so the order of draws fixes every placement. Position, score, digit images, level and
 * camera then return to their starts, and terminar_partida releases the containers' storage and
 * the body.
 */
#include "partida.h"

#include <algorithm>
#include <iostream>

#include "plataforma.h"
#include "recursos.h"

// r runs from 0 to 32767, so the result spans lo..hi inclusive. For CAMPO's x this gives 44 at r =
// 0 and -44 at r = 32767.
double aleatorio_entre(double lo, double hi) { return lo + (hi - lo) * juego_rand() / 32767.0; }

punto2d punto_al_azar(const Caja& caja) {
    punto2d q;
    q.x = static_cast<float>(aleatorio_entre(caja.x_a, caja.x_b));
    q.z = static_cast<float>(aleatorio_entre(caja.z_a, caja.z_b));
    return q;
}

bool punto_de_campo(const Brisquel& p, const punto2d& q) { return punto_en_contorno(p.interno, q.x, q.z); }

bool punto_de_ciudad(const Brisquel& p, const punto2d& q) {
    return punto_en_contorno(p.exterior, q.x, q.z) && !punto_en_contorno(p.estadio, q.x, q.z) &&
           !punto_en_contorno(p.edif_a, q.x, q.z) && !punto_en_contorno(p.edif_b, q.x, q.z) &&
           !punto_en_contorno(p.edif2, q.x, q.z);
}

punto2d hasta_aceptar(punto2d q, const Caja& caja, const std::function<bool(const punto2d&)>& aceptable,
                      const char* archivo, const std::function<void()>& al_fallar) {
    // The first point is tested before any redraw. fallar is reached once that point and 99,999
    // redraws have all been refused.
    for (int sorteos = 1; !aceptable(q); ++sorteos) {
        if (sorteos >= SORTEOS_MAXIMOS) {
            fallar(std::string(archivo) + ": no acceptable place for the food or a cone in " +
                   std::to_string(SORTEOS_MAXIMOS) + " draws");
        }
        if (al_fallar) al_fallar();
        q = punto_al_azar(caja);
    }
    return q;
}

namespace {

// At least a triangle, and its bounding box meets the box points are drawn in.
bool util(const contorno& c, const Caja& caja) {
    if (c.num_vertices < 3) return false;
    const auto [xmin, xmax] = std::minmax_element(c.xs.begin(), c.xs.end());
    const auto [zmin, zmax] = std::minmax_element(c.zs.begin(), c.zs.end());
    // min and max are taken because a box may store its bounds either way round, as CAMPO's x runs
    // from 44 down to -44. The overlap test is strict.
    return *xmin < std::max(caja.x_a, caja.x_b) && *xmax > std::min(caja.x_a, caja.x_b) &&
           *zmin < std::max(caja.z_a, caja.z_b) && *zmax > std::min(caja.z_a, caja.z_b);
}

}  // namespace

void comprobar_contornos(const Brisquel& p) {
    if (!util(p.interno, CAMPO)) {
        fallar(std::string(ARCHIVO_INTERNO) +
               ": the field outline is missing or unusable (it needs 3 vertices around x -44..44, "
               "z -58..61); the food and the cones cannot be placed");
    }
    if (!util(p.exterior, CIUDAD)) {
        fallar(std::string(ARCHIVO_EXTERIOR) +
               ": the city outline is missing or unusable (it needs 3 vertices around x -415..140, "
               "z -500..242); the food and the cones cannot be placed");
    }
}

void preparar_partida(Brisquel& p) {
    comprobar_contornos(p);
    liberar_cuerpo(p);
    p.cuerpo = new nodo_cuerpo();

    const auto campo = [&](const punto2d& q) { return punto_de_campo(p, q); };
    const auto ciudad = [&](const punto2d& q) { return punto_de_ciudad(p, q); };
    // City food is drawn before field food, and swapping these lines changes which random numbers
    // each one gets.
    p.comida_nivel2 = punto_al_azar(CIUDAD);
    p.comida_nivel1 = punto_al_azar(CAMPO);
    p.comida_nivel1 = hasta_aceptar(p.comida_nivel1, CAMPO, campo, ARCHIVO_INTERNO);
    p.comida_nivel2 = hasta_aceptar(p.comida_nivel2, CIUDAD, ciudad, ARCHIVO_EXTERIOR,
                                    [] { std::cout << "PASE POR ACA " << std::endl; });

    // serpiente compares against exactly these two values to pick the head's lead.
    p.velocidad = p.opcion_rapida ? 0.5f : 0.25f;
    p.rastro.clear();

    p.conos_ciudad.clear();
    for (int i = 0; i < 25; ++i) {
        // Only redraws after a refused first city draw use CIUDAD_REDIBUJO, whose z stops at -148
        // rather than -500.
        p.conos_ciudad.push_back(hasta_aceptar(punto_al_azar(CIUDAD), CIUDAD_REDIBUJO, ciudad, ARCHIVO_EXTERIOR));
    }
    p.conos_estadio.clear();
    for (int i = 0; i < 25; ++i) {
        p.conos_estadio.push_back(hasta_aceptar(punto_al_azar(CAMPO), CAMPO, campo, ARCHIVO_INTERNO));
    }

    p.pos_x = 0.0;
    p.pos_z = 0.0;
    p.rumbo = 0.0;
    p.en_marcha = true;
    p.crecimiento = 0;
    p.capturas = 0;
    p.puntaje = 0;
    p.centenas = 0;
    p.digito_centenas = TEX_DIGITO_0;
    p.digito_decenas = TEX_DIGITO_0;
    p.digito_unidades = TEX_DIGITO_0;
    p.textura_centenas = p.tabla_texturas[TEX_DIGITO_0];
    p.textura_decenas = p.tabla_texturas[TEX_DIGITO_0];
    p.textura_unidades = p.tabla_texturas[TEX_DIGITO_0];
    // This is level 1's image, one past the 0 digit in the table.
    p.textura_digito_nivel = p.tabla_texturas[TEX_DIGITO_0 + 1];
    p.nivel = 1;
    p.altura_barrera = 0.0f;
    p.contador_muros = 0;
    p.camara = 0;
    p.mezcla_camara = 0.0;
    p.elevacion_orbital = -10.0f;
    p.azimut_orbital = 0.0f;
    p.radio_orbital = -10.0f;
    p.fase_comida = 0.0;
}

void terminar_partida(Brisquel& p) {
    // Swapping with empty deques frees their storage, which clear would keep.
    std::deque<punto2d>().swap(p.rastro);
    std::deque<punto2d>().swap(p.conos_ciudad);
    std::deque<punto2d>().swap(p.conos_estadio);
    liberar_cuerpo(p);
}
