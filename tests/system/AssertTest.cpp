#include "platform/system/Assert.h"

#include <gtest/gtest.h>

namespace {

#if defined(OLV_ASSERTIONS) && OLV_ASSERTIONS

TEST(AssertTest, ABrokenInvariantStopsWithTheConditionAndItsPlace) {
    const int depth = 3;
    EXPECT_DEATH(OLV_ASSERT(depth < 2), "AssertTest\\.cpp:[0-9]+: invariant does not hold: depth < 2");
}

TEST(AssertTest, AHoldingInvariantEvaluatesOnce) {
    int evaluations = 0;
    OLV_ASSERT(++evaluations == 1);
    EXPECT_EQ(evaluations, 1);
}

#else

TEST(AssertTest, WithoutAssertionsTheConditionIsNotEvaluated) {
    int evaluations = 0;
    OLV_ASSERT(++evaluations == 1);
    EXPECT_EQ(evaluations, 0);
}

#endif

}  // namespace
