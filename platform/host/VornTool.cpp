#include "platform/host/VornTool.h"

#include "platform/host/HostState.h"

namespace Corvane::VornPlatformNET {

using QrixPlatformNET::Detail::State;

VornTool::VornTool() = default;

VornTool::~VornTool() {
    // Only a tool the host holds by address can die while active; withdraw it silently.
    auto& state = State();
    if (state.activeTool == this) {
        state.activeTool = nullptr;
        state.activeToolHold.reset();
    }
}

StatusInt VornTool::InstallTool() {
    auto& state = State();
    state.Log("InstallTool", this);
    // Keep this tool alive while the previous one cleans up, in case nobody else holds it.
    std::shared_ptr<VornTool> self = weak_from_this().lock();
    // A previous tool's clean-up may install yet another tool; end each in turn.
    while (state.activeTool && state.activeTool != this) QrixPlatformNET::Detail::EndActive(state);
    state.activeTool = this;
    state.activeToolHold = self;
    state.Log("OnInstall", this);
    if (OnInstall()) return ZV_SUCCESS;
    if (state.activeTool == this) {
        state.activeTool = nullptr;
        // Released with the ended tools, not here: we are inside this tool's InstallTool.
        if (state.activeToolHold) state.endedTools.push_back(std::move(state.activeToolHold));
        state.activeToolHold.reset();
    }
    return ZV_ERROR;
}

void VornTool::ExitTool() {
    auto& state = State();
    state.Log("ExitTool", this);
    if (state.activeTool == this) QrixPlatformNET::Detail::EndActive(state);
}

void VornTool::BeginDynamics() {
    State().Log("BeginDynamics", this);
    m_inDynamics = true;
}

void VornTool::EndDynamics() {
    State().Log("EndDynamics", this);
    m_inDynamics = false;
}

bool VornTool::IsActive() const { return State().activeTool == this; }

bool VornTool::OnInstall() {
    State().Log("VornTool::OnInstall", this);
    return true;
}

bool VornTool::OnResetButton(const VornButtonEvent&) { return false; }

void VornTool::OnCleanup() {}

}  // namespace Corvane::VornPlatformNET
