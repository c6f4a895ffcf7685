/*
 * Checks who frees a native element chain, and that it is freed once. The fixture notes the native
 * counts of live chains and of invalid frees before a test, and the tests compare against them
 * after releasing, copying, replacing or destroying owners. Inner scopes matter here, since they
 * make a destructor run before the final counts are read.
 */
#include <gtest/gtest.h>

#include "platform/host/Element.h"
#include "platform/host/native/ZvElementDescr.h"

using namespace Corvane::VornPlatformNET;

namespace {

// The caller owns the new chain and must free it or hand it to an element or handle.
ZVElementDescr* MakeLine() { return zevElmdscr_createLine({0, 0, 0}, {10, 5, 0}); }

// Counts chains made and frees gone wrong during one test.
class ElementOwnership : public testing::Test {
protected:
    void SetUp() override {
        m_live = zevElmdscr_liveCount();
        m_invalid = zevElmdscr_invalidFreeCount();
    }
    // The net number since SetUp, so it falls again when a chain is freed.
    int Made() const { return zevElmdscr_liveCount() - m_live; }
    int BadFrees() const { return zevElmdscr_invalidFreeCount() - m_invalid; }

private:
    int m_live = 0;
    int m_invalid = 0;
};

TEST_F(ElementOwnership, ReleaseFreesTheDescriptorExactlyOnce) {
    {
        Element element(MakeLine());
        ASSERT_NE(element.GetElementHandle(), nullptr);
        // After Release this pointer refers to freed memory, so it is looked at only before that
        // call.
        ZVElementDescr* descr = element.GetElementHandle()->GetElementDescrP();
        ASSERT_NE(descr, nullptr);
        EXPECT_TRUE(zevElmdscr_isLive(descr));
        EXPECT_EQ(Made(), 1);

        element.Release();
        EXPECT_EQ(Made(), 0);
        EXPECT_TRUE(element.IsReleased());
        EXPECT_EQ(element.GetElementHandle(), nullptr);
        // Both calls, and the destructor after them, find nothing left to free.
        element.Dispose();
        element.Release();
    }
    EXPECT_EQ(Made(), 0);
    EXPECT_EQ(BadFrees(), 0);
}

TEST_F(ElementOwnership, TheDestructorFreesAnElementNeverReleased) {
    { Element element(MakeLine()); }
    EXPECT_EQ(Made(), 0);
    EXPECT_EQ(BadFrees(), 0);
}

TEST_F(ElementOwnership, ACopiedElementLeavesTheOriginalToItsOwner) {
    ZVElementDescr* original = MakeLine();
    auto element = Element::FromCopyOf(original);
    ASSERT_NE(element, nullptr);
    EXPECT_NE(element->GetElementHandle()->GetElementDescrP(), original);
    // The original and its copy are both alive, under separate owners.
    EXPECT_EQ(Made(), 2);
    element.reset();
    EXPECT_TRUE(zevElmdscr_isLive(original));
    zevElmdscr_freeAll(&original);
    EXPECT_EQ(Made(), 0);

    EXPECT_EQ(Element::FromCopyOf(nullptr), nullptr);
    EXPECT_EQ(BadFrees(), 0);
}

TEST_F(ElementOwnership, AnElementWithoutDescriptorHasAnEmptyHandle) {
    Element element(nullptr);
    // An element made from null still has a handle, an invalid one, whereas a released element has
    // no handle at all.
    ASSERT_NE(element.GetElementHandle(), nullptr);
    EXPECT_FALSE(element.GetElementHandle()->IsValid());
    element.Release();
    EXPECT_EQ(BadFrees(), 0);
}

TEST_F(ElementOwnership, AHandleFreesWhatItHoldsOnceWhateverHappensToIt) {
    {
        EditElementHandle handle(MakeLine());
        ZVElementDescr* first = handle.GetElementDescrP();
        handle.SetElementDescr(first);  // its own descriptor again: nothing is freed
        EXPECT_EQ(Made(), 1);
        // Replacing frees the old chain, so the count stays at 1 and first must not be used from
        // here on.
        handle.SetElementDescr(MakeLine());
        EXPECT_EQ(Made(), 1);
        // Extracting passes ownership to the caller, who has to free the chain.
        ZVElementDescr* taken = handle.ExtractElementDescr();
        EXPECT_FALSE(handle.IsValid());
        zevElmdscr_freeAll(&taken);
        handle.SetElementDescr(MakeLine());
        handle.Invalidate();
        handle.Invalidate();
        EXPECT_EQ(Made(), 0);
        // Left in the handle so that its destructor has something to free.
        handle.SetElementDescr(MakeLine());
    }
    EXPECT_EQ(Made(), 0);
    EXPECT_EQ(BadFrees(), 0);
}

}  // namespace
