// Walls and food: placed from the board, tested against the head (hit
// shapes, impact strength and the knock-back axis, food counted once and its
// flight into the mouth) and drawn with their models.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "elemento.h"
#include "game/board.h"
#include "game/gamestate.h"
#include "globals.h"
#include "modelo.h"
#include "nivel.h"
#include "ondrik_support.h"
#include "primitivas.h"
#include "serpiente.h"
#include "vista.h"

namespace {

// Each test starts from reset globals, a new global snake on a three-point path along z at x 0, no
// elements, and a game state with 0 of 2 food eaten.
class Impactos : public ::testing::Test {
protected:
    void SetUp() override {
        reiniciarGlobales();
        generar_tabla_trig(20);
        std::vector<Vector3f> camino = {{0, 0, 8}, {0, 0, 6}, {0, 0, 4}};
        serpiente = new Serpiente();
        serpiente->inicializarSerpientePos(camino, 0.3f, 0.1f, 30, 1, 0);
        // Starting at 0 of 2 lets the food-count test check the count going to 1 and then 2.
        estado.food = 0;
        estado.totalFood = 2;
    }
    // TearDown frees every element placed and the global snake, then resets the globals so that no
    // test's impact, knock-back or eating state carries into the next.
    void TearDown() override {
        for (Elemento* e : elementos) delete e;
        elementos.clear();
        delete serpiente;
        serpiente = nullptr;
        reiniciarGlobales();
    }
    // An element is given the same hit shape that cargarElementos gives its kind: a wall is a
    // square of half-side 1 and an apple a circle of radius 0.8. The element goes into the global
    // list, which TearDown frees.
    Elemento* poner(bool food, Vector3f pos) {
        Elemento* e = new Elemento(food, pos);
        e->forma = food ? FORMA_CILINDRICO : FORMA_CUADRADO;
        e->r = food ? 0.8f : 1.0f;
        elementos.push_back(e);
        return e;
    }
    GameState estado{};
};

// The tests are strict and look only at x and z. With the wall centred at x 0, a head at x 1.0 is
// exactly on its side and does not hit. With the apple centred at x 4, z 0, the point (4.6, 0.6)
// is 0.849 from the centre, which is outside radius 0.8 but inside the square. The point (4.5,
// 0.5) is 0.707 away and hits.
TEST_F(Impactos, HitShapesAreStrictOnTheFloor) {
    Elemento* pared = poner(false, {0, 1, 0});
    Elemento* manzana = poner(true, {4, 0.5f, 0});
    EXPECT_FALSE(pared->intersecta({1.0f, 0, 0})) << "exactly on the side does not hit";
    EXPECT_TRUE(pared->intersecta({0.99f, 5, -0.99f})) << "height ignored, square corner";
    EXPECT_FALSE(manzana->intersecta({4.8f, 0, 0}));
    EXPECT_FALSE(manzana->intersecta({4.6f, 0, 0.6f})) << "outside the circle, inside its square";
    EXPECT_TRUE(manzana->intersecta({4.5f, 0, 0.5f}));
}

// The face is on the axis where the head is farther from the wall's centre, and a tie goes to z.
// The strength is how much of the heading lies along that axis. For example, at heading 135 on the
// x face the factor is 0.707, so health drops by 3 × 0.707 ≈ 2.12 and the push is 0.5 × 0.707 ≈
// 0.354 away from the wall.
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
    // Each case builds a fresh wall and restores health, movible and enMovimiento, because every
    // hit stops the snake and clears movible.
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

// A head inside a wall while the snake stands still costs no health, starts no knock-back and
// leaves the snake movable.
TEST_F(Impactos, StandingStillCostsNothing) {
    poner(false, {0, 1, 0});
    enMovimiento = false;
    ManejarImpacto({0.9f, 0, 0}, elementos, &estado);
    EXPECT_FLOAT_EQ(serpiente->health, 100.0f);
    EXPECT_FLOAT_EQ(trasladar_s, 0.0f);
    EXPECT_TRUE(serpiente->movible);
}

// A push of 0.5 along x with half a second to run is fed in ten steps of 0.05 s. After those steps
// the head has moved the whole 0.5, the vector is spent and the snake faces 180 minus its head
// angle.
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
    // Only the call made after the half second is used up frees the snake.
    transladar(trasladar_vec, 0.05f, trasladar_s);
    EXPECT_TRUE(serpiente->movible);
}

// The head at x 0.3 is within 0.8 of both apples, 0.3 from a and 0.2 from b. Only the first active
// apple in list order is counted, and counting it deactivates it. Each later call therefore takes
// the next apple, and once both are inactive nothing is counted.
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

// The apple and the head share y 0.5, so the flight is only along x. At 5 units per second, each
// step of 0.2 s covers 1 unit. The three later steps cover the 2 units left, and on arrival the
// apple is set exactly to the head and the snake starts eating.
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
    // With no element flying, the call only has to return.
    ingerirFood(nullptr, serpiente->cabeza, 0.2f);  // nothing flying: nothing happens
}

// At zero distance a single short step is enough to hide the apple, end the flight and start the
// eating.
TEST_F(Impactos, FoodAlreadyAtTheHeadIsSwallowedAtOnce) {
    Elemento* e = poner(true, *serpiente->cabeza);
    moviendo_comida = true;
    comiendoElemento = e;
    ingerirFood(e, serpiente->cabeza, 0.02f);
    EXPECT_FALSE(moviendo_comida);
    EXPECT_FALSE(e->visible);
    EXPECT_TRUE(serpiente->comiendo);
    EXPECT_EQ(e->posicion.x, serpiente->cabeza->x);
    EXPECT_EQ(e->posicion.z, serpiente->cabeza->z);
}

// Walls and food become elements row by row, each row from column 0: a wall
// stands at height 1 as a square of half-side 1, an apple at 0.5 as a circle
// of radius 0.8; rows run along world x and columns along z.
TEST(CargarElementos, OneElementPerWallAndFoodInRowMajorOrder) {
    // In this board, rows map to world x at 2 per row and columns map to world z at 2 per column.
    // For example, cell (1, 0) becomes x 2, z 0, and cell (0, 3) becomes x 0, z 6.
    Board* board = board_create(3, 4);
    board->cells[2][1] = FOOD;  // set out of order: the list follows the board
    board->cells[0][3] = OBSTACLE;
    board->cells[1][0] = OBSTACLE;
    board->cells[0][1] = FOOD;
    board->cells[1][2] = HEAD;
    board->cells[2][2] = BODY;
    board->cells[2][3] = TAIL;
    std::vector<Elemento*> lista;
    // The element already in the list has to stay first, which shows the loaded elements are
    // appended rather than replacing the list.
    Elemento* previo = new Elemento(false, {9, 9, 9});
    lista.push_back(previo);
    cargarElementos(board, lista);
    struct Esperado {
        const char* name;
        bool food;
        Vector3f pos;
        float r;
        FormaElemento forma;
    } esperados[] = {
        {"apple (0, 1)", true, {0, 0.5f, 2}, 0.8f, FORMA_CILINDRICO},
        {"wall (0, 3)", false, {0, 1, 6}, 1.0f, FORMA_CUADRADO},
        {"wall (1, 0)", false, {2, 1, 0}, 1.0f, FORMA_CUADRADO},
        {"apple (2, 1)", true, {4, 0.5f, 2}, 0.8f, FORMA_CILINDRICO},
    };
    ASSERT_EQ(lista.size(), 5u) << "appended after what the list held; snake cells give none";
    EXPECT_EQ(lista[0], previo);
    for (size_t i = 0; i < 4; ++i) {
        const Esperado& e = esperados[i];
        const Elemento* el = lista[i + 1];
        EXPECT_EQ(el->esFood, e.food) << e.name;
        EXPECT_FLOAT_EQ(el->posicion.x, e.pos.x) << e.name;
        EXPECT_FLOAT_EQ(el->posicion.y, e.pos.y) << e.name;
        EXPECT_FLOAT_EQ(el->posicion.z, e.pos.z) << e.name;
        EXPECT_FLOAT_EQ(el->r, e.r) << e.name;
        EXPECT_EQ(el->forma, e.forma) << e.name;
        EXPECT_TRUE(el->activo) << e.name;
        EXPECT_TRUE(el->visible) << e.name;
    }
    // The test owns every element in the list, including the one placed before loading.
    for (Elemento* e : lista) delete e;
    board_destroy(&board);
}

// Two triangles for models: the wall's spans (0..2, 0..2, -2..0), centre
// (1, 1, -1); the apple's (0..3, 0..3, -2..0), centre (1.5, 1.5, -1).
class DibujoElementos : public ::testing::Test {
protected:
    // The models are written to a temporary directory named with the process id. Clearing the
    // scenes makes registry indices start at 0 for each test.
    void SetUp() override {
        ASSERT_TRUE(abrirVentanaGL());
        reiniciarGlobales();
        dir = std::filesystem::temp_directory_path() / ("ondrik-elementos-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "m.mtl") << "newmtl m\nKd 0.8 0.8 0.8\n";
        std::ofstream(dir / "pared.obj") << "mtllib m.mtl\nv 0 0 0\nv 2 0 0\nv 0 2 -2\nusemtl m\nf 1 2 3\n";
        std::ofstream(dir / "fruta.obj") << "mtllib m.mtl\nv 0 0 0\nv 3 0 0\nv 0 3 -2\nusemtl m\nf 1 2 3\n";
        limpiarEscenas();
    }
    // The error_code overload makes a failure to remove the directory return quietly instead of
    // throwing.
    void TearDown() override {
        for (Elemento* e : lista) delete e;
        limpiarEscenas();
        reiniciarGlobales();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string modelo(const char* nombre) const { return (dir / nombre).string(); }
    // The polygons the elements send, in world coordinates (an orthographic
    // view of the cube -10..10).
    std::vector<PrimitivaGL> dibujar() {
        // The ortho cube -10..10 drawn in a 2000-pixel window gives 100 pixels per unit, so world
        // x 3 lands at pixel 1300. For depth, z 4 maps to 0.3, and (1 − 0.6) × 10 brings it back
        // to 4.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 10, -10, 10, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        std::vector<PrimitivaGL> p = primitivasEnVentana(2000, 2000, [&] { dibujarElementos(lista); });
        for (PrimitivaGL& q : p) {
            for (VerticeVentana& v : q.vertices) {
                v.x = v.x / 100 - 10;
                v.y = v.y / 100 - 10;
                v.z = (1 - 2 * v.z) * 10;
            }
        }
        return p;
    }
    std::filesystem::path dir;
    std::vector<Elemento*> lista;
};

// A vertex counts as found if it is within 0.02 on each axis, and the triangle's vertices may come
// back in any order.
bool tieneVertice(const PrimitivaGL& p, Vector3f v) {
    for (const VerticeVentana& w : p.vertices) {
        if (std::fabs(w.x - v.x) < 0.02f && std::fabs(w.y - v.y) < 0.02f && std::fabs(w.z - v.z) < 0.02f) return true;
    }
    return false;
}

// Each visible element is its kind's model moved by its position minus the
// model's centre, in list order: walls from registry entry 0, food from
// FOOD_MODEL. Hidden elements and entries without a model are not drawn.
TEST_F(DibujoElementos, ModelsByKindAtPositionMinusCentre) {
    // Translated vertices: the apple at (-4, 0.5, 3), the wall at (2, 1, 0).
    const std::vector<Vector3f> manzana = {{-5.5f, -1, 4}, {-2.5f, -1, 4}, {-5.5f, 2, 2}};
    // The wall's offset is (2, 1, 0) − (1, 1, −1) = (1, 0, 1), so its model vertex (0, 2, −2)
    // becomes (1, 2, −1).
    const std::vector<Vector3f> pared = {{1, 0, 1}, {3, 0, 1}, {1, 2, -1}};
    lista = {new Elemento(true, {-4, 0.5f, 3}), new Elemento(false, {2, 1, 0}), new Elemento(false, {6, 1, -6}),
             new Elemento(true, {-6, 0.5f, -6})};
    // The third and fourth elements are hidden, so they must never appear, even when their kind
    // has a model.
    lista[2]->visible = false;
    lista[3]->visible = false;
    struct Caso {
        const char* name;
        std::vector<const char*> registro;  // null: a model that does not import
        int foodModel;
        std::vector<std::vector<Vector3f>> dibujados;
    } casos[] = {
        {"walls from entry 0, apples from FOOD_MODEL", {"pared.obj", "fruta.obj"}, 1, {manzana, pared}},
        {"FOOD_MODEL wherever the apple's model is", {"pared.obj", nullptr, "fruta.obj"}, 2, {manzana, pared}},
        {"the apple's model did not import", {"pared.obj", nullptr}, -1, {pared}},
        {"entry 0 has no model", {nullptr, "fruta.obj"}, 1, {manzana}},
    };
    for (const Caso& c : casos) {
        limpiarEscenas();
        // A null entry loads a file that was never written. As the cases show, that still takes up
        // a registry index, only without a model.
        for (const char* m : c.registro) cargarModelo(modelo(m ? m : "nada.obj"), dir.string() + "/");
        FOOD_MODEL = c.foodModel;
        const std::vector<std::vector<Vector3f>>& esperado = c.dibujados;
        const std::vector<PrimitivaGL> p = dibujar();
        // Each drawn element sends one triangle, in list order, so when the apple is drawn it
        // comes before the wall.
        ASSERT_EQ(p.size(), esperado.size()) << c.name;
        for (size_t i = 0; i < p.size(); ++i) {
            ASSERT_EQ(p[i].token, GL_POLYGON_TOKEN) << c.name;
            ASSERT_EQ(p[i].vertices.size(), 3u) << c.name;
            for (const Vector3f& v : esperado[i]) {
                EXPECT_TRUE(tieneVertice(p[i], v))
                    << c.name << ", element drawn " << i << ": no vertex at (" << v.x << ", " << v.y << ", " << v.z
                    << ")";
            }
        }
    }
}

}  // namespace

namespace {

// With the t key's textures off, the lit models take the colour the elements
// give them: walls red, apples green.
TEST_F(DibujoElementos, WithTexturesOffWallsAreRedAndApplesGreen) {
    cargarModelo(modelo("pared.obj"), dir.string() + "/");
    cargarModelo(modelo("fruta.obj"), dir.string() + "/");
    FOOD_MODEL = 1;
    lista = {new Elemento(false, {2, 1, 0}), new Elemento(true, {-4, 0.5f, 3})};
    // Textures are turned off and lighting on only around the drawing. The state is restored
    // before any ASSERT can end the test.
    setEscenaTextures(false);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const std::vector<PrimitivaGL> p = dibujar();
    setEscenaTextures(true);
    glDisable(GL_LIGHTING);
    ASSERT_EQ(p.size(), 2u);
    const struct {
        const char* name;
        int fuerte;  // the one channel that shows
    } esperados[] = {{"wall", 0}, {"apple", 1}};
    for (size_t i = 0; i < 2; ++i) {
        for (const VerticeVentana& v : p[i].vertices) {
            for (int c = 0; c < 3; ++c) {
                if (c == esperados[i].fuerte) {
                    EXPECT_GT(v.color[c], 0.2f) << "the " << esperados[i].name << " lacks its colour, channel " << c;
                } else {
                    EXPECT_LT(v.color[c], 0.05f) << "the " << esperados[i].name << " is not drawn in its element's colour, channel " << c;
                }
            }
        }
    }
}

}  // namespace
