/*
 * Places the board's walls and food in the 3D scene, tests the head against them on the floor
 * plane, and draws them. ManejarImpacto takes the first active element under the head. Food is
 * deactivated and handed to ingerirFood through the shared comiendoElemento and moviendo_comida
 * flags, and ingerirFood flies it into the head over later frames. A wall hit while moving costs
 * health and sets trasladar_vec and trasladar_s, which transladar then uses up frame by frame
 * until the snake can move again.
 */
#include "elemento.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "game/gamestate.h"
#include "globals.h"
#include "modelo.h"
#include "primitivas.h"
#include "serpiente.h"
#include "vista.h"

Elemento::Elemento()
    : esFood(false), forma(FORMA_CUADRADO), r(0.0f), escala(1.0f), idxModelo(-1), posicion{0, 0, 0},
      activo(true), visible(true) {}

Elemento::Elemento(bool food, Vector3f pos)
    : esFood(food), forma(FORMA_CUADRADO), r(0.0f), escala(1.0f), idxModelo(-1), posicion(pos), activo(true),
      visible(true) {}

// Only x and z are compared, so height never matters.
bool Elemento::intersecta(Vector3f pos) const {
    const float dx = posicion.x - pos.x, dz = posicion.z - pos.z;
    switch (forma) {
        case FORMA_CILINDRICO: return dx * dx + dz * dz < r * r;
        // The square is a box of half-side r: with r = 1 and dx = dz = 0.8 the square is hit (0.8
        // < 1), but the cylinder is missed (0.64 + 0.64 = 1.28 > 1).
        case FORMA_CUADRADO: return std::max(std::fabs(dx), std::fabs(dz)) < r;
    }
    // Reached only for a forma value outside the enum.
    return false;
}

vmath::Vector3f conv(const Vector3f& v) { return vmath::Vector3f(v.x, v.y, v.z); }
Vector3f conv(const vmath::Vector3f& v) { return Vector3f{v.x, v.y, v.z}; }

// List order decides: the first active element that contains the point wins, and eaten food
// (activo false) is skipped.
Elemento* detectarImpacto(std::vector<Elemento*>& lista, Vector3f punto) {
    for (Elemento* e : lista) {
        if (e->activo && e->intersecta(punto)) return e;
    }
    return nullptr;
}

// The normal takes the axis on which pos lies farther from the centre, with ties going to z. The
// result is how squarely the heading meets that face: diff (2, 0, 1) gives normal (1, 0, 0), and
// dir (0.6, 0, 0.8) then gives 0.6; head-on gives 1 and grazing gives 0.
float calcularImpacto(Vector3f centro, Vector3f pos, Vector3f dir, vmath::Vector3f& normal) {
    normal = vmath::Vector3f(0, 0, 0);
    const vmath::Vector3f diff = conv(pos) - conv(centro);
    if (std::fabs(diff.x) > std::fabs(diff.z)) {
        normal.x = diff.x > 0 ? 1.0f : -1.0f;
    } else {
        normal.z = diff.z > 0 ? 1.0f : -1.0f;
    }
    return std::fabs(glm::dot(normal, conv(dir)));
}

void ManejarImpacto(Vector3f head, std::vector<Elemento*>& lista, GameState* gamestate) {
    Elemento* e = detectarImpacto(lista, head);
    if (!e) return;
    if (e->esFood) {
        e->activo = false;
        comiendoElemento = e;
        moviendo_comida = true;
        gamestate->food += 1;
        return;
    }
    // Damage and knock-back apply only while moving, but any wall contact clears enMovimiento.
    if (enMovimiento) {
        const float a = toRad(serpiente->angulo_serpiente);
        const Vector3f dir = {std::cos(a), 0.0f, std::sin(a)};
        vmath::Vector3f normal;
        const float impacto = calcularImpacto(e->posicion, head, dir, normal);
        serpiente->movible = false;
        serpiente->health -= HEALTH_LOSS * impacto;
        // The head is pushed back along the normal by half the impact, over 0.5 s, and movible
        // stays false until transladar has spent trasladar_s.
        trasladar_vec = conv(normal * impacto / 2.0f);
        trasladar_s = 0.5f;
    }
    enMovimiento = false;
}

// Each call moves the head by the share paso / s of the offset still left, so the steps add up to
// mov exactly. For example, mov x 0.5 and s 0.5 with dt 0.2 give steps of 0.2, 0.2 and 0.1, and
// the next call sets movible back to true.
void transladar(Vector3f& mov, float dt, float& s) {
    if (s > 0) {
        const float paso = std::min(dt, s);
        const Vector3f m = {mov.x * paso / s, mov.y * paso / s, mov.z * paso / s};
        util::vector3f_add_(serpiente->cabeza, &m, serpiente->cabeza);
        util::vector3f_sub_(&mov, &m, &mov);
        serpiente->angulo_serpiente = 180.0f - serpiente->angulo_cabeza;
        s -= paso;
    } else {
        serpiente->movible = true;
    }
}

void ingerirFood(Elemento* e, Vector3f* cabeza, float dt) {
    if (!e) return;
    const vmath::Vector3f diff = conv(*cabeza) - conv(e->posicion);
    const float largo = glm::length(diff);
    // The step is velocidad_comida * dt along the line to the head. At zero distance mov is the
    // zero vector, and 0 >= 0 ends the flight at once.
    vmath::Vector3f mov = largo > 0 ? diff * (velocidad_comida * dt / largo) : diff;
    // A step that reaches or passes the head snaps the food onto it, hides the food and marks the
    // snake as eating.
    if (glm::length(mov) >= largo) {
        mov = diff;
        e->visible = false;
        moviendo_comida = false;
        serpiente->comiendo = true;
    }
    e->posicion = conv(conv(e->posicion) + mov);
}

namespace {

// An element whose model did not import is not drawn.
void dibujarModelo(int indice, const Vector3f& posicion) {
    EscenaContainer* escena = getEscena(indice);
    if (!escena || !escena->scene) return;
    glPushMatrix();
    // The model is shifted so that its centre, not its own origin, lands on the element's
    // position.
    glTranslatef(posicion.x - escena->centro.x, posicion.y - escena->centro.y, posicion.z - escena->centro.z);
    escena->dibujarEscena();
    glPopMatrix();
}

}  // namespace

void dibujarElementos(std::vector<Elemento*>& lista) {
    for (Elemento* e : lista) {
        if (!e->visible) continue;
        // Food always uses FOOD_MODEL and every wall uses model 0.
        if (e->esFood) {
            glColor3f(0, 1, 0);
            dibujarModelo(FOOD_MODEL, e->posicion);
        } else {
            glColor3f(1, 0, 0);
            dibujarModelo(0, e->posicion);
        }
    }
    setLuz();
}
