/*
 * Writes OBJ and MTL texts into scratch folders, loads them with Model::load while capturing what
 * it prints, and checks the per-material maps the load fills. Geometry, material and absent-file
 * cases are tables run through parameterised suites. Every load is also held to expectSoundLayout:
 * the parallel arrays must agree in keys and lengths and keep no spare capacity. Texture tests
 * check the GL textures loadTexture makes and that a model deletes them. Drawing tests read back
 * GL state and feedback-buffer output after Model::draw.
 */
#include <FreeImage.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "globals.h"
#include "model.h"
#include "test_support.h"
#include "texture.h"

namespace {

// The exact text load prints for each of the two files it cannot open, with no line end; a load
// that can open neither prints it twice.
const std::string kOpenFailed = "NO SE PUDO ABRIR EL ARCHIVO";

// Vertex k (1..4) sits at (k, 10k, 100k); normal 1 is +z, normal 2 is +y.
const std::string kHeader =
    "v 1 10 100\nv 2 20 200\nv 3 30 300\nv 4 40 400\nvn 0 0 1\nvn 0 1 0\n";

using FloatMap = std::map<std::string, std::vector<float>>;

// Positions of the header's vertices, corner after corner.
std::vector<float> corners(std::initializer_list<int> vertices) {
    // Vertex number k gives the floats (k, 10k, 100k) of the header's vertex k, so corners({1, 2,
    // 3}) is {1, 10, 100, 2, 20, 200, 3, 30, 300}, one triangle.
    std::vector<float> out;
    for (int k : vertices) {
        out.push_back(static_cast<float>(k));
        out.push_back(10.0f * k);
        out.push_back(100.0f * k);
    }
    return out;
}

::testing::AssertionResult sameFloats(const std::vector<float>& expected,
                                      const std::vector<float>& actual) {
    // Floats are compared exactly, not within a tolerance. Two NaNs count as equal, which a plain
    // != would deny, so cases can list NAN.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << "size " << actual.size() << ", expected " << expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        const bool bothNan = std::isnan(expected[i]) && std::isnan(actual[i]);
        if (!bothNan && expected[i] != actual[i])
            return ::testing::AssertionFailure()
                   << "float " << i << " is " << actual[i] << ", expected " << expected[i];
    }
    return ::testing::AssertionSuccess();
}

void expectSameMap(const FloatMap& expected, const FloatMap& actual, const char* what) {
    // Key lists are compared first, by ASSERT, so the at() calls below only run when every
    // expected key exists; at() would throw otherwise.
    std::vector<std::string> expectedKeys, actualKeys;
    for (auto& e : expected) expectedKeys.push_back(e.first);
    for (auto& a : actual) actualKeys.push_back(a.first);
    ASSERT_EQ(expectedKeys, actualKeys) << what;
    for (auto& e : expected) EXPECT_TRUE(sameFloats(e.second, actual.at(e.first))) << what << " of " << e.first;
}

template <class Map>
std::vector<std::string> keysOf(const Map& map) {
    // Map iteration follows key order, so the list comes out sorted by byte value.
    std::vector<std::string> keys;
    for (auto& entry : map) keys.push_back(entry.first);
    return keys;
}

// What every load must leave, whatever the file held: parallel arrays of
// matching length, exactly as long as they are used, and a float count that
// agrees with them.
void expectSoundLayout(const Model& model) {
    // Per triangle the arrays grow by 9 position floats, 9 normal floats and 6 texture floats. Two
    // triangles give 18, 18 and 12, and floatCounts holds 18.
    EXPECT_EQ(keysOf(model.positions), keysOf(model.normals));
    EXPECT_EQ(keysOf(model.positions), keysOf(model.texCoords));
    EXPECT_EQ(keysOf(model.positions), keysOf(model.floatCounts));
    for (auto& entry : model.positions) {
        const std::string& name = entry.first;
        const size_t floats = entry.second.size();
        EXPECT_EQ(floats % 9, 0u) << name;
        EXPECT_EQ(model.floatCounts.at(name), floats) << name;
        EXPECT_EQ(model.normals.at(name).size(), floats) << name;
        EXPECT_EQ(model.texCoords.at(name).size(), floats / 9 * 6) << name;
        // The file-length reservation is given back once the file is read.
        EXPECT_EQ(entry.second.capacity(), floats) << name;
        EXPECT_EQ(model.normals.at(name).capacity(), floats) << name;
        EXPECT_EQ(model.texCoords.at(name).capacity(), floats / 9 * 6) << name;
    }
}

// Runs model.load(base) and returns what it printed.
std::string loadCapturing(Model& model, const std::string& base) {
    // captureStdout is handed a lambda with no captures plus a void pointer, so the model and base
    // travel in the Args struct and are cast back inside.
    struct Args {
        Model* model;
        const std::string* base;
    } args{&model, &base};
    return captureStdout(
        [](void* p) {
            auto* a = static_cast<Args*>(p);
            a->model->load(*a->base);
        },
        &args);
}

// A model's two files in a fresh folder; a missing text leaves that file out.
struct ModelFiles {
    TempDir dir;
    // load is given this base without an extension and reads base.obj and base.mtl.
    std::string base() const { return dir.file("m"); }
    // An empty string still writes an empty file; this is how geometry tests avoid the cannot-open
    // message.
    void write(const std::optional<std::string>& obj, const std::optional<std::string>& mtl) {
        if (obj) writeFile(base() + ".obj", *obj);
        if (mtl) writeFile(base() + ".mtl", *mtl);
    }
};

// Writes a 24-bit image; colour(x, y) gives {r, g, b}, y = 0 is the bottom row.
void writeImage(const std::string& path, int width, int height, FREE_IMAGE_FORMAT format,
                const std::function<std::array<uint8_t, 3>(int, int)>& colour) {
    // A 24-bit FreeImage bitmap is filled pixel by pixel and saved in the given format. The
    // ASSERTs return only from this helper, leaving the calling test marked failed.
    FIBITMAP* image = FreeImage_Allocate(width, height, 24);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto c = colour(x, y);
            RGBQUAD q{};
            q.rgbRed = c[0];
            q.rgbGreen = c[1];
            q.rgbBlue = c[2];
            FreeImage_SetPixelColor(image, x, y, &q);
        }
    }
    ASSERT_TRUE(FreeImage_Save(format, image, path.c_str(), 0));
    FreeImage_Unload(image);
}

void writeSolidPng(const std::string& path, int width, int height) {
    writeImage(path, width, height, FIF_PNG,
               [](int, int) { return std::array<uint8_t, 3>{200, 100, 50}; });
}

// Binds the texture as a side effect and reads the width of level 0. A texture with no image gives
// 0, and the starting -1 survives only if the query writes nothing.
GLint textureWidth(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

// ---------------------------------------------------------------- geometry

struct GeometryCase {
    const char* name;
    std::string obj;
    FloatMap positions;
    FloatMap normals = {};    // checked when not empty
    FloatMap texCoords = {};  // checked when not empty
};

// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class GeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// The material file is written empty, so only geometry is read and nothing is printed.
TEST_P(GeometryTest, ReadsTrianglesPerMaterial) {
    const GeometryCase& c = GetParam();
    ModelFiles files;
    files.write(c.obj, std::string());
    Model model;
    EXPECT_EQ(loadCapturing(model, files.base()), "");
    expectSameMap(c.positions, model.positions, "positions");
    if (!c.normals.empty()) expectSameMap(c.normals, model.normals, "normals");
    if (!c.texCoords.empty()) expectSameMap(c.texCoords, model.texCoords, "texCoords");
    expectSoundLayout(model);
}

// A triangle read without texture coordinates stores six zeros, two per corner.
const std::vector<float> kNoTexCoords(6, 0.0f);

// A face keeps only its first three corners, so "f 1 2 3 4" gives 1, 2, 3 and a five-corner face
// gives 4, 3, 2. A material named again keeps only its last block. A face is dropped whole if any
// index is 0, negative, beyond what was read so far or too large. Faces before any usemtl are
// skipped. A short vertex line fills missing numbers with 0, and extra numbers are ignored.
// Unscannable numbers read as 0, and overflowing ones are stored as infinities.
INSTANTIATE_TEST_SUITE_P(
    Obj, GeometryTest,
    ::testing::Values(
        GeometryCase{"Triangle",
                     kHeader + "usemtl a\nf 1//1 2//2 3//1\n",
                     {{"a", corners({1, 2, 3})}},
                     {{"a", {0, 0, 1, 0, 1, 0, 0, 0, 1}}},
                     {{"a", kNoTexCoords}}},
        GeometryCase{"QuadKeepsFirstTriangle",
                     kHeader + "usemtl a\nf 1//1 2//1 3//1 4//1\nf 4//1 3//1 2//1 1//1 2//1\n",
                     {{"a", corners({1, 2, 3, 4, 3, 2})}}},
        GeometryCase{"MaterialNamedAgainKeepsLastBlock",
                     kHeader +
                         "usemtl a\nf 1//1 2//1 3//1\nusemtl b\nf 2//1 3//1 4//1\n"
                         "usemtl a\nf 4//1 3//1 2//1\n",
                     {{"a", corners({4, 3, 2})}, {"b", corners({2, 3, 4})}}},
        GeometryCase{"MaterialWithoutFaces", kHeader + "usemtl a\n", {{"a", {}}}},
        GeometryCase{"NameKeepsBlanks",
                     kHeader + "usemtl my mat \nf 1//1 2//1 3//1\n",
                     {{"my mat ", corners({1, 2, 3})}}},
        GeometryCase{"NameKeepsZeroByte",
                     kHeader + "usemtl a" + '\0' + "b\nf 1//1 2//1 3//1\n",
                     {{std::string("a\0b", 3), corners({1, 2, 3})}}},
        GeometryCase{"UsemtlAloneIgnored",
                     kHeader + "usemtl a\nusemtl\nf 1//1 2//1 3//1\n",
                     {{"a", corners({1, 2, 3})}}},
        GeometryCase{"UsemtlWithSeparatorNamesEmpty",
                     kHeader + "usemtl \nf 1//1 2//1 3//1\n",
                     {{"", corners({1, 2, 3})}}},
        GeometryCase{"FaceBeforeUsemtlSkipped",
                     kHeader + "f 1//1 2//1 3//1\nusemtl a\nf 2//1 3//1 4//1\n",
                     {{"a", corners({2, 3, 4})}}},
        GeometryCase{"NoUsemtlNoMaterials", kHeader + "f 1//1 2//1 3//1\n", {}},
        GeometryCase{"ZeroIndexSkipsFace",
                     kHeader + "usemtl a\nf 0//1 2//1 3//1\nf 1//0 2//1 3//1\nf 1//1 2//1 3//1\n",
                     {{"a", corners({1, 2, 3})}}},
        GeometryCase{"NegativeIndexSkipsFace",
                     kHeader + "usemtl a\nf -1//1 2//1 3//1\nf 1//1 2//-1 3//1\n",
                     {{"a", {}}}},
        GeometryCase{"IndexBeyondReadSkipsFace",
                     kHeader + "usemtl a\nf 5//1 2//1 3//1\nf 1//1 2//3 3//1\n",
                     {{"a", {}}}},
        GeometryCase{"IndexReadLaterSkipsFace",
                     "usemtl a\nf 1//1 2//1 3//1\n" + kHeader,
                     {{"a", {}}}},
        GeometryCase{"HugeIndexSkipsFace",
                     kHeader +
                         "usemtl a\nf 4294967297//1 2//1 3//1\nf 99999999999//1 2//1 3//1\n"
                         "f 1//1 2//1 3//99999999999999999999999999\nf 1//1 2//1 0x100000001//1\n",
                     {{"a", {}}}},
        GeometryCase{"CornersThatDoNotScanSkipFace",
                     kHeader +
                         "usemtl a\nf 1 2 3\nf 1/1 2/1 3/1\nf 1/1/1 2/1/1 3/1/1\nf 1//1 2//1\nf\n"
                         "fx 1//1 2//1 3//1\n",
                     {{"a", {}}}},
        GeometryCase{"SecondCharacterOfFaceNotExamined",
                     kHeader + "usemtl a\nf1//1 2//1 3//1\n",
                     {{"a", corners({1, 2, 3})}}},
        GeometryCase{"IndentedLinesIgnored",
                     " v 9 9 9\n" + kHeader + "usemtl a\n f 1//1 2//1 3//1\n usemtl b\nf 1//1 2//1 3//1\n",
                     {{"a", corners({1, 2, 3})}}},
        GeometryCase{"ShortVertexLineTakesSlot",
                     "v 1 2\nv 4 5 6 7\nv 8 9 10\nvn 0 0 1\nusemtl a\nf 1//1 2//1 3//1\n",
                     {{"a", {1, 2, 0, 4, 5, 6, 8, 9, 10}}}},
        GeometryCase{"UnscannableNumbersReadAsZero",
                     "v x y z\nv 1 q 3\nv 5 6 7\nvn a b c\nusemtl a\nf 1//1 2//1 3//1\n",
                     {{"a", {0, 0, 0, 1, 0, 0, 5, 6, 7}}},
                     {{"a", std::vector<float>(9, 0.0f)}}},
        GeometryCase{"HugeNumbersStored",
                     "v 1e40 -1e40 nan\nv inf 2 3\nv 4 5 6\nvn 0 0 1e99\nusemtl a\nf 1//1 2//1 3//1\n",
                     {{"a", {INFINITY, -INFINITY, NAN, INFINITY, 2, 3, 4, 5, 6}}},
                     {{"a", {0, 0, INFINITY, 0, 0, INFINITY, 0, 0, INFINITY}}}},
        // Faces before the first "vt" read vertex//normal and keep zero
        // coordinates in their own slots; afterwards only v/t/n faces read.
        GeometryCase{"TexCoordsFromFirstVtOn",
                     kHeader +
                         "usemtl a\nf 1//1 2//1 3//1\nvt 0.25 0.5\nvt 0.75 1 9\n"
                         "f 1/1/1 2/2/1 3/1/2\nf 1//1 2//1 3//1\n",
                     {{"a", corners({1, 2, 3, 1, 2, 3})}},
                     {{"a", {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0}}},
                     {{"a", {0, 0, 0, 0, 0, 0, 0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f}}}},
        GeometryCase{"TexIndexOutOfRangeSkipsFace",
                     kHeader + "vt 0 0\nusemtl a\nf 1/2/1 2/1/1 3/1/1\nf 1/0/1 2/1/1 3/1/1\n",
                     {{"a", {}}}},
        GeometryCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

// CR LF line ends and a missing final line end read exactly like LF.
TEST(ModelLineEnds, CrLfAndMissingFinalNewlineReadLikeLf) {
    // Both texts end without a line end and use a material name with a blank. A CR kept at the end
    // of a usemtl or newmtl line would therefore show up as a different key.
    const std::string mtl = "newmtl my mat\nKd 0.5 0.25 1\nNs 12\nnewmtl b\nKa 1 2 3";
    const std::string obj = kHeader + "vt 0.5 0.5\nusemtl my mat\nf 1/1/1 2/1/2 3/1/1\nusemtl b\n"
                                      "f 2/1/1 3/1/1 4/1/1";
    // Replaces every LF with CR LF and leaves other bytes as they are.
    auto crlf = [](std::string s) {
        std::string out;
        for (char ch : s) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        return out;
    };
    // The reference load reads the same texts with LF ends and a final LF; every variant must
    // match it map for map.
    ModelFiles reference;
    reference.write(obj + "\n", mtl + "\n");
    Model expected;
    loadCapturing(expected, reference.base());
    // Keys come in byte order, so "b" comes before "my mat".
    ASSERT_EQ(keysOf(expected.positions), (std::vector<std::string>{"b", "my mat"}));

    const std::pair<const char*, std::pair<std::string, std::string>> variants[] = {
        {"no final LF", {obj, mtl}},
        {"CRLF", {crlf(obj + "\n"), crlf(mtl + "\n")}},
        {"CRLF, no final line end", {crlf(obj), crlf(mtl)}},
        {"CRLF, final CR only", {crlf(obj) + "\r", crlf(mtl) + "\r"}},
    };
    for (auto& v : variants) {
        SCOPED_TRACE(v.first);
        ModelFiles files;
        files.write(v.second.first, v.second.second);
        Model model;
        EXPECT_EQ(loadCapturing(model, files.base()), "");
        expectSameMap(expected.positions, model.positions, "positions");
        expectSameMap(expected.normals, model.normals, "normals");
        expectSameMap(expected.texCoords, model.texCoords, "texCoords");
        expectSameMap(expected.diffuseColors, model.diffuseColors, "diffuse");
        expectSameMap(expected.ambientColors, model.ambientColors, "ambient");
        EXPECT_EQ(expected.shininess, model.shininess);
        EXPECT_EQ(expected.textureIds, model.textureIds);
    }
}

// A file that switches material hundreds of times, to the material already
// in use and to one the material file lacks: each material keeps only the
// faces after the last "usemtl" line naming it.
TEST(ModelMaterialSwitches, EachMaterialKeepsTheFacesAfterItsLastSwitch) {
    std::string obj = kHeader;
    for (int i = 0; i < 100; ++i) {
        obj += "usemtl a\nf 1//1 2//1 3//1\nusemtl ghost\nf 2//1 3//1 4//1\nusemtl b\nusemtl b\n"
               "f 3//1 4//1 1//1\nf 3//2 4//2 1//2\n";
    }
    // The tail decides the result. After its last usemtl, a holds 4 3 2 with normal +z and 3 2 1
    // with +y, and ghost holds 2 1 3. b's final usemtl has no faces after it, so b ends empty.
    obj += "usemtl a\nf 1//1 2//1 4//1\n"
           "usemtl b\nf 4//2 3//2 2//2\n"
           "usemtl a\nusemtl a\nf 4//1 3//1 2//1\nf 3//2 2//2 1//2\n"
           "usemtl ghost\nf 2//1 1//1 3//1\n"
           "usemtl b\n";
    ModelFiles files;
    files.write(obj, "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0 0 1\n");
    Model model;
    EXPECT_EQ(loadCapturing(model, files.base()), "");

    expectSameMap({{"a", corners({4, 3, 2, 3, 2, 1})}, {"b", {}}, {"ghost", corners({2, 1, 3})}},
                  model.positions, "positions");
    expectSameMap({{"a", {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0}},
                   {"b", {}},
                   {"ghost", {0, 0, 1, 0, 0, 1, 0, 0, 1}}},
                  model.normals, "normals");
    // The float counts follow from that: two triangles for a give 18, none for b gives 0, and one
    // for ghost gives 9.
    EXPECT_EQ(model.floatCounts, (std::map<std::string, uint32_t>{{"a", 18}, {"b", 0}, {"ghost", 9}}));
    expectSoundLayout(model);
    // The material the material file lacks has geometry and nothing else.
    EXPECT_EQ(keysOf(model.diffuseColors), (std::vector<std::string>{"a", "b"}));
    // Only materials named in the material file get a texture entry, and the entry is -1 when
    // there is no map_Kd.
    EXPECT_EQ(model.textureIds, (std::map<std::string, int32_t>{{"a", -1}, {"b", -1}}));
}

// Inputs meant to break the reader: it must neither overrun nor keep memory
// it does not use, and must finish.
struct HostileCase {
    // obj is a function so the large texts are built only when the case runs; an empty floatCounts
    // map leaves the count unchecked.
    const char* name;
    std::function<std::string()> obj;
    std::map<std::string, uint32_t> floatCounts;  // checked when not empty
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileObjTest : public ::testing::TestWithParam<HostileCase> {};

// Only the layout rule and, when given, the float counts are checked; what the load prints is not.
TEST_P(HostileObjTest, StaysInBounds) {
    ModelFiles files;
    files.write(GetParam().obj(), std::string());
    Model model;
    loadCapturing(model, files.base());
    expectSoundLayout(model);
    if (!GetParam().floatCounts.empty()) {
        EXPECT_EQ(model.floatCounts, GetParam().floatCounts);
    }
}

std::string repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// A fixed-seed linear congruential sequence that takes bits 16 to 23 of each state, so the same
// seed gives the same bytes on every run.
std::string garbage(size_t size, uint32_t seed) {
    std::string out(size, '\0');
    for (auto& ch : out) {
        seed = seed * 1103515245u + 12345u;
        ch = static_cast<char>(seed >> 16);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Obj, HostileObjTest,
    ::testing::Values(
        HostileCase{"BinaryGarbage", [] { return garbage(8192, 7); }, {}},
        HostileCase{"GarbageBetweenRealLines",
                    [] {
                        // Real lines sit between the garbage. One usemtl name carries a zero byte
                        // and a 0xFF byte, and the text has no final line end.
                        return kHeader + "usemtl a\n" + garbage(500, 3) + "\nf 1//1 2//1 3//1\n" +
                               garbage(500, 4) + "\nusemtl a" + '\0' + "\xff\nf 1//1 2//1 3//1";
                    },
                    {}},
        // Lines shorter than the floats they add: a file of only such lines
        // would outgrow arrays sized by its byte count.
        HostileCase{"ShortLinesAddManyFloats",
                    [] {
                        // Each 16-byte face line adds 24 floats: 9 position, 9 normal and 6
                        // texture. The expected 450 triangles mean all 400 vertex//normal faces
                        // and all 50 v/t/n faces after the vt line are read. The file ends in a
                        // vertex line with no line end.
                        return "vn\n" + repeat("v \n", 300) + "usemtl a\n" +
                               repeat("f1//1+1//1+1//1\n", 400) + "vt\n" + repeat("f1/1/1+1/1/1+1/1/1\n", 50) + "v ";
                    },
                    {{"a", 450 * 9}}},
        HostileCase{"FileOfOneVertexLine", [] { return std::string("v "); }, {}},
        HostileCase{"VeryLongLine",
                    [] { return "v " + std::string(1 << 20, '9') + "\nvn 1 0 0\nusemtl a\nf 1//1 1//1 1//1\n"; },
                    {{"a", 9}}},
        HostileCase{"ManyMaterials",
                    [] {
                        // 300 materials, one triangle each.
                        std::string s = kHeader;
                        for (int i = 0; i < 300; ++i) s += "usemtl m" + std::to_string(i) + "\nf 1//1 2//1 3//1\n";
                        return s;
                    },
                    {}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- materials

struct MaterialCase {
    // Each colour is stored as four floats with alpha 1; shininess and textureIds are compared as
    // whole maps.
    const char* name;
    std::string mtl;
    FloatMap ambient, diffuse, specular;
    std::map<std::string, float> shininess;
    std::map<std::string, int32_t> textureIds;
};

void PrintTo(const MaterialCase& c, std::ostream* os) { *os << c.name; }

class MaterialTest : public ::testing::TestWithParam<MaterialCase> {};

// Every case has one triangle with material m and varies only the material file; nothing may be
// printed.
TEST_P(MaterialTest, ReadsKeysInFirstColumn) {
    const MaterialCase& c = GetParam();
    ModelFiles files;
    files.write(kHeader + "usemtl m\nf 1//1 2//1 3//1\n", c.mtl);
    Model model;
    EXPECT_EQ(loadCapturing(model, files.base()), "");
    expectSameMap(c.ambient, model.ambientColors, "ambient");
    expectSameMap(c.diffuse, model.diffuseColors, "diffuse");
    expectSameMap(c.specular, model.specularColors, "specular");
    EXPECT_EQ(c.shininess, model.shininess);
    EXPECT_EQ(c.textureIds, model.textureIds);
}

INSTANTIATE_TEST_SUITE_P(
    Mtl, MaterialTest,
    ::testing::Values(
        MaterialCase{"ColoursAndShininess",
                     "# made by hand\nnewmtl m\nKa 0.1 0.2 0.3\nKd 0.4 0.5 0.6\nKs 0.7 0.8 0.9\nNs 96\n",
                     {{"m", {0.1f, 0.2f, 0.3f, 1}}},
                     {{"m", {0.4f, 0.5f, 0.6f, 1}}},
                     {{"m", {0.7f, 0.8f, 0.9f, 1}}},
                     {{"m", 96.0f}},
                     {{"m", -1}}},
        MaterialCase{"KsHalfWhateverCameBefore",
                     "newmtl m\nKa 1 1 1\nKd 0.2 0.3 0.4\nKs 0.5 0.5 0.5\n",
                     {{"m", {1, 1, 1, 1}}},
                     {{"m", {0.2f, 0.3f, 0.4f, 1}}},
                     {{"m", {0.5f, 0.5f, 0.5f, 1}}},
                     {},
                     {{"m", -1}}},
        MaterialCase{"EachMaterialKeepsItsOwnValues",
                     "newmtl a\nKa 0.1 0 0\nKd 0.2 0 0\nKs 0.3 0 0\nNs 1\n"
                     "newmtl b\nKa 0 0.1 0\nKd 0 0.2 0\nKs 0 0.3 0\nNs 2\n"
                     "newmtl a\nKd 0 0 0.4\n",
                     {{"a", {0.1f, 0, 0, 1}}, {"b", {0, 0.1f, 0, 1}}},
                     {{"a", {0, 0, 0.4f, 1}}, {"b", {0, 0.2f, 0, 1}}},
                     {{"a", {0.3f, 0, 0, 1}}, {"b", {0, 0.3f, 0, 1}}},
                     {{"a", 1.0f}, {"b", 2.0f}},
                     {{"a", -1}, {"b", -1}}},
        MaterialCase{"LaterLineReplaces", "newmtl m\nKd 1 0 0\nKd 0 1 0\n", {}, {{"m", {0, 1, 0, 1}}}, {}, {}, {{"m", -1}}},
        MaterialCase{"NumberAgainstKeyLosesFirstCharacter",
                     "newmtl m\nKd1.5 0.25 0.75\nNs12.5\n",
                     {},
                     {{"m", {0.5f, 0.25f, 0.75f, 1}}},
                     {},
                     {{"m", 2.5f}},
                     {{"m", -1}}},
        MaterialCase{"IndentedKeysIgnored", "newmtl m\n Kd 1 1 1\n\tKa 1 1 1\n  newmtl x\n", {}, {}, {}, {}, {{"m", -1}}},
        MaterialCase{"KeyAloneIgnored", "newmtl m\nKd\nKa\nKs\nNs\nnewmtl\nmap_Kd\nKd 0 0 1\n", {}, {{"m", {0, 0, 1, 1}}}, {}, {}, {{"m", -1}}},
        MaterialCase{"UnscannableValuesStoreZeros",
                     "newmtl m\nKd 0.5 0.5 0.5\nKd x\nKa 0.25 y\nNs 5\nNs z\nKs \n",
                     {{"m", {0.25f, 0, 0, 1}}},
                     {{"m", {0, 0, 0, 1}}},
                     {{"m", {0, 0, 0, 1}}},
                     {{"m", 0.0f}},
                     {{"m", -1}}},
        MaterialCase{"HugeValuesStored",
                     "newmtl m\nKd 1e40 -1e40 0\nNs 1e39\n",
                     {},
                     {{"m", {INFINITY, -INFINITY, 0, 1}}},
                     {},
                     {{"m", INFINITY}},
                     {{"m", -1}}},
        MaterialCase{"ValuesBeforeNewmtlGoToEmptyName", "Kd 1 0 0\nnewmtl m\n", {}, {{"", {1, 0, 0, 1}}}, {}, {}, {{"m", -1}}},
        MaterialCase{"NameKeepsBlanks", "newmtl my mat\nKd 0 0 1\n", {}, {{"my mat", {0, 0, 1, 1}}}, {}, {}, {{"my mat", -1}}},
        MaterialCase{"OtherKeysIgnored",
                     "newmtl m\nNi 1.5\nd 1\nillum 2\nKe 1 1 1\nmap_Ka a.png\nmap_Bump b.png\n",
                     {}, {}, {}, {}, {{"m", -1}}},
        MaterialCase{"NewmtlAgainKeepsValues",
                     "newmtl m\nKd 1 0 0\nnewmtl n\nnewmtl m\nNs 3\n",
                     {},
                     {{"m", {1, 0, 0, 1}}},
                     {},
                     {{"m", 3.0f}},
                     {{"m", -1}, {"n", -1}}},
        MaterialCase{"BinaryGarbage", garbage(4096, 11) + "\nnewmtl m", {}, {}, {}, {}, {{"m", -1}}}),
    [](const ::testing::TestParamInfo<MaterialCase>& info) { return std::string(info.param.name); });

// A material the obj uses but the material file lacks has geometry and no colour, shininess or
// texture entry.
TEST(ModelMaterials, MaterialOnlyInObjHasNoEntries) {
    ModelFiles files;
    files.write(kHeader + "usemtl other\nf 1//1 2//1 3//1\n", "newmtl m\nKd 1 0 0\n");
    Model model;
    loadCapturing(model, files.base());
    EXPECT_EQ(model.positions.count("other"), 1u);
    EXPECT_EQ(model.diffuseColors.count("other"), 0u);
    EXPECT_EQ(model.shininess.count("other"), 0u);
    EXPECT_EQ(model.textureIds.count("other"), 0u);
}

// mtllib is ignored: the material file read is the one named base.mtl. So m is green and z from
// other.mtl never appears.
TEST(ModelMaterials, MaterialLibraryLineDoesNotChooseTheFile) {
    ModelFiles files;
    files.write("mtllib other.mtl\n" + kHeader + "usemtl m\nf 1//1 2//1 3//1\n", "newmtl m\nKd 0 1 0\n");
    writeFile(files.dir.file("other.mtl"), "newmtl m\nKd 1 0 0\nnewmtl z\n");
    Model model;
    loadCapturing(model, files.base());
    expectSameMap({{"m", {0, 1, 0, 1}}}, model.diffuseColors, "diffuse");
    EXPECT_EQ(model.textureIds.count("z"), 0u);
}

// ---------------------------------------------------------------- diagnostics

struct MissingCase {
    const char* name;
    // objIsFolder makes m.obj a directory, which load must treat like a file it cannot open.
    bool obj, mtl, objIsFolder;
    std::string output;
    bool hasGeometry, hasMaterials;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingFileTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingFileTest, ReportsAndGoesOn) {
    const MissingCase& c = GetParam();
    ModelFiles files;
    files.write(c.obj ? std::optional<std::string>(kHeader + "usemtl m\nf 1//1 2//1 3//1\n") : std::nullopt,
                c.mtl ? std::optional<std::string>("newmtl m\nKd 1 0 0\n") : std::nullopt);
    if (c.objIsFolder) std::filesystem::create_directory(files.base() + ".obj");
    Model model;
    EXPECT_EQ(loadCapturing(model, files.base()), c.output);
    EXPECT_EQ(!model.positions.empty(), c.hasGeometry);
    EXPECT_EQ(!model.diffuseColors.empty(), c.hasMaterials);
    expectSoundLayout(model);
}

// Each file is tried even when the other fails. An unopened obj still leaves materials, an
// unopened mtl still leaves geometry, and when neither opens the message prints twice.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingFileTest,
    ::testing::Values(MissingCase{"BothPresent", true, true, false, "", true, true},
                      MissingCase{"ObjMissing", false, true, false, kOpenFailed, false, true},
                      MissingCase{"MtlMissing", true, false, false, kOpenFailed, true, false},
                      MissingCase{"BothMissing", false, false, false, kOpenFailed + kOpenFailed, false, false},
                      MissingCase{"ObjIsFolder", false, true, true, kOpenFailed, false, true}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// The second load's material file has only Ka, so empty diffuse and shininess maps show that
// nothing from the first load survives.
TEST(ModelReload, SecondLoadReplacesEverything) {
    ModelFiles first, second;
    first.write(kHeader + "usemtl a\nf 1//1 2//1 3//1\n", "newmtl a\nKd 1 0 0\nNs 4\n");
    second.write(kHeader + "usemtl b\nf 2//1 3//1 4//1\n", "newmtl b\nKa 0 0 1\n");
    Model model;
    loadCapturing(model, first.base());
    loadCapturing(model, second.base());
    expectSameMap({{"b", corners({2, 3, 4})}}, model.positions, "positions");
    EXPECT_TRUE(model.diffuseColors.empty());
    EXPECT_TRUE(model.shininess.empty());
    EXPECT_EQ(model.textureIds, (std::map<std::string, int32_t>{{"b", -1}}));
    expectSoundLayout(model);

    // A failed reload leaves an empty model, not the old one.
    EXPECT_EQ(loadCapturing(model, first.dir.file("none")), kOpenFailed + kOpenFailed);
    EXPECT_TRUE(model.positions.empty());
    EXPECT_TRUE(model.textureIds.empty());
}

// ---------------------------------------------------------------- textures

TEST(ModelTextures, MapKdMakesOneTexturePerMaterial) {
    // The first map_Kd comes before any newmtl and makes no entry. m names wide then narrow and
    // keeps the first, which is 4 texels wide, while lost names an image that is not there.
    ensureGLContext();
    ModelFiles files;
    writeSolidPng(files.dir.file("wide.png"), 4, 2);
    writeSolidPng(files.dir.file("narrow.png"), 2, 2);
    files.write(kHeader + "usemtl m\nf 1//1 2//1 3//1\n",
                "map_Kd " + files.dir.file("narrow.png") + "\nnewmtl m\nmap_Kd " + files.dir.file("wide.png") +
                    "\nmap_Kd " + files.dir.file("narrow.png") + "\nnewmtl lost\nmap_Kd " +
                    files.dir.file("missing.png") + "\n");
    Model model;
    loadCapturing(model, files.base());
    ASSERT_EQ(keysOf(model.textureIds), (std::vector<std::string>{"lost", "m"}));
    const GLuint m = static_cast<GLuint>(model.textureIds["m"]);
    const GLuint lost = static_cast<GLuint>(model.textureIds["lost"]);
    EXPECT_NE(model.textureIds["m"], -1);
    EXPECT_EQ(textureWidth(m), 4);  // the first image, not the second
    // An image that cannot be read still gets its own, empty texture.
    EXPECT_NE(model.textureIds["lost"], -1);
    EXPECT_NE(lost, m);
    EXPECT_TRUE(glIsTexture(lost));
    EXPECT_EQ(textureWidth(lost), 0);
}

// The same image name exists in the working directory (4 wide) and beside the model (2 wide). A
// width of 4 shows that map_Kd paths are resolved from the working directory.
TEST(ModelTextures, ImagePathIsRelativeToWorkingDirectory) {
    ensureGLContext();
    TempDir dir;
    std::filesystem::create_directory(dir.file("models"));
    writeSolidPng(dir.file("tex.png"), 4, 2);
    writeSolidPng(dir.file("models/tex.png"), 2, 2);
    writeFile(dir.file("models/m.obj"), kHeader + "usemtl m\nf 1//1 2//1 3//1\n");
    writeFile(dir.file("models/m.mtl"), "newmtl m\nmap_Kd tex.png\n");
    ScopedChdir inside(dir.path());
    Model model;
    loadCapturing(model, "models/m");
    EXPECT_EQ(textureWidth(static_cast<GLuint>(model.textureIds["m"])), 4);
}

// Counts live texture names by probing names 1 to 4095 with glIsTexture; names outside that range
// are not seen.
GLint liveTextures() {
    GLint live = 0;
    for (GLuint name = 1; name < 4096; ++name) live += glIsTexture(name) ? 1 : 0;
    return live;
}

TEST(ModelTextures, TexturesGoWithTheModel) {
    ensureGLContext();
    ModelFiles files;
    writeSolidPng(files.dir.file("t.png"), 2, 2);
    const std::string map = "map_Kd " + files.dir.file("t.png") + "\n";
    // m is defined twice: the texture of its first definition must not be
    // left behind when the second one makes a new one.
    files.write(kHeader + "usemtl m\nf 1//1 2//1 3//1\n",
                "newmtl m\n" + map + "newmtl n\n" + map + "newmtl m\n" + map);
    // Taken before loading so the difference counts only this model's textures. A difference of 2
    // for three map_Kd lines means m's first texture was deleted when m was defined again.
    const GLint liveBefore = liveTextures();
    GLuint n = 0, m = 0;
    {
        Model model;
        loadCapturing(model, files.base());
        EXPECT_EQ(liveTextures() - liveBefore, 2);
        n = static_cast<GLuint>(model.textureIds["n"]);
        m = static_cast<GLuint>(model.textureIds["m"]);
        ASSERT_TRUE(glIsTexture(n));
        ASSERT_TRUE(glIsTexture(m));

        // Reloading drops the textures of the earlier load.
        ModelFiles plain;
        plain.write(kHeader, "newmtl x\n");
        loadCapturing(model, plain.base());
        EXPECT_FALSE(glIsTexture(n));
        EXPECT_FALSE(glIsTexture(m));
        EXPECT_EQ(liveTextures(), liveBefore);
        // Loaded again so that, at the end of the block, the destructor rather than a reload has
        // textures to delete.
        loadCapturing(model, files.base());
        n = static_cast<GLuint>(model.textureIds["n"]);
        m = static_cast<GLuint>(model.textureIds["m"]);
    }
    // The destructor deletes them.
    EXPECT_FALSE(glIsTexture(n));
    EXPECT_FALSE(glIsTexture(m));
    EXPECT_EQ(liveTextures(), liveBefore);
}

// A path with no readable image, or with no extension, still yields a new non-zero texture name,
// left bound and with no image. Two such calls give two distinct names, both deleted at the end.
TEST(LoadTexture, MissingFileYieldsNewEmptyTexture) {
    ensureGLContext();
    const GLuint a = loadTexture("no/such/image.png");
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), a);
    const GLuint b = loadTexture("no-extension");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(glIsTexture(a));
    EXPECT_EQ(textureWidth(a), 0);
    glDeleteTextures(1, &a);
    glDeleteTextures(1, &b);
}

TEST(LoadTexture, UploadsImageUnflippedInRgbOrder) {
    ensureGLContext();
    TempDir dir;
    const std::string path = dir.file("t.png");
    // Red and blue vary by column and green by row, so any flip or channel swap changes a checked
    // value; y 0 is the bottom row.
    writeImage(path, 4, 2, FIF_PNG, [](int x, int y) {
        return std::array<uint8_t, 3>{static_cast<uint8_t>(10 + 60 * x), static_cast<uint8_t>(100 + 50 * y),
                                      static_cast<uint8_t>(250 - 30 * x)};
    });
    const GLuint name = loadTexture(path.c_str());
    GLint width = 0, height = 0, minFilter = 0, wrapT = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(wrapT, GL_REPEAT);
    uint8_t texels[4 * 2 * 4] = {};
    // Alignment 1 packs the read-back rows tightly, as the index 3 * (y * 4 + x) assumes; 4 is
    // GL's default and is restored afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Texel row 0 is the image's bottom row.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // For x 1, y 1 the texel starts at byte 15 and must hold 70, 150, 220.
            const uint8_t* t = texels + 3 * (y * 4 + x);
            EXPECT_EQ(t[0], 10 + 60 * x) << x << "," << y;
            EXPECT_EQ(t[1], 100 + 50 * y) << x << "," << y;
            EXPECT_EQ(t[2], 250 - 30 * x) << x << "," << y;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &name);
}

// ---------------------------------------------------------------- drawing

struct DrawState {
    // The GL state a draw must leave as expected: current colour, texturing, the three client
    // arrays and modelview stack depth.
    float colour[4];
    bool texture2d, vertexArray, normalArray, texCoordArray;
    GLint stackDepth;
};

DrawState readState() {
    DrawState s{};
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    s.texture2d = glIsEnabled(GL_TEXTURE_2D);
    s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
    s.normalArray = glIsEnabled(GL_NORMAL_ARRAY);
    s.texCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.stackDepth);
    return s;
}

class ModelDrawTest : public ::testing::Test {
protected:
    // Disabling GL_COLOR_MATERIAL keeps glColor from changing material values, so material
    // read-backs show only what draw set. Pending errors are drained so each glGetError check sees
    // only this test's calls.
    void SetUp() override {
        ensureGLContext();
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_COLOR_MATERIAL);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // Resets the global and texturing for the next test, since the cases change both.
        texturesOn = true;
        glDisable(GL_TEXTURE_2D);
    }
    // Materials: "B" untextured blue, "a" untextured red, "c" without faces,
    // "t" textured with a green diffuse colour.
    void loadScene(Model& model) {
        // Each material gets one face except c, which has none after its usemtl; only t has an
        // image.
        writeSolidPng(files.dir.file("t.png"), 2, 2);
        files.write(kHeader +
                        "usemtl t\nf 1//1 2//1 3//1\nusemtl a\nf 1//1 2//1 3//1\nusemtl B\nf 2//1 3//1 4//1\n"
                        "usemtl c\n",
                    "newmtl a\nKd 1 0 0\nnewmtl B\nKd 0 0 1\nNs 20\nnewmtl c\nKd 0 1 0\nNs 50\nnewmtl t\nKd 0 1 0.5\nmap_Kd " +
                        files.dir.file("t.png") + "\n");
        loadCapturing(model, files.base());
    }
    ModelFiles files;
};

// Starts with texturing on and a non-white colour, so a white colour and disabled texturing
// afterwards must come from draw.
TEST_F(ModelDrawTest, EndsWhiteWithTexturingOffAndArraysReleased) {
    Model model;
    loadScene(model);
    glEnable(GL_TEXTURE_2D);
    glColor4f(0.2f, 0.3f, 0.4f, 1.0f);
    const DrawState before = readState();
    model.draw();
    const DrawState after = readState();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(after.colour[0], 1.0f);
    EXPECT_EQ(after.colour[1], 1.0f);
    EXPECT_EQ(after.colour[2], 1.0f);
    EXPECT_FALSE(after.texture2d);  // the textured material "t" switched it off
    EXPECT_FALSE(after.vertexArray || after.normalArray || after.texCoordArray);
    EXPECT_EQ(after.stackDepth, before.stackDepth);

    // Materials go in byte order: "t" comes last, "c" (no faces) sets nothing.
    float diffuse[4] = {};
    // The material left in GL is the last one drawn: green 1 and blue 0.5 are t's diffuse values.
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    EXPECT_EQ(diffuse[1], 1.0f);
    EXPECT_EQ(diffuse[2], 0.5f);
    float shine = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine);
    EXPECT_EQ(shine, 20.0f);  // from "B"; "t" has none, "c" was not drawn
}

// With textures off, draw must not switch GL_TEXTURE_2D either way; it was enabled before and must
// stay enabled.
TEST_F(ModelDrawTest, TexturesOffLeaveTexturingStateAlone) {
    Model model;
    loadScene(model);
    texturesOn = false;
    glEnable(GL_TEXTURE_2D);
    model.draw();
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The colour GL gives each drawn triangle (lighting off), read back through
// the feedback buffer; one entry per triangle, in drawing order.
std::vector<std::array<float, 4>> triangleColours(Model& model) {
    // In GL_3D_COLOR mode each polygon is a token, its vertex count, then x, y, z, r, g, b, a per
    // vertex. A triangle therefore takes 2 + 3 * 7 = 23 floats; the loop steps by that amount and
    // reads the first corner's colour.
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    model.draw();
    // glRenderMode returns how many floats were written.
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<std::array<float, 4>> colours;
    for (GLint i = 0; i + 1 < used;) {
        if (buffer[i] != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << buffer[i];
            break;
        }
        const int vertices = static_cast<int>(buffer[i + 1]);
        // x, y, z, then r, g, b, a of the first corner.
        colours.push_back({buffer[i + 5], buffer[i + 6], buffer[i + 7], buffer[i + 8]});
        i += 2 + 7 * vertices;
    }
    return colours;
}

TEST_F(ModelDrawTest, OnlyUntexturedMaterialsShowTheirDiffuseColour) {
    // "T" (drawn first: capitals come first) has a texture and a green diffuse
    // colour; "a" has a red diffuse colour and no texture.
    writeSolidPng(files.dir.file("t.png"), 2, 2);
    // Both triangles share one vt, so they are read as v/t/n faces and the textured material has
    // texture coordinates.
    files.write("v 0 0 0\nv 100 0 0\nv 0 100 0\nvn 0 0 1\nvt 0 0\n"
                "usemtl T\nf 1/1/1 2/1/1 3/1/1\nusemtl a\nf 1/1/1 2/1/1 3/1/1\n",
                "newmtl T\nKd 0 1 0.5\nmap_Kd " + files.dir.file("t.png") + "\nnewmtl a\nKd 1 0 0\n");
    Model model;
    loadCapturing(model, files.base());
    ASSERT_NE(model.textureIds.at("T"), -1);
    glDisable(GL_LIGHTING);
    const ScopedOrthoView view(1000);
    // A colour no material holds, set before each draw. The textured triangle must keep it
    // exactly, with textures on or off, while a gets its red diffuse colour.
    const std::array<float, 4> callers = {0.25f, 0.5f, 0.75f, 1.0f};
    const std::array<float, 4> red = {1.0f, 0.0f, 0.0f, 1.0f};
    for (bool textures : {true, false}) {
        SCOPED_TRACE(textures ? "textures on" : "textures off");
        texturesOn = textures;
        glColor4fv(callers.data());
        const auto colours = triangleColours(model);
        ASSERT_EQ(colours.size(), 2u);
        // The textured material keeps the current colour, never its diffuse one.
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(colours[0][k], callers[k]) << k;
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(colours[1][k], red[k]) << k;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A load that could not open its files and a load whose only faces come before any usemtl both
// have no triangles. Drawing either must leave colour, texturing and stack depth as they were.
TEST_F(ModelDrawTest, ModelWithoutGeometryLeavesStateAlone) {
    Model model;
    loadCapturing(model, files.dir.file("none"));
    Model facesOnlyBeforeUsemtl;
    files.write(kHeader + "f 1//1 2//1 3//1\nusemtl c\n", "newmtl c\nKd 0 1 0\n");
    loadCapturing(facesOnlyBeforeUsemtl, files.base());
    glEnable(GL_TEXTURE_2D);
    glColor4f(0.2f, 0.3f, 0.4f, 1.0f);
    const DrawState before = readState();
    model.draw();
    facesOnlyBeforeUsemtl.draw();
    const DrawState after = readState();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after.colour[i], before.colour[i]);
    EXPECT_TRUE(after.texture2d);
    EXPECT_EQ(after.stackDepth, before.stackDepth);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

namespace {

// Vertices GL receives for one draw, through the feedback buffer.
std::vector<GLfloat> feedback(Model& model) {
    // GL_3D feedback records tokens and x, y, z only. The buffer is cut to the float count
    // glRenderMode returns, so two results compare equal only if GL received the same vertices.
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    model.draw();
    buffer.resize(static_cast<size_t>(glRenderMode(GL_RENDER)));
    return buffer;
}

}  // namespace

// Two draws of one load must agree. The reload, which keeps the earlier material file because
// std::nullopt writes nothing, must draw different vertices.
TEST_F(ModelDrawTest, CompiledGeometryDrawsTheSameEveryTimeAndAfterReload) {
    Model model;
    loadScene(model);
    const ScopedOrthoView view(1000);
    const std::vector<GLfloat> first = feedback(model);
    const std::vector<GLfloat> second = feedback(model);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "the compiled draw differs from the first";

    // A second load replaces the compiled geometry too.
    files.write(kHeader + "usemtl a\nf 1//1 2//1 4//1\n", std::nullopt);
    loadCapturing(model, files.base());
    const std::vector<GLfloat> reloaded = feedback(model);
    ASSERT_FALSE(reloaded.empty());
    EXPECT_NE(reloaded, first);
}
