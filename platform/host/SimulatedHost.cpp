/*
 * Drives the simulated session from outside: it sets up the shared HostState and the native
 * stores, and plays the user's part by pressing reset, ending tools and closing windows. The calls
 * that run tool code open a CallbackScope first, so a tool that ends inside its own callback stays
 * in endedTools until the outermost scope closes. The remaining methods mostly read or edit the
 * shared state directly.
 */
#include "platform/host/SimulatedHost.h"

#include <algorithm>

#include "platform/host/Adapter.h"
#include "platform/host/AddIn.h"
#include "platform/host/HostState.h"
#include "platform/host/MessageCenter.h"
#include "platform/host/native/ZvConfig.h"
#include "platform/host/native/ZvModel.h"
#include "platform/host/native/ZvWindow.h"
#include "platform/system/Exception.h"

namespace Corvane::QrixPlatformNET {

using Detail::State;

void SimulatedHost::Reset() {
    auto& state = State();
    // Take everything out before letting go: destructors of tools and add-ins may reach the host.
    auto addIns = std::move(state.addIns);
    // Moved into a local, so no EndActive is involved and no OnCleanup is called or logged; the
    // tool is merely let go further down.
    auto activeHold = std::move(state.activeToolHold);
    auto ended = std::move(state.endedTools);
    state.addIns.clear();
    state.attached.clear();
    state.attachCalls = 0;
    state.detachCalls = 0;
    state.activeTool = nullptr;
    state.activeToolHold.reset();
    state.endedTools.clear();
    state.toolCalls.clear();
    zevConfig_clear();
    zevModelRef_clearActive();
    zevCell_detachAll();
    zevWindow_clearDisplayLog();
    MessageCenter::GetInstance().Reset();
    // Only now, with the shared state and native stores already empty, may destructors run. The
    // tools are let go before the add-ins.
    activeHold.reset();
    ended.clear();
    addIns.clear();
}

void SimulatedHost::SetVariable(const std::string& name, const std::string& value) {
    zevConfig_setVariable(name.c_str(), value.c_str());
}

void SimulatedHost::RemoveVariable(const std::string& name) { zevConfig_removeVariable(name.c_str()); }

void SimulatedHost::SetActiveModel(const std::string& name, const std::string& masterUnitLabel) {
    zevModelRef_setActive(name, masterUnitLabel);
}

void SimulatedHost::ClearActiveModel() { zevModelRef_clearActive(); }

void SimulatedHost::RegisterAddIn(std::shared_ptr<AddIn> addIn) {
    if (!addIn) throw System::ArgumentNullException("addIn");
    auto& addIns = State().addIns;
    // Duplicates are found by pointer, so two different add-in objects are both kept. A repeated
    // one keeps its first position, and with it its place as default.
    if (std::find(addIns.begin(), addIns.end(), addIn) == addIns.end()) addIns.push_back(std::move(addIn));
}

const std::vector<std::shared_ptr<AddIn>>& SimulatedHost::GetAddIns() { return State().addIns; }

// Returns a copy, so a caller can go through it while windows attach or detach.
std::vector<AttachedWindow> SimulatedHost::GetAttachedWindows() { return State().attached; }

bool SimulatedHost::IsAttached(const Adapter* window) {
    const auto& attached = State().attached;
    return std::any_of(attached.begin(), attached.end(),
                       [window](const AttachedWindow& w) { return w.window == window; });
}

int SimulatedHost::GetAttachCallCount() { return State().attachCalls; }

int SimulatedHost::GetDetachCallCount() { return State().detachCalls; }

VornPlatformNET::VornTool* SimulatedHost::GetActiveTool() { return State().activeTool; }

bool SimulatedHost::PressReset(const VornPlatformNET::VornButtonEvent& ev) {
    auto& state = State();
    // Declared before the hold below, so it is destroyed after it: the hold goes first, then the
    // scope lets go of ended tools if this was the outermost callback.
    Detail::CallbackScope scope(state);
    VornPlatformNET::VornTool* tool = state.activeTool;
    if (!tool) return false;
    // The handler may end its own tool, which empties activeToolHold; this second reference keeps
    // the tool alive through the call. It is empty for a tool that no shared_ptr owns.
    auto hold = state.activeToolHold;
    state.Log("OnResetButton", tool);
    return Detail::ToolAccess::OnResetButton(*tool, ev);
}

void SimulatedHost::EndActiveTool() {
    auto& state = State();
    Detail::CallbackScope scope(state);
    Detail::EndActive(state);
}

void SimulatedHost::CloseWindowByUser(Adapter& window) {
    auto& state = State();
    Detail::CallbackScope scope(state);
    // Taken before any tool code runs, because the handler may destroy the window; afterwards this
    // token tells whether the reference may still be used.
    const auto life = window.GetLifeToken();
    const auto attached = std::find_if(state.attached.begin(), state.attached.end(),
                                       [&window](const AttachedWindow& w) { return w.window == &window; });
    VornPlatformNET::VornTool* tool = state.activeTool;
    // The iterator is used only up to this test, since the handler below may change the attached
    // list. A window attached while tool A was active does not end tool B: the pointers differ,
    // and the window is simply closed.
    if (tool && attached != state.attached.end() && attached->tool == tool) {
        auto hold = state.activeToolHold;
        state.Log("OnResetButton", tool);
        // The event is a default one, with view number 0, and the result is ignored: what counts
        // is whether the tool is still active afterwards.
        Detail::ToolAccess::OnResetButton(*tool, {});
        // The user asked for the window to go, and with it the tool it belongs to.
        if (state.activeTool == tool) Detail::EndActive(state);
    }
    // The tool's own exit may already have destroyed the window, leaving nothing to close.
    if (!life->alive) return;
    if (window.IsShown()) window.Close();
    // Close can destroy the window or leave it shown, so both are checked again; a window still
    // shown stays attached.
    if (life->alive && !window.IsShown()) Detail::ForgetWindow(state, &window);
}

std::vector<std::string> SimulatedHost::GetToolCallLog() {
    std::vector<std::string> log;
    for (const auto& record : State().toolCalls) log.push_back(record.call);
    return log;
}

const std::vector<ToolCallRecord>& SimulatedHost::GetToolCallRecords() { return State().toolCalls; }

void SimulatedHost::ClearToolCallLog() { State().toolCalls.clear(); }

}  // namespace Corvane::QrixPlatformNET
