// The 4 x 4 matrix and the quaternion, in both builds (operations found
// through their argument's namespace).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "datastructures/matrix4f.h"
#include "datastructures/quaternion.h"
#include "util/matrix4f.h"
#include "util/quaternion.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Adapter for the datastructures build. It supplies only types and creators, because the matrix
// operations are found by argument-dependent lookup on these types.
struct DataBuild {
    using Vector3f = datastructures::Vector3f;
    using Vector4f = datastructures::Vector4f;
    using Matrix4f = datastructures::Matrix4f;
    using Quaternion = datastructures::Quaternion;
    // determinant3x3 takes plain floats, so argument-dependent lookup cannot find it. Each build
    // names it through a pointer instead.
    static constexpr auto determinant3x3 = &datastructures::matrix4f_determinant3x3;
    static Matrix4f* identity() { return datastructures::matrix4f_create(); }
    static Matrix4f* correction() { return datastructures::matrix4f_create_correction(); }
    static Vector4f* vector4(float x, float y, float z, float w) {
        return datastructures::vector4f_create(x, y, z, w);
    }
    static Quaternion* quaternion(float x, float y, float z, float w) {
        return datastructures::quaternion_create(x, y, z, w);
    }
};

// The same adapter for the util build, so every typed test runs once per build.
struct GameBuild {
    using Vector3f = util::Vector3f;
    using Vector4f = util::Vector4f;
    using Matrix4f = util::Matrix4f;
    using Quaternion = util::Quaternion;
    static constexpr auto determinant3x3 = &util::matrix4f_determinant3x3;
    static Matrix4f* identity() { return util::matrix4f_create(); }
    static Matrix4f* correction() { return util::matrix4f_create_correction(); }
    static Vector4f* vector4(float x, float y, float z, float w) { return util::vector4f_create(x, y, z, w); }
    static Quaternion* quaternion(float x, float y, float z, float w) {
        return util::quaternion_create(x, y, z, w);
    }
};

template <typename Build>
class BothMatrixBuilds : public ::testing::Test {
protected:
    using Matrix4f = typename Build::Matrix4f;

    // A heap matrix from sixteen floats in declared (column-major) order.
    static Matrix4f* fromData(const float (&data)[16]) {
        Matrix4f* m = Build::identity();
        // Loading into a fresh identity matrix: the element mIJ is data[4*I + J].
        return matrix4f_load(data, &m);
    }

    static void expectMatrix(const Matrix4f* m, const float (&expected)[16], float tolerance = 1e-5f) {
        float stored[16];
        float* out = stored;
        // store writes 16 floats through the pointer in the same order load reads them, so
        // expectMatrix compares against load's input layout.
        matrix4f_store(m, &out);
        for (int k = 0; k < 16; ++k) {
            // k / 4 and k % 4 print the field name, e.g. element 13 reports m31.
            EXPECT_NEAR(stored[k], expected[k], tolerance) << "element m" << k / 4 << k % 4;
        }
    }
};

using Builds = ::testing::Types<DataBuild, GameBuild>;
TYPED_TEST_SUITE(BothMatrixBuilds, Builds);

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// No symmetry, determinant -32: every index mix-up shows.
const float kSample[16] = {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 4, 1, 2, 0};

// mIJ = kSample[4*I + J]. For example m30 = kSample[12] = 4 and m32 = kSample[14] = 2.
TYPED_TEST(BothMatrixBuilds, FieldsAreColumnMajorWithAccessors) {
    auto* m = TestFixture::fromData(kSample);
    EXPECT_EQ(m->m00, 2);
    EXPECT_EQ(m->m03, 3);
    EXPECT_EQ(m->m10, 1);
    EXPECT_EQ(m->m30, 4);
    EXPECT_EQ(m->m32, 2);
    // The eleven remaining fields hold 0, 1, 1, 0, 2, 0, 3, 1, 1, 1 and 0. Their sum of 10 catches
    // any accessor reading the wrong slot.
    EXPECT_EQ(m01(m) + m02(m) + m11(m) + m12(m) + m13(m) + m20(m) + m21(m) + m22(m) + m23(m) +
                  m31(m) + m33(m),
              0 + 1 + 1 + 0 + 2 + 0 + 3 + 1 + 1 + 1 + 0);
    // setidentity overwrites the matrix in place, so a tolerance of 0 applies.
    matrix4f_setidentity(&m);
    TestFixture::expectMatrix(m, kIdentity, 0);
    matrix4f_destroy(&m);
    EXPECT_EQ(m, nullptr);
}

TYPED_TEST(BothMatrixBuilds, MultiplyingByTheIdentityKeepsTheMatrix) {
    auto* m = TestFixture::fromData(kSample);
    auto* id = TypeParam::identity();
    auto* dest = TypeParam::identity();
    matrix4f_mul(m, id, &dest);
    TestFixture::expectMatrix(dest, kSample, 0);
    matrix4f_mul(id, m, &dest);
    TestFixture::expectMatrix(dest, kSample, 0);
    matrix4f_destroy(&m);
    matrix4f_destroy(&id);
    matrix4f_destroy(&dest);
}

TYPED_TEST(BothMatrixBuilds, ProductIntoTheLeftOperandEqualsProductIntoANewMatrix) {
    typename TypeParam::Vector3f shift = {1, 2, 3}, axis = {0, 0, 1};
    auto* translation = TypeParam::identity();
    matrix4f_translate(&shift, translation, &translation);
    auto* rotation = TypeParam::identity();
    matrix4f_rotate(0.7f, &axis, rotation, &rotation);

    auto* separate = TypeParam::identity();
    matrix4f_mul(translation, rotation, &separate);
    float expected[16];
    float* out = expected;
    matrix4f_store(separate, &out);
    // The destination is the left operand here. The result must still equal the separate product,
    // so mul cannot overwrite an input before it has read all of it.
    matrix4f_mul(translation, rotation, &translation);
    TestFixture::expectMatrix(translation, expected, 0);
    // And a product the hand can check: column J of the result is the left
    // matrix applied to column J of the right one.
    auto* sample = TestFixture::fromData(kSample);
    auto* product = TypeParam::identity();
    matrix4f_mul(sample, sample, &product);
    // Row 0 of the left is m00, m10, m20, m30 = 2, 1, 0, 4. Column 0 of the right is m00..m03 = 2,
    // 0, 1, 3. The product is 16.
    EXPECT_EQ(product->m00, 2 * 2 + 1 * 0 + 0 * 1 + 4 * 3);  // row 0 of left . column 0 of right
    // Row 2 of the left is m02, m12, m22, m32 = 1, 0, 1, 2. Column 1 of the right is m10..m13 = 1,
    // 1, 0, 2. The product is 5.
    EXPECT_EQ(product->m12, 1 * 1 + 0 * 1 + 1 * 0 + 2 * 2);
    for (auto* m : {translation, rotation, separate, sample, product}) matrix4f_destroy(&m);
}

TYPED_TEST(BothMatrixBuilds, TranslateAddsToTheFourthColumnOnly) {
    typename TypeParam::Vector3f shift = {1, 2, 3};
    auto* m = TypeParam::identity();
    matrix4f_translate(&shift, m, &m);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    TestFixture::expectMatrix(m, expected, 0);
    // From another source into a destination: only dest.m3J changes, by the source's terms.
    auto* src = TestFixture::fromData(kSample);
    auto* dest = TestFixture::fromData(kIdentity);
    matrix4f_translate(&shift, src, &dest);
    // dest.m3J keeps its own value and gains src.m0J*1 + src.m1J*2 + src.m2J*3. For J = 3: 3 + 4 +
    // 3 plus dest.m33 = 1 gives 11.
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                             2 + 2 + 0, 0 + 2 + 9, 1 + 0 + 3, 3 + 4 + 3 + 1};
    TestFixture::expectMatrix(dest, moved, 0);
    for (auto* p : {m, src, dest}) matrix4f_destroy(&p);
}

TYPED_TEST(BothMatrixBuilds, RotationAndTransform) {
    typename TypeParam::Vector3f zAxis = {0, 0, 1};
    auto* m = TypeParam::identity();
    matrix4f_rotate(kPi / 2, &zAxis, m, &m);
    auto* v = TypeParam::vector4(1, 0, 0, 1);
    // A quarter turn about +z takes (1, 0, 0) to (0, 1, 0). The result overwrites the input
    // vector.
    matrix4f_transform(m, v, &v);  // the destination is the operand
    EXPECT_NEAR(v->x, 0, 1e-6f);
    EXPECT_NEAR(v->y, 1, 1e-6f);
    EXPECT_NEAR(v->z, 0, 1e-6f);
    EXPECT_NEAR(v->w, 1, 1e-6f);

    // The correction turns the model's up (+y) to -z.
    auto* correction = TypeParam::correction();
    auto* up = TypeParam::vector4(0, 1, 0, 1);
    matrix4f_transform(correction, up, &up);
    EXPECT_NEAR(up->x, 0, 1e-6f);
    EXPECT_NEAR(up->y, 0, 1e-6f);
    EXPECT_NEAR(up->z, -1, 1e-6f);

    // Column 3 of the destination is left alone.
    auto* src = TestFixture::fromData(kSample);
    auto* dest = TestFixture::fromData(kIdentity);
    // dest starts as identity. Its m30 = 0 and m33 = 1 must survive, which shows column 3 comes
    // from dest, not src.
    matrix4f_rotate(0.3f, &zAxis, src, &dest);
    EXPECT_EQ(dest->m30, 0);
    EXPECT_EQ(dest->m33, 1);
    EXPECT_NEAR(dest->m20, src->m20, 1e-6f);  // a turn about z keeps column 2
    vector4f_destroy(&v);
    vector4f_destroy(&up);
    for (auto* p : {m, correction, src, dest}) matrix4f_destroy(&p);
}

TYPED_TEST(BothMatrixBuilds, TransposeDeterminantAndInverse) {
    auto* m = TestFixture::fromData(kSample);
    auto* t = TypeParam::identity();
    matrix4f_transpose(m, &t);
    EXPECT_EQ(t->m01, m->m10);
    EXPECT_EQ(t->m32, m->m23);
    // Transposing into its own operand twice gives back the original exactly.
    matrix4f_transpose(t, &t);
    TestFixture::expectMatrix(t, kSample, 0);

    // Small integer entries make the determinant exact in float, so equality is safe to test here.
    EXPECT_EQ(matrix4f_determinant(m), -32.0f);
    // The rows (1,2,3), (0,1,4), (5,6,0) give 1*(0-24) - 2*(0-20) + 3*(0-5) = 1.
    EXPECT_EQ(TypeParam::determinant3x3(1, 2, 3, 0, 1, 4, 5, 6, 0), 1.0f);

    auto* inverse = TypeParam::identity();
    matrix4f_invert(m, &inverse);
    auto* product = TypeParam::identity();
    matrix4f_mul(inverse, m, &product);
    // The inverse has fractions of 32, so the default 1e-5 tolerance applies.
    TestFixture::expectMatrix(product, kIdentity);
    // After inverting in place, m times t (the original, transposed twice) must again give the
    // identity.
    matrix4f_invert(m, &m);  // in place
    matrix4f_mul(m, t, &product);
    TestFixture::expectMatrix(product, kIdentity);
    for (auto* p : {m, t, inverse, product}) matrix4f_destroy(&p);
}

TYPED_TEST(BothMatrixBuilds, InvertingASingularMatrixEndsTheProgram) {
    // Column 1 is (2, 4, 6, 8), twice column 0, so the determinant is 0.
    const float singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1};
    EXPECT_EXIT(
        {
            dup2(2, 1);
            auto* m = TestFixture::fromData(singular);
            matrix4f_invert(m, &m);
        },
        ::testing::ExitedWithCode(255), "matrix4f_invert::determinant == 0");
}

TYPED_TEST(BothMatrixBuilds, QuaternionsAndRotationMatrices) {
    // w comes last: (0, 0, 0, 1) is the rotation that turns nothing.
    auto* q = TypeParam::quaternion(0, 0, 0, 1);
    auto* m = toRotationMatrix(q);
    TestFixture::expectMatrix(m, kIdentity, 0);
    auto* back = fromMatrix(m);
    EXPECT_EQ(back->x, 0);
    EXPECT_EQ(back->y, 0);
    EXPECT_EQ(back->z, 0);
    EXPECT_EQ(back->w, 1);
    quaternion_destroy(&q);
    quaternion_destroy(&back);
    matrix4f_destroy(&m);

    // Each branch of fromMatrix: a small turn, and half turns about x, y, z.
    const float h = std::sqrt(0.5f);
    // Each row has length 1, e.g. 0.01 + 0.04 + 0.09 + 0.86 for the first. That keeps
    // toRotationMatrix a pure rotation.
    const float rows[][4] = {{0.1f, 0.2f, 0.3f, std::sqrt(0.86f)}, {1, 0, 0, 0}, {0, 1, 0, 0},
                             {0, 0, 1, 0}, {h, 0, h, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r[0] << " " << r[1] << " " << r[2] << " " << r[3]);
        auto* turn = TypeParam::quaternion(r[0], r[1], r[2], r[3]);
        auto* rotation = toRotationMatrix(turn);
        auto* again = fromMatrix(rotation);
        // q and -q give the same matrix, so the recovered quaternion is flipped to the sign whose
        // dot product with the input is non-negative.
        const float sign = again->w * r[3] + again->x * r[0] + again->y * r[1] + again->z * r[2] < 0 ? -1 : 1;
        EXPECT_NEAR(again->x * sign, r[0], 1e-5f);
        EXPECT_NEAR(again->y * sign, r[1], 1e-5f);
        EXPECT_NEAR(again->z * sign, r[2], 1e-5f);
        EXPECT_NEAR(again->w * sign, r[3], 1e-5f);
        quaternion_destroy(&turn);
        quaternion_destroy(&again);
        matrix4f_destroy(&rotation);
    }
}

TYPED_TEST(BothMatrixBuilds, InterpolationTakesTheShortWayAndNormalises) {
    auto* q = TypeParam::quaternion(1, 2, 3, 4);
    auto* minus = TypeParam::quaternion(-1, -2, -3, -4);
    // -q is the same rotation as q, so the short way has both ends at q. The midpoint is q over
    // its length sqrt(1+4+9+16) = sqrt(30).
    auto* mid = quaternion_interpolate(q, minus, 0.5f);
    const float n = std::sqrt(30.0f);
    EXPECT_NEAR(mid->x, 1 / n, 1e-6f);
    EXPECT_NEAR(mid->y, 2 / n, 1e-6f);
    EXPECT_NEAR(mid->z, 3 / n, 1e-6f);
    EXPECT_NEAR(mid->w, 4 / n, 1e-6f);
    quaternion_destroy(&mid);

    auto* a = TypeParam::quaternion(0, 0, 0, 1);
    auto* b = TypeParam::quaternion(1, 0, 0, 0);
    // Halfway between no turn and a half turn about x, (0.5, 0, 0, 0.5), normalised to sqrt(0.5)
    // each.
    mid = quaternion_interpolate(a, b, 0.5f);
    EXPECT_NEAR(mid->x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(mid->w, std::sqrt(0.5f), 1e-6f);

    auto* zero = TypeParam::quaternion(0, 0, 0, 0);
    // A zero length is divided through unchecked, so every component comes out NaN. Callers must
    // not normalise a zero quaternion.
    quaternion_normalize(&zero);
    EXPECT_TRUE(std::isnan(zero->x));
    EXPECT_TRUE(std::isnan(zero->w));
    for (auto* p : {q, minus, mid, a, b, zero}) quaternion_destroy(&p);
}

}  // namespace
