#pragma once

#include <memory>

#include "platform/host/Forward.h"
#include "platform/host/native/ZvTypes.h"
#include "platform/host/VornButtonEvent.h"
#include "platform/system/Object.h"

namespace Corvane::QrixPlatformNET::Detail {
struct ToolAccess;
}

namespace Corvane::VornPlatformNET {

/// The host's base of an interactive tool. The host drives a tool through three callbacks:
/// OnInstall while it installs the tool, OnResetButton when the user presses reset, and OnCleanup
/// when the tool ends (exited, or replaced by another tool).
///
/// Lifetime: add-ins create tools as std::shared_ptr. While a tool is active the host holds it
/// strongly (through shared_from_this), so an add-in may drop its own reference after starting
/// it. An ended tool is let go at the end of the host callback during which it ended (or, when it
/// ended outside any callback, at the next PressReset, EndActiveTool or Reset), never while one
/// of its own operations may still be running. A tool that is not owned by a std::shared_ptr can
/// still be installed; the host then holds it by address only, and its destructor withdraws it.
/// Subclasses must not derive from std::enable_shared_from_this again; use
/// std::static_pointer_cast on shared_from_this() instead.
///
/// Every protocol call is recorded in SimulatedHost's tool-call log (see SimulatedHost.h).
class VornTool : public virtual System::Object, public std::enable_shared_from_this<VornTool> {
public:
    VornTool();
    ~VornTool() override;
    VornTool(const VornTool&) = delete;
    VornTool& operator=(const VornTool&) = delete;

    /// Makes this tool the active tool: the tool active before (if another one) is ended through
    /// its OnCleanup, then this tool's OnInstall runs before the call returns. Installing the
    /// active tool again calls no OnCleanup. When OnInstall returns false the tool does not stay
    /// active and the result is ZV_ERROR; otherwise ZV_SUCCESS.
    virtual StatusInt InstallTool();
    /// Ends the tool: if it is the active one it stops being active and its OnCleanup runs.
    /// A tool that is not active is left alone (the call is still recorded).
    virtual void ExitTool();
    /// Start and stop dynamics (the element following the pointer); each call is recorded in the
    /// tool-call log and sets IsInDynamics.
    ///@{
    virtual void BeginDynamics();
    virtual void EndDynamics();
    ///@}

    /// Whether this is the host's active tool, and whether dynamics are on (between BeginDynamics
    /// and EndDynamics).
    ///@{
    bool IsActive() const;
    bool IsInDynamics() const noexcept { return m_inDynamics; }
    ///@}

protected:
    /// The host's own install step; returns true.
    virtual bool OnInstall();
    /// The host's reset handling; returns false (not handled).
    virtual bool OnResetButton(const VornButtonEvent& ev);
    /// The tool ends (exited, or replaced by another tool); the base does nothing. Overrides store
    /// what they keep and let go of what they hold.
    virtual void OnCleanup();

private:
    friend struct QrixPlatformNET::Detail::ToolAccess;

    bool m_inDynamics = false;
};

}  // namespace Corvane::VornPlatformNET
