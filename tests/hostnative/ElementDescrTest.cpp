#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

using hostnative_test::isoMatrix;
using hostnative_test::makeBox;

// Tests here compare the invalid free count with plain 0 or 1, so it has to stand at zero when a
// test starts. The live count is instead compared with a value read earlier in the same test.
class ElementDescrTest : public hostnative_test::LiveChainCheck {};

// A tolerance of 0 asks for exact equality. A NaN coordinate fails at any tolerance, because its
// difference compares false.
void expectNear(const DPoint3d& actual, const DPoint3d& expected, double tol = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The builder call is kept as a function so that it runs inside the test body, between the two
// readings of the live count, and not while the parameter list is being set up.
struct BadInput {
    const char* name;
    std::function<ZVElementDescr*()> make;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BuilderRejectsTest : public ElementDescrTest, public ::testing::WithParamInterface<BadInput> {};

// A null result alone would not show that a half-built chain was dropped; the unchanged live count
// shows that none stayed registered.
TEST_P(BuilderRejectsTest, GivesNoChainAndCountsNothing) {
    const int before = zevElmdscr_liveCount();
    EXPECT_EQ(GetParam().make(), nullptr);
    EXPECT_EQ(zevElmdscr_liveCount(), before);
}

const double kNan = std::numeric_limits<double>::quiet_NaN();

// The last argument turns the case name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderRejectsTest,
    ::testing::Values(BadInput{"LineStringOfOnePoint",
                               [] {
                                   return zevElmdscr_createLineString({{0, 0, 0}});
                               }},
                      BadInput{"ShapeOfTwoPoints",
                               [] {
                                   return zevElmdscr_createShape({{0, 0, 0}, {1, 0, 0}});
                               }},
                      BadInput{"ShapeThatOnlyClosesOnItself",
                               [] {
                                   // Three points are given, but the last repeats the first. Once
                                   // that closing point is dropped two are left, which is too few
                                   // for a shape.
                                   return zevElmdscr_createShape({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}});
                               }},
                      BadInput{"LineThroughNan",
                               [] {
                                   return zevElmdscr_createLine({0, 0, 0}, {kNan, 0, 0});
                               }},
                      BadInput{"ArcOfZeroRadius",
                               [] {
                                   return zevElmdscr_createArc({0, 0, 0}, 0, 0, 1);
                               }},
                      BadInput{"ArcOfZeroSweep",
                               [] {
                                   return zevElmdscr_createArc({0, 0, 0}, 1, 0, 0);
                               }},
                      BadInput{"ArcWithZeroNormal",
                               [] {
                                   const DPoint3d n{0, 0, 0};
                                   return zevElmdscr_createArc({0, 0, 0}, 1, 0, 1, &n);
                               }},
                      BadInput{"EllipseWithParallelAxes",
                               [] {
                                   // Both axes run along x, so they span no plane although neither
                                   // is zero.
                                   return zevElmdscr_createEllipse({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0, 1);
                               }},
                      BadInput{"CellWithoutName", [] { return zevElmdscr_createCell("", {}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Four points go in and three are kept: the closing edge is implied, so code that walks the points
// must join the last to the first itself.
TEST_F(ElementDescrTest, ShapeDropsTheRepeatedClosingPoint) {
    ZVElementDescr* shape = zevElmdscr_createShape({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}});
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->points.size(), 3u);
    EXPECT_TRUE(shape->filled);
    zevElmdscr_freeAll(&shape);
}

TEST_F(ElementDescrTest, DuplicateIsADeepCopyOwnedByTheCaller) {
    ZVElementDescr* box = makeBox(1, 2, 3);
    ASSERT_NE(box, nullptr);
    const int before = zevElmdscr_liveCount();
    ZVElementDescr* copy = nullptr;
    ASSERT_EQ(zevElmdscr_duplicate(&copy, box), ZV_SUCCESS);
    EXPECT_EQ(zevElmdscr_liveCount(), before + 1);
    EXPECT_EQ(zevElmdscr_elementCount(copy), 7);
    ASSERT_NE(copy->Children(), nullptr);
    EXPECT_NE(copy->Children(), box->Children());
    copy->Children()->points[0].x = 99;
    EXPECT_EQ(box->Children()->points[0].x, 0);
    zevElmdscr_freeAll(&copy);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(zevElmdscr_liveCount(), before);
    zevElmdscr_freeAll(&box);
}

TEST_F(ElementDescrTest, DuplicateOfNothingFailsAndClearsTheOutput) {
    ZVElementDescr dummy;
    // The output starts out non-null so that clearing it can be seen. It points at a stack object
    // and must never reach freeAll.
    ZVElementDescr* out = &dummy;
    EXPECT_NE(zevElmdscr_duplicate(&out, nullptr), ZV_SUCCESS);
    EXPECT_EQ(out, nullptr);
    EXPECT_NE(zevElmdscr_duplicate(nullptr, nullptr), ZV_SUCCESS);
}

TEST_F(ElementDescrTest, DoubleFreeIsCountedNotCrashed) {
    ZVElementDescr* line = zevElmdscr_createLine({0, 0, 0}, {1, 1, 1});
    // freeAll nulls only the pointer it is given, so the alias keeps the stale address. Nothing
    // may be created between the two frees: a new element could get the same address and make the
    // alias valid again.
    ZVElementDescr* alias = line;
    zevElmdscr_freeAll(&line);
    EXPECT_EQ(zevElmdscr_invalidFreeCount(), 0);
    zevElmdscr_freeAll(&alias);  // freed memory is never read
    EXPECT_EQ(zevElmdscr_invalidFreeCount(), 1);
    EXPECT_EQ(alias, nullptr);
}

TEST_F(ElementDescrTest, FreeOfAnElementInsideAChainIsCountedAndLeavesTheChain) {
    ZVElementDescr* cell = makeBox(1, 1, 1);
    ZVElementDescr* inner = cell->Children()->next;
    zevElmdscr_freeAll(&inner);
    EXPECT_EQ(zevElmdscr_invalidFreeCount(), 1);
    EXPECT_EQ(zevElmdscr_elementCount(cell), 7);
    zevElmdscr_freeAll(&cell);
    EXPECT_EQ(zevElmdscr_invalidFreeCount(), 1);
}

// Both forms of nothing are accepted: a pointer that holds null, and no pointer at all.
TEST_F(ElementDescrTest, FreeOfNullIsNoFault) {
    ZVElementDescr* none = nullptr;
    zevElmdscr_freeAll(&none);
    zevElmdscr_freeAll(nullptr);
    EXPECT_EQ(zevElmdscr_invalidFreeCount(), 0);
}

TEST_F(ElementDescrTest, AppendAndCellHandOverTheirChains) {
    const int before = zevElmdscr_liveCount();
    ZVElementDescr* chain = nullptr;
    // Appending to a null chain makes the new element the head; later appends leave the head where
    // it is, so three elements still count as one chain.
    ASSERT_EQ(zevElmdscr_append(&chain, zevElmdscr_createLine({0, 0, 0}, {1, 0, 0})), ZV_SUCCESS);
    ASSERT_EQ(zevElmdscr_append(&chain, zevElmdscr_createLine({1, 0, 0}, {1, 1, 0})), ZV_SUCCESS);
    ASSERT_EQ(zevElmdscr_append(&chain, zevElmdscr_createCircle({0, 0, 0}, 1)), ZV_SUCCESS);
    EXPECT_EQ(zevElmdscr_liveCount(), before + 1);
    EXPECT_EQ(zevElmdscr_elementCount(chain), 3);
    ZVElementDescr* cell = zevElmdscr_createCell("C", {chain, zevElmdscr_createLine({0, 0, 0}, {0, 0, 1})});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(zevElmdscr_liveCount(), before + 1);
    // The pointer still leads to the first line, now inside the cell, but it is no longer a head.
    // The cell's 5 elements are itself, the three appended ones and the extra line.
    EXPECT_FALSE(zevElmdscr_isLive(chain));
    EXPECT_EQ(zevElmdscr_elementCount(cell), 5);
    // A chain that is no longer a head cannot be handed over twice.
    ZVElementDescr* other = zevElmdscr_createLine({0, 0, 0}, {2, 0, 0});
    EXPECT_NE(zevElmdscr_append(&other, chain), ZV_SUCCESS);
    EXPECT_EQ(zevElmdscr_createCell("D", {chain}), nullptr);
    // Both refused calls must leave ownership as it was: `other` is still the caller's and the old
    // chain still the cell's, so these two frees release everything without a fault.
    zevElmdscr_freeAll(&other);
    zevElmdscr_freeAll(&cell);
    EXPECT_EQ(zevElmdscr_invalidFreeCount(), 0);
}

TEST_F(ElementDescrTest, DeeplyNestedCellsAreHandledWithoutRecursion) {
    ZVElementDescr* cell = zevElmdscr_createLine({0, 0, 0}, {1, 2, 3});
    // Each new cell takes over the previous head, so one pointer is enough to own the whole nest.
    // At 200000 levels, a duplicate, range or free that called itself per level would risk running
    // out of stack.
    for (int i = 0; i < 200000; ++i) cell = zevElmdscr_createCell("N", {cell});
    ZVElementDescr* copy = nullptr;
    ASSERT_EQ(zevElmdscr_duplicate(&copy, cell), ZV_SUCCESS);
    DPoint3d low, high;
    ASSERT_EQ(zevElmdscr_computeRange(&low, &high, copy, nullptr), ZV_SUCCESS);
    expectNear(high, {1, 2, 3}, 0);
    zevElmdscr_freeAll(&copy);
    zevElmdscr_freeAll(&cell);
}

TEST_F(ElementDescrTest, TransformMovesEveryPointOfTheChain) {
    ZVElementDescr* cell = zevElmdscr_createCell(
        "T", {zevElmdscr_createLine({0, 0, 0}, {1, 0, 0}), zevElmdscr_createCircle({2, 0, 0}, 0.5)});
    RotMatrix r;
    zevRMatrix_getIdentity(&r);
    zevRMatrix_rotate(&r, &r, 0, 0, fc_pi / 2);
    Transform t;
    const DPoint3d move{10, 20, 30};
    zevTMatrix_fromRMatrixAndTranslation(&t, &r, &move);
    ASSERT_EQ(zevElmdscr_transform(cell, &t), ZV_SUCCESS);
    const ZVElementDescr* line = cell->Children();
    expectNear(line->points[0], {10, 20, 30});
    expectNear(line->points[1], {10, 21, 30});
    expectNear(cell->origin, {10, 20, 30});
    const ZVElementDescr* circle = line->next;
    expectNear(circle->centre, {10, 22, 30});
    expectNear(circle->vector0, {0, 0.5, 0});
    expectNear(circle->vector90, {-0.5, 0, 0});
    EXPECT_NE(zevElmdscr_transform(nullptr, &t), ZV_SUCCESS);
    EXPECT_NE(zevElmdscr_transform(cell, nullptr), ZV_SUCCESS);
    zevElmdscr_freeAll(&cell);
}

// Angles are in degrees, and a negative sweep runs clockwise from the start.
struct ArcRange {
    const char* name;
    double startDeg, sweepDeg;
    DPoint3d low, high;
};
void PrintTo(const ArcRange& c, std::ostream* os) { *os << c.name; }

class ArcRangeTest : public ElementDescrTest, public ::testing::WithParamInterface<ArcRange> {};

// A unit arc about the origin in the xy plane: the range includes the extreme points it passes.
TEST_P(ArcRangeTest, CoversTheTrueExtentOfTheArc) {
    const auto& c = GetParam();
    const double k = fc_pi / 180;
    ZVElementDescr* arc = zevElmdscr_createArc({0, 0, 0}, 1, c.startDeg * k, c.sweepDeg * k);
    ASSERT_NE(arc, nullptr);
    DPoint3d low, high;
    ASSERT_EQ(zevElmdscr_computeRange(&low, &high, arc, nullptr), ZV_SUCCESS);
    expectNear(low, c.low);
    expectNear(high, c.high);
    zevElmdscr_freeAll(&arc);
}

// Sine and cosine of 45 degrees, the end points of the arcs that start on a diagonal.
const double kH = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcRangeTest,
    ::testing::Values(ArcRange{"FirstQuadrant", 0, 90, {0, 0, 0}, {1, 1, 0}},
                      ArcRange{"AcrossTheTop", 45, 90, {-kH, kH, 0}, {kH, 1, 0}},
                      ArcRange{"ClockwiseAcrossTheRight", 45, -90, {kH, -kH, 0}, {1, kH, 0}},
                      ArcRange{
                          "WrappingPastZero", 300, 120, {0.5, -std::sqrt(0.75), 0}, {1, std::sqrt(0.75), 0}},
                      ArcRange{"FullCircle", 10, 360, {-1, -1, 0}, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The normal along x puts the circle in the yz plane, so x stays at 5 while y and z reach 2 either
// way.
TEST_F(ElementDescrTest, RangeOfATiltedCircleIsExact) {
    const DPoint3d normal{1, 0, 0};
    ZVElementDescr* circle = zevElmdscr_createCircle({5, 0, 0}, 2, &normal);
    DPoint3d low, high;
    ASSERT_EQ(zevElmdscr_computeRange(&low, &high, circle, nullptr), ZV_SUCCESS);
    expectNear(low, {5, -2, -2});
    expectNear(high, {5, 2, 2});
    zevElmdscr_freeAll(&circle);
}

TEST_F(ElementDescrTest, RangeInARotationIsTheRangeOfTheRotatedChain) {
    ZVElementDescr* cell = makeBox(2, 1, 0.5);
    ZVElementDescr* withArc =
        zevElmdscr_createCell("W", {cell, zevElmdscr_createArc({1, 1, 0.5}, 0.75, 0.3, 2.1)});
    const RotMatrix r = isoMatrix();
    DPoint3d low, high;
    ASSERT_EQ(zevElmdscr_computeRange(&low, &high, withArc, &r), ZV_SUCCESS);
    // The transform changes a chain in place, so it is applied to a copy; the original is measured
    // again below without rotation.
    ZVElementDescr* turned = nullptr;
    ASSERT_EQ(zevElmdscr_duplicate(&turned, withArc), ZV_SUCCESS);
    Transform t;
    zevTMatrix_fromRMatrix(&t, &r);
    zevElmdscr_transform(turned, &t);
    DPoint3d expectedLow, expectedHigh;
    ASSERT_EQ(zevElmdscr_computeRange(&expectedLow, &expectedHigh, turned, nullptr), ZV_SUCCESS);
    expectNear(low, expectedLow);
    expectNear(high, expectedHigh);
    // The box's own range without rotation, children of nested cells included.
    ASSERT_EQ(zevElmdscr_computeRange(&low, &high, withArc, nullptr), ZV_SUCCESS);
    expectNear(low, {0, 0, 0});
    // The arc runs from 0.3 to 2.4 radians and so passes its top, at y = 1 + 0.75. Its x stays
    // within the box's 0 to 2.
    expectNear(high, {2, 1.75, 0.5});
    zevElmdscr_freeAll(&turned);
    zevElmdscr_freeAll(&withArc);
}

TEST_F(ElementDescrTest, RangeOfNothingFails) {
    // Non-zero start values make it visible that a failed call resets both corners to zero.
    DPoint3d low{1, 1, 1}, high{2, 2, 2};
    EXPECT_NE(zevElmdscr_computeRange(&low, &high, nullptr, nullptr), ZV_SUCCESS);
    ZVElementDescr* empty = zevElmdscr_createCell("EMPTY", {});
    EXPECT_NE(zevElmdscr_computeRange(&low, &high, empty, nullptr), ZV_SUCCESS);
    expectNear(low, {0, 0, 0}, 0);
    expectNear(high, {0, 0, 0}, 0);
    zevElmdscr_freeAll(&empty);
}

}  // namespace
