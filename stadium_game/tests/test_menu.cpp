// The menu screens' keys, their debounce and the settings boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "apoyo.h"
#include "menu.h"

namespace {

class MenuTeclas : public ::testing::Test {
protected:
    void SetUp() override {
        sin_ventana(p, cola);
        reiniciar(p);  // stamps the debounce clock at 10000
    }
    // A key 300 ms after the previous one: clear of the debounce.
    std::string tecla(SDLKey k, long long despues = 300) {
        reloj.avanzar(despues);
        return salida_de([&] { tecla_menu(p, k); });
    }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
};

TEST_F(MenuTeclas, RestartPutsEverySwitchBack) {
    p.pantalla = 2;
    p.opcion_menu = 3;
    p.opcion_rapida = true;
    p.color_luz = 5;
    p.modo_alambre = true;
    p.texturas_activas = false;
    p.fin_juego = p.salir = p.fin_menu = true;
    reloj.poner(55555);
    reiniciar(p);
    EXPECT_EQ(p.pantalla, 3);
    EXPECT_EQ(p.opcion_menu, 0);
    EXPECT_FALSE(p.opcion_rapida);
    EXPECT_EQ(p.color_luz, 0);
    EXPECT_FALSE(p.modo_alambre);
    EXPECT_TRUE(p.texturas_activas);
    EXPECT_FALSE(p.fin_juego || p.salir || p.fin_menu);
    EXPECT_EQ(p.ultima_tecla, 55555);
}

TEST_F(MenuTeclas, DownWalksTheEntriesAndPrintsEachNewOne) {
    EXPECT_EQ(tecla(SDLK_DOWN), "1\n");
    EXPECT_EQ(tecla(SDLK_DOWN), "2\n");
    EXPECT_EQ(tecla(SDLK_DOWN), "3\n");
    EXPECT_EQ(tecla(SDLK_DOWN), "");
    EXPECT_EQ(p.opcion_menu, 3);
    EXPECT_EQ(tecla(SDLK_UP), "");
    EXPECT_EQ(p.opcion_menu, 2);
}

TEST_F(MenuTeclas, DebouncedKeysNeed250MillisecondsOfOneSharedClock) {
    // Right after the menu appears.
    tecla(SDLK_DOWN, 249);
    EXPECT_EQ(p.opcion_menu, 0);
    tecla(SDLK_DOWN, 1);  // 250 ms after the restart
    EXPECT_EQ(p.opcion_menu, 1);
    tecla(SDLK_DOWN, 100);
    EXPECT_EQ(p.opcion_menu, 1) << "two presses 100 ms apart move once";
    tecla(SDLK_UP, 149);
    EXPECT_EQ(p.opcion_menu, 1) << "249 ms after the accepted key";
    tecla(SDLK_UP, 1);
    EXPECT_EQ(p.opcion_menu, 0);

    // A blocked arrow still stamps the clock.
    tecla(SDLK_UP, 300);
    EXPECT_EQ(p.opcion_menu, 0);
    tecla(SDLK_DOWN, 200);
    EXPECT_EQ(p.opcion_menu, 0);

    // After a colour key, an s 100 ms later is ignored.
    p.pantalla = 1;
    tecla(SDLK_3, 300);
    EXPECT_EQ(p.color_luz, 2);
    tecla(SDLK_s, 100);
    EXPECT_FALSE(p.opcion_rapida);
    tecla(SDLK_s, 150);
    EXPECT_TRUE(p.opcion_rapida);
}

TEST_F(MenuTeclas, KeysActOnlyOnTheirScreens) {
    struct Caso {
        const char* nombre;
        int pantalla;
        int opcion;
        SDLKey tecla;
        // Expected afterwards.
        int pantalla_luego, opcion_luego, color;
        bool rapida, alambre, texturas, fin_menu, salir, fin_juego;
    };
    const Caso casos[] = {
        {"Return on play starts a game", 3, 0, SDLK_RETURN, 3, 0, 0, false, false, true, true, false, false},
        {"Return on settings", 3, 1, SDLK_RETURN, 1, 1, 0, false, false, true, false, false, false},
        {"Return on controls", 3, 2, SDLK_RETURN, 2, 2, 0, false, false, true, false, false, false},
        {"Return on exit", 3, 3, SDLK_RETURN, 3, 3, 0, false, false, true, true, true, true},
        {"Return on the settings screen", 1, 0, SDLK_RETURN, 1, 0, 0, false, false, true, false, false, false},
        {"Return on the controls screen", 2, 3, SDLK_RETURN, 2, 3, 0, false, false, true, false, false, false},
        {"Escape starts a game that ends the program", 2, 1, SDLK_ESCAPE, 2, 1, 0, false, false, true, true, true,
         false},
        {"Backspace goes back to entry 0", 1, 2, SDLK_BACKSPACE, 3, 0, 0, false, false, true, false, false,
         false},
        {"s on the settings screen", 1, 0, SDLK_s, 1, 0, 0, true, false, true, false, false, false},
        {"w on the settings screen", 1, 0, SDLK_w, 1, 0, 0, false, true, true, false, false, false},
        {"t on the settings screen", 1, 0, SDLK_t, 1, 0, 0, false, false, false, false, false, false},
        {"7 on the settings screen", 1, 0, SDLK_7, 1, 0, 6, false, false, true, false, false, false},
        {"1 on the settings screen", 1, 0, SDLK_1, 1, 0, 0, false, false, true, false, false, false},
        {"8 on the settings screen", 1, 0, SDLK_8, 1, 0, 0, false, false, true, false, false, false},
        {"s on the main menu", 3, 0, SDLK_s, 3, 0, 0, false, false, true, false, false, false},
        {"5 on the main menu", 3, 0, SDLK_5, 3, 0, 0, false, false, true, false, false, false},
        {"t on the controls screen", 2, 0, SDLK_t, 2, 0, 0, false, false, true, false, false, false},
        {"Down on the settings screen", 1, 1, SDLK_DOWN, 1, 2, 0, false, false, true, false, false, false},
        {"keypad 3 on the settings screen", 1, 0, SDLK_KP3, 1, 0, 0, false, false, true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reiniciar(p);
        p.pantalla = c.pantalla;
        p.opcion_menu = c.opcion;
        tecla(c.tecla);
        EXPECT_EQ(p.pantalla, c.pantalla_luego);
        EXPECT_EQ(p.opcion_menu, c.opcion_luego);
        EXPECT_EQ(p.color_luz, c.color);
        EXPECT_EQ(p.opcion_rapida, c.rapida);
        EXPECT_EQ(p.modo_alambre, c.alambre);
        EXPECT_EQ(p.texturas_activas, c.texturas);
        EXPECT_EQ(p.fin_menu, c.fin_menu);
        EXPECT_EQ(p.salir, c.salir);
        EXPECT_EQ(p.fin_juego, c.fin_juego);
    }
}

TEST_F(MenuTeclas, WindowCloseLeavesTheMenuForOneFrameOfGame) {
    cola.cerrar();
    bucle_menu(p);
    EXPECT_TRUE(p.fin_menu && p.salir && p.fin_juego);
}

TEST_F(MenuTeclas, TheLoopRunsUntilAKeyLeavesIt) {
    int cuadros = 0;
    p.intercambiar = [&] {
        ++cuadros;
        reloj.avanzar(100);
        if (cuadros == 3) cola.tecla(SDLK_DOWN);
        if (cuadros == 6) cola.tecla(SDLK_RETURN);  // entry 1: settings, the loop goes on
        if (cuadros == 9) cola.tecla(SDLK_ESCAPE);
    };
    salida_de([&] { bucle_menu(p); });
    EXPECT_EQ(cuadros, 10);
    EXPECT_EQ(p.pantalla, 1);
    EXPECT_TRUE(p.salir);
    EXPECT_FALSE(p.fin_juego);
}

TEST(MenuRecuadros, BoxesStandWhereTheSwitchesSay) {
    auto igual = [](const Recuadro& r, double x0, double x1, double y0, double y1) {
        return std::fabs(r.x0 - x0) < 1e-9 && std::fabs(r.x1 - x1) < 1e-9 && std::fabs(r.y0 - y0) < 1e-9 &&
               std::fabs(r.y1 - y1) < 1e-9;
    };
    // Defaults: slow, wireframe off, textures on, orange.
    EXPECT_TRUE(igual(recuadro_velocidad(false), 0.45, 0.60, 0.50, 0.60));
    EXPECT_TRUE(igual(recuadro_alambre(false), 0.70, 0.85, 0.60, 0.68));
    EXPECT_TRUE(igual(recuadro_texturas(true), 0.45, 0.60, 0.69, 0.77));
    EXPECT_TRUE(igual(recuadro_color(0), 0.45, 0.51, 0.78, 0.86));
    // Switched.
    EXPECT_TRUE(igual(recuadro_velocidad(true), 0.70, 0.85, 0.50, 0.60));
    EXPECT_TRUE(igual(recuadro_alambre(true), 0.45, 0.60, 0.60, 0.68));
    EXPECT_TRUE(igual(recuadro_texturas(false), 0.70, 0.85, 0.69, 0.77));
    EXPECT_TRUE(igual(recuadro_color(2), 0.575, 0.635, 0.78, 0.86));
    EXPECT_TRUE(igual(recuadro_color(6), 0.825, 0.885, 0.78, 0.86));
}

}  // namespace
