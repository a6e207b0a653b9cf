// Games one after another, through the game-over screen and the menu, must
// give back their body pieces and queues. What is measured is what the
// game's own code holds on the heap (game_heap.h), whatever the GL driver
// keeps; a body left behind on purpose shows that the measure sees a leak.
#include <gtest/gtest.h>

#include <vector>

#include "../../tools/leakcheck/game_heap.h"
#include "apoyo.h"
#include "bucle.h"
#include "plataforma.h"
#include "recursos.h"

namespace {

long long heap_del_juego() { return game_heap::live().bytes; }

// A frozen clock whose sleeps return at once and keep no record.
struct RelojQuieto {
    RelojQuieto() {
        poner_fuente_reloj([] { return 1000LL; });
        poner_fuente_dormir([](long long) {});
    }
    ~RelojQuieto() {
        poner_fuente_reloj(nullptr);
        poner_fuente_dormir(nullptr);
    }
};

// A player for the program's own loops: Return in the menu; in each game a
// body that grows for 200 frames and then keeps its length, a circle and a
// half (Left every second frame, 360 frames round), then straight into the
// wall; S on the game-over screen, N after the last game. The heap is read
// each time the menu comes back, with the last game released. With `fuga`
// the game loses each body on the game-over screen (the player keeps it, so
// that the sanitizer's own leak check stays quiet).
struct Jugador {
    Jugador(Brisquel& juego, int partidas, bool fuga = false) : p(juego), partidas(partidas), fuga(fuga) {}

    // Stands in for the window library's event queue: one call per event,
    // and a last call with nothing per frame, where the player decides.
    int sondear(SDL_Event* e) {
        if (!cola.eventos.empty()) {
            *e = cola.eventos.front();
            cola.eventos.pop_front();
            return 1;
        }
        if (p.etapa != antes) empezar(p.etapa);
        if (p.etapa == Etapa::Menu) {
            cola.tecla(SDLK_RETURN);
        } else if (p.etapa == Etapa::Juego) {
            if (cuadros < 540 && cuadros % 2 == 0) cola.tecla(SDLK_LEFT);
            ++cuadros;
            if (cuadros > 5000) cola.tecla(SDLK_q);  // a game that never ends fails below
        }
        return 0;
    }

    void empezar(Etapa etapa) {
        antes = etapa;
        if (etapa == Etapa::Menu) heap.push_back(heap_del_juego());
        if (etapa == Etapa::Juego) {
            p.conos_estadio.clear();  // nothing ends it early
            p.pos_x = -15.0;          // a circle of radius 14 that fits the field
            p.crecimiento = 200;
            cuadros_por_partida.push_back(0);
        }
        if (etapa == Etapa::FinDeJuego) {
            cuadros_por_partida.back() = cuadros;
            if (fuga) {
                perdidos.push_back(p.cuerpo);
                p.cuerpo = nullptr;
            }
            cola.tecla(++jugadas < partidas ? SDLK_s : SDLK_n);
        }
        cuadros = 0;
    }

    // The bodies lost, given back to the game to free at the end.
    void soltar_perdidos() {
        for (nodo_cuerpo* cuerpo : perdidos) {
            p.cuerpo = cuerpo;
            liberar_cuerpo(p);
        }
        perdidos.clear();
    }

    Brisquel& p;
    const int partidas;
    const bool fuga;
    std::vector<nodo_cuerpo*> perdidos;
    ColaEventos cola;
    Etapa antes = Etapa::Arranque;
    int cuadros = 0;
    int jugadas = 0;
    std::vector<long long> heap;  // at each return to the menu
    std::vector<int> cuadros_por_partida;
};

// Plays `partidas` games through the program's loops; the heap at each
// return to the menu.
std::vector<long long> jugar(int partidas, bool fuga) {
    RelojQuieto reloj;
    ColaEventos sin_uso;
    Brisquel p;
    partida_de_prueba(p, sin_uso);
    Jugador jugador(p, partidas, fuga);
    jugador.heap.reserve(20);
    jugador.cuadros_por_partida.reserve(20);
    jugador.perdidos.reserve(20);
    p.sondear_evento = [&](SDL_Event* e) { return jugador.sondear(e); };

    EXPECT_EQ(menus_y_partidas(p), 0);
    EXPECT_EQ(jugador.cuadros_por_partida.size(), static_cast<size_t>(partidas));
    // A game may meet a cone at the start; most run their whole course.
    int largas = 0;
    for (int cuadros : jugador.cuadros_por_partida) {
        EXPECT_LT(cuadros, 5000) << "a game did not end";
        largas += cuadros > 540;
    }
    EXPECT_GE(largas, partidas - 3);
    EXPECT_EQ(p.cuerpo, nullptr);
    jugador.soltar_perdidos();
    EXPECT_FALSE(game_heap::overflowed());
    return jugador.heap;
}

TEST(Leaks, GamesAfterGamesDoNotGrowTheHeap) {
    const std::vector<long long> heap = jugar(13, false);
    // The first three games let the containers settle; ten more must add
    // nothing.
    ASSERT_EQ(heap.size(), 13u);
    EXPECT_EQ(heap[12], heap[3]) << "the heap grows with every game";
}

TEST(Leaks, ABodyLostAtEveryGameIsSeen) {
    const std::vector<long long> heap = jugar(6, true);
    ASSERT_EQ(heap.size(), 6u);
    // Each game leaves its body of a few hundred pieces.
    EXPECT_GT(heap[5] - heap[3], 2 * 1024) << "a body lost at every game did not show";
}

// What start-up loads lives in the game's one record: the texture table and
// the images kept for a new GL context, the models with their load flags and
// the outlines all go when the record goes, at the end of main.
void cargar_y_soltar(long long antes) {
    Brisquel p;
    cargar_modelos(p);
    cargar_contornos(p);
    p.tabla_texturas.assign(NUM_TEXTURAS, 0);  // the names need a GL context; the table does not
    p.imagenes.assign(NUM_TEXTURAS, imagen{});
    for (int i = 0; i < NUM_TEXTURAS; ++i) ASSERT_TRUE(leer_entero(ARCHIVOS_TEXTURAS[i], p.imagenes[i].archivo));
    ASSERT_TRUE(p.banderas_escena[7] && p.medio_cargado);
    ASSERT_GT(p.interno.num_vertices, 2);
    EXPECT_GT(heap_del_juego(), antes + 1000000) << "the assets were not loaded";
}

TEST(Leaks, TheAssetsGoWithTheGameRecord) {
    cargar_y_soltar(heap_del_juego());  // first-use caches settle
    const long long antes = heap_del_juego();
    cargar_y_soltar(antes);
    EXPECT_LT(heap_del_juego() - antes, 1024) << "assets outlive the record";
}

}  // namespace
