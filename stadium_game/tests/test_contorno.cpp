// Shape files and the point-in-outline test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apoyo.h"
#include "contorno.h"

namespace {

// Writes the text to a temporary file and reads it back. The folder lasts until this function
// returns, which is after leer_contorno has finished.
contorno leer_texto(const std::string& texto) {
    CarpetaTemporal tmp;
    escribir(tmp.archivo("shape.txt"), texto);
    return leer_contorno(tmp.archivo("shape.txt").c_str());
}

// Collects the first num_vertices pairs as (x, z), so each case can be compared as one list.
std::vector<std::pair<float, float>> vertices(const contorno& c) {
    std::vector<std::pair<float, float>> v;
    for (int i = 0; i < c.num_vertices; ++i) v.emplace_back(c.xs[i], c.zs[i]);
    return v;
}

using Vs = std::vector<std::pair<float, float>>;

TEST(Contorno, ReadsOneVertexPerLine) {
    const struct {
        const char* nombre;
        std::string texto;
        Vs esperado;
    } casos[] = {
        {"last line without a line feed", "0 0\n10 0\n10 10\n0 10", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"one final line feed adds nothing", "0 0\n10 0\n10 10\n0 10\n", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"carriage returns read like bare line feeds", "0 0\r\n10 0\r\n10 10\r\n0 10\r\n",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"tabs, signs, fractions, exponents and a third number", "\t-1.5\t2e1\n+3 .5 99\n  7 8 junk\n",
         {{-1.5f, 20}, {3, 0.5f}, {7, 8}}},
        {"an empty last line repeats the vertex before it", "0 0\n10 0\n10 10\n\n",
         {{0, 0}, {10, 0}, {10, 10}, {10, 10}}},
        {"a line of text repeats the vertex before it", "0 0\nten 0\n10 10\n",
         {{0, 0}, {0, 0}, {10, 10}}},
        {"a line with one number repeats the vertex before it", "0 0\n5\n10 10\n", {{0, 0}, {0, 0}, {10, 10}}},
        {"numbers too large for a float are not numbers", "0 0\n1e60 3\n10 10\n", {{0, 0}, {0, 0}, {10, 10}}},
        {"leading bad lines take the first good vertex", "x\n\n4 5\n6 7\n", {{4, 5}, {4, 5}, {4, 5}, {6, 7}}},
        {"no good line at all", "a\nb\n", {{0, 0}, {0, 0}}},
        {"an empty file", "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const contorno leido = leer_texto(c.texto);
        EXPECT_EQ(vertices(leido), c.esperado);
        // The vertex arrays must be exactly num_vertices long, with no leftover entries from
        // skipped lines.
        EXPECT_EQ(leido.xs.size(), static_cast<size_t>(leido.num_vertices));
        EXPECT_EQ(leido.zs.size(), static_cast<size_t>(leido.num_vertices));
    }
}

TEST(Contorno, AMissingFileOrAFolderIsAnEmptyOutline) {
    CarpetaTemporal tmp;
    // Both a missing file and a folder path give zero vertices, and the empty outline then
    // contains the origin as 0.
    for (const std::string& ruta : {tmp.archivo("none.txt"), tmp.ruta()}) {
        const contorno c = leer_contorno(ruta.c_str());
        EXPECT_EQ(c.num_vertices, 0) << ruta;
        EXPECT_EQ(punto_en_contorno(c, 0, 0), 0);
    }
}

TEST(Contorno, BadLinesLeaveThePolygonAsTheGoodLinesDrawIt) {
    const contorno limpio = leer_texto("0 0\n10 0\n10 10\n0 10\n");
    // The bad lines repeat the previous vertex; a bad first line takes the first good one, (0, 0).
    // The repeats only add zero-length edges, so every point on a grid covering both square edges
    // and beyond gets the same answer.
    const contorno sucio = leer_texto("# square\n0 0\n10 0\n\nnot a number\n10 10\n0 10\n\n");
    for (float x = -2.5f; x < 13; x += 0.5f) {
        for (float z = -2.5f; z < 13; z += 0.5f) {
            ASSERT_EQ(punto_en_contorno(sucio, x, z), punto_en_contorno(limpio, x, z)) << x << ", " << z;
        }
    }
}

// The test is half-open: points on the sides at the smaller x or z count as inside, points on the
// sides at the larger x or z count as outside. So (0, 0) is in and (10, 10) is out.
TEST(Contorno, EvenOddTestOnTheSquare) {
    const struct {
        float x, z;
        int dentro;
    } puntos[] = {
        {5, 5, 1},  {15, 5, 0},  {-1, 5, 0}, {0, 5, 1},   // the side at the smaller x is inside
        {5, 0, 1},  {10, 5, 0},  {5, 10, 0},             // the sides at the larger x and z are outside
        {5, -1, 0}, {5, 11, 0},  {0, 0, 1},  {10, 10, 0},
    };
    const contorno cuadrado = leer_texto("0 0\n10 0\n10 10\n0 10\n");
    // The same square listed in the opposite order must give every point the same answer, so the
    // result does not depend on the winding.
    const contorno al_reves = leer_texto("0 10\n10 10\n10 0\n0 0\n");
    for (const auto& q : puntos) {
        EXPECT_EQ(punto_en_contorno(cuadrado, q.x, q.z), q.dentro) << q.x << ", " << q.z;
        EXPECT_EQ(punto_en_contorno(al_reves, q.x, q.z), q.dentro) << "reversed: " << q.x << ", " << q.z;
    }
}

TEST(Contorno, TheCrossingIsComputedInDoublePrecision) {
    // The right side runs from (0, 0) to (1, 6): at z = 1 it crosses x = 1/6,
    // at z = 2 x = 1/3. Single precision rounds the crossing onto the point's
    // own float and answers the other way.
    const contorno triangulo = leer_texto("0 0\n1 6\n-5 6\n");
    const struct {
        const char* nombre;
        float x, z;
        int dentro;
    } puntos[] = {
        {"the float nearest 1/6 lies above it: outside", 1.0f / 6, 1, 0},
        {"the float below 1/3 lies below it: inside", std::nextafter(1.0f / 3, 0.0f), 2, 1},
    };
    // Each point lies within one float step of the true crossing, so a crossing rounded to float
    // would land on the point and flip the answer.
    for (const auto& q : puntos) EXPECT_EQ(punto_en_contorno(triangulo, q.x, q.z), q.dentro) << q.nombre;
}

TEST(Contorno, OneOrTwoVerticesContainNothing) {
    // A single point, a diagonal and a horizontal segment enclose no area. Every probe, endpoints
    // included, must report 0.
    for (const char* texto : {"5 5\n", "0 0\n10 10\n", "0 0\n10 0\n"}) {
        const contorno c = leer_texto(texto);
        for (float x : {-1.0f, 0.0f, 2.0f, 5.0f, 10.0f}) {
            for (float z : {-1.0f, 0.0f, 2.0f, 5.0f, 10.0f}) {
                EXPECT_EQ(punto_en_contorno(c, x, z), 0) << texto << " at " << x << ", " << z;
            }
        }
    }
}

TEST(Contorno, SelfCrossingOutlinesFollowTheEvenOddRule) {
    // A bow tie: two triangles meeting at (5, 5).
    const contorno lazo = leer_texto("0 0\n10 10\n10 0\n0 10\n");
    EXPECT_EQ(punto_en_contorno(lazo, 2, 5), 1);
    EXPECT_EQ(punto_en_contorno(lazo, 8, 5), 1);
    EXPECT_EQ(punto_en_contorno(lazo, 5, 2), 0);
    EXPECT_EQ(punto_en_contorno(lazo, 5, 8), 0);
}

}  // namespace
