// The snake object class: its state, its copies of the model (also when a
// copy fails) and what its drawing sends to GL, read back through feedback.
#include <GL/gl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "apoyo.h"
#include "snake.h"

// Allocation of this test program, with a failure on request.
namespace {
int reservas_antes_del_fallo = -1;  // -1: never fail
long reservas = 0;
long liberaciones = 0;
}  // namespace
void soltar(void* p);

// Every plain form is replaced, so no block taken by one allocator is given
// back to another.
void* operator new(std::size_t n) {
    if (reservas_antes_del_fallo == 0) {
        reservas_antes_del_fallo = -1;
        throw std::bad_alloc();
    }
    if (reservas_antes_del_fallo > 0) --reservas_antes_del_fallo;
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    ++reservas;
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Out of line, so the compiler does not pair the malloc and free across the
// replaced operators.
[[gnu::noinline]] void soltar(void* p) {
    if (p) ++liberaciones;
    std::free(p);
}
void operator delete(void* p) noexcept { soltar(p); }
void operator delete(void* p, std::size_t) noexcept { soltar(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { soltar(p); }
void operator delete[](void* p) noexcept { soltar(p); }
void operator delete[](void* p, std::size_t) noexcept { soltar(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { soltar(p); }

// glBegin and glEnd of this test program, logged on request: an empty block
// sends nothing that feedback could see.
namespace {
std::vector<std::string>* bloques = nullptr;
template <typename F>
F real(const char* nombre) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}
}  // namespace
extern "C" void glBegin(GLenum modo) {
    static const auto siguiente = real<void (*)(GLenum)>("glBegin");
    if (bloques) bloques->push_back(modo == GL_TRIANGLES ? "begin triangles" : "begin " + std::to_string(modo));
    siguiente(modo);
}
extern "C" void glEnd() {
    static const auto siguiente = real<void (*)()>("glEnd");
    if (bloques) bloques->push_back("end");
    siguiente();
}

struct snake_a_la_vista {
    static const double* x(const snake& s) { return &s.x; }
    static const double* z(const snake& s) { return &s.z; }
    static const int* largo(const snake& s) { return &s.largo; }
    static const void* camino(const snake& s) { return &s.camino; }
    static const std::vector<vec3f>& vertices(const snake& s) { return s.vertices; }
    static const std::vector<vec2f>& uvs(const snake& s) { return s.uvs; }
    static const std::vector<vec3f>& normales(const snake& s) { return s.normales; }
    static const GLuint* textura(const snake& s) { return &s.textura; }
};

namespace {

using vista = snake_a_la_vista;

// One triangle of a made-up model.
const std::vector<vec3f> POSICIONES = {{0, 0, 2}, {2, 0, 0}, {0, 4, 0}};
const std::vector<vec2f> UVS = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}};
const std::vector<vec3f> NORMALES = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}};

TEST(Snake, ANewSnakeStandsAtTheOriginWithLengthOneAndNoPath) {
    const snake s(POSICIONES, UVS, NORMALES, 7);
    EXPECT_EQ(s.get_x(), 0.0);
    EXPECT_EQ(s.get_z(), 0.0);
    EXPECT_EQ(*vista::largo(s), 1);
    EXPECT_TRUE(s.get_camino().empty());
    EXPECT_EQ(*vista::textura(s), 7u);
}

TEST(Snake, FieldsStandInTheirOrder) {
    const snake s({}, {}, {}, 0);
    const char* orden[] = {reinterpret_cast<const char*>(vista::x(s)),
                           reinterpret_cast<const char*>(vista::z(s)),
                           reinterpret_cast<const char*>(vista::largo(s)),
                           reinterpret_cast<const char*>(vista::camino(s)),
                           reinterpret_cast<const char*>(&vista::vertices(s)),
                           reinterpret_cast<const char*>(&vista::uvs(s)),
                           reinterpret_cast<const char*>(&vista::normales(s)),
                           reinterpret_cast<const char*>(vista::textura(s))};
    for (size_t i = 1; i < sizeof orden / sizeof orden[0]; ++i) EXPECT_LT(orden[i - 1], orden[i]) << "field " << i;
}

TEST(Snake, MovesGrowsAndTakesANewTextureOrModel) {
    snake s(POSICIONES, UVS, NORMALES, 7);
    s.mover(1, 2);
    s.mover(1, 2);
    EXPECT_EQ(s.get_x(), 2.0);
    EXPECT_EQ(s.get_z(), 4.0);
    s.crecer();
    s.crecer();
    EXPECT_EQ(*vista::largo(s), 3);
    s.set_textura(9);
    EXPECT_EQ(*vista::textura(s), 9u);
    s.set_modelo({{1, 1, 1}}, {{0, 0}}, {{0, 0, 1}});
    EXPECT_EQ(vista::vertices(s).size(), 1u);
    EXPECT_EQ(vista::uvs(s).size(), 1u);
    EXPECT_EQ(vista::normales(s).size(), 1u);
}

TEST(Snake, ListsAreCopiedInAndOut) {
    std::vector<vec3f> posiciones = POSICIONES;
    std::vector<vec2f> uvs = UVS;
    std::vector<vec3f> normales = NORMALES;
    snake s(posiciones, uvs, normales, 1);
    posiciones[0].x = 99;
    uvs.clear();
    normales.push_back({});
    EXPECT_EQ(vista::vertices(s)[0].x, 0.0f);
    EXPECT_EQ(vista::uvs(s).size(), 3u);
    EXPECT_EQ(vista::normales(s).size(), 3u);
    s.set_modelo(posiciones, UVS, NORMALES);
    posiciones[0].x = 5;
    EXPECT_EQ(vista::vertices(s)[0].x, 99.0f);
    std::vector<vec2f> camino = s.get_camino();
    camino.push_back({});
    EXPECT_TRUE(s.get_camino().empty());
}

// Fails the n-th allocation from now on and counts what was taken and given back.
struct Fallo {
    explicit Fallo(int n) : reservas0(reservas), liberaciones0(liberaciones) { reservas_antes_del_fallo = n; }
    ~Fallo() { reservas_antes_del_fallo = -1; }
    long vivas() const { return (reservas - reservas0) - (liberaciones - liberaciones0); }
    long reservas0, liberaciones0;
};

TEST(Snake, AFailedCopyInTheConstructorReleasesTheListsAlreadyMade) {
    // The three copies are three allocations: fail each in turn.
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        Fallo fallo(n);
        bool lanzada = false;
        try {
            snake s(POSICIONES, UVS, NORMALES, 1);
        } catch (const std::bad_alloc&) {
            lanzada = true;
        }
        EXPECT_TRUE(lanzada);
        EXPECT_EQ(fallo.reservas0 + n, reservas) << "the copies before the failure were not made";
        EXPECT_EQ(fallo.vivas(), 0) << "a list already made is not released";
    }
    Fallo ninguno(3);
    EXPECT_NO_THROW(snake(POSICIONES, UVS, NORMALES, 1));
}

TEST(Snake, AFailedCopyInSetModeloKeepsTheOldModelWhole) {
    snake s(POSICIONES, UVS, NORMALES, 1);
    const std::vector<vec3f> nuevas = {{1, 1, 1}};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        Fallo fallo(n);
        EXPECT_THROW(s.set_modelo(nuevas, {{0, 0}}, nuevas), std::bad_alloc);
        EXPECT_EQ(vista::vertices(s).size(), 3u);
        EXPECT_EQ(vista::uvs(s).size(), 3u);
        EXPECT_EQ(vista::normales(s).size(), 3u);
    }
}

// A 100 x 100 view of the box -10..10 on every axis: window x = 50 + 5 X,
// y = 50 + 5 Y, depth = 0.5 - Z / 20 for an eye point (X, Y, Z).
void vista_de_prueba() {
    abrir_ventana_gl();
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void restaurar_vista() {
    glViewport(0, 0, ANCHO_VENTANA, ALTO_VENTANA);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
}

// What `dibujar` sends, in feedback mode: per vertex x, y, z, the colour and
// the texture coordinates (4 values each).
std::vector<GLfloat> retroalimentacion(const snake& s, double angulo) {
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    s.dibujar(angulo);
    const GLint n = glRenderMode(GL_RENDER);
    buffer.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return buffer;
}

std::vector<double> modelview() {
    std::vector<double> m(16);
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

GLint profundidad_pila() {
    GLint d = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
    return d;
}

TEST(SnakeDibujo, DrawsTheModelUprightAtHalfScaleTurnedByItsAngle) {
    vista_de_prueba();
    snake s(POSICIONES, UVS, NORMALES, 0);
    s.mover(1, 2);
    s.mover(1, 2);  // at (2, 4): drawn at world (1, 0, 2)

    struct Caso {
        const char* nombre;
        double angulo;
        float esperado[3][3];  // window x, y and depth of each corner
    };
    // Eye point of a corner v: 0.5 (q.x, q.z, -q.y) with q = turn(v) + (2, 0, 4),
    // the world turn left out.
    const Caso casos[] = {
        {"no turn", 0.0, {{55, 65, 0.5f}, {60, 60, 0.5f}, {55, 60, 0.6f}}},
        {"a quarter turn", 90.0, {{60, 60, 0.5f}, {55, 55, 0.5f}, {55, 60, 0.6f}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        glLoadIdentity();
        const std::vector<GLfloat> f = retroalimentacion(s, c.angulo);
        ASSERT_EQ(f.size(), 2u + 3u * 11u);
        EXPECT_EQ(f[0], static_cast<GLfloat>(GL_POLYGON_TOKEN));
        ASSERT_EQ(f[1], 3.0f);
        for (int k = 0; k < 3; ++k) {
            const GLfloat* v = &f[2 + 11 * k];
            EXPECT_NEAR(v[0], c.esperado[k][0], 1e-3) << "corner " << k;
            EXPECT_NEAR(v[1], c.esperado[k][1], 1e-3) << "corner " << k;
            EXPECT_NEAR(v[2], c.esperado[k][2], 1e-3) << "corner " << k;
            EXPECT_NEAR(v[7], UVS[k].u, 1e-6) << "corner " << k;
            EXPECT_NEAR(v[8], UVS[k].v, 1e-6) << "corner " << k;
        }
    }
    // The last corner's normal stays current.
    GLdouble normal[3];
    glGetDoublev(GL_CURRENT_NORMAL, normal);
    EXPECT_EQ(normal[2], -1.0);
    restaurar_vista();
}

TEST(SnakeDibujo, BindsItsTextureAndLeavesTheMatrixChangedWithoutPushing) {
    vista_de_prueba();
    GLuint nombre = 0;
    glGenTextures(1, &nombre);
    snake s({}, {}, {}, nombre);
    s.mover(2, 4);
    glDisable(GL_TEXTURE_2D);
    const GLint pila = profundidad_pila();
    std::vector<std::string> registro;
    bloques = &registro;
    const std::vector<GLfloat> f = retroalimentacion(s, 90.0);
    bloques = nullptr;
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(registro, (std::vector<std::string>{"begin triangles", "end"})) << "empty lists, one empty block";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint ligada = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &ligada);
    EXPECT_EQ(static_cast<GLuint>(ligada), nombre);
    EXPECT_EQ(profundidad_pila(), pila);
    // Scale 0.5, turn -90 about x, move to (2, 0, 4), turn 90 about y.
    const double esperada[16] = {0, -0.5, 0, 0, 0, 0, -0.5, 0, 0.5, 0, 0, 0, 1, 2, 0, 1};
    const std::vector<double> m = modelview();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], esperada[i], 1e-6) << "entry " << i;
    glDeleteTextures(1, &nombre);
    restaurar_vista();
}

}  // namespace
