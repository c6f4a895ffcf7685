/*
 * Checks the rotation, transform and vector helpers: direction of turn, order of combined turns,
 * and calls whose output is also their input. Points are column vectors, so a later rotation
 * multiplies from the left. Small helpers build a matrix from identity and apply it to a point,
 * and most expectations compare a combined matrix with single turns applied one after another, or
 * with coordinates known in advance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

using hostnative_test::isoMatrix;

// The point is taken by value and serves as both input and output of the multiplication, so the
// caller's point is untouched.
DPoint3d apply(const RotMatrix& m, DPoint3d p) {
    zevRMatrix_multiplyPoint(&p, &m, &p);
    return p;
}

// The default leaves room for a few rounding errors near 1: the cosine of fc_pi / 2 comes out near
// 6e-17, not 0.
void expectNear(const DPoint3d& actual, const DPoint3d& expected, double tol = 1e-15) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Angles are in radians. The rotation is written over its own input, so this helper also relies on
// in-place calls working.
RotMatrix rotated(double ax, double ay, double az) {
    RotMatrix m;
    zevRMatrix_getIdentity(&m);
    zevRMatrix_rotate(&m, &m, ax, ay, az);
    return m;
}

TEST(RotMatrixTest, IdentityHasOnesOnTheDiagonalWhateverItHeld) {
    RotMatrix m;
    // Filled with 7 first, so an entry that getIdentity failed to write would show.
    for (auto& row : m.form3d)
        for (double& v : row) v = 7;
    zevRMatrix_getIdentity(&m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m.form3d[i][j], i == j ? 1.0 : 0.0);
}

struct SingleRotation {
    const char* name;
    double ax, ay, az;
    DPoint3d in, out;
};
void PrintTo(const SingleRotation& c, std::ostream* os) { *os << c.name; }

class SingleRotationTest : public ::testing::TestWithParam<SingleRotation> {};

// Right-hand rule, column vectors: a quarter turn about each axis.
TEST_P(SingleRotationTest, RotatesColumnVectorsCounterClockwise) {
    const auto& c = GetParam();
    expectNear(apply(rotated(c.ax, c.ay, c.az), c.in), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, SingleRotationTest,
    ::testing::Values(SingleRotation{"ZTurnsXIntoY", 0, 0, fc_pi / 2, {1, 0, 0}, {0, 1, 0}},
                      SingleRotation{"XTurnsYIntoZ", fc_pi / 2, 0, 0, {0, 1, 0}, {0, 0, 1}},
                      SingleRotation{"YTurnsZIntoX", 0, fc_pi / 2, 0, {0, 0, 1}, {1, 0, 0}},
                      SingleRotation{"NegativeZTurnsYIntoX", 0, 0, -fc_pi / 2, {0, 1, 0}, {1, 0, 0}},
                      SingleRotation{"HalfTurnAboutXFlipsZ", fc_pi, 0, 0, {0, 0, 1}, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotMatrixTest, InPlaceGivesTheSameAsSeparateOutput) {
    RotMatrix start = rotated(0.3, 0, 0);
    RotMatrix separate;
    // The separate output has to be computed first, because the next call overwrites `start`. Both
    // do the same arithmetic, so exact equality is expected.
    zevRMatrix_rotate(&separate, &start, 0, -0.7, 0);
    zevRMatrix_rotate(&start, &start, 0, -0.7, 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(start.form3d[i][j], separate.form3d[i][j]);
}

// Each call applies its rotation after the one the input holds: out = R * in.
TEST(RotMatrixTest, SecondCallIsAppliedAfterTheFirst) {
    const RotMatrix m = [] {
        RotMatrix r = rotated(0, 0, 0.4);
        zevRMatrix_rotate(&r, &r, 1.1, 0, 0);
        return r;
    }();
    const DPoint3d v{0.3, -0.8, 0.5};
    // Read from the inside out: the turn about z by 0.4 acts on the vector first, then the one
    // about x by 1.1. Swapping them gives another result.
    expectNear(apply(m, v), apply(rotated(1.1, 0, 0), apply(rotated(0, 0, 0.4), v)));
}

TEST(RotMatrixTest, SeveralAnglesInOneCallRotateAboutXThenYThenZ) {
    const DPoint3d v{0.3, -0.8, 0.5};
    // The innermost turn is the one about x, so the single call must equal Rz * Ry * Rx.
    const DPoint3d expected =
        apply(rotated(0, 0, 0.9), apply(rotated(0, -0.6, 0), apply(rotated(0.2, 0, 0), v)));
    expectNear(apply(rotated(0.2, -0.6, 0.9), v), expected);
}

// The isometric preview: the z axis tilts towards the viewer's up, x goes right and away.
TEST(RotMatrixTest, IsometricTwoStepTurnsTheAxesAsTheViewNeeds) {
    const RotMatrix m = isoMatrix();
    const double h = std::sqrt(0.5);
    // The three images are the columns of the matrix. They match a 45 degree turn about z followed
    // by -45 about x: (1, 0, 0) goes to (h, h, 0), then to (h, 0.5, -0.5), since h * h = 0.5.
    expectNear(apply(m, {0, 0, 1}), {0, h, h});
    expectNear(apply(m, {1, 0, 0}), {h, 0.5, -0.5});
    expectNear(apply(m, {0, 1, 0}), {-h, 0.5, -0.5});
}

TEST(RotMatrixTest, MatricesStayOrthonormal) {
    RotMatrix m = isoMatrix();
    zevRMatrix_rotate(&m, &m, 0, 0.37, 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The dot product of columns i and j, which is 1 for a column with itself and 0 for
            // two different ones.
            double d = 0;
            for (int k = 0; k < 3; ++k) d += m.form3d[k][i] * m.form3d[k][j];
            EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-15);
        }
}

TEST(GeometryConstantsTest, PiGivesTheDegreeFactorProductsBitForBit) {
    EXPECT_EQ(fc_pi, std::acos(-1.0));
    // The factor is formed first and then multiplied by the degrees. Grouping the product
    // differently may round differently, and these comparisons allow no error.
    const double f = fc_pi * 0.005555555555555556;
    EXPECT_EQ(f * 90, 1.5707963267948966);
    EXPECT_EQ(f * 45, 0.7853981633974483);
    EXPECT_EQ(f * 180, 3.141592653589793);
}

TEST(TransformTest, FromRotMatrixIsAPureRotation) {
    const RotMatrix r = isoMatrix();
    Transform t;
    // Filled with 5 so that a translation column left unwritten would show.
    for (auto& row : t.form3d)
        for (double& v : row) v = 5;
    zevTMatrix_fromRMatrix(&t, &r);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(t.form3d[i][j], r.form3d[i][j]);
        EXPECT_EQ(t.form3d[i][3], 0.0);
    }
    DPoint3d p{1, 2, 3};
    zevTMatrix_multiplyPoint(&p, &t, &p);
    expectNear(p, apply(r, {1, 2, 3}));
}

TEST(TransformTest, IdentityLeavesPointsWhereTheyAre) {
    Transform t;
    zevTMatrix_getIdentity(&t);
    DPoint3d p{-4, 0.5, 9};
    zevTMatrix_multiplyPoint(&p, &t, &p);
    expectNear(p, {-4, 0.5, 9}, 0);
}

TEST(VectorTest, SubtractPointGivesAMinusBAlsoInPlace) {
    DPoint3d a{5, 7, -1}, b{1, 10, 2};
    DPoint3d out;
    zevVec_subtractPoint(&out, &a, &b);
    expectNear(out, {4, -3, -3}, 0);
    // This call overwrites `a`, so it comes after the one with a separate output. Expected by
    // hand: 5 - 1, 7 - 10 and -1 - 2.
    zevVec_subtractPoint(&a, &a, &b);
    expectNear(a, {4, -3, -3}, 0);
}

}  // namespace
