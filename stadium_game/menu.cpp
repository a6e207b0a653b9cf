/*
 * Runs the menu screens. Each frame draws the current screen (3 main menu, 1 settings, 2 controls)
 * in the unit 2D projection, hands every pending event to tecla_menu and swaps buffers. All state
 * lives in the Brisquel: the screen, the highlighted option, the four settings and the leaving
 * flags fin_menu, salir and fin_juego. Arrow and settings keys are rate-limited through
 * ultima_tecla, which reiniciar also stamps, so such a key arriving within 250 ms of a restart is
 * refused.
 */
#include "menu.h"

#include <iostream>

#include "pantalla2d.h"
#include "plataforma.h"

namespace {

// At least 250 ms since the last accepted debounced key, counted in whole
// sixtieths of a second.
bool aceptada(Brisquel& p) { return (juego_reloj() - p.ultima_tecla) * 60 / 1000 > 14; }

// Stamps an accepted key. With a stamp at 1000 ms, a key at 1249 ms gives 249 * 60 / 1000 = 14 and
// is refused, and one at 1250 ms gives 15 and is taken.
void sellar(Brisquel& p) { p.ultima_tecla = juego_reloj(); }

bool es_ajuste(SDLKey tecla) {
    return (tecla >= SDLK_1 && tecla <= SDLK_7) || tecla == SDLK_s || tecla == SDLK_w || tecla == SDLK_t;
}

void ajustar(Brisquel& p, SDLKey tecla) {
    if (tecla == SDLK_s) {
        p.opcion_rapida = !p.opcion_rapida;
    } else if (tecla == SDLK_w) {
        p.modo_alambre = !p.modo_alambre;
    } else if (tecla == SDLK_t) {
        p.texturas_activas = !p.texturas_activas;
    } else {
        // SDLK_1 to SDLK_7 are consecutive codes, so key 1 picks colour 0 and key 7 picks colour
        // 6, the seven rows of paleta_luz.
        p.color_luz = tecla - SDLK_1;
    }
}

void recuadro(const Recuadro& r) {
    glBegin(GL_QUADS);
    glVertex2f(static_cast<float>(r.x0), static_cast<float>(r.y0));
    glVertex2f(static_cast<float>(r.x0), static_cast<float>(r.y1));
    glVertex2f(static_cast<float>(r.x1), static_cast<float>(r.y1));
    glVertex2f(static_cast<float>(r.x1), static_cast<float>(r.y0));
    glEnd();
}

void imagen_completa(GLuint textura) { cuadro_de_imagen(textura, 0.0f, 0.0f, 1.0f, 1.0f); }

// The arrow moves down 0.09 per option, so option 2 puts its point at y 0.665 + 0.18 = 0.845.
void dibujar_menu_principal(const Brisquel& p) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, p.tabla_texturas[TEX_FLECHA]);
    glColor3f(1.0f, 1.0f, 1.0f);
    const double s = p.opcion_menu;
    glBegin(GL_TRIANGLES);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.33f, static_cast<float>(0.64 + 0.09 * s));
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(0.33f, static_cast<float>(0.69 + 0.09 * s));
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(0.37f, static_cast<float>(0.665 + 0.09 * s));
    glEnd();
    imagen_completa(p.tabla_texturas[TEX_MENU]);
}

void dibujar_ajustes(const Brisquel& p) {
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    glLineWidth(10.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // No texture of their own: the boxes show the bound image's corner.
    recuadro(recuadro_velocidad(p.opcion_rapida));
    recuadro(recuadro_alambre(p.modo_alambre));
    recuadro(recuadro_texturas(p.texturas_activas));
    recuadro(recuadro_color(p.color_luz));
    glLineWidth(1.0f);
    // Filled polygons are restored before the full image, which would otherwise be drawn as an
    // outline too.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    imagen_completa(p.tabla_texturas[TEX_SETTINGS]);
}

void dibujar_controles(const Brisquel& p) {
    glEnable(GL_TEXTURE_2D);
    imagen_completa(p.tabla_texturas[TEX_CONTROLES]);
}

}  // namespace

Recuadro recuadro_velocidad(bool rapida) {
    const double r = rapida ? 1.0 : 0.0;
    return {0.45 + 0.25 * r, 0.60 + 0.25 * r, 0.50, 0.60};
}

// The box stands the other way round from the speed box: off is at x 0.70..0.85 and on is at
// 0.45..0.60.
Recuadro recuadro_alambre(bool alambre) {
    const double w = alambre ? 1.0 : 0.0;
    return {0.45 + 0.25 * (1.0 - w), 0.60 + 0.25 * (1.0 - w), 0.60, 0.68};
}

Recuadro recuadro_texturas(bool texturas) {
    const double t = texturas ? 1.0 : 0.0;
    return {0.45 + 0.25 * (1.0 - t), 0.60 + 0.25 * (1.0 - t), 0.69, 0.77};
}

// Each colour steps 0.0625 and each box is 0.06 wide, so colour 6 spans x 0.825..0.885.
Recuadro recuadro_color(int color) { return {0.45 + 0.0625 * color, 0.51 + 0.0625 * color, 0.78, 0.86}; }

void reiniciar(Brisquel& p) {
    p.ultima_tecla = juego_reloj();
    // Lighting is switched on only when drawing is enabled, so a run without drawing makes no GL
    // call here.
    if (p.con_dibujo) glEnable(GL_LIGHTING);
    p.pantalla = 3;
    p.opcion_menu = 0;
    p.opcion_rapida = false;
    p.color_luz = 0;
    p.modo_alambre = false;
    p.texturas_activas = true;
    p.fin_juego = false;
    p.salir = false;
    p.fin_menu = false;
}

void tecla_menu(Brisquel& p, SDLKey tecla) {
    switch (tecla) {
        case SDLK_RETURN:
            // Enter works only on the main menu: option 0 leaves the menu to play, 1 and 2 open
            // settings and controls, and 3 sets all three leaving flags.
            if (p.pantalla != 3) break;
            if (p.opcion_menu == 0) p.fin_menu = true;
            if (p.opcion_menu == 1) p.pantalla = 1;
            if (p.opcion_menu == 2) p.pantalla = 2;
            if (p.opcion_menu == 3) p.fin_juego = p.salir = p.fin_menu = true;
            break;
        case SDLK_ESCAPE:
            // A game is still set up and played; the program ends after it.
            p.fin_menu = true;
            p.salir = true;
            break;
        case SDLK_BACKSPACE:
            p.pantalla = 3;
            p.opcion_menu = 0;
            break;
        case SDLK_UP:
            // The stamp is taken even at the top or bottom option, so a held arrow key stays
            // limited to one step per 250 ms.
            if (!aceptada(p)) break;
            if (p.opcion_menu > 0) --p.opcion_menu;
            sellar(p);
            break;
        case SDLK_DOWN:
            if (!aceptada(p)) break;
            if (p.opcion_menu < 3) {
                ++p.opcion_menu;
                std::cout << p.opcion_menu << std::endl;
            }
            sellar(p);
            break;
        default:
            // Settings keys count only on the settings screen, and they share the arrows'
            // debounce.
            if (p.pantalla == 1 && es_ajuste(tecla) && aceptada(p)) {
                ajustar(p, tecla);
                sellar(p);
            }
            break;
    }
}

void evento_menu(Brisquel& p, const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        tecla_menu(p, e.key.keysym.sym);
    } else if (e.type == SDL_QUIT) {
        p.fin_menu = p.salir = p.fin_juego = true;
    }
}

void dibujar_pantalla(Brisquel& p) {
    if (p.pantalla == 3) dibujar_menu_principal(p);
    if (p.pantalla == 1) dibujar_ajustes(p);
    if (p.pantalla == 2) dibujar_controles(p);
}

void cuadro_menu(Brisquel& p) {
    if (p.con_dibujo) {
        glEnable(GL_NORMALIZE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        empezar_2d();
        dibujar_pantalla(p);
        terminar_2d();
    }
    // The flag is cleared before the events, so only a key handled in this frame ends the loop.
    // Without drawing, events are still read and the buffers still swapped.
    p.fin_menu = false;
    SDL_Event e;
    while (p.sondear_evento(&e)) evento_menu(p, e);
    p.intercambiar();
}

void bucle_menu(Brisquel& p) {
    p.etapa = Etapa::Menu;
    // At least one frame runs, even when fin_menu was already set.
    do {
        cuadro_menu(p);
    } while (!p.fin_menu);
}
