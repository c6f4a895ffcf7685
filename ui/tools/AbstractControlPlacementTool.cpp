/*
 * Runs a placement tool from start to exit on top of PlacementToolBase. Start stores the instance
 * and add-in, turns dynamics on and announces the placement; OnInstall shows the panel. A reset
 * exits the tool and then closes the panel, while cleanup closes the panel and ends dynamics.
 * Steps that may fail go through a DeferredError, so that the remaining ones still run before the
 * error reaches the caller.
 */
#include "ui/tools/AbstractControlPlacementTool.h"

#include "platform/system/DeferredError.h"

namespace Corvane::Olvenor::UI {

AbstractControlPlacementTool::AbstractControlPlacementTool(int cmdNumber, int cmdName, int /*prompt*/)
    : PlacementToolBase(cmdNumber, cmdName) {
    m_creationCalled = false;
    m_propertyContainer = nullptr;
}

AbstractControlPlacementTool::AbstractControlPlacementTool(int cmdNumber) : PlacementToolBase(cmdNumber, 0) {}

AbstractControlPlacementTool::AbstractControlPlacementTool(
    const std::shared_ptr<AbstractControlPlacementTool>& /*baseTool*/)
    : PlacementToolBase(0, 0) {}

AbstractControlPlacementTool::AbstractControlPlacementTool() : PlacementToolBase(0, 0) {}

// Exit comes before closing the panel. True is returned only when neither step failed, since
// Rethrow otherwise leaves by the error.
bool AbstractControlPlacementTool::OnResetButton(const VornPlatformNET::VornButtonEvent& /*ev*/) {
    System::DeferredError failure("AbstractControlPlacementTool::OnResetButton");
    failure.Run([&] { Exit(); });
    failure.Run([&] { CloseContainer(); });
    failure.Rethrow();
    return true;
}

bool AbstractControlPlacementTool::OnInstall() {
    // The panel is set up before the host's own install step, so an error here means that step is
    // not reached.
    DefineAndShowContainer(ContainerReadBack::StoredMember);
    return VornPrimitiveTool::OnInstall();
}

void AbstractControlPlacementTool::OnCleanup() {
    System::DeferredError failure("AbstractControlPlacementTool::OnCleanup");
    failure.Run([&] { CloseContainer(); });
    // Runs even when closing the panel failed, because that error is held until Rethrow.
    EndDynamics();
    failure.Rethrow();
}

void AbstractControlPlacementTool::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                                         std::shared_ptr<QrixPlatformNET::AddIn> addIn) {
    // The event comes last, so its handlers run with the instance stored and dynamics already
    // begun.
    StoreAndInstall(baseObject, addIn);
    BeginDynamics();
    RaiseOnStartPlacementEvent(nullptr, nullptr);
}

void AbstractControlPlacementTool::Exit() {
    // Outside the guard: an error here skips both the exit and the end event.
    EndDynamics();
    // A panel whose values could not be stored still ends the tool; the failure comes last.
    System::DeferredError failure("AbstractControlPlacementTool::Exit");
    failure.Run([&] { ExitTool(); });
    failure.Run([&] { RaiseOnEndPlacementEvent(nullptr, nullptr); });
    failure.Rethrow();
}

}  // namespace Corvane::Olvenor::UI
