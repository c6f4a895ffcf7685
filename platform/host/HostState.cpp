#include "platform/host/HostState.h"

#include <algorithm>

#include "platform/host/VornTool.h"

namespace Corvane::QrixPlatformNET::Detail {

HostState& State() {
    static HostState* state = new HostState();
    return *state;
}

void EndActive(HostState& state) {
    VornPlatformNET::VornTool* tool = state.activeTool;
    if (!tool) return;
    std::shared_ptr<VornPlatformNET::VornTool> hold = std::move(state.activeToolHold);
    state.activeTool = nullptr;
    state.activeToolHold.reset();
    // The tool may be in one of its own operations (its ExitTool): keep it alive past that.
    if (hold) state.endedTools.push_back(hold);
    state.Log("OnCleanup", tool);
    ToolAccess::OnCleanup(*tool);
}

void ForgetWindow(HostState& state, const Adapter* window) {
    auto& attached = state.attached;
    attached.erase(std::remove_if(attached.begin(), attached.end(),
                                  [window](const AttachedWindow& w) { return w.window == window; }),
                   attached.end());
}

void ReleaseEndedTools(HostState& state) {
    if (state.callbackDepth > 0) return;
    // Releasing may run destructors that reach the host again; take the list out first.
    auto ended = std::move(state.endedTools);
    state.endedTools.clear();
    ended.clear();
}

}  // namespace Corvane::QrixPlatformNET::Detail
