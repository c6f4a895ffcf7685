#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/Forward.h"
#include "platform/host/VornButtonEvent.h"

namespace Corvane::QrixPlatformNET {

/// A window the host has taken as a top-level window (Adapter::AttachAsTopLevelForm).
struct AttachedWindow {
    /// The window (the host does not keep it alive; a window that goes away is let go).
    Adapter* window = nullptr;
    std::shared_ptr<IMatchLifetime> owner;  ///< none: an ownerless top-level window
    bool flag = false;                      ///< the second argument of the attach call
    /// The tool that was active when the window was attached (a tool's settings window is
    /// attached while the tool installs), or none; for comparing only.
    const VornPlatformNET::VornTool* tool = nullptr;
};

/// One entry of the tool-call log: what happened, and to which tool.
struct ToolCallRecord {
    /// The entry's text (see SimulatedHost) and the tool it concerns, for comparing only: the tool
    /// may be gone since.
    ///@{
    std::string call;
    const VornPlatformNET::VornTool* tool = nullptr;
    ///@}
};

/// The host session that a program or a test sets up in place of the real host. One per
/// process, like the host; everything runs on the user-interface thread, so nothing here locks.
///
/// Tool-call log entries, in the order they happen:
///   "InstallTool"                    a tool's InstallTool was called
///   "OnCleanup"                      the host calls a tool's OnCleanup: the tool active before,
///                                    during another tool's InstallTool; the tool itself, in its
///                                    ExitTool; the active tool, in EndActiveTool
///   "OnInstall"                      the host calls the tool's OnInstall, during InstallTool
///   "VornTool::OnInstall"            the host's own install step (base OnInstall) ran
///   "VornElementSetTool::OnInstall"  the element-set tool's install step ran (instead of the above)
///   "OnResetButton"                  the host calls the active tool's OnResetButton (PressReset)
///   "BeginDynamics", "EndDynamics"   a tool started or stopped dynamics
///   "ExitTool"                       a tool's ExitTool was called
/// For example, installing tool B while tool A is active logs "InstallTool" (B), "OnCleanup" (A),
/// "OnInstall" (B), "VornTool::OnInstall" (B).
class SimulatedHost {
public:
    SimulatedHost() = delete;

    /// Back to an empty session: no variables, no active model, no attached cell libraries, no
    /// add-ins, no attached windows, no active tool (ended silently: no callbacks run), empty
    /// tool-call and native display logs, empty status area. The native descriptor counters
    /// (live chains, invalid frees) are left alone, so a leak or a double free stays visible.
    static void Reset();

    /// Configuration variables (the same store the native zevConfig_* functions use).
    ///@{
    static void SetVariable(const std::string& name, const std::string& value);
    static void RemoveVariable(const std::string& name);
    ///@}

    /// The active model (the same one zevModelRef_getActive gives).
    ///@{
    static void SetActiveModel(const std::string& name, const std::string& masterUnitLabel);
    static void ClearActiveModel();
    ///@}

    /// Add-ins, in registration order; the first is the default add-in. Registering an add-in
    /// twice keeps one entry. Throws System::ArgumentNullException for none.
    ///@{
    static void RegisterAddIn(std::shared_ptr<AddIn> addIn);
    static const std::vector<std::shared_ptr<AddIn>>& GetAddIns();
    ///@}

    /// Windows attached and not yet detached, in attach order. IsAttached tells whether one window
    /// is among them; the counts are the AttachAsTopLevelForm and DetachFromQuarrix calls made
    /// since Reset (including ones that changed nothing).
    ///@{
    static std::vector<AttachedWindow> GetAttachedWindows();
    static bool IsAttached(const Adapter* window);
    static int GetAttachCallCount();
    static int GetDetachCallCount();
    ///@}

    /// The tool the host installed and has not ended yet, or none; not owned by the caller: the
    /// host keeps it alive while it is active.
    static VornPlatformNET::VornTool* GetActiveTool();
    /// The user presses reset: the active tool's OnResetButton runs with `ev`; its result is
    /// returned. Without an active tool the result is false. Either way, tools that ended
    /// meanwhile are let go once it returns (see VornTool.h).
    static bool PressReset(const VornPlatformNET::VornButtonEvent& ev = {});
    /// The host ends the active tool in another way than its own exit (a view command, say):
    /// it stops being active and its OnCleanup runs. Tools that ended are let go afterwards.
    static void EndActiveTool();
    /// The user closes a host window with its close button (the window gets WM_CLOSE). The
    /// settings window of the active tool (attached while that tool was active) ends the tool
    /// the way the user ends it with reset: the tool's OnResetButton runs, so each tool ends
    /// through its own exit and stores what it stores there; a tool that does not take reset is
    /// ended as by EndActiveTool. Any other window is closed as the toolkit closes it. Either
    /// way, a window left shown is then closed, and a closed window is let go by the host.
    static void CloseWindowByUser(Adapter& window);

    /// The tool-call log since Reset (or the last ClearToolCallLog): its texts alone, or whole
    /// records with the tool each concerns (see the class for the texts).
    ///@{
    static std::vector<std::string> GetToolCallLog();
    static const std::vector<ToolCallRecord>& GetToolCallRecords();
    static void ClearToolCallLog();
    ///@}
};

}  // namespace Corvane::QrixPlatformNET
