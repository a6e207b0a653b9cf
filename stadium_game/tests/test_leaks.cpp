// Games one after another, through the game-over screen and the menu, must
// give back their body pieces and queues.
#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

#include "apoyo.h"
#include "bucle.h"
#include "plataforma.h"
#include "recursos.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRISQUEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRISQUEL_ASAN 1
#endif
#endif
#ifdef BRISQUEL_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

namespace {

size_t heap_en_uso() {
#ifdef BRISQUEL_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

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
// each time the menu comes back, with the last game released.
struct Jugador {
    explicit Jugador(Brisquel& juego, int partidas) : p(juego), partidas(partidas) {}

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
        if (etapa == Etapa::Menu) heap.push_back(heap_en_uso());
        if (etapa == Etapa::Juego) {
            p.conos_estadio.clear();  // nothing ends it early
            p.pos_x = -15.0;          // a circle of radius 14 that fits the field
            p.crecimiento = 200;
            cuadros_por_partida.push_back(0);
        }
        if (etapa == Etapa::FinDeJuego) {
            cuadros_por_partida.back() = cuadros;
            cola.tecla(++jugadas < partidas ? SDLK_s : SDLK_n);
        }
        cuadros = 0;
    }

    Brisquel& p;
    const int partidas;
    ColaEventos cola;
    Etapa antes = Etapa::Arranque;
    int cuadros = 0;
    int jugadas = 0;
    std::vector<size_t> heap;  // at each return to the menu
    std::vector<int> cuadros_por_partida;
};

TEST(Leaks, GamesAfterGamesDoNotGrowTheHeap) {
    RelojQuieto reloj;
    ColaEventos sin_uso;
    Brisquel p;
    partida_de_prueba(p, sin_uso);
    Jugador jugador(p, 13);
    jugador.heap.reserve(20);
    jugador.cuadros_por_partida.reserve(20);
    p.sondear_evento = [&](SDL_Event* e) { return jugador.sondear(e); };

    EXPECT_EQ(menus_y_partidas(p), 0);
    ASSERT_EQ(jugador.cuadros_por_partida.size(), 13u);
    // A game may meet a cone at the start; most run their whole course.
    int largas = 0;
    for (int cuadros : jugador.cuadros_por_partida) {
        EXPECT_LT(cuadros, 5000) << "a game did not end";
        largas += cuadros > 540;
    }
    EXPECT_GE(largas, 10);
    // The first three games let the containers settle; ten more must add
    // nothing.
    ASSERT_EQ(jugador.heap.size(), 13u);
    const long crecio = static_cast<long>(jugador.heap[12]) - static_cast<long>(jugador.heap[3]);
    EXPECT_LT(crecio, 1024) << "the heap grows with every game";
    EXPECT_EQ(p.cuerpo, nullptr);
}

// What start-up loads lives in the game's one record: the texture table and
// the images kept for a new GL context, the models with their load flags and
// the outlines all go when the record goes, at the end of main.
void cargar_y_soltar(size_t antes) {
    Brisquel p;
    cargar_modelos(p);
    cargar_contornos(p);
    p.tabla_texturas.assign(NUM_TEXTURAS, 0);  // the names need a GL context; the table does not
    p.imagenes.assign(NUM_TEXTURAS, imagen{});
    for (int i = 0; i < NUM_TEXTURAS; ++i) ASSERT_TRUE(leer_entero(ARCHIVOS_TEXTURAS[i], p.imagenes[i].archivo));
    ASSERT_TRUE(p.banderas_escena[7] && p.medio_cargado);
    ASSERT_GT(p.interno.num_vertices, 2);
    EXPECT_GT(heap_en_uso(), antes + 1000000) << "the assets were not loaded";
}

TEST(Leaks, TheAssetsGoWithTheGameRecord) {
    cargar_y_soltar(heap_en_uso());  // the libraries' own first-use caches settle
    const size_t antes = heap_en_uso();
    cargar_y_soltar(antes);
    EXPECT_LT(static_cast<long>(heap_en_uso()) - static_cast<long>(antes), 1024) << "assets outlive the record";
}

}  // namespace
