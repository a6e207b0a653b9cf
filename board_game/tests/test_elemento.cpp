// Walls and food against the head: hit shapes, impact strength and the
// knock-back axis, food counted once and its flight into the mouth.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "elemento.h"
#include "game/gamestate.h"
#include "globals.h"
#include "primitivas.h"
#include "serpiente.h"

namespace {

class Impactos : public ::testing::Test {
protected:
    void SetUp() override {
        reiniciarGlobales();
        generar_tabla_trig(20);
        std::vector<Vector3f> camino = {{0, 0, 8}, {0, 0, 6}, {0, 0, 4}};
        serpiente = new Serpiente();
        serpiente->inicializarSerpientePos(camino, 0.3f, 0.1f, 30, 1, 0);
        estado.food = 0;
        estado.totalFood = 2;
    }
    void TearDown() override {
        for (Elemento* e : elementos) delete e;
        elementos.clear();
        delete serpiente;
        serpiente = nullptr;
        reiniciarGlobales();
    }
    Elemento* poner(bool food, Vector3f pos) {
        Elemento* e = new Elemento(food, pos);
        e->forma = food ? FORMA_CILINDRICO : FORMA_CUADRADO;
        e->r = food ? 0.8f : 1.0f;
        elementos.push_back(e);
        return e;
    }
    GameState estado{};
};

TEST_F(Impactos, HitShapesAreStrictOnTheFloor) {
    Elemento* pared = poner(false, {0, 1, 0});
    Elemento* manzana = poner(true, {4, 0.5f, 0});
    EXPECT_FALSE(pared->intersecta({1.0f, 0, 0})) << "exactly on the side does not hit";
    EXPECT_TRUE(pared->intersecta({0.99f, 5, -0.99f})) << "height ignored, square corner";
    EXPECT_FALSE(manzana->intersecta({4.8f, 0, 0}));
    EXPECT_FALSE(manzana->intersecta({4.6f, 0, 0.6f})) << "outside the circle, inside its square";
    EXPECT_TRUE(manzana->intersecta({4.5f, 0, 0.5f}));
}

TEST_F(Impactos, StrengthCostsHealthAndPushesAlongTheFaceAxis) {
    struct Caso {
        const char* name;
        Vector3f cabeza;
        float heading;  // degrees
        float salud;
        Vector3f empuje;
    } casos[] = {
        {"head-on from +x", {0.9f, 0, 0.2f}, 180, 97.0f, {0.5f, 0, 0}},
        {"45 degrees on the x face", {0.9f, 0, 0.2f}, 135, 100 - 3 * std::sqrt(0.5f), {std::sqrt(0.5f) / 2, 0, 0}},
        {"grazing the z face", {0.2f, 0, -0.9f}, 0, 100.0f, {0, 0, 0}},
        {"head-on from -z", {0.2f, 0, -0.9f}, 90, 97.0f, {0, 0, -0.5f}},
        {"equal distances: pushed along z", {0.5f, 0, 0.5f}, 270, 97.0f, {0, 0, 0.5f}},
    };
    for (const Caso& c : casos) {
        for (Elemento* e : elementos) delete e;
        elementos.clear();
        poner(false, {0, 1, 0});
        serpiente->health = 100;
        serpiente->movible = true;
        serpiente->angulo_serpiente = c.heading;
        enMovimiento = true;
        ManejarImpacto(c.cabeza, elementos, &estado);
        EXPECT_NEAR(serpiente->health, c.salud, 1e-4f) << c.name;
        EXPECT_NEAR(trasladar_vec.x, c.empuje.x, 1e-4f) << c.name;
        EXPECT_NEAR(trasladar_vec.z, c.empuje.z, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(trasladar_s, 0.5f) << c.name;
        EXPECT_FALSE(enMovimiento) << c.name;
        EXPECT_FALSE(serpiente->movible) << c.name;
    }
}

TEST_F(Impactos, StandingStillCostsNothing) {
    poner(false, {0, 1, 0});
    enMovimiento = false;
    ManejarImpacto({0.9f, 0, 0}, elementos, &estado);
    EXPECT_FLOAT_EQ(serpiente->health, 100.0f);
    EXPECT_FLOAT_EQ(trasladar_s, 0.0f);
    EXPECT_TRUE(serpiente->movible);
}

TEST_F(Impactos, KnockBackSpreadsOverHalfASecondThenFreesTheSnake) {
    trasladar_vec = {0.5f, 0, 0};
    trasladar_s = 0.5f;
    serpiente->movible = false;
    serpiente->angulo_cabeza = 30;
    const Vector3f inicio = *serpiente->cabeza;
    for (int k = 0; k < 10; ++k) transladar(trasladar_vec, 0.05f, trasladar_s);
    EXPECT_NEAR(serpiente->cabeza->x - inicio.x, 0.5f, 1e-5f);
    EXPECT_NEAR(trasladar_vec.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(serpiente->angulo_serpiente, 150.0f);  // 180 - head angle
    EXPECT_FALSE(serpiente->movible);
    transladar(trasladar_vec, 0.05f, trasladar_s);
    EXPECT_TRUE(serpiente->movible);
}

TEST_F(Impactos, FoodCountsOnceAndTheFirstInListOrderWins) {
    Elemento* a = poner(true, {0, 0.5f, 0});
    Elemento* b = poner(true, {0.5f, 0.5f, 0});
    ManejarImpacto({0.3f, 0, 0}, elementos, &estado);
    EXPECT_EQ(estado.food, 1u);
    EXPECT_EQ(comiendoElemento, a);
    EXPECT_FALSE(a->activo);
    EXPECT_TRUE(b->activo);
    EXPECT_TRUE(moviendo_comida);
    // The next frame touches the second; the first is counted, not again.
    ManejarImpacto({0.3f, 0, 0}, elementos, &estado);
    EXPECT_EQ(estado.food, 2u);
    EXPECT_EQ(comiendoElemento, b);
    ManejarImpacto({0.3f, 0, 0}, elementos, &estado);
    EXPECT_EQ(estado.food, 2u);
}

TEST_F(Impactos, FoodFliesAtFiveUnitsPerSecondIntoTheMouth) {
    Elemento* e = poner(true, {3, 0.5f, 4});  // 3 units from the head along x
    serpiente->cabeza->y = 0.5f;
    moviendo_comida = true;
    comiendoElemento = e;
    ingerirFood(e, serpiente->cabeza, 0.2f);
    EXPECT_NEAR(e->posicion.x, 2.0f, 1e-5f);  // 1 unit in 0.2 s
    EXPECT_TRUE(e->visible);
    EXPECT_FALSE(serpiente->comiendo);
    for (int k = 0; k < 3; ++k) ingerirFood(e, serpiente->cabeza, 0.2f);
    EXPECT_FALSE(e->visible);
    EXPECT_FALSE(moviendo_comida);
    EXPECT_TRUE(serpiente->comiendo);
    EXPECT_FLOAT_EQ(e->posicion.x, serpiente->cabeza->x);
    ingerirFood(nullptr, serpiente->cabeza, 0.2f);  // nothing flying: nothing happens
}

}  // namespace
