// Games one after another must give back their body pieces and queues.
#include <gtest/gtest.h>
#include <malloc.h>

#include "apoyo.h"
#include "bucle.h"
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

// One game from the menu to its end and back: a long body, a full trail.
void una_partida(Brisquel& p, ColaEventos& cola) {
    cola.tecla(SDLK_RETURN);
    int cuadros = 0;
    p.intercambiar = [&] {
        if (p.etapa == Etapa::Juego && ++cuadros == 1) p.crecimiento = 400;
        if (p.etapa == Etapa::Juego && cuadros % 7 == 0) cola.tecla(SDLK_LEFT);  // a wide circle
        if (p.etapa == Etapa::FinDeJuego) cola.tecla(SDLK_s);
    };
    reiniciar(p);
    bucle_menu(p);
    jugar_partida(p);
}

TEST(Leaks, GamesAfterGamesDoNotGrowTheHeap) {
    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
    sin_ventana(p, cola);
    texturas_falsas(p);
    contornos_de_prueba(p);
    for (int i = 0; i < 3; ++i) una_partida(p, cola);
    const size_t asentado = heap_en_uso();
    for (int i = 0; i < 10; ++i) una_partida(p, cola);
    const long crecio = static_cast<long>(heap_en_uso()) - static_cast<long>(asentado);
    EXPECT_LT(crecio, 64 * 1024) << "the heap grows with every game";
    EXPECT_EQ(p.cuerpo, nullptr);
}

}  // namespace
