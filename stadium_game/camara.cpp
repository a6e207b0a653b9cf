/*
 * Places the camera each frame by blending three poses, orbit, overhead and chase, with
 * mezcla_camara, which moves PASO_MEZCLA per frame toward the selected camara value 0, 1 or 2. The
 * weights are the quadratic Lagrange basis on 0, 1 and 2, so each pose is exact at its own value.
 * A glide from 0 to 2 passes t = 1, where the overhead pose is exact.
 */
#include "camara.h"

#include <GL/glu.h>

#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;
}

void posicion_orbital(float* x, float* y, float* z, float elevacion, float azimut, float radio, double cx,
                      double cy, double cz) {
    const double e = elevacion * PI / 180.0;
    const double a = azimut * PI / 180.0;
    *x = static_cast<float>(std::sin(a) * std::cos(e) * radio + cx);
    *y = static_cast<float>(std::sin(e) * radio + cy);
    *z = static_cast<float>(std::cos(a) * std::cos(e) * radio + cz);
}

void paso_de_mezcla(Brisquel& p) {
    double& t = p.mezcla_camara;
    switch (p.camara) {
        case 0:
            // Stops once t is no longer above 0; rounding can leave t within one step below 0.
            if (t > 0.0) t -= PASO_MEZCLA;
            break;
        case 1:
            // Toward 1 from either side, resting within half a step of it:
            // with exact tests against 1 the rounding of the steps would make
            // the view jitter between two poses or stop a step short.
            if (t < 1.0 - PASO_MEZCLA / 2) {
                t += PASO_MEZCLA;
            } else if (t > 1.0 + PASO_MEZCLA / 2) {
                t -= PASO_MEZCLA;
            }
            break;
        case 2:
            if (t < 2.0) t += PASO_MEZCLA;
            break;
        default:
            break;
    }
}

void pesos_camara(double t, double w[3]) {
    // Example: t = 0 gives 1, 0, 0 and t = 1 gives 0, 1, 0; t = 0.5 gives 0.375, 0.75, -0.125,
    // which still sum to 1.
    w[0] = (1.0 - t) * (2.0 - t) / 2.0;
    w[1] = t * (2.0 - t);
    w[2] = t * (t - 1.0) / 2.0;
}

void vista_camara(const Brisquel& p, double vista[9]) {
    // actualizar_ojo_orbital centres the orbit eye with the same 0.3 scale, so the eye circles the
    // point these poses look at.
    const double px = 0.3 * p.pos_x;
    const double pz = 0.3 * p.pos_z;
    const double s = p.seno_rumbo;
    const double c = p.coseno_rumbo;
    const double r = p.radio_orbital;
    // Orbit looks from the stored eye just ahead along the heading; overhead looks straight down
    // from 1 - 3r, which is 31 with radio_orbital at -10, and takes +x as up; chase sits one unit
    // behind the snake.
    const double poses[3][9] = {
        {p.ojo_orbital.x, p.ojo_orbital.y, p.ojo_orbital.z, px + s, 0.9, pz + c, 0.0, 1.0, 0.0},
        {px, 1.0 - 3.0 * r, pz, px, 0.0, pz, 1.0, 0.0, 0.0},
        {px - s, 0.9, pz - c, px, 0.9, pz, 0.0, 1.0, 0.0},
    };
    double w[3];
    pesos_camara(p.mezcla_camara, w);
    for (int k = 0; k < 9; ++k) vista[k] = w[0] * poses[0][k] + w[1] * poses[1][k] + w[2] * poses[2][k];
}

void paso_de_camara(Brisquel& p) {
    paso_de_mezcla(p);
    const double h = p.rumbo * PI / 180.0;
    p.seno_rumbo = std::sin(h);
    p.coseno_rumbo = std::cos(h);
    // The sine and cosine are kept even without drawing, since the rules still need them.
    if (!p.con_dibujo) return;
    double v[9];
    vista_camara(p, v);
    gluLookAt(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

void actualizar_ojo_orbital(Brisquel& p) {
    posicion_orbital(&p.ojo_orbital.x, &p.ojo_orbital.y, &p.ojo_orbital.z, p.elevacion_orbital, p.azimut_orbital,
                     p.radio_orbital, 0.3 * p.pos_x, 0.0, 0.3 * p.pos_z);
}
