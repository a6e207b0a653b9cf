// Games one after another must give back their body pieces and queues.
#include <gtest/gtest.h>
#include <malloc.h>

#include "apoyo.h"
#include "bucle.h"
#include "hud.h"
#include "menu.h"
#include "partida.h"
#include "plataforma.h"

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

// One game: a long body and a full trail, then the game's end.
int una_partida(Brisquel& p) {
    reiniciar(p);
    preparar_partida(p);
    p.conos_estadio.clear();  // nothing ends it early
    p.pos_x = -15.0;          // a circle of radius 21 that fits the field
    p.crecimiento = 400;
    int cuadros = 0;
    while (!p.fin_juego && cuadros < 3000) {
        if (cuadros++ % 3 == 0) p.rumbo += 2.0;  // a wide circle
        cuadro_de_juego(p);
    }
    salir_del_juego(p);
    terminar_partida(p);
    return cuadros;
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

TEST(Leaks, GamesAfterGamesDoNotGrowTheHeap) {
    RelojQuieto reloj;
    ColaEventos cola;
    Brisquel p;
    partida_de_prueba(p, cola);
    for (int i = 0; i < 3; ++i) ASSERT_GT(una_partida(p), 300);
    const size_t asentado = heap_en_uso();
    for (int i = 0; i < 10; ++i) ASSERT_GT(una_partida(p), 300);
    const long crecio = static_cast<long>(heap_en_uso()) - static_cast<long>(asentado);
    EXPECT_LT(crecio, 1024) << "the heap grows with every game";
    EXPECT_EQ(p.cuerpo, nullptr);
}

}  // namespace
