#pragma once

// The simulated host's session state, shared by the host's classes. Not for add-ins: they go
// through the public classes and SimulatedHost.

#include <memory>
#include <string>
#include <vector>

#include "platform/host/SimulatedHost.h"
#include "platform/host/VornTool.h"

namespace Corvane::QrixPlatformNET::Detail {

struct HostState {
    std::vector<std::shared_ptr<AddIn>> addIns;

    std::vector<AttachedWindow> attached;
    int attachCalls = 0;
    int detachCalls = 0;

    VornPlatformNET::VornTool* activeTool = nullptr;
    std::shared_ptr<VornPlatformNET::VornTool> activeToolHold;  ///< empty for a tool not owned by a shared_ptr
    /// Ended tools the host still holds until no host callback is running.
    std::vector<std::shared_ptr<VornPlatformNET::VornTool>> endedTools;
    int callbackDepth = 0;
    std::vector<ToolCallRecord> toolCalls;

    void Log(const char* call, const VornPlatformNET::VornTool* tool) { toolCalls.push_back({call, tool}); }
};

/// The host's way into a tool's protected callbacks.
struct ToolAccess {
    static bool OnInstall(VornPlatformNET::VornTool& tool) { return tool.OnInstall(); }
    static bool OnResetButton(VornPlatformNET::VornTool& tool, const VornPlatformNET::VornButtonEvent& ev) {
        return tool.OnResetButton(ev);
    }
    static void OnCleanup(VornPlatformNET::VornTool& tool) { tool.OnCleanup(); }
};

/// Never destroyed, so that tools and windows torn down at program exit can still reach it.
HostState& State();

/// Makes the active tool inactive and calls its OnCleanup; its hold moves to endedTools.
void EndActive(HostState& state);

/// The host lets go of a window (no DetachFromQuarrix call is counted).
void ForgetWindow(HostState& state, const Adapter* window);

/// Lets go of ended tools when no host callback is running.
void ReleaseEndedTools(HostState& state);

/// Counts a host callback in progress, so that ended tools outlive it.
class CallbackScope {
public:
    explicit CallbackScope(HostState& state) : m_state(state) { ++m_state.callbackDepth; }
    ~CallbackScope() {
        if (--m_state.callbackDepth == 0) ReleaseEndedTools(m_state);
    }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    HostState& m_state;
};

}  // namespace Corvane::QrixPlatformNET::Detail
