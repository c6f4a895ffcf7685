/*
 * Checks the records a simulated host keeps of the windows attached to it: which window, with what
 * owner and flag, and when the record goes away. The tests drive a window and then read the host's
 * list and call counters, which are shared static state. The list shows who is attached now, while
 * the counters tell how often attaching and detaching were asked for, so the two can differ.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/host/AddIn.h"
#include "platform/host/Adapter.h"
#include "platform/system/Exception.h"
#include "tests/host/HostTest.h"

using namespace Corvane::QrixPlatformNET;

namespace {

using HostWindows = HostTest;

TEST_F(HostWindows, AttachingRecordsTheOwnerAndTheFlag) {
    auto addIn = std::make_shared<AddIn>("Beams");
    const struct {
        const char* what;
        std::shared_ptr<IMatchLifetime> owner;
        bool flag;
    } cases[] = {
        {"owned by the add-in", addIn, true},
        {"owned, flag false", addIn, false},
        {"ownerless top-level window", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a reset the attach count would already be 2 in the second pass and fail the
        // check below.
        SimulatedHost::Reset();
        auto window = std::make_shared<Adapter>();
        EXPECT_FALSE(window->IsAttachedToQuarrix());
        window->AttachAsTopLevelForm(c.owner, c.flag);
        const auto attached = SimulatedHost::GetAttachedWindows();
        ASSERT_EQ(attached.size(), 1u);
        EXPECT_EQ(attached[0].window, window.get());
        EXPECT_EQ(attached[0].owner, c.owner);
        EXPECT_EQ(attached[0].flag, c.flag);
        EXPECT_TRUE(window->IsAttachedToQuarrix());
        EXPECT_EQ(SimulatedHost::GetAttachCallCount(), 1);
    }
}

TEST_F(HostWindows, DetachingLetsGoOfTheWindowOnly) {
    auto first = std::make_shared<Adapter>();
    auto second = std::make_shared<Adapter>();
    first->AttachAsTopLevelForm(nullptr, true);
    second->AttachAsTopLevelForm(nullptr, true);
    first->DetachFromQuarrix();
    EXPECT_FALSE(first->IsAttachedToQuarrix());
    EXPECT_TRUE(second->IsAttachedToQuarrix());
    // Detaching a window that is already off leaves the list alone but still counts as a call,
    // hence 2 calls and one window left.
    first->DetachFromQuarrix();
    EXPECT_EQ(SimulatedHost::GetAttachedWindows().size(), 1u);
    EXPECT_EQ(SimulatedHost::GetDetachCallCount(), 2);
}

TEST_F(HostWindows, AttachingAgainReplacesTheRecord) {
    auto addIn = std::make_shared<AddIn>("Beams");
    Adapter window;
    window.AttachAsTopLevelForm(nullptr, false);
    // No detach is needed in between: the new owner and flag overwrite the old ones under the same
    // window.
    window.AttachAsTopLevelForm(addIn, true);
    const auto attached = SimulatedHost::GetAttachedWindows();
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0].owner, addIn);
    EXPECT_TRUE(attached[0].flag);
    EXPECT_EQ(SimulatedHost::GetAttachCallCount(), 2);
}

TEST_F(HostWindows, AWindowThatGoesAwayIsNoLongerAttached) {
    {
        Adapter window;
        window.AttachAsTopLevelForm(nullptr, true);
    }
    // The destructor has to take the record out, or the list would keep a pointer to a dead
    // window.
    EXPECT_TRUE(SimulatedHost::GetAttachedWindows().empty());

    Adapter disposed;
    disposed.AttachAsTopLevelForm(nullptr, true);
    disposed.Dispose();
    EXPECT_FALSE(disposed.IsAttachedToQuarrix());
    // Neither the destructor nor Dispose goes through the counted detach call, so the count stays
    // 0.
    EXPECT_EQ(SimulatedHost::GetDetachCallCount(), 0);
    // The refusal has to come before anything is recorded, which the empty list below confirms.
    EXPECT_THROW(disposed.AttachAsTopLevelForm(nullptr, true), System::InvalidOperationException);
    EXPECT_TRUE(SimulatedHost::GetAttachedWindows().empty());
}

TEST_F(HostWindows, AWindowIsAFormOfTheHost) {
    Adapter window;
    int loads = 0;
    window.AddLoad(System::Windows::Forms::EventHandler::FromCallable(
        [&loads](System::Object*, const System::EventArgs&) { ++loads; }));
    window.Show();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(window.GetTypeFullName(), "Corvane.QrixPlatformNET.Adapter");
}

}  // namespace
