/*
 * Draws the 2D overlays: the in-game strip with the score label, three digit textures, the level
 * label and its digit, and the end screen with the final score over the game-over image. Each is
 * drawn between empezar_2d and terminar_2d and skipped when con_dibujo is off.
 */
#include "hud.h"

#include "pantalla2d.h"

void dibujar_hud(GLuint etiqueta_score, GLuint centenas, GLuint decenas, GLuint unidades, GLuint etiqueta_nivel,
                 GLuint digito_nivel) {
    // Overlapping digits: at equal depth the quad drawn first stays in front.
    cuadro_de_imagen(etiqueta_score, 0.05f, 0.05f, 0.20f, 0.15f);
    // The digit quads are 0.10 wide but start 0.08 apart, so each overlaps the next by 0.02.
    cuadro_de_imagen(centenas, 0.20f, 0.05f, 0.30f, 0.15f);
    cuadro_de_imagen(decenas, 0.28f, 0.05f, 0.38f, 0.15f);
    cuadro_de_imagen(unidades, 0.36f, 0.05f, 0.46f, 0.15f);
    cuadro_de_imagen(etiqueta_nivel, 0.65f, 0.05f, 0.80f, 0.15f);
    cuadro_de_imagen(digito_nivel, 0.80f, 0.05f, 0.90f, 0.15f);
}

void dibujar_puntaje_final(GLuint centenas, GLuint decenas, GLuint unidades) {
    cuadro_de_imagen(centenas, 0.35f, 0.45f, 0.45f, 0.55f);
    cuadro_de_imagen(decenas, 0.45f, 0.45f, 0.55f, 0.55f);
    cuadro_de_imagen(unidades, 0.55f, 0.45f, 0.65f, 0.55f);
}

void paso_hud(Brisquel& p) {
    if (!p.con_dibujo) return;
    empezar_2d();
    dibujar_hud(p.tabla_texturas[TEX_SCORE], p.textura_centenas, p.textura_decenas, p.textura_unidades,
                p.tabla_texturas[TEX_NIVEL], p.textura_digito_nivel);
    terminar_2d();
}

void salir_del_juego(Brisquel& p) {
    // Restores filled polygons, so the wireframe mode set in preparar_mundo does not carry past
    // the game.
    if (p.con_dibujo) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void dibujar_fin_de_juego(Brisquel& p) {
    if (!p.con_dibujo) return;
    glEnable(GL_NORMALIZE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    empezar_2d();
    glEnable(GL_TEXTURE_2D);
    // The digits go first: the image at the same depth leaves their pixels.
    dibujar_puntaje_final(p.textura_centenas, p.textura_decenas, p.textura_unidades);
    // A full-screen image drawn after the digits, which keep their pixels because they were drawn
    // first.
    cuadro_de_imagen(p.tabla_texturas[TEX_GAME_OVER], 0.0f, 0.0f, 1.0f, 1.0f);
    terminar_2d();
}
