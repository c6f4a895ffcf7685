/*
 * Drives tools through the simulated host and checks the order in which host and tool call each
 * other during install, reset, exit and replacement. ProbeTool counts its callbacks and lets a
 * test swap their behaviour, while SimulatedHost holds one active tool and a call log that the
 * whole program shares. The HostTest fixture empties that shared state around a test. Tests clear
 * the log again after their setup steps, so that the expected lists hold just the calls under
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/host/SimulatedHost.h"
#include "platform/host/VornElementSetTool.h"
#include "platform/host/VornPrimitiveTool.h"
#include "tests/host/HostTest.h"

using namespace Corvane::QrixPlatformNET;
using namespace Corvane::VornPlatformNET;
using Log = std::vector<std::string>;

namespace {

// A tool whose callbacks a test can script; each runs the host's own step unless replaced.
class ProbeTool : public VornPrimitiveTool {
public:
    ProbeTool(int number = 7, int name = 8) : VornPrimitiveTool(number, name) {}

    std::function<bool()> onInstall;
    std::function<bool(const VornButtonEvent&)> onReset;
    // Unlike the other two hooks, leaving this one unset runs nothing: the override below does not
    // forward to the base cleanup.
    std::function<void()> onCleanup;
    int installs = 0, cleanups = 0, resets = 0;
    // Both flags start at the value the tests do not expect, so a callback that never ran fails
    // the check instead of passing by default.
    bool activeDuringInstall = false;
    bool activeDuringCleanup = true;

protected:
    bool OnInstall() override {
        ++installs;
        // The tool's own view and the host's pointer must agree while InstallTool is still on the
        // stack.
        activeDuringInstall = IsActive() && SimulatedHost::GetActiveTool() == this;
        return onInstall ? onInstall() : VornPrimitiveTool::OnInstall();
    }
    bool OnResetButton(const VornButtonEvent& ev) override {
        ++resets;
        return onReset ? onReset(ev) : VornPrimitiveTool::OnResetButton(ev);
    }
    void OnCleanup() override {
        ++cleanups;
        // Sampled before the scripted callback runs, so a script cannot change the result.
        activeDuringCleanup = IsActive();
        if (onCleanup) onCleanup();
    }
};

// Mirrors what the library's element-set tool base does: its install step is the host's.
class ElementSetProbe : public VornElementSetTool {
protected:
    bool OnInstall() override { return VornElementSetTool::OnInstall(); }
};

using ToolProtocol = HostTest;

TEST_F(ToolProtocol, InstallMakesTheToolActiveAndCallsOnInstallBeforeReturning) {
    auto tool = std::make_shared<ProbeTool>();
    EXPECT_EQ(tool->InstallTool(), ZV_SUCCESS);
    EXPECT_EQ(tool->installs, 1);
    EXPECT_TRUE(tool->activeDuringInstall);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), tool.get());
    // The third entry is the base step that the override reaches because onInstall is unset here.
    EXPECT_EQ(SimulatedHost::GetToolCallLog(), (Log{"InstallTool", "OnInstall", "VornTool::OnInstall"}));
    for (const auto& record : SimulatedHost::GetToolCallRecords()) EXPECT_EQ(record.tool, tool.get());
}

TEST_F(ToolProtocol, InstallEndsThePreviousToolThroughItsCleanupFirst) {
    auto first = std::make_shared<ProbeTool>();
    auto second = std::make_shared<ProbeTool>();
    first->InstallTool();
    SimulatedHost::ClearToolCallLog();

    second->InstallTool();
    EXPECT_EQ(first->cleanups, 1);
    // The host has already taken the active state away when it calls the old tool's cleanup.
    EXPECT_FALSE(first->activeDuringCleanup);
    EXPECT_EQ(second->cleanups, 0);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), second.get());
    const auto& records = SimulatedHost::GetToolCallRecords();
    // Must stop the test on a mismatch: the loop below uses the record count to index an array of
    // four.
    ASSERT_EQ(records.size(), 4u);
    const std::pair<const char*, const VornTool*> expected[] = {
        {"InstallTool", second.get()}, {"OnCleanup", first.get()},
        {"OnInstall", second.get()},   {"VornTool::OnInstall", second.get()}};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].call, expected[i].first) << i;
        EXPECT_EQ(records[i].tool, expected[i].second) << i;
    }
}

TEST_F(ToolProtocol, InstallingTheActiveToolAgainCallsNoCleanup) {
    auto tool = std::make_shared<ProbeTool>();
    tool->InstallTool();
    // OnInstall runs a second time, but the tool is not treated as its own predecessor.
    tool->InstallTool();
    EXPECT_EQ(tool->installs, 2);
    EXPECT_EQ(tool->cleanups, 0);
    EXPECT_TRUE(tool->IsActive());
}

TEST_F(ToolProtocol, AToolRefusingItsInstallDoesNotStayActive) {
    auto previous = std::make_shared<ProbeTool>();
    previous->InstallTool();
    auto tool = std::make_shared<ProbeTool>();
    tool->onInstall = [] { return false; };
    EXPECT_NE(tool->InstallTool(), ZV_SUCCESS);
    // The previous tool does not come back: it was cleaned up before the new one could refuse.
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_EQ(previous->cleanups, 1);
    // A refused tool gets no cleanup call, so an OnInstall that returns false has to release by
    // itself whatever it took.
    EXPECT_EQ(tool->cleanups, 0);
}

TEST_F(ToolProtocol, EveryWayOfEndingTheActiveToolRunsItsCleanupOnce) {
    const struct {
        const char* way;
        std::function<void(ProbeTool&)> end;
        Log expected;
    } cases[] = {
        {"its own exit", [](ProbeTool& t) { t.ExitTool(); }, {"ExitTool", "OnCleanup"}},
        {"ended by the host", [](ProbeTool&) { SimulatedHost::EndActiveTool(); }, {"OnCleanup"}},
        {"replaced", [](ProbeTool&) { std::make_shared<ProbeTool>()->InstallTool(); },
         {"InstallTool", "OnCleanup", "OnInstall", "VornTool::OnInstall"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // SetUp ran once for the whole loop, so the state left by the case before has to be
        // dropped here.
        SimulatedHost::Reset();
        auto tool = std::make_shared<ProbeTool>();
        tool->InstallTool();
        SimulatedHost::ClearToolCallLog();
        // In the "replaced" case the new tool is created as a temporary, and the host's own hold
        // on it keeps it alive after the lambda returns.
        c.end(*tool);
        EXPECT_EQ(tool->cleanups, 1);
        EXPECT_FALSE(tool->IsActive());
        EXPECT_EQ(SimulatedHost::GetToolCallLog(), c.expected);
    }
}

TEST_F(ToolProtocol, ExitOfAToolThatIsNotActiveIsOnlyRecorded) {
    ProbeTool idle;
    idle.ExitTool();
    EXPECT_EQ(idle.cleanups, 0);
    // With no tool active this adds nothing to the log, which therefore still holds the one exit
    // entry.
    SimulatedHost::EndActiveTool();
    EXPECT_EQ(SimulatedHost::GetToolCallLog(), (Log{"ExitTool"}));

    auto active = std::make_shared<ProbeTool>();
    active->InstallTool();
    idle.ExitTool();
    EXPECT_TRUE(active->IsActive());
    EXPECT_EQ(active->cleanups, 0);
}

TEST_F(ToolProtocol, ResetGoesToTheActiveToolWithTheButtonEvent) {
    EXPECT_FALSE(SimulatedHost::PressReset());
    EXPECT_TRUE(SimulatedHost::GetToolCallLog().empty());

    auto tool = std::make_shared<ProbeTool>();
    VornButtonEvent seen;
    tool->onReset = [&seen](const VornButtonEvent& ev) {
        seen = ev;
        return true;
    };
    tool->InstallTool();
    SimulatedHost::ClearToolCallLog();
    const VornButtonEvent press({1.5, -2.0, 3.0}, 4);
    // PressReset returns what the tool's OnResetButton returned.
    EXPECT_TRUE(SimulatedHost::PressReset(press));
    EXPECT_EQ(seen, press);
    EXPECT_EQ(tool->resets, 1);
    EXPECT_TRUE(tool->IsActive());
    EXPECT_EQ(SimulatedHost::GetToolCallLog(), (Log{"OnResetButton"}));

    // Emptying the function sends the next reset to the base handler, whose false comes back
    // through PressReset.
    tool->onReset = nullptr;
    EXPECT_FALSE(SimulatedHost::PressReset()) << "the host's own reset handling does not handle it";
}

TEST_F(ToolProtocol, AToolExitingOnResetIsCleanedUpDuringTheReset) {
    auto tool = std::make_shared<ProbeTool>();
    // Captures the shared pointer by reference: a copy stored inside the tool would make the tool
    // own itself and never be freed.
    tool->onReset = [&tool](const VornButtonEvent&) {
        tool->EndDynamics();
        tool->ExitTool();
        return true;
    };
    tool->InstallTool();
    tool->BeginDynamics();
    SimulatedHost::ClearToolCallLog();
    EXPECT_TRUE(SimulatedHost::PressReset());
    EXPECT_EQ(SimulatedHost::GetToolCallLog(), (Log{"OnResetButton", "EndDynamics", "ExitTool", "OnCleanup"}));
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_FALSE(tool->IsInDynamics());
}

TEST_F(ToolProtocol, DynamicsAreRecordedAndTracked) {
    ProbeTool tool;
    EXPECT_FALSE(tool.IsInDynamics());
    tool.BeginDynamics();
    EXPECT_TRUE(tool.IsInDynamics());
    tool.EndDynamics();
    // A second end changes no state but is logged all the same, as the log records calls and not
    // transitions.
    tool.EndDynamics();
    EXPECT_FALSE(tool.IsInDynamics());
    EXPECT_EQ(SimulatedHost::GetToolCallLog(), (Log{"BeginDynamics", "EndDynamics", "EndDynamics"}));
}

TEST_F(ToolProtocol, PrimitiveToolsKeepTheirCommandIntegers) {
    ProbeTool tool(12, 34);
    EXPECT_EQ(tool.GetCommandNumber(), 12);
    EXPECT_EQ(tool.GetCommandName(), 34);
    VornElementSetTool elementSet;
    EXPECT_EQ(elementSet.GetCommandNumber(), 0);
    EXPECT_EQ(elementSet.GetCommandName(), 0);
}

TEST_F(ToolProtocol, ElementSetToolsHaveTheirOwnInstallStepAndWantDynamicsByDefault) {
    auto tool = std::make_shared<ElementSetProbe>();
    EXPECT_TRUE(tool->WantDynamics());
    tool->SetWantDynamics(false);
    EXPECT_FALSE(tool->WantDynamics());
    EXPECT_EQ(tool->InstallTool(), ZV_SUCCESS);
    EXPECT_EQ(SimulatedHost::GetToolCallLog(), (Log{"InstallTool", "OnInstall", "VornElementSetTool::OnInstall"}));
}

TEST_F(ToolProtocol, TheHostKeepsTheActiveToolAliveAndLetsGoOnceItEnded) {
    auto tool = std::make_shared<ProbeTool>();
    std::weak_ptr<ProbeTool> watch = tool;
    tool->InstallTool();
    // Gives up the test's reference, so whatever keeps the tool alive from here on is the host's.
    tool.reset();
    ASSERT_FALSE(watch.expired());

    // A tool that ends itself and then goes on working during the reset must survive until the
    // reset returns.
    watch.lock()->onReset = [raw = watch.lock().get()](const VornButtonEvent&) {
        // The lambda lives inside the tool, so it holds a raw pointer: an owning capture would
        // keep the tool alive and the expiry check would fail.
        raw->ExitTool();
        raw->EndDynamics();
        return true;
    };
    EXPECT_TRUE(SimulatedHost::PressReset());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
}

TEST_F(ToolProtocol, AToolEndedOutsideAHostCallbackIsLetGoAtTheNextOne) {
    auto first = std::make_shared<ProbeTool>();
    std::weak_ptr<ProbeTool> replaced = first;
    first->InstallTool();
    first.reset();
    auto second = std::make_shared<ProbeTool>();
    std::weak_ptr<ProbeTool> exited = second;
    second->InstallTool();
    // The lock succeeds although the test let go of this tool and it was already cleaned up: the
    // host still holds it.
    EXPECT_EQ(replaced.lock()->cleanups, 1);
    second->ExitTool();
    second.reset();
    ASSERT_FALSE(replaced.expired());
    ASSERT_FALSE(exited.expired());

    // No tool is active, so the reset is not handled, yet the call still releases both ended
    // tools.
    EXPECT_FALSE(SimulatedHost::PressReset());
    EXPECT_TRUE(replaced.expired());
    EXPECT_TRUE(exited.expired());
}

TEST_F(ToolProtocol, AToolNotOwnedBySharedPointerWithdrawsItselfWhenDestroyed) {
    {
        // A stack object has no shared owner, so the host cannot extend its life. Without the
        // withdrawal on destruction, the reset below would go through a dangling pointer.
        ProbeTool local;
        local.InstallTool();
        EXPECT_EQ(SimulatedHost::GetActiveTool(), &local);
    }
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_FALSE(SimulatedHost::PressReset());
}

TEST_F(ToolProtocol, ResetEndsTheActiveToolWithoutCallbacks) {
    auto tool = std::make_shared<ProbeTool>();
    tool->InstallTool();
    // Differs from EndActiveTool, which does run the cleanup: here the tool is dropped silently
    // and the log is emptied too.
    SimulatedHost::Reset();
    EXPECT_EQ(tool->cleanups, 0);
    EXPECT_FALSE(tool->IsActive());
    EXPECT_TRUE(SimulatedHost::GetToolCallLog().empty());
}

}  // namespace
