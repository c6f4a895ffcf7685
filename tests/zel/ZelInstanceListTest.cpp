/*
 * Checks how a list of instances and a set of such lists count, index and clear their entries.
 */
#include <gtest/gtest.h>

#include "platform/system/Exception.h"
#include "platform/zel/ZelInstanceListSet.h"
#include "tests/zel/TestSchema.h"

namespace {

using namespace Corvane::ZelObjects;

TEST(ZelInstanceLists, GrowClearAndCheckTheirIndex) {
    ZelTest::TestSchema model;
    auto list = std::make_shared<ZelInstanceList>();
    EXPECT_FALSE(list->GetHas2DData());
    list->SetHas2DData(true);
    const auto first = model.NewBeam();
    list->Add(first);
    // A null instance is stored and counted like any other, so indexes 0 and 1 are valid and 2 is
    // the first to throw.
    list->Add(nullptr);
    ASSERT_EQ(list->Count(), 2u);
    EXPECT_EQ((*list)[0], first);
    EXPECT_THROW((*list)[2], System::ArgumentOutOfRangeException);
    list->Clear();
    EXPECT_EQ(list->begin(), list->end());
    EXPECT_TRUE(list->GetHas2DData());  // clearing keeps the flag

    ZelInstanceListSet set;
    set.Add(list);
    // Duplicates are kept: one list added twice fills two slots.
    set.Add(list);
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_EQ(set[1], list);
    EXPECT_THROW(set[2], System::ArgumentOutOfRangeException);
    set.Clear();
    EXPECT_EQ(set.Count(), 0u);
}

}  // namespace
