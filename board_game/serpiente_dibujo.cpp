// The snake's tube, drawn from the head back along the waved angles, and
// the stretched half sphere that caps the head.
#include <GL/gl.h>

#include "primitivas.h"
#include "serpiente.h"

void Serpiente::drawSerpiente(int pasos, int nEtapas, int segPorEtapa, const float* r, const float* angulos,
                              const std::vector<float>& longitud, const Vector3f* c,
                              const Vector3f* /*centros_out*/) {
    const int M = nEtapas * segPorEtapa;
    glColor3f(0.5f, 0.5f, 0.5f);
    float tex = 0.0f;
    Vector3f puntoA = *c, puntoB = *c;
    Vector3f* p = &puntoA;
    Vector3f* q = &puntoB;
    for (int i = M - 1; i >= 1; --i) {
        p->y = r[i];
        dibujarCono(pasos, r[i], r[i - 1], p, q, angulos[i], angulos[i - 1], longitud[i / segPorEtapa] / segPorEtapa,
                    tex, r[i - 1]);
        std::swap(p, q);
    }
    glPushMatrix();
    glTranslatef(c->x, c->y, c->z);
    glRotatef(angulos[M - 1] + 90.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, 0.05f);
    drawHalfSphere(4 * pasos, 2 * pasos, r[M - 1], 3.0f, tex, -0.5f);
    glPopMatrix();
}
