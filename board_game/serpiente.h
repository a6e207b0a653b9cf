// The board game's procedural snake: a textured tube of stages laid on the
// board's snake path, ten segments per stage. The main loop moves the head;
// the segment centres follow it at fixed distances, a travelling sine wave
// runs along the angles, and the tube is drawn from the head back.
#pragma once
#include <vector>

#include "util/vector3f.h"

using util::Vector3f;

class Serpiente {
public:
    Serpiente();
    virtual ~Serpiente();
    Serpiente(const Serpiente&) = delete;
    Serpiente& operator=(const Serpiente&) = delete;

    int indiceCabeza() const { return etapas * seg_por_etapa - 1; }

    // Builds the snake on a path of n >= 2 points from tail to head.
    void inicializarSerpientePos(std::vector<Vector3f>& posiciones, float max_radio, float radio_head,
                                 float sinousidad_defecto, float freq_sino, float fase);
    void inicializarSerpiente(Vector3f* c, int etapas, int seg_por_etapa, const float* long_por_etapa,
                              float max_radio, float radio_head, const float* ang_por_etapa,
                              const float* angulo_sino, float freq_sino, float fase);
    void setSinousidadPorDefecto(float s);

    // One frame: moves the body after the head, then draws it.
    void actualizarSerpiente(Vector3f* nueva_head, float freq_sino, float fase);
    // The motion half of a frame, without drawing: fills angulosFrame and
    // largosFrame with what the drawing uses.
    void moverSerpiente(Vector3f* nueva_head, float freq_sino, float fase);
    void actualizarPosicionesSegmentos(int N, Vector3f* P, Vector3f H, Vector3f* D);
    void clampToFloor();
    bool seAutoIntersecta() const;

    // Eating and growth animations (one step each per frame).
    void animarComer(float& progreso, float dt, float radioComida, float dl);
    void crecer(float& progreso, float dt);
    void drawSerpiente(int numSteps, int etapas, int seg_por_etapa, const float* radios, const float* angulos,
                       const std::vector<float>& longitud, const Vector3f* c, const Vector3f* centros_out);

    float health;
    float haciaAtras;
    bool enCrecimiento;
    bool comiendo;
    bool movible;
    float default_freq_sino;
    float default_angulo_sino;
    float angulo_serpiente;
    float angulo_cabeza;
    int etapas;
    int numSteps;
    int seg_por_etapa;
    float base_y;
    int Max_Etapas;
    Vector3f* cabeza;
    float* radios;
    float* arr_sino;
    Vector3f* centros_segmentos;
    float counter_comer;
    float counter_crecer;
    std::vector<float> largos;

    // Per-frame working arrays, kept between frames so that a frame allocates
    // nothing: direction vectors, waved angles and drawn stage lengths.
    std::vector<Vector3f> direccionesFrame;
    std::vector<float> angulosFrame;
    std::vector<float> largosFrame;
};

// Copy of the radii while the eating lump travels; put back when it ends.
extern float* radios_original;
// Unit direction along which the current growth pushes the head.
extern Vector3f dirCrecimiento;
extern const float t_digerir;
extern const float pos_estomago;
extern const float crecimiento_por_dt;

void calcularRadios(int etapas, int seg_por_etapa, float max_radio, float radio_head, float* radios);
void init_angulos_serpiente(int etapas, int seg_por_etapa, const float* ang_por_etapa, float* angulos);
void calcular_centros_sin_sino(int N, float dl, Vector3f c, const float* angulos, Vector3f* centros);
void generarNormalesBase(const std::vector<Vector3f>& posiciones, Vector3f* base);
void aplicarSinosoidad(int etapas, int seg_por_etapa, float freq_sino, const float* angulo_sino, float fase,
                       float* angulos);
int orientation(Vector3f p, Vector3f q, Vector3f r);
bool doIntersect(Vector3f p1, Vector3f q1, Vector3f p2, Vector3f q2);
bool onSegment(Vector3f p, Vector3f q, Vector3f r);
void limitarAngulos(float* angulos, int s, float maxAng);
