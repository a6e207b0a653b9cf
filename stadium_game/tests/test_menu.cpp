// The menu screens' keys, their debounce and the settings boxes; and the
// three screens as pixels of a real GL window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "apoyo.h"
#include "menu.h"

namespace {

// Fixture for the menu's key handling with no GL drawing. The fake clock, the event queue and the
// game record are shared by every key a test sends.
class MenuTeclas : public ::testing::Test {
protected:
    void SetUp() override {
        // Keys and settings only change fields of `p`, so these tests set the record up through
        // `sin_ventana` rather than `partida_con_ventana` as MenuDibujo does.
        sin_ventana(p, cola);
        reiniciar(p);  // stamps the debounce clock at 10000
    }
    // A key 300 ms after the previous one: clear of the debounce.
    std::string tecla(SDLKey k, long long despues = 300) {
        // The clock moves before the key, so `despues` is the gap since the previous key, or since
        // the restart's stamp. The default of 300 clears the 250 ms debounce.
        reloj.avanzar(despues);
        // Returns what `tecla_menu` printed, so a test can compare the text a move prints.
        return salida_de([&] { tecla_menu(p, k); });
    }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
};

TEST_F(MenuTeclas, RestartPutsEverySwitchBack) {
    // Every field is set away from its restart value, so one that `reiniciar` forgets shows.
    p.pantalla = 2;
    p.opcion_menu = 3;
    p.opcion_rapida = true;
    p.color_luz = 5;
    p.modo_alambre = true;
    p.texturas_activas = false;
    p.fin_juego = p.salir = p.fin_menu = true;
    // A clock value other than the SetUp stamp shows that the restart stamps the clock's current
    // time, not a fixed one.
    reloj.poner(55555);
    reiniciar(p);
    // Screen 3 is the main menu, 1 the settings screen and 2 the controls screen, as the cases
    // below show.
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
    // Each accepted Down prints the new entry's index. At entry 3 Down neither moves nor prints.
    EXPECT_EQ(tecla(SDLK_DOWN), "1\n");
    EXPECT_EQ(tecla(SDLK_DOWN), "2\n");
    EXPECT_EQ(tecla(SDLK_DOWN), "3\n");
    EXPECT_EQ(tecla(SDLK_DOWN), "");
    EXPECT_EQ(p.opcion_menu, 3);
    // Up moves without printing anything.
    EXPECT_EQ(tecla(SDLK_UP), "");
    EXPECT_EQ(p.opcion_menu, 2);
}

// Trace from the restart stamp: Down at +249 is refused, and Down at +250 is taken. Down at +350
// is refused. Up at +499 is refused and Up at +500 is taken. Up at +499 is 249 ms after the
// accepted key but 149 ms after the refused one, so a refused key does not restart the count.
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
    // A digit key n sets colour n−1, so 3 gives 2. The later s keys show that digits and s share
    // the arrows' debounce.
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
    // Return on main-menu entries 1 and 2 opens screens 1 and 2. Entry 0 only ends the menu, while
    // entry 3 also sets `salir` and `fin_juego`. Escape sets `fin_menu` and `salir` but not
    // `fin_juego`. Digits outside 1–7 and keypad digits leave the colour at 0. s, w, t and digits
    // act only on screen 1, where t turns textures off.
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
        // Each case starts from the restart's switches and stamp. `tecla`'s 300 ms then clears the
        // debounce.
        reiniciar(p);
        p.pantalla = c.pantalla;
        p.opcion_menu = c.opcion;
        tecla(c.tecla);
        // Every field is checked in every case, so a key that also changes something it should not
        // fails.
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
    // A window-close event leaves the same three flags as Return on the exit entry.
    cola.cerrar();
    bucle_menu(p);
    EXPECT_TRUE(p.fin_menu && p.salir && p.fin_juego);
}

TEST_F(MenuTeclas, TheLoopRunsUntilAKeyLeavesIt) {
    int cuadros = 0;
    // The swap hook runs once per frame, and each frame moves the clock 100 ms, so keys queued
    // three frames apart clear the debounce. Frame 3 queues Down (entry 1), and frame 6 queues
    // Return, which opens screen 1. Frame 9 queues Escape. A key queued in a swap is read the next
    // frame, so the loop ends after frame 10.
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
    // The bounds are sums of decimal fractions, so they are compared within 1e-9, not exactly.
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
    // Colour boxes are 0.06 wide and step 0.0625 per colour: colour 2 starts at 0.45 + 2 × 0.0625
    // = 0.575, and colour 6 at 0.825.
    EXPECT_TRUE(igual(recuadro_color(2), 0.575, 0.635, 0.78, 0.86));
    EXPECT_TRUE(igual(recuadro_color(6), 0.825, 0.885, 0.78, 0.86));
}

// --- The screens as the player sees them ---

// A menu drawing into the test window with lighting on, as after the
// restart, and images whose colours tell their parts apart: the arrow red;
// the main menu and the controls screen a top and a bottom colour; the
// settings screen green above and blue below, but for a yellow texel at its
// bottom-left corner, which is what the boxes show.
class MenuDibujo : public ::testing::Test {
protected:
    void SetUp() override {
        partida_con_ventana(p, cola);
        glDisable(GL_LIGHT1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        reiniciar(p);
        imagenes = {imagen_de({{ROJO}}), imagen_de({{VERDE}, {AZUL}}),
                    imagen_de({{VERDE, VERDE, VERDE, VERDE},
                               {VERDE, VERDE, VERDE, VERDE},
                               {AZUL, AZUL, AZUL, AZUL},
                               {AMARILLO, AZUL, AZUL, AZUL}}),
                    imagen_de({{MAGENTA}, {CIAN}})};
        // The four textures the menu screens draw are replaced by the test images, so each pixel's
        // colour names the image it came from.
        p.tabla_texturas[TEX_FLECHA] = imagenes[0];
        p.tabla_texturas[TEX_MENU] = imagenes[1];
        p.tabla_texturas[TEX_SETTINGS] = imagenes[2];
        p.tabla_texturas[TEX_CONTROLES] = imagenes[3];
    }
    void TearDown() override {
        // Frees the four names made in SetUp.
        glDeleteTextures(static_cast<GLsizei>(imagenes.size()), imagenes.data());
        glDisable(GL_TEXTURE_2D);
    }

    RelojFalso reloj;
    ColaEventos cola;
    Brisquel p;
    std::vector<GLuint> imagenes;
};

TEST_F(MenuDibujo, TheArrowPointsAtTheChosenEntryOverTheUprightImage) {
    // The arrow's middle steps down 0.09 per entry: entry 0 at 0.665 and entry 3 at 0.935. Its tip
    // points right to about x 0.365. Every probe around it must show the blue lower half of the
    // image.
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE("entry " + std::to_string(s));
        p.opcion_menu = s;
        cuadro_menu(p);
        const double y = 0.665 + 0.09 * s;  // the arrow's middle
        comprobar_pixeles({
            {"image, top", 0.50, 0.20, VERDE},
            {"image, bottom", 0.50, 0.60, AZUL},
            {"arrow", 0.34, y, ROJO},
            {"arrow, near its tip", 0.365, y, ROJO},
            {"arrow, near its upper corner", 0.332, y - 0.022, ROJO},
            {"arrow, near its lower corner", 0.332, y + 0.022, ROJO},
            {"beyond the tip", 0.375, y, AZUL},
            {"left of the arrow", 0.325, y, AZUL},
            {"above the arrow", 0.332, y - 0.03, AZUL},
            {"below the arrow", 0.332, y + 0.03, AZUL},
        });
    }
}

TEST_F(MenuDibujo, SettingsBoxesAreThickOutlinesWhereTheSwitchesSay) {
    struct Caso {
        const char* nombre;
        bool rapida, alambre, texturas;
        int color;
    };
    const Caso casos[] = {
        // No two switches are always equal or always opposite.
        {"defaults", false, false, true, 0},
        {"quick, colour 3", true, false, true, 3},
        {"wireframe, colour 6", false, true, true, 6},
        {"quick, wireframe, no textures, colour 1", true, true, false, 1},
    };
    // Screen 1 is the settings screen, whose image has the yellow corner texel.
    p.pantalla = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        p.opcion_rapida = c.rapida;
        p.modo_alambre = c.alambre;
        p.texturas_activas = c.texturas;
        p.color_luz = c.color;
        cuadro_menu(p);
        cuadro_menu(p);  // the boxes show what the last frame left bound
        std::vector<Pixel> pixeles = {{"image, top", 0.50, 0.20, VERDE}};
        // Each box: where it stands and where the switch would move it.
        struct Caja {
            const char* nombre;
            Recuadro aqui, alli;
        };
        // The other place of each box is where the flipped switch would put it. For colour that is
        // 2, or 0 when the colour is already 0.
        const Caja cajas[] = {
            {"speed", recuadro_velocidad(c.rapida), recuadro_velocidad(!c.rapida)},
            {"wireframe", recuadro_alambre(c.alambre), recuadro_alambre(!c.alambre)},
            {"textures", recuadro_texturas(c.texturas), recuadro_texturas(!c.texturas)},
            {"light colour", recuadro_color(c.color), recuadro_color(c.color == 0 ? 2 : 0)},
        };
        std::deque<std::string> nombres;  // the failure messages, kept in place
        // Pixel probes keep a `const char*` to their name. A deque does not move its elements on
        // `push_back`, so those pointers stay valid where a vector's could dangle.
        const auto pixel = [&](const std::string& nombre, double x, double y, Color color) {
            nombres.push_back(nombre);
            pixeles.push_back({nombres.back().c_str(), x, y, color});
        };
        for (const Caja& k : cajas) {
            const double y = (k.aqui.y0 + k.aqui.y1) / 2;
            const double ancho = 4.0 / ANCHO_VENTANA;  // inside a line 10 pixels wide
            // Four pixels in from each edge lies inside the thick line and shows yellow. The
            // middle of the box stays the blue image, so the box is an outline. The flipped place
            // shows blue because no box is drawn there.
            pixel(std::string(k.nombre) + " box, left side", k.aqui.x0 + ancho, y, AMARILLO);
            pixel(std::string(k.nombre) + " box, right side", k.aqui.x1 - ancho, y, AMARILLO);
            pixel(std::string(k.nombre) + " box, inside", (k.aqui.x0 + k.aqui.x1) / 2, y, AZUL);
            pixel(std::string(k.nombre) + " box, not yet here", k.alli.x0, y, AZUL);
        }
        comprobar_pixeles(pixeles);
        // The thick outlines must not leave their line width to later drawing: it is back to 1.
        GLfloat ancho_linea = 0;
        glGetFloatv(GL_LINE_WIDTH, &ancho_linea);
        EXPECT_EQ(ancho_linea, 1.0f);
    }
}

TEST_F(MenuDibujo, TheControlsScreenIsItsImageAndAnyOtherScreenNothing) {
    p.pantalla = 2;
    cuadro_menu(p);
    // At the arrow's entry-0 spot the controls screen shows its cyan half, so this screen draws no
    // arrow.
    comprobar_pixeles({{"top", 0.5, 0.2, MAGENTA}, {"bottom", 0.5, 0.8, CIAN}, {"no arrow", 0.34, 0.665, CIAN}});
    // Screen 0 is none of the three, and nothing is drawn on the cleared window.
    p.pantalla = 0;
    cuadro_menu(p);
    comprobar_pixeles({{"top", 0.5, 0.2, NEGRO}, {"bottom", 0.5, 0.8, NEGRO}});
}

}  // namespace
