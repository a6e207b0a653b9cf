// Walls and food placed on the board, the head's impacts against them, the
// knock-back after a wall, the food's flight into the mouth, and drawing.
#pragma once
#include <vector>

#include "util/vector3f.h"
#include "vmath.h"

using util::Vector3f;
struct GameState;

enum FormaElemento { FORMA_CUADRADO = 0, FORMA_CILINDRICO = 1 };

class Elemento {
public:
    Elemento();
    Elemento(bool food, Vector3f pos);
    // The point lies inside the hit shape, on the floor plane.
    bool intersecta(Vector3f pos) const;

    bool esFood;
    FormaElemento forma;
    float r;
    float escala;
    int idxModelo;
    Vector3f posicion;
    bool activo;
    bool visible;
};

vmath::Vector3f conv(const Vector3f& v);
Vector3f conv(const vmath::Vector3f& v);

Elemento* detectarImpacto(std::vector<Elemento*>& elementos, Vector3f punto);
void ManejarImpacto(Vector3f head, std::vector<Elemento*>& elementos, GameState* gamestate);
float calcularImpacto(Vector3f centro, Vector3f pos, Vector3f dir, vmath::Vector3f& normal);
void transladar(Vector3f& mov, float dt, float& s);
void ingerirFood(Elemento* e, Vector3f* cabeza, float dt);
void dibujarElementos(std::vector<Elemento*>& elementos);
