/*
 * Moves the snake and handles eating. Each moving step overwrites the first body node with the new
 * head pose and inserts a copy of its old pose behind it. The last node is then removed unless
 * growth is pending, and rastro gains and drops positions at the same pace. A capture places new
 * food away from cones, adds 60 steps of growth, raises the score and its digit images, and moves
 * to level 2 on the second capture.
 */
#include "serpiente.h"

#include "partida.h"
#include "recursos.h"

void paso_de_movimiento(Brisquel& p) {
    p.pos_x += p.seno_rumbo * p.velocidad;
    p.pos_z += p.coseno_rumbo * p.velocidad;
}

void actualizar_cuerpo(Brisquel& p) {
    if (p.velocidad == 0.0f) return;
    nodo_cuerpo* primero = p.cuerpo;
    nodo_cuerpo* n = new nodo_cuerpo(*primero);
    double adelanto = 0.0;
    // The head piece leads the position by 0.125 at slow speed and 0.375 at fast speed; any other
    // speed gives no lead.
    if (p.velocidad == 0.25f) adelanto = 0.125;
    if (p.velocidad == 0.5f) adelanto = 0.375;
    primero->x = p.pos_x + p.seno_rumbo * adelanto;
    primero->y = -0.4;
    primero->z = p.pos_z + p.coseno_rumbo * adelanto;
    primero->angulo = p.rumbo;
    primero->siguiente = n;

    const punto2d aqui{static_cast<float>(p.pos_x), static_cast<float>(p.pos_z)};
    if (p.crecimiento != 0) {
        p.rastro.push_back(aqui);
        --p.crecimiento;
        return;
    }
    // Keep the length: drop the last piece, unless the copy just made is
    // the last one (the first moving frame grows the list to two pieces).
    if (n->siguiente) {
        nodo_cuerpo* antes = primero;
        while (antes->siguiente->siguiente) antes = antes->siguiente;
        delete antes->siguiente;
        antes->siguiente = nullptr;
    }
    p.rastro.push_back(aqui);
    p.rastro.pop_front();
}

namespace {

bool lejos_de_conos(const std::deque<punto2d>& conos, const punto2d& punto) {
    bool lejos = true;
    for (const punto2d& c : conos) {
        const double dx = punto.x - c.x;
        const double dz = punto.z - c.z;
        // A squared distance below 4 means within 2 units of a cone.
        if (dx * dx + dz * dz < 4.0) lejos = false;
    }
    return lejos;
}

void nueva_comida(Brisquel& p) {
    if (p.nivel == 1) {
        p.comida_nivel1 = hasta_aceptar(punto_al_azar(CAMPO), CAMPO,
                                        [&](const punto2d& q) {
                                            return punto_de_campo(p, q) && lejos_de_conos(p.conos_estadio, q);
                                        },
                                        ARCHIVO_INTERNO);
    } else {
        p.comida_nivel2 = hasta_aceptar(punto_al_azar(CIUDAD), CIUDAD,
                                        [&](const punto2d& q) {
                                            return punto_de_ciudad(p, q) && lejos_de_conos(p.conos_ciudad, q);
                                        },
                                        ARCHIVO_EXTERIOR);
    }
}

bool es_uno_de(int valor, int primero, int paso, int ultimo) {
    return valor >= primero && valor <= ultimo && (valor - primero) % paso == 0;
}

void acarrear(Brisquel& p) {
    const int centenas = p.centenas;
    // The test uses the hundreds from before this call's update. At score 20, 20 - 0 = 20 bumps
    // the tens and zeroes the units; at 100 only the second test fires, giving 1, 0, 0.
    if (es_uno_de(p.puntaje - 100 * centenas, 10, 10, 90)) {
        ++p.digito_decenas;
        p.digito_unidades = TEX_DIGITO_0;
    }
    if (es_uno_de(p.puntaje, 100, 100, 900)) {
        ++p.digito_centenas;
        ++p.centenas;
        p.digito_decenas = TEX_DIGITO_0;
        p.digito_unidades = TEX_DIGITO_0;
    }
    // Below 10, the tens and hundreds keep the 0 images set in preparar_partida.
    if (p.puntaje >= 10) {
        p.textura_centenas = p.tabla_texturas[p.digito_centenas];
        p.textura_decenas = p.tabla_texturas[p.digito_decenas];
        p.textura_unidades = p.tabla_texturas[p.digito_unidades];
    }
}

}  // namespace

void prueba_de_captura(Brisquel& p) {
    const punto2d& f = p.nivel == 1 ? p.comida_nivel1 : p.comida_nivel2;
    const double dx = p.pos_x - f.x;
    const double dz = p.pos_z - f.z;
    // A capture needs a squared distance below 4: position (1, 1) against food at (0, 0) gives 2
    // and is caught.
    if (dx * dx + dz * dz >= 4.0) return;

    // New food is drawn while nivel is still the old level. On the second capture new field food
    // is therefore placed, and level 2 keeps the city food from preparar_partida.
    nueva_comida(p);
    ++p.capturas;
    p.crecimiento += 60;
    ++p.puntaje;
    // Past 999 the digits would run beyond the digit images: the score
    // goes on, its picture stays at 999.
    const bool mostrado = p.puntaje <= PUNTAJE_MAXIMO_MOSTRADO;
    if (mostrado) {
        ++p.digito_unidades;
        p.textura_unidades = p.tabla_texturas[p.digito_unidades];
    }
    if (p.capturas == 2) {
        p.nivel = 2;
        p.altura_barrera = 5.0f;
        p.textura_digito_nivel = p.tabla_texturas[TEX_DIGITO_0 + 2];
    }
    if (mostrado) acarrear(p);
}
