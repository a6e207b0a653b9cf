/*
 * Builds and moves the board game's snake as a chain of segment centres, seg_por_etapa per stage,
 * stored tail first with the head at indiceCabeza(). inicializarSerpientePos turns a path of
 * points into stage lengths and headings, then lays the centres back from the head in even steps
 * and sets radii that taper at tail and head. Each frame, moverSerpiente drags every centre after
 * the new head at its old spacing and reads the directions back as angles. It then adds a
 * travelling sine wave, scaled per stage by arr_sino, and lengthens the stages to match;
 * actualizarSerpiente draws from those arrays.
 */
#include "serpiente.h"

#include <algorithm>
#include <cmath>

#include "globals.h"
#include "primitivas.h"

// Pointers start null so the destructor and the first inicializarSerpientePos can delete them
// whatever happened before. etapas stays 0 until a path is given.
Serpiente::Serpiente()
    : health(100.0f),
      haciaAtras(0.0f),
      enCrecimiento(false),
      comiendo(false),
      movible(true),
      default_freq_sino(1.0f),
      default_angulo_sino(30.0f),
      angulo_serpiente(0.0f),
      angulo_cabeza(0.0f),
      etapas(0),
      numSteps(20),
      seg_por_etapa(10),
      base_y(0.0f),
      Max_Etapas(10),
      cabeza(util::vector3f_create(0.0f, 0.0f, 0.0f)),
      radios(nullptr),
      arr_sino(nullptr),
      centros_segmentos(nullptr),
      counter_comer(0.0f),
      counter_crecer(0.0f) {}

Serpiente::~Serpiente() {
    // cabeza was made by util::vector3f_create in the constructor, so it is released by the
    // matching destroy call.
    vector3f_destroy(&cabeza);
    delete[] radios;
    delete[] arr_sino;
    delete[] centros_segmentos;
    // A level start in the middle of eating would otherwise lose the copy.
    delete[] radios_original;
    radios_original = nullptr;
}

// Every stage gets amplitude s, then the first and last stages are halved so the tail tip and head
// swing less; with a single stage both writes hit index 0. arr_sino must already hold etapas
// floats.
void Serpiente::setSinousidadPorDefecto(float s) {
    for (int i = 0; i < etapas; ++i) arr_sino[i] = s;
    arr_sino[0] = s / 2.0f;
    arr_sino[etapas - 1] = s / 2.0f;
    default_angulo_sino = s;
}

// base[i] is the step from point i to point i+1, so its length is that stage's length; the last
// point has no successor and repeats the previous step. Example: points (0,0,0), (2,0,0), (2,0,3)
// give (2,0,0), (0,0,3), (0,0,3). Needs at least two points.
void generarNormalesBase(const std::vector<Vector3f>& posiciones, Vector3f* base) {
    const size_t n = posiciones.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        base[i] = {posiciones[i + 1].x - posiciones[i].x, posiciones[i + 1].y - posiciones[i].y,
                   posiciones[i + 1].z - posiciones[i].z};
    }
    base[n - 1] = base[n - 2];
}

void Serpiente::inicializarSerpientePos(std::vector<Vector3f>& posiciones, float max_radio, float radio_head,
                                        float sinousidad_defecto, float freq_sino, float fase) {
    // One stage per path point: etapas equals the point count, and the centre array holds
    // seg_por_etapa centres for each stage.
    const int n = static_cast<int>(posiciones.size());
    etapas = n;
    delete[] arr_sino;
    arr_sino = new float[n];
    setSinousidadPorDefecto(sinousidad_defecto);
    delete[] centros_segmentos;
    centros_segmentos = new Vector3f[n * seg_por_etapa];

    std::vector<Vector3f> base(n);
    generarNormalesBase(posiciones, base.data());
    std::vector<float> angulosBase(n);
    // Per-stage headings in degrees, which init_angulos_serpiente later blends across the joints.
    obtenerAlgulosEje(n, base.data(), angulosBase.data());

    *cabeza = posiciones[n - 1];
    std::vector<float> longitudes(n);
    // largos keeps these step lengths as rest lengths, which moverSerpiente stretches each frame
    // for the wave.
    for (int i = 0; i < n; ++i) longitudes[i] = vector3f_length(&base[i]);
    largos.assign(longitudes.begin(), longitudes.end());

    inicializarSerpiente(cabeza, n, seg_por_etapa, longitudes.data(), max_radio, radio_head, angulosBase.data(),
                         arr_sino, freq_sino, fase);
    // The same half-turn offset that init_angulos_serpiente adds to every segment angle.
    angulo_serpiente = angulosBase[n - 1] + 180.0f;
}

// Spacing dl comes from the first stage only, e.g. length 5 over 10 segments puts 0.5 between
// every pair of centres. Radii, then angles, then centres are built in that order because the
// centres step along the angles.
void Serpiente::inicializarSerpiente(Vector3f* c, int nEtapas, int segPorEtapa, const float* long_por_etapa,
                                     float max_radio, float radio_head, const float* ang_por_etapa,
                                     const float* /*angulo_sino*/, float /*freq_sino*/, float /*fase*/) {
    const int MAX = nEtapas * segPorEtapa;
    const float dl = long_por_etapa[0] / segPorEtapa;
    delete[] radios;
    radios = new float[MAX];
    calcularRadios(nEtapas, segPorEtapa, max_radio, radio_head, radios);
    std::vector<float> angulos(MAX);
    init_angulos_serpiente(nEtapas, segPorEtapa, ang_por_etapa, angulos.data());
    calcular_centros_sin_sino(MAX, dl, *c, angulos.data(), centros_segmentos);
}

// The tail stage ramps up from 0, the middle stages hold max_radio, and the head stage narrows
// toward radio_head. With S 10, max 1 and head 0.5, the tail gets 0, 0.1 … 0.9 and the head 1,
// 0.95 … 0.55. With one stage, the head loop overwrites the ramp.
void calcularRadios(int etapas, int seg_por_etapa, float max_radio, float radio_head, float* radios) {
    const int S = seg_por_etapa;
    for (int j = 0; j < S; ++j) radios[j] = j * max_radio / S;
    for (int i = 1; i < etapas - 1; ++i) {
        for (int j = 0; j < S; ++j) radios[i * S + j] = max_radio;
    }
    for (int j = 0; j < S; ++j) radios[(etapas - 1) * S + j] = max_radio - j * (max_radio - radio_head) / S;
}

// Each segment blends two stage headings so a bend spreads over the joint. Early in a stage, the
// previous heading is mixed into this one; late in a stage, this one is mixed into the next.
// Example: headings 0 then 90 give stage 1 segment 0 the midpoint 45, and 180 is added to reverse
// it toward the tail, the way calcular_centros_sin_sino walks.
void init_angulos_serpiente(int etapas, int seg_por_etapa, const float* ang_por_etapa, float* angulos) {
    const int S = seg_por_etapa;
    for (int i = 0; i < etapas; ++i) {
        for (int j = 0; j < S; ++j) {
            const float f = static_cast<float>(j) / S;
            float t, a1, a2;
            if (f < 0.5f) {
                t = f + 0.5f;
                a2 = ang_por_etapa[i];
                a1 = (i - 1 > 0) ? ang_por_etapa[i - 1] : ang_por_etapa[i];
            } else {
                t = f - 0.5f;
                a1 = ang_por_etapa[i];
                a2 = (i + 1 < etapas) ? ang_por_etapa[i + 1] : ang_por_etapa[i];
            }
            angulos[i * S + j] = t * a2 + 180.0f + (1.0f - t) * a1;
        }
    }
}

// Walks from the head c toward the tail, moving dl along each segment's angle (cos on x, minus sin
// on z). Centre 0 ends N−1 steps from the head. y keeps the head's value. Example: at angle 180, x
// drops by dl per step.
void calcular_centros_sin_sino(int N, float dl, Vector3f c, const float* angulos, Vector3f* centros) {
    Vector3f p = c;
    for (int s = N - 1; s >= 1; --s) {
        centros[s] = p;
        const float theta = toRad(angulos[s]);
        p.x += dl * std::cos(theta);
        p.z -= dl * std::sin(theta);
    }
    centros[0] = p;
}

// The phase advances cambio degrees per segment, so freq_sino whole waves fit in one stage, and
// shifting fase between frames makes the wave travel. Example: freq 1 and S 10 give cambio 36, so
// segment 3 with fase 0 gets sin(108°) ≈ 0.95 times its stage amplitude.
void aplicarSinosoidad(int etapas, int seg_por_etapa, float freq_sino, const float* angulo_sino, float fase,
                       float* angulos) {
    const float cambio = freq_sino * 360.0f / seg_por_etapa;
    for (int i = 0; i < etapas; ++i) {
        for (int j = 0; j < seg_por_etapa; ++j) {
            const int k = i * seg_por_etapa + j;
            angulos[k] += std::sin(toRad(k * cambio + fase)) * angulo_sino[i];
        }
    }
}

void Serpiente::moverSerpiente(Vector3f* nueva_head, float freq_sino, float fase) {
    // Lifting the head to its own radius puts the tube's underside at y 0, as clampToFloor does
    // for the body.
    nueva_head->y = radios[indiceCabeza()];
    const int MAX = etapas * seg_por_etapa;
    direccionesFrame.resize(MAX);
    angulosFrame.resize(MAX);
    // Angles come from the dragged centres, and the head angle is read before the wave is added,
    // so angulo_cabeza carries no wiggle.
    actualizarPosicionesSegmentos(MAX, centros_segmentos, *nueva_head, direccionesFrame.data());
    obtenerAlgulosEje(MAX, direccionesFrame.data(), angulosFrame.data());
    angulo_cabeza = angulosFrame[MAX - 1];
    aplicarSinosoidad(etapas, seg_por_etapa, freq_sino, arr_sino, fase, angulosFrame.data());
    // A waved stage is drawn longer, so its ends stay about as far apart as
    // those of the straight stage.
    largosFrame.resize(etapas);
    // Example: amplitude 37 gives cos(20°) ≈ 0.94, so a stage of length 5 is drawn about 5.32
    // long.
    for (int i = 0; i < etapas; ++i) largosFrame[i] = largos[i] / std::cos(toRad(arr_sino[i] / 1.85f));
}

// Motion must run first, because drawSerpiente reads the angulosFrame and largosFrame filled in by
// this frame's moverSerpiente.
void Serpiente::actualizarSerpiente(Vector3f* nueva_head, float freq_sino, float fase) {
    moverSerpiente(nueva_head, freq_sino, fase);
    drawSerpiente(numSteps, etapas, seg_por_etapa, radios, angulosFrame.data(), largosFrame, nueva_head,
                  centros_segmentos);
}

// Follow-the-leader drag. The front centre moves from its old place toward H: all the way when
// haciaAtras is 0, not at all at 1. Toward the tail, each centre takes the running point, and the
// next one back is placed on the line to its old spot at its old x–z distance. D gets each offset.
void Serpiente::actualizarPosicionesSegmentos(int N, Vector3f* P, Vector3f H, Vector3f* D) {
    Vector3f p = {P[N - 1].x + (1.0f - haciaAtras) * (H.x - P[N - 1].x),
                  P[N - 1].y + (1.0f - haciaAtras) * (H.y - P[N - 1].y),
                  P[N - 1].z + (1.0f - haciaAtras) * (H.z - P[N - 1].z)};
    Vector3f v = {0.0f, 0.0f, 0.0f};
    for (int i = N - 1; i >= 1; --i) {
        const Vector3f viejo = {P[i - 1].x - P[i].x, 0.0f, P[i - 1].z - P[i].z};
        const float d_old = vector3f_length(&viejo);
        // P[i-1] still holds its old position here, so v points from the new place toward where
        // the next centre was.
        P[i] = p;
        v = {P[i - 1].x - p.x, 0.0f, P[i - 1].z - p.z};
        const float d_new = vector3f_length(&v);
        // A centre that falls on the new place of the one ahead has no
        // direction of its own: it keeps its old offset, so all stay finite.
        if (d_new > 0.0f) {
            // Example: old gap 0.5 and new distance 2 scale v by 0.25, back to length 0.5.
            vector3f_scale(d_old / d_new, &v);
        } else {
            v = viejo;
        }
        p = {p.x + v.x, p.y + v.y, p.z + v.z};
        D[i] = v;
    }
    // The tail has nothing behind it, so it repeats the last offset as its direction.
    P[0] = p;
    D[0] = v;
    *cabeza = P[N - 1];
    // Every centre carried the front centre's y through the drag, so heights are reset afterwards.
    clampToFloor();
}

// Each centre's height equals its radius, from tail to head, keeping the tube resting on the
// floor.
void Serpiente::clampToFloor() {
    for (int s = 0; s <= indiceCabeza(); ++s) centros_segmentos[s].y = radios[s];
}

// Sign of the cross product in the x–z plane: 0 collinear, 1 or 2 for the two turning senses.
// Example: p (0,0), q (1,0), r (1,1) in x,z give val −1, so 2.
int orientation(Vector3f p, Vector3f q, Vector3f r) {
    const float val = (q.z - p.z) * (r.x - q.x) - (q.x - p.x) * (r.z - q.z);
    if (val == 0.0f) return 0;
    return val > 0.0f ? 1 : 2;
}

// True when p2 and q2 get different orientations against p1–q1, and p1 and q1 get different ones
// against p2–q2.
bool doIntersect(Vector3f p1, Vector3f q1, Vector3f p2, Vector3f q2) {
    const int o1 = orientation(p1, q1, p2), o2 = orientation(p1, q1, q2);
    const int o3 = orientation(p2, q2, p1), o4 = orientation(p2, q2, q1);
    return o1 != o2 && o3 != o4;
}

// Checks the short segment from the head centre to the centre five behind it against chords
// joining every second centre. The loop stops before the head stage, so the head cannot meet its
// own neighbours.
bool Serpiente::seAutoIntersecta() const {
    const Vector3f a = centros_segmentos[indiceCabeza()];
    const Vector3f b = centros_segmentos[indiceCabeza() - 5];
    for (int i = 2; i < (etapas - 1) * seg_por_etapa; i += 2) {
        if (doIntersect(a, b, centros_segmentos[i - 2], centros_segmentos[i])) return true;
    }
    return false;
}

// True when q lies within the x and z ranges of p and r; for a q already collinear with them, that
// means it lies on segment pr.
bool onSegment(Vector3f p, Vector3f q, Vector3f r) {
    return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.z <= std::max(p.z, r.z) &&
           q.z >= std::min(p.z, r.z);
}

// Walking from the end back, an angle more than maxAng degrees past the one before it is replaced
// by that angle; differences use truncated integers mod 360. Example: 10 then 80 with maxAng 45
// give a difference of 70, so 80 becomes 10.
void limitarAngulos(float* angulos, int s, float maxAng) {
    for (int i = s - 2; i >= 0; --i) {
        const int diff = (static_cast<int>(angulos[i + 1]) + 360 - static_cast<int>(angulos[i])) % 360;
        if (diff > maxAng) angulos[i + 1] = angulos[i];
    }
}
