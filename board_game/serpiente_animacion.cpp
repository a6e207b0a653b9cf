// The snake's eating lump and its growth by one stage.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "serpiente.h"

float* radios_original = nullptr;
Vector3f dirCrecimiento = {0.0f, 0.0f, 0.0f};
// Progress at which the lump stops travelling and starts shrinking. pos_estomago is the share of
// the body, from the head, where it stops.
const float t_digerir = 0.5f;
const float pos_estomago = 0.55f;
const float crecimiento_por_dt = 2.0f;

// Three phases on progreso. At 0 or below, it saves the radii and nudges progreso above zero.
// Below 1, a cosine bump slides from the head toward the stomach, fading in over the first
// quarter, then shrinks. At 1 or above, it restores the radii and hands over to growth. The bump
// never thins the body.
void Serpiente::animarComer(float& progreso, float dt, float radioComida, float dl) {
    const int M = etapas * seg_por_etapa;
    if (progreso <= 0.0f) {
        delete[] radios_original;
        radios_original = new float[M];
        std::memcpy(radios_original, radios, sizeof(float) * M);
        progreso = 0.001f;
        return;
    }
    if (progreso >= 1.0f) {
        if (radios_original) std::memcpy(radios, radios_original, sizeof(float) * M);
        delete[] radios_original;
        radios_original = nullptr;
        progreso = 0.0f;
        comiendo = false;
        enCrecimiento = true;
        return;
    }
    const float mod = std::min(1.0f, progreso / 0.25f);
    const float consumir = progreso < t_digerir ? 0.0f : (progreso - 0.5f) / (1.0f - 0.5f);
    const float ingerir = progreso < t_digerir ? progreso / 0.5f : 1.0f;
    // Example: M 100 at progreso 0.25 gives ingerir 0.5 and a centre index of 100 − 27.5 = 72.5.
    const float centro = M - M * pos_estomago * ingerir;
    // Half-width in segments. Example: food radius 0.5 and dl 0.25 give 2.5 · 0.5 / 0.25 = 5.
    const int R = static_cast<int>(radioComida * 2.5f / dl);
    const float kPi = 3.14159265358979323846f;
    for (int i = 0; i < M; ++i) {
        const float r = std::fabs(i - centro);
        const float bump = r <= R ? std::cos(r * (kPi / 2.0f) / R) * radioComida : 0.0f;
        radios[i] = std::max(radios_original[i], (1.0f - consumir) * bump * mod);
    }
    progreso += dt;
}

// Growth is driven by progreso. At 0 it inserts one stage before the head stage, or ends at once
// if Max_Etapas is reached. Between 0 and 1 it pushes the new stage outward each call. Afterwards
// it clears enCrecimiento, and resets progreso to 0 when it passed 1.
void Serpiente::crecer(float& progreso, float dt) {
    const int E = etapas, S = seg_por_etapa, T = E * S;
    if (progreso == 0.0f && E < Max_Etapas) {
        // Example: with 5 stages of 10, this is the normalised direction from centre 44 to centre
        // 46.
        Vector3f d = {centros_segmentos[T - E + 1].x - centros_segmentos[T - E - 1].x,
                      centros_segmentos[T - E + 1].y - centros_segmentos[T - E - 1].y,
                      centros_segmentos[T - E + 1].z - centros_segmentos[T - E - 1].z};
        normalise(&d);
        dirCrecimiento = d;
        const float dx = d.x, dz = d.z;

        const int E2 = E + 1, T2 = E2 * S;
        Vector3f* centros = new Vector3f[T2];
        float* nuevosRadios = new float[T2];
        float* sino = new float[E2];
        // All but the last old amplitude are kept; the old head's slot takes the one before it,
        // and the new head stage takes the default.
        for (int i = 0; i <= E - 2; ++i) sino[i] = arr_sino[i];
        sino[E - 1] = arr_sino[E - 2];
        sino[E] = default_angulo_sino;

        // Centres and radii of every stage but the head stage are copied unchanged.
        const int fijos = (E - 1) * S;
        for (int i = 0; i < fijos; ++i) {
            centros[i] = centros_segmentos[i];
            nuevosRadios[i] = radios[i];
        }
        Vector3f o = {0.0f, 0.0f, 0.0f};
        for (int i = fijos; i < T2; ++i) {
            o.x += 0.001f * dx;
            o.z += 0.001f * dz;
            // The new stage starts as copies of the last kept centre, and the head stage copies
            // the old head stage. Each centre is nudged 0.001 further along the growth direction,
            // so no two coincide.
            const int fuente = i < E * S ? fijos - 1 : i - S;
            centros[i] = {centros_segmentos[fuente].x + o.x, centros_segmentos[fuente].y + o.y,
                          centros_segmentos[fuente].z + o.z};
            nuevosRadios[i] = radios[fuente];
        }
        delete[] centros_segmentos;
        delete[] radios;
        delete[] arr_sino;
        centros_segmentos = centros;
        radios = nuevosRadios;
        arr_sino = sino;
        etapas = E2;
        progreso = 0.01f;
        // The new stage's rest length starts at its seeded span, S · 0.001, and grows by delta per
        // call below.
        largos.insert(largos.begin() + (E - 1), S * 0.001f);
        *cabeza = centros_segmentos[T2 - 1];
        return;
    }
    if (progreso == 0.0f) {
        // Full length: it never grows again in this level.
        progreso = 1.0f;
        enCrecimiento = false;
        *cabeza = centros_segmentos[T - 1];
        return;
    }
    if (progreso > 0.0f && progreso < 1.0f) {
        // Within the new stage the offset builds up by delta/S per segment, and later segments
        // move the full delta. Example: delta 0.1 and S 10 move the first segment 0.01 and the
        // head stage 0.1.
        const int start = (E - 2) * S;
        const float delta = crecimiento_por_dt * dt;
        Vector3f o = {0.0f, 0.0f, 0.0f};
        for (int i = start; i < T; ++i) {
            if (i - start < S) {
                o.x += dirCrecimiento.x * delta / S;
                o.z += dirCrecimiento.z * delta / S;
            }
            centros_segmentos[i].x += o.x;
            centros_segmentos[i].z += o.z;
        }
        largos[E - 2] += delta;
        progreso += dt;
        *cabeza = centros_segmentos[T - 1];
        return;
    }
    enCrecimiento = false;
    if (progreso > 1.0f) progreso = 0.0f;
}
