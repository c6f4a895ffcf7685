// The user closes a host window with its close button: a tool's settings window ends the tool
// as reset does, any other window closes as the toolkit closes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Message.h"
#include "platform/host/Adapter.h"
#include "platform/host/SimulatedHost.h"
#include "platform/host/VornPrimitiveTool.h"
#include "tests/host/HostTest.h"

using namespace Corvane::QrixPlatformNET;
using namespace Corvane::VornPlatformNET;
namespace Forms = System::Windows::Forms;
using Log = std::vector<std::string>;

namespace {

// Appends its close events to a log owned by the test, which must outlive the window. The handlers
// capture this, so they belong to this one object and would not follow a copy.
class LoggedWindow : public Adapter {
public:
    explicit LoggedWindow(Log& log) : m_log(log) {
        AddFormClosing(Forms::FormClosingEventHandler::FromCallable([this](System::Object*, Forms::FormClosingEventArgs& e) {
            m_log.push_back("FormClosing");
            // Read when the close happens, so a test can set the flag at any time after
            // construction.
            e.SetCancel(cancel);
        }));
        AddFormClosed(Forms::FormClosedEventHandler::FromCallable(
            [this](System::Object*, const Forms::FormClosedEventArgs&) { m_log.push_back("FormClosed"); }));
    }
    bool cancel = false;

private:
    Log& m_log;
};

// A tool with a settings window, opened while it installs, as the library's tool bases do.
class WindowTool : public VornPrimitiveTool {
public:
    // Exits ends the tool and reports the reset as handled, Declines reports it as not handled,
    // and Ignores reports it as handled while the tool stays active.
    enum class Reset { Exits, Declines, Ignores };

    WindowTool(Log& log, Reset reset) : VornPrimitiveTool(1, 2), m_log(log), m_reset(reset) {}
    std::shared_ptr<LoggedWindow> window;
    // The tool lets go of its window when it closes it, as the tool bases let go of the panel.
    bool dropWindowOnClose = false;

protected:
    bool OnInstall() override {
        window = std::make_shared<LoggedWindow>(m_log);
        window->AttachAsTopLevelForm(nullptr, true);
        window->Show();
        return VornPrimitiveTool::OnInstall();
    }
    bool OnResetButton(const VornButtonEvent&) override {
        if (m_reset == Reset::Declines) return false;
        // The cleanup runs inside this call, so the window is already closed when the handler
        // returns true.
        if (m_reset == Reset::Exits) ExitTool();
        return true;
    }
    void OnCleanup() override {
        // The window is null if the install step never ran, or if an earlier cleanup let go of it.
        if (!window) return;
        // Closing raises FormClosing and FormClosed, and the explicit detach after it is what the
        // host's detach count records.
        window->Close();
        window->DetachFromQuarrix();
        if (dropWindowOnClose) window.reset();
    }

private:
    Log& m_log;
    Reset m_reset;
};

using WindowClose = HostTest;

// Puts the window's events after the host's calls. The two logs share no clock, so the merged list
// proves the order within each log but not how the two interleave.
Log Merged(const Log& windowLog) {
    Log merged = SimulatedHost::GetToolCallLog();
    merged.insert(merged.end(), windowLog.begin(), windowLog.end());
    return merged;
}

TEST_F(WindowClose, AToolsSettingsWindowEndsTheToolAsResetDoes) {
    const struct {
        const char* name;
        WindowTool::Reset reset;
        Log expected;
    } cases[] = {
        {"the tool exits on reset", WindowTool::Reset::Exits,
         {"OnResetButton", "ExitTool", "OnCleanup", "FormClosing", "FormClosed"}},
        {"the tool declines reset: the host ends it", WindowTool::Reset::Declines,
         {"OnResetButton", "OnCleanup", "FormClosing", "FormClosed"}},
        {"the tool takes reset and stays: the host ends it", WindowTool::Reset::Ignores,
         {"OnResetButton", "OnCleanup", "FormClosing", "FormClosed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedHost::Reset();
        Log windowLog;
        auto tool = std::make_shared<WindowTool>(windowLog, c.reset);
        tool->InstallTool();
        // A second reference keeps the window alive for the checks after the close.
        auto window = tool->window;
        SimulatedHost::ClearToolCallLog();

        // The close message first reaches the tool as a reset, and a tool still active afterwards
        // is ended by the host. With Ignores, OnResetButton returns true, ExitTool is missing from
        // the log, and OnCleanup follows all the same.
        window->SendMessage(Forms::WindowMessages::WM_CLOSE);
        EXPECT_EQ(Merged(windowLog), c.expected);
        EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
        EXPECT_FALSE(window->IsShown());
        EXPECT_FALSE(window->IsAttachedToQuarrix());
    }
}

TEST_F(WindowClose, AToolThatLetsGoOfItsWindowOnCloseEndsCleanly) {
    Log windowLog;
    auto tool = std::make_shared<WindowTool>(windowLog, WindowTool::Reset::Exits);
    // Has to be set before the close, since the cleanup reads it.
    tool->dropWindowOnClose = true;
    tool->InstallTool();
    std::weak_ptr<LoggedWindow> watched = tool->window;
    // Held only by the tool, as a tool holds its panel: the window goes during its own close.
    Forms::Form* window = tool->window.get();
    window->SendMessage(Forms::WindowMessages::WM_CLOSE);
    // The window is gone once SendMessage returns, so the raw pointer must not be used again; the
    // checks go through the weak pointer and the host.
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_TRUE(SimulatedHost::GetAttachedWindows().empty());
}

TEST_F(WindowClose, AnyOtherWindowClosesAsTheToolkitClosesIt) {
    Log windowLog;
    // Attached outside any tool, and one attached by a tool that has ended since.
    auto loose = std::make_shared<LoggedWindow>(windowLog);
    loose->AttachAsTopLevelForm(nullptr, false);
    loose->Show();
    auto earlier = std::make_shared<WindowTool>(windowLog, WindowTool::Reset::Exits);
    earlier->InstallTool();
    auto leftBehind = std::make_shared<LoggedWindow>(windowLog);
    leftBehind->AttachAsTopLevelForm(nullptr, false);
    leftBehind->Show();
    auto active = std::make_shared<WindowTool>(windowLog, WindowTool::Reset::Exits);
    active->InstallTool();  // ends `earlier`, which closes only its own window
    windowLog.clear();
    SimulatedHost::ClearToolCallLog();

    for (auto* window : {loose.get(), leftBehind.get()}) {
        window->SendMessage(Forms::WindowMessages::WM_CLOSE);
        EXPECT_FALSE(window->IsShown());
        EXPECT_FALSE(window->IsAttachedToQuarrix());
    }
    // No OnResetButton or OnCleanup shows up between the window events, so neither close reached
    // the active tool.
    EXPECT_EQ(Merged(windowLog), (Log{"FormClosing", "FormClosed", "FormClosing", "FormClosed"}));
    EXPECT_EQ(SimulatedHost::GetActiveTool(), active.get()) << "the active tool's window was not closed";
    // Clearing the two logs does not clear this count. The one call comes from the cleanup of
    // `earlier`, and the two closes above detached their windows without adding to it.
    EXPECT_EQ(SimulatedHost::GetDetachCallCount(), 1) << "only the ended tool detached its window itself";
}

TEST_F(WindowClose, ACancelledCloseLeavesTheWindowShownAndAttached) {
    Log windowLog;
    auto window = std::make_shared<LoggedWindow>(windowLog);
    window->AttachAsTopLevelForm(nullptr, false);
    window->Show();
    window->cancel = true;
    window->SendMessage(Forms::WindowMessages::WM_CLOSE);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->IsAttachedToQuarrix());
    // A cancelled close stops after the question: FormClosed is not raised.
    EXPECT_EQ(windowLog, (Log{"FormClosing"}));
}

}  // namespace
