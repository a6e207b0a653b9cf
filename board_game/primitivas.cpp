/*
 * Draws the game's shapes in immediate mode and keeps the shared cos/sin tables they read. The
 * snake's tube is built cone by cone: circunsf_RotY lays a ring around each end from the tables,
 * and dibujarCono joins two rings into a quad strip, carrying the texture coordinate along the
 * body. generar_tabla_trig must have been run with at least numSteps before any ring is built,
 * since rings index the tables up to numSteps.
 */
#include "primitivas.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

float* tabla_cos = nullptr;
float* tabla_sin = nullptr;
int tabla_trig_pasos = 0;

namespace {

const double kPi = 3.14159265358979323846;

// Scratch rings of the tube, reused for every cone so that drawing the snake
// allocates nothing per frame.
std::vector<Vector3f> anillo1, anillo2, normales1, normales2;

// Grows the four rings to numSteps + 1 entries and never shrinks them, so later smaller rings
// reuse the same storage.
void asegurarAnillos(int numSteps) {
    const size_t n = static_cast<size_t>(numSteps) + 1;
    if (anillo1.size() < n) {
        anillo1.resize(n);
        anillo2.resize(n);
        normales1.resize(n);
        normales2.resize(n);
    }
}

}  // namespace

// Entries 0 and steps hold the angles 0 and 2 pi, so a ring closes on itself; with steps 4, entry
// 1 is about (0, 1).
void generar_tabla_trig(int steps) {
    liberar_tabla_trig();
    tabla_cos = new float[steps + 1];
    tabla_sin = new float[steps + 1];
    tabla_trig_pasos = steps;
    for (int i = 0; i <= steps; ++i) {
        const float theta = static_cast<float>(i) * 2.0f * static_cast<float>(kPi) / static_cast<float>(steps);
        tabla_cos[i] = std::cos(theta);
        tabla_sin[i] = std::sin(theta);
    }
}

// Resetting to null makes a repeated release, or one before any build, do nothing, since delete[]
// of null does nothing.
void liberar_tabla_trig() {
    delete[] tabla_cos;
    delete[] tabla_sin;
    tabla_cos = nullptr;
    tabla_sin = nullptr;
    tabla_trig_pasos = 0;
}

float toRad(float grados) { return grados * static_cast<float>(kPi) / 180.0f; }

void obtenerAlgulosEje(int n, const Vector3f* normales, float* angulos) {
    for (int i = 0; i < n; ++i) {
        const Vector3f& v = normales[i];
        const float largo = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A vector of no length has no direction: 0 keeps every angle finite.
        if (largo == 0.0f) {
            angulos[i] = 0.0f;
            continue;
        }
        // Clamped because rounding can push x / length just past 1, where acos gives NaN.
        const float coseno = std::max(-1.0f, std::min(1.0f, v.x / largo));
        float a = std::acos(coseno) * 180.0f / static_cast<float>(kPi);
        // acos covers only 0 to 180, so a positive z marks the other half: (0, 0, 1) gives 270 and
        // (0, 0, -1) gives 90, matching (cos, 0, -sin).
        if (v.z > 0) a = 360.0f - a;
        angulos[i] = a;
    }
}

void circunsf_RotY(int numSteps, const Vector3f* centro, float anguloY, float r, Vector3f* arr_vertex,
                   Vector3f* arr_normales) {
    // The floor on r keeps the normal's length non-zero, so the division below stays finite.
    if (r < 0.0001f) r = 0.0001f;
    const float alfa = toRad(anguloY);
    // Ring points combine this side axis, perpendicular to the direction (cos a, 0, -sin a), with
    // the vertical axis; at a = 0 the ring lies in the y-z plane.
    const float zx = std::sin(alfa), zz = std::cos(alfa);  // side axis Z'
    for (int j = 0; j <= numSteps; ++j) {
        const float c = tabla_cos[j] * r, s = tabla_sin[j] * r;
        const Vector3f n = {c * zx, s, c * zz};
        const float largo = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        arr_vertex[j] = {centro->x + n.x, centro->y + n.y, centro->z + n.z};
        arr_normales[j] = {n.x / largo, n.y / largo, n.z / largo};
    }
}

void dibujarCono(int numSteps, float r1, float r2, const Vector3f* c1, Vector3f*& c2, float ang1, float ang2,
                 float longitud, float& texLargo, float y2) {
    const float a1 = toRad(ang1);
    // The end point lies longitud along ang1 in the xz plane, with z negated to match the angle
    // convention, and y is set to y2 directly: ang1 0 and length 2 move 2 along x.
    c2->x = c1->x + longitud * std::cos(a1);
    c2->y = y2;
    c2->z = c1->z - longitud * std::sin(a1);

    asegurarAnillos(numSteps);
    circunsf_RotY(numSteps, c1, ang1, r1, anillo1.data(), normales1.data());
    circunsf_RotY(numSteps, c2, ang2, r2, anillo2.data(), normales2.data());

    const float larg_tex_step = 2.0f, radial_tex_step = 0.3f;
    // The length coordinate advances by 0.4 × r2 per cone, so thinner segments advance the texture
    // less.
    const float next_tex = texLargo + larg_tex_step * 0.2f * r2;
    // The radial texture span is scaled by 3r and capped at 1, so rings of radius 1/3 or more use
    // the full span.
    const float t1 = std::min(3.0f * r1, 1.0f), t2 = std::min(3.0f * r2, 1.0f);
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= numSteps; ++j) {
        // radial runs from 0 to 0.6 pi around the ring.
        const float radial = 2.0f * j * radial_tex_step * static_cast<float>(kPi) / numSteps;
        glNormal3f(normales1[j].x, normales1[j].y, normales1[j].z);
        glTexCoord2f(texLargo, t1 * radial);
        glVertex3f(anillo1[j].x, anillo1[j].y, anillo1[j].z);
        glNormal3f(normales2[j].x, normales2[j].y, normales2[j].z);
        glTexCoord2f(next_tex, t2 * radial);
        glVertex3f(anillo2[j].x, anillo2[j].y, anillo2[j].z);
    }
    glEnd();
    // Carrying texLargo across calls keeps the texture continuous from cone to cone.
    texLargo = next_tex;
}

// Draws latitude bands from the south pole up to about the equator, scaling only each band's upper
// z by h to flatten or stretch the cap. Texture coordinates span 0.25 in s and 0.5 in t from (s0,
// t0).
void drawHalfSphere(int lats, int longs, float r, float h, float s0, float t0) {
    const int halfLats = lats / 2;
    const double s_step = 0.25, t_step = 0.5;
    for (int i = 0; i <= halfLats; ++i) {
        const double lat0 = kPi * (static_cast<double>(i - 1) / lats - 0.5);
        const double z0 = std::sin(lat0), zr0 = std::cos(lat0);
        const double lat1 = kPi * (static_cast<double>(i) / lats - 0.5);
        const double z1 = std::sin(lat1), zr1 = std::cos(lat1);
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j <= longs; ++j) {
            const double lng = 2 * kPi * static_cast<double>(j - 1) / longs;
            const double x = std::cos(lng), y = std::sin(lng);
            const double s1 = s0 + s_step * i / halfLats, s2 = s0 + s_step * (i + 1) / halfLats;
            const double t = t0 + t_step * j / longs;
            glTexCoord2d(s1, t);
            glNormal3d(x * zr0, y * zr0, z0);
            glVertex3d(r * x * zr0, r * y * zr0, r * z0);
            glTexCoord2d(s2, t);
            glNormal3d(x * zr1, y * zr1, z1);
            glVertex3d(r * x * zr1, r * y * zr1, r * z1 * h);
        }
        glEnd();
    }
}

// Stores each ring point in arrX_1 and arrY_1, which need numSteps + 1 entries, in the form
// drawAro reads them; the tube runs from z -hl to hl.
void drawCylinder(int numSteps, float radius, float hl, float* arrX_1, float* arrY_1) {
    float a = 0.0f;
    const float step = 2.0f * static_cast<float>(kPi) / numSteps;
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= numSteps; ++i) {
        const float x = std::cos(a) * radius, y = std::sin(a) * radius;
        arrX_1[i] = x;
        arrY_1[i] = y;
        const float t = 2.0f * i * radius * static_cast<float>(kPi) / numSteps;
        // Normals divide by radius, so radius must be non-zero.
        glNormal3f(x / radius, y / radius, 0.0f);
        glTexCoord2f(0.0f, t);
        glVertex3f(x, y, -hl);
        glNormal3f(x / radius, y / radius, 0.0f);
        glTexCoord2f(2.0f * hl, t);
        glVertex3f(x, y, hl);
        a += step;
    }
    glEnd();
}

void drawAxis(float len) {
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(len, 0, 0);
    glColor3f(0, 1, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, len, 0);
    glColor3f(0, 0, 1);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, len);
    glEnd();
}

void setv(const Vector3f* src, Vector3f* dst) { *dst = *src; }

// Emits numSteps vertices at z = hl without repeating the first, since a polygon closes itself.
void drawCircle(int numSteps, float hl, float radius) {
    glBegin(GL_POLYGON);
    for (int ii = 0; ii < numSteps; ++ii) {
        const double theta = 2 * kPi * ii / numSteps;
        glNormal3f(0, 0, hl);
        glVertex3f(static_cast<float>(std::cos(theta)) * radius, static_cast<float>(std::sin(theta)) * radius, hl);
    }
    glEnd();
}

void drawAro(int numSteps, const float* arrX_1, const float* arrX_2, const float* arrY_1, const float* arrY_2,
             float hl, float r) {
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= numSteps; ++j) {
        const float t = 2.0f * j * r * static_cast<float>(kPi) / numSteps;
        glNormal3f(0, 0, -hl);
        glTexCoord2f(0, t);
        glVertex3f(arrX_1[j], arrY_1[j], -hl);
        glNormal3f(0, 0, -hl);
        glTexCoord2f(0.2f * r, t);
        glVertex3f(arrX_2[j], arrY_2[j], -hl);
    }
    glEnd();
}

void circunsf_normal(int numSteps, const Vector3f* centro, Vector3f n, float r, Vector3f* arr_vertex,
                     Vector3f* arr_normales) {
    if (r < 0.0001f) r = 0.0001f;
    // lado is n turned 90 degrees in the xz plane and is the ring's horizontal axis; n's y is not
    // used.
    const Vector3f lado = {-n.z, 0.0f, n.x};
    glBegin(GL_POLYGON);
    for (int j = 0; j <= numSteps; ++j) {
        const float c = tabla_cos[j] * r, s = tabla_sin[j] * r;
        const Vector3f d = {c * lado.x, s, c * lado.z};
        const float largo = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        arr_vertex[j] = {centro->x + d.x, centro->y + d.y, centro->z + d.z};
        arr_normales[j] = {d.x / largo, d.y / largo, d.z / largo};
        glNormal3f(arr_normales[j].x, arr_normales[j].y, arr_normales[j].z);
        glVertex3f(arr_vertex[j].x, arr_vertex[j].y, arr_vertex[j].z);
    }
    glEnd();
}

void drawCube(Vector3f center, float lado) {
    const GLboolean conTextura = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    const float h = lado / 2.0f;
    const float mn[3] = {center.x - h, center.y - h, center.z - h};
    const float mx[3] = {center.x + h, center.y + h, center.z + h};
    // In a corner index, a set bit picks the minimum and a clear bit the maximum: bit 0 for x, bit
    // 1 for y, bit 2 for z.
    static const int caras[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {1, 5, 4, 0},
                                    {3, 7, 6, 2}, {1, 5, 7, 3}, {0, 4, 6, 2}};
    for (int i = 0; i < 6; ++i) {
        // Each face's color comes from i: face 0 is (0, 0, 1) and face 1 is (1, 1, 0).
        glColor3f(i % 3 != 0 ? 1.0f : 0.0f, static_cast<float>(i % 2), i % 3 != 1 ? 1.0f : 0.0f);
        glBegin(GL_QUADS);
        for (int k : caras[i]) {
            glVertex3f((k & 1) ? mn[0] : mx[0], (k & 2) ? mn[1] : mx[1], (k & 4) ? mn[2] : mx[2]);
        }
        glEnd();
    }
    // Texturing is turned back on only if it was on, leaving the caller's state as it was found.
    if (conTextura) glEnable(GL_TEXTURE_2D);
}

// Works in the xz plane only, ignoring y: the cross product of direction and offset divided by the
// line's length. The point (0, 0, 1) and the line through (0, 0, 0) and (1, 0, 0) give 1.
float distancePuntoLinea2D(Vector3f punto, Vector3f plinea1, Vector3f plinea2) {
    const float dx = plinea2.x - plinea1.x, dz = plinea2.z - plinea1.z;
    const float largo = std::sqrt(dx * dx + dz * dz);
    const float px = plinea1.x - punto.x, pz = plinea1.z - punto.z;
    // Two equal points make no line: the distance is the one to that point.
    if (largo == 0.0f) return std::sqrt(px * px + pz * pz);
    return std::fabs(dx * pz - dz * px) / largo;
}

// Computes |d × p| / |d|, which equals the 2D result when every y is the same.
float distancePuntoLinea3D(Vector3f punto, Vector3f plinea1, Vector3f plinea2) {
    const Vector3f d = {plinea2.x - plinea1.x, plinea2.y - plinea1.y, plinea2.z - plinea1.z};
    const Vector3f p = {plinea1.x - punto.x, plinea1.y - punto.y, plinea1.z - punto.z};
    const Vector3f c = {d.y * p.z - d.z * p.y, d.z * p.x - d.x * p.z, d.x * p.y - d.y * p.x};
    const float largo = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (largo == 0.0f) return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z) / largo;
}
