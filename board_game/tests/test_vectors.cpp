// The two builds of the vector library: what they share is checked on both
// (operations are found through their argument's namespace), then what each
// build does on its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "board_lib_support.h"
#include "datastructures/vector2f.h"
#include "datastructures/vector3f.h"
#include "datastructures/vector4f.h"
#include "util/vector2f.h"
#include "util/vector3f.h"
#include "util/vector4f.h"

namespace {

// Reference value for the angle and turn cases below, all compared within 1e-6, so the 'opposite'
// angle and the quarter and eighth turns are checked against this float pi.
constexpr float kPi = 3.14159265358979f;

// Ties the typed tests to the datastructures build: the aliases pick the types whose namespace
// argument-dependent lookup searches for the unqualified vector3f_* calls, and the static makers
// wrap that build's heap constructors.
struct DataBuild {
    using Vector3f = datastructures::Vector3f;
    using Vector2f = datastructures::Vector2f;
    using Vector4f = datastructures::Vector4f;
    static Vector3f* create(float x, float y, float z) { return datastructures::vector3f_create(x, y, z); }
    static Vector3f* alloc() { return datastructures::vector3f_alloc(); }
    static Vector2f* create2(float s, float t) { return datastructures::vector2f_create(s, t); }
    static Vector4f* create4(float x, float y, float z, float w) {
        return datastructures::vector4f_create(x, y, z, w);
    }
};

// Same shape as DataBuild for the util build; a typed test body may use only these names so that
// it compiles for both.
struct GameBuild {
    using Vector3f = util::Vector3f;
    using Vector2f = util::Vector2f;
    using Vector4f = util::Vector4f;
    static Vector3f* create(float x, float y, float z) { return util::vector3f_create(x, y, z); }
    static Vector3f* alloc() { return util::vector3f_alloc(); }
    static Vector2f* create2(float s, float t) { return util::vector2f_create(s, t); }
    static Vector4f* create4(float x, float y, float z, float w) { return util::vector4f_create(x, y, z, w); }
};

// Empty fixture: TypeParam carries the build, and TYPED_TEST_SUITE runs every TYPED_TEST once with
// each type in Builds.
template <typename Build>
class BothVectorBuilds : public ::testing::Test {};

using Builds = ::testing::Types<DataBuild, GameBuild>;
TYPED_TEST_SUITE(BothVectorBuilds, Builds);

// Reads only x, y and z, so it takes either build's vector; the tolerance is absolute, not
// relative to the values' size.
template <typename V>
void expectVector(const V& v, float x, float y, float z, float tolerance = 1e-6f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

TYPED_TEST(BothVectorBuilds, HeapVectorsAreMadeCopiedAndDestroyedThroughTheCallersPointer) {
    using V = typename TypeParam::Vector3f;
    V* v = TypeParam::create(1, 2, 3);
    // The copy is a separate allocation: setting v to 7, 8, 9 afterwards leaves it at 1, 2, 3.
    V* copy = vector3f_copy(v);
    ASSERT_NE(copy, v);
    vector3f_set(&v, 7, 8, 9);
    expectVector(*copy, 1, 2, 3);
    vector3f_setxy(&copy, 4, 5);
    expectVector(*copy, 4, 5, 3);
    // Source first, destination second: copy takes v's 7, 8, 9.
    vector3f_setv(v, &copy);
    expectVector(*copy, 7, 8, 9);
    vector3f_destroy(&v);
    vector3f_destroy(&copy);
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(copy, nullptr);
    vector3f_destroy(&v);  // a second destroy finds null and does nothing

    typename TypeParam::Vector2f* two = TypeParam::create2(1.5f, -2.0f);
    EXPECT_EQ(two->x, 1.5f);
    EXPECT_EQ(two->y, -2.0f);
    vector2f_destroy(&two);
    EXPECT_EQ(two, nullptr);
    typename TypeParam::Vector4f* four = TypeParam::create4(1, 2, 3, 4);
    vector4f_set(&four, 5, 6, 7, 8);
    // 5 + 6 + 7 = 18 checks x, y and z in one comparison; w is checked on its own.
    EXPECT_EQ(four->x + four->y + four->z, 18.0f);
    EXPECT_EQ(four->w, 8.0f);
    vector4f_destroy(&four);
    EXPECT_EQ(four, nullptr);
}

TYPED_TEST(BothVectorBuilds, LoadStoreTranslateScaleAndInterpolate) {
    using V = typename TypeParam::Vector3f;
    V* v = TypeParam::alloc();
    const float in[4] = {1, 2, 3, 99};
    // Reads in[0..2] into v; the 99 in in[3] is never read, and the return is the filled
    // destination.
    EXPECT_EQ(vector3f_load(in, &v), v);
    expectVector(*v, 1, 2, 3);
    float out[4] = {0, 0, 0, -1};
    // translate moves v itself to (2, 3, 4) and returns it, so store writes 2 + 3 + 4 = 9.
    vector3f_store(out, vector3f_translate(v, 1, 1, 1));
    EXPECT_EQ(out[0] + out[1] + out[2], 9.0f);
    EXPECT_EQ(out[3], -1.0f);  // only three floats written
    // v is still (2, 3, 4) from the translate, so -2 times it gives (-4, -6, -8).
    vector3f_scale(-2, v);
    expectVector(*v, -4, -6, -8);

    V start = {0, 10, -4}, end = {10, 0, 4};
    // start + 0.25 (end - start) = (0 + 2.5, 10 - 2.5, -4 + 2); the result is a new heap vector
    // that the caller destroys.
    V* middle = vector3f_interpolate(&start, &end, 0.25f);
    expectVector(*middle, 2.5f, 7.5f, -2);
    vector3f_destroy(&middle);
    vector3f_destroy(&v);
}

TYPED_TEST(BothVectorBuilds, LengthDotCrossAndEquality) {
    using V = typename TypeParam::Vector3f;
    V a = {3, 0, 4};
    // 3² + 4² = 25, and the length is its root, 5; a · b = 3 + 0 + 12 = 15.
    EXPECT_EQ(vector3f_lengthSquared(&a), 25.0f);
    EXPECT_EQ(vector3f_length(&a), 5.0f);
    V b = {1, 2, 3};
    EXPECT_EQ(vector3f_dot(&a, &b), 15.0f);

    V x = {1, 0, 0}, y = {0, 1, 0};
    V* dest = TypeParam::alloc();
    vector3f_cross(&x, &y, &dest);
    expectVector(*dest, 0, 0, 1);
    vector3f_destroy(&dest);

    V same = {3, 0, 4};
    EXPECT_TRUE(vector3f_equals(&a, &same));
    V nan = {NAN, 0, 0};
    // The same vector on both sides still compares unequal, because its NaN component never equals
    // itself.
    EXPECT_FALSE(vector3f_equals(&nan, &nan));
}

// A destination that is also an operand gets the result computed from the
// operands as they were.
TYPED_TEST(BothVectorBuilds, DestinationMayBeAnOperand) {
    using V = typename TypeParam::Vector3f;
    // Capture-less lambdas convert to this plain function pointer; each one passes &l, so the
    // result lands in left.
    struct Case {
        const char* name;
        V* (*op)(V*, V*);  // left operand doubles as the destination
        V expected;
    };
    // With left (1, 2, 3) and right (4, 5, 6): the sum is (5, 7, 9), and the cross product is (2·6
    // − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3).
    const Case cases[] = {
        {"add", [](V* l, V* r) { return vector3f_add(l, r, &l); }, {5, 7, 9}},
        {"sub", [](V* l, V* r) { return vector3f_sub(l, r, &l); }, {-3, -3, -3}},
        {"cross", [](V* l, V* r) { return vector3f_cross(l, r, &l); }, {-3, 6, -3}},
        {"negate", [](V* l, V*) { return vector3f_negate(l, &l); }, {-1, -2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V* left = TypeParam::create(1, 2, 3);
        V* right = TypeParam::create(4, 5, 6);
        // Every operation returns the destination pointer.
        EXPECT_EQ(c.op(left, right), left);
        expectVector(*left, c.expected.x, c.expected.y, c.expected.z);
        vector3f_destroy(&left);
        vector3f_destroy(&right);
    }
    // Both operands the destination.
    V* v = TypeParam::create(1, 2, 3);
    // v × v must come out (0, 0, 0) even with both operands and the destination the same vector.
    vector3f_cross(v, v, &v);
    expectVector(*v, 0, 0, 0);
    vector3f_destroy(&v);
}

TYPED_TEST(BothVectorBuilds, AngleIsClampedAndNaNForAZeroVector) {
    using V = typename TypeParam::Vector3f;
    struct Case {
        const char* name;
        V a, b;
        float expected;
    };
    const Case cases[] = {
        {"parallel", {1, 0, 0}, {2, 0, 0}, 0.0f},
        {"opposite", {1, 0, 0}, {-1, 0, 0}, kPi},
        {"square", {0, 0, 3}, {0, -2, 0}, kPi / 2},
        // b is a times 3.7, and the float cosine comes out at 1.0000001.
        {"rounded past one", {0x1.74bc6cp-4f, 0x1.3126eap-3f, 0x1.333334p-2f},
         {0x1.58c7e4p-2f, 0x1.1a44p-1f, 0x1.1c28f6p+0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float angle = vector3f_angle(&c.a, &c.b);
        // acos of a cosine above 1 is NaN, so a number here shows the cosine was held to [−1, 1].
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.expected, 1e-6f);
    }
    // The last row only proves the clamp when its cosine really rounds past 1.
    const V& a = cases[3].a;
    const V& b = cases[3].b;
    // volatile makes the quotient a stored float, so extra precision cannot keep it at or below 1.
    const volatile float cosine = vector3f_dot(&a, &b) / (vector3f_length(&a) * vector3f_length(&b));
    EXPECT_GT(cosine, 1.0f);

    V zero = {0, 0, 0}, x = {1, 0, 0};
    // A zero length makes the cosine 0 / 0, and the NaN comes back as the angle.
    EXPECT_TRUE(std::isnan(vector3f_angle(&zero, &x)));
}

TYPED_TEST(BothVectorBuilds, NormaliseScalesToLengthOne) {
    using V = typename TypeParam::Vector3f;
    V v = {3, 0, 4};
    // Works in place and returns its argument: (3, 0, 4) / 5.
    EXPECT_EQ(normalise(&v), &v);
    expectVector(v, 0.6f, 0, 0.8f);
    // A length that is not a number counts as not 0: no message.
    V nan = {NAN, 1, 1};
    // captureStdout returns what the call printed; the empty string means no message.
    EXPECT_EQ(captureStdout([&] { normalise(&nan); }), "");
    EXPECT_TRUE(std::isnan(nan.y));
}

TYPED_TEST(BothVectorBuilds, ToStringFormatsAtExactLength) {
    using V = typename TypeParam::Vector3f;
    V v = {1, 2, 3};
    char* text = vector3f_tostring(&v);
    EXPECT_STREQ(text, "vector3f {x:1.000000, y:2.000000, z:3.000000}");
    std::free(text);
    // The widest floats still fit the 256-character format.
    V wide = {-3.4e38f, -3.4e38f, -3.4e38f};
    text = vector3f_tostring(&wide);
    EXPECT_EQ(std::string(text).substr(0, 14), "vector3f {x:-3");
    EXPECT_EQ(std::string(text).back(), '}');
    std::free(text);
}

TEST(GameVectorBuild, NormaliseOfZeroPrintsAndReturnsTheVectorUnchanged) {
    util::Vector3f zero = {0, 0, 0};
    util::Vector3f* result = nullptr;
    // The game build prints a line, returns its argument and leaves it as it was; tolerance 0
    // below demands exact zeros.
    EXPECT_EQ(captureStdout([&] { result = util::normalise(&zero); }), "vector3f_normalise::len == 0.0\n");
    EXPECT_EQ(result, &zero);
    expectVector(zero, 0, 0, 0, 0);
}

TEST(DataVectorBuild, NormaliseOfZeroPrintsAndEndsTheProgram) {
    auto normaliseZero = [] {
        dup2(2, 1);  // the line goes to standard output; let the death test see it
        datastructures::Vector3f zero = {0, 0, 0};
        datastructures::normalise(&zero);
    };
    // EXPECT_EXIT runs the lambda in a child process and needs exit status 255 and the message on
    // the child's standard error.
    EXPECT_EXIT(normaliseZero(), ::testing::ExitedWithCode(255), "vector3f_normalise::len == 0.0");
}

TEST(GameVectorBuild, PlainStorageVariantsNeverTouchTheHeap) {
    // The trailing-underscore variants take and return plain values or caller storage.
    util::Vector3f a = util::vector3f_create_(1, 2, 3);
    expectVector(a, 1, 2, 3);
    util::Vector3f b;
    util::vector3f_set_(&b, 4, 5, 6);
    util::vector3f_setxy_(&b, -4, -5);
    expectVector(b, -4, -5, 6);
    util::Vector3f c;
    util::vector3f_setv_(&a, &c);
    expectVector(c, 1, 2, 3);
    // (1, 2, 3) + (−4, −5, 6) = (−3, −3, 9), written into c, whose address comes back.
    EXPECT_EQ(util::vector3f_add_(&a, &b, &c), &c);
    expectVector(c, -3, -3, 9);
    // (1, 2, 3) − (−4, −5, 6) = (5, 7, −3).
    util::vector3f_sub_(&a, &b, &a);  // destination is the left operand
    expectVector(a, 5, 7, -3);
    // b + b doubles (−4, −5, 6) to (−8, −10, 12) with all three arguments the same.
    util::vector3f_add_(&b, &b, &b);
    expectVector(b, -8, -10, 12);
}

// A turn about +y as glRotatef makes it: +x goes to -z, +z to +x, y stays.
TEST(GameVectorBuild, RotateYIsATrueRotationAboutY) {
    struct Case {
        const char* name;
        util::Vector3f in;
        float angle;
        util::Vector3f expected;
    };
    // cos and sin of π/4: the eighth turn maps (1, 2, 0) to (r, 2, −r).
    const float r = std::sqrt(0.5f);
    const Case cases[] = {
        {"x a quarter turn", {1, 0, 0}, kPi / 2, {0, 0, -1}},
        {"z a quarter turn", {0, 0, 1}, kPi / 2, {1, 0, 0}},
        {"y stays", {0, 7, 0}, 1.0f, {0, 7, 0}},
        {"eighth turn", {1, 2, 0}, kPi / 4, {r, 2, -r}},
        {"back again", {2, -1, 3}, 0.0f, {2, -1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        util::Vector3f v = c.in;
        // Turns v in place and returns its address.
        EXPECT_EQ(util::vector3f_rotateY(&v, c.angle), &v);
        expectVector(v, c.expected.x, c.expected.y, c.expected.z, 1e-6f);
    }
    // Any turn keeps the length, and turning back restores the vector.
    util::Vector3f v = {3, -1, 4};
    util::vector3f_rotateY(&v, 2.3f);
    // 3² + 1² + 4² = 26, so the length stays √26.
    EXPECT_NEAR(util::vector3f_length(&v), std::sqrt(26.0f), 1e-5f);
    util::vector3f_rotateY(&v, -2.3f);
    expectVector(v, 3, -1, 4, 1e-5f);
}

}  // namespace
