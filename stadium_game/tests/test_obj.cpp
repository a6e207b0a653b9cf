// The OBJ reader: what it accepts, what it refuses, and that a refusal
// leaves the caller's lists alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo.h"
#include "obj.h"

namespace {

// `cargar_obj` prints these messages exactly, and the tests compare whole outputs against them.
const char* const NO_ABRE = "Impossible to open the file !\n";
const char* const MALA_CARA = "File can't be read by our simple parser : ( Try exporting with other options\n";

// Three positions, three texture coordinates and three normals with no face. Each case adds its
// own face lines.
const std::string TRIANGULO =
    "v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0.1 0.2\nvt 0.3 0.4\nvt 0.5 0.6\nvn 0 0 1\nvn 0 1 0\nvn 1 0 0\n";

struct Lectura {
    bool resultado = false;
    std::string salida;
    std::vector<vec3f> pos;
    std::vector<vec2f> uv;
    std::vector<vec3f> nor;
};

// `previa` is moved in, so the lists can already hold entries when the reader appends to them. The
// result is stored inside the lambda while `salida_de` captures what was printed.
Lectura leer(const std::string& ruta, Lectura previa = {}) {
    Lectura l = std::move(previa);
    l.salida = salida_de([&] { l.resultado = cargar_obj(ruta.c_str(), l.pos, l.uv, l.nor); });
    return l;
}

// Lists that already hold one entry each, all nines.
Lectura llenas() {
    Lectura l;
    // Nines match no value any test file holds, so a list left untouched is plain to see.
    l.pos = {vec3f{9, 9, 9}};
    l.uv = {vec2f{9, 9}};
    l.nor = {vec3f{9, 9, 9}};
    return l;
}

Lectura leer_texto(const std::string& texto) {
    CarpetaTemporal tmp;
    escribir(tmp.archivo("m.obj"), texto);
    // The file is read while `tmp` is still in scope.
    return leer(tmp.archivo("m.obj"));
}

// Flattening lets each list be compared with one plain float list from the case table.
std::vector<float> planos(const std::vector<vec3f>& v) {
    std::vector<float> out;
    for (const vec3f& p : v) out.insert(out.end(), {p.x, p.y, p.z});
    return out;
}
std::vector<float> planos(const std::vector<vec2f>& v) {
    std::vector<float> out;
    for (const vec2f& p : v) out.insert(out.end(), {p.u, p.v});
    return out;
}

struct Aceptado {
    const char* nombre;
    std::string texto;
    std::vector<float> posiciones;  // x, y, z of each corner
    std::vector<float> uvs;
    std::vector<float> normales;
};

TEST(LectorObj, ReadsWhatTheFormatHolds) {
    // A face appends one entry per corner to each list, in corner order. v/vt/vn indices are
    // 1-based and each names its own list: "f 3/1/2" gives position 3 (7,8,9), texture coordinate
    // 1 (0.1,0.2) and normal 2 (0,1,0). Indices resolve after the whole file is read. Words are
    // matched whole, so a "v" after "#" still starts a position. A quad's fourth corner is
    // dropped.
    const std::vector<Aceptado> casos = {
        {"one triangle in corner order", TRIANGULO + "f 1/1/1 2/2/2 3/3/3\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0, 0, 1, 0, 1, 0, 1, 0, 0}},
        {"indices name each list apart", TRIANGULO + "f 3/1/2 1/2/3 2/3/1\n",
         {7, 8, 9, 1, 2, 3, 4, 5, 6}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0, 1, 0, 1, 0, 0, 0, 0, 1}},
        {"a quad gives its first triangle only", TRIANGULO + "v 0 0 0\nf 1/1/1 2/2/2 3/3/3 4/1/1\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0, 0, 1, 0, 1, 0, 1, 0, 0}},
        {"a face before the entries it names", "f 1/1/1 1/1/1 1/1/1\nv 1 2 3\nvt 0.5 0.5\nvn 0 1 0\n",
         {1, 2, 3, 1, 2, 3, 1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0, 1, 0, 0, 1, 0, 0, 1, 0}},
        {"a v inside a comment is a position", "# v 1 2 3\nvt 0 0\nvn 0 0 1\nf 1/1/1 1/1/1 1/1/1\n",
         {1, 2, 3, 1, 2, 3, 1, 2, 3}, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}},
        {"numbers may span lines", "v 1\n2\n3\nvt 0.5\n0.25 vn 0\n0 1 f 1/1/1\n1/1/1 1/1/1\n",
         {1, 2, 3, 1, 2, 3, 1, 2, 3}, {0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f}, {0, 0, 1, 0, 0, 1, 0, 0, 1}},
        {"a third vt number is skipped as a word", "v 1 1 1\nvt 0.5 0.25 0\nvn 0 1 0\nf 1/1/1 1/1/1 1/1/1\n",
         {1, 1, 1, 1, 1, 1, 1, 1, 1}, {0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f}, {0, 1, 0, 0, 1, 0, 0, 1, 0}},
        {"missing numbers are 0 and the next statement is read", "v 1 2\nvt 0 0\nvn 0 0 1\nf 1/1/1 1/1/1 1/1/1\n",
         {1, 2, 0, 1, 2, 0, 1, 2, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}},
        {"carriage returns are white space",
         "v 1 2 3\r\nvt 0.5 0.5\r\nvn 0 1 0\r\nf 1/1/1 1/1/1 1/1/1\r\n",
         {1, 2, 3, 1, 2, 3, 1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0, 1, 0, 0, 1, 0, 0, 1, 0}},
        {"other statements are skipped word by word",
         "mtllib m.mtl\no thing\ng group\nusemtl wood\ns off\n" + TRIANGULO + "f 1/1/1 2/2/2 3/3/3\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0, 0, 1, 0, 1, 0, 1, 0, 0}},
        {"a word longer than 127 characters is skipped",
         std::string(300, 'v') + " " + TRIANGULO + "f 1/1/1 2/2/2 3/3/3 " + std::string(5000, 'f'),
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0, 0, 1, 0, 1, 0, 1, 0, 0}},
        // Each skipped word, were it taken, would put a different entry first
        // or add a face.
        {"statement words match whole and case-sensitively",
         "V 9 9 9\nvt1 0.9 0.9\nVT 0.8 0.8\nvnx 0 -1 0\nVN 1 1 1\nv1 8 8 8\n" + TRIANGULO +
             "F 1/1/1 2/2/2 3/3/3\nf1/1/1 2/2/2 3/3/3\nff 1/1/1 2/2/2 3/3/3\nf 1/1/1 2/2/2 3/3/3\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0, 0, 1, 0, 1, 0, 1, 0, 0}},
        {"no faces append nothing", TRIANGULO, {}, {}, {}},
        {"an empty file appends nothing", "", {}, {}, {}},
    };
    for (const Aceptado& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Lectura l = leer_texto(c.texto);
        EXPECT_TRUE(l.resultado);
        // An accepted file prints nothing.
        EXPECT_EQ(l.salida, "");
        EXPECT_EQ(planos(l.pos), c.posiciones);
        EXPECT_EQ(planos(l.uv), c.uvs);
        EXPECT_EQ(planos(l.nor), c.normales);
    }
}

TEST(LectorObj, RefusesFacesItCannotUseAndAppendsNothing) {
    // Only v/vt/vn corners whose indices fall from 1 to the file's counts are accepted. One bad
    // face fails the whole file, even after a good one.
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"position//normal corners", "v 1 2 3\nvn 0 0 1\nf 1//1 1//1 1//1\n"},
        {"bare position corners", TRIANGULO + "f 1 2 3\n"},
        {"a face word in a comment", TRIANGULO + "# f is for face\n"},
        {"a face cut short by the end of the file", TRIANGULO + "f 1/1/1 2/2/2 3/3"},
        {"index 0", TRIANGULO + "f 0/1/1 2/2/2 3/3/3\n"},
        {"a negative index", TRIANGULO + "f 1/1/1 2/-1/2 3/3/3\n"},
        {"a position beyond the file's positions", TRIANGULO + "f 1/1/1 2/2/2 4/3/3\n"},
        {"a texture coordinate beyond the file's", TRIANGULO + "f 1/1/1 2/4/2 3/3/3\n"},
        {"a normal beyond the file's", TRIANGULO + "f 1/1/1 2/2/2 3/3/9\n"},
        {"an index past the integers", TRIANGULO + "f 1/1/1 2/2/2 4294967297/3/3\n"},
        {"an index far past the integers", TRIANGULO + "f 1/1/1 99999999999999999999999/2/2 3/3/3\n"},
        {"a good face, then a bad one", TRIANGULO + "f 1/1/1 2/2/2 3/3/3\nf 1/1/1 2/2/2 3/3/0\n"},
    };
    for (const auto& [nombre, texto] : casos) {
        SCOPED_TRACE(nombre);
        CarpetaTemporal tmp;
        escribir(tmp.archivo("m.obj"), texto);
        // Pre-filled lists show that a refusal neither appends to nor clears what the caller held.
        const Lectura l = leer(tmp.archivo("m.obj"), llenas());
        EXPECT_FALSE(l.resultado);
        EXPECT_EQ(l.salida, MALA_CARA);
        EXPECT_EQ(planos(l.pos), (std::vector<float>{9, 9, 9}));
        EXPECT_EQ(planos(l.uv), (std::vector<float>{9, 9}));
        EXPECT_EQ(planos(l.nor), (std::vector<float>{9, 9, 9}));
    }
}

TEST(LectorObj, AppendsAfterWhatTheListsHold) {
    CarpetaTemporal tmp;
    escribir(tmp.archivo("m.obj"), TRIANGULO + "f 1/1/1 2/2/2 3/3/3\n");
    const Lectura l = leer(tmp.archivo("m.obj"), llenas());
    ASSERT_TRUE(l.resultado);
    EXPECT_EQ(planos(l.pos), (std::vector<float>{9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(planos(l.uv), (std::vector<float>{9, 9, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
    // One normal was already there and the face adds three.
    EXPECT_EQ(l.nor.size(), 4u);
}

TEST(LectorObj, AMissingFileOrAFolderIsReportedAndAppendsNothing) {
    CarpetaTemporal tmp;
    // A folder fails to open just like a missing file, with the same message.
    for (const std::string& ruta : {tmp.archivo("none.obj"), tmp.ruta()}) {
        SCOPED_TRACE(ruta);
        const Lectura l = leer(ruta);
        EXPECT_FALSE(l.resultado);
        EXPECT_EQ(l.salida, NO_ABRE);
        EXPECT_TRUE(l.pos.empty() && l.uv.empty() && l.nor.empty());
    }
}

}  // namespace
