/*
 * Carries a placement from Start to Exit using the shared steps of its base templates. Start lets
 * the install finish before dynamics and the start event; Exit stops dynamics before the host exit
 * and the end event. The container is released separately, in OnCleanup.
 */
#include "ui/tools/AbstractPlacementTool.h"

#include "platform/system/DeferredError.h"

namespace Corvane::Olvenor::UI {

AbstractPlacementTool::AbstractPlacementTool(int cmdNumber, int cmdName, int /*prompt*/)
    : PlacementToolBase(cmdNumber, cmdName) {
    m_creationCalled = false;
    m_propertyContainer = nullptr;
}

AbstractPlacementTool::AbstractPlacementTool(int cmdNumber) : PlacementToolBase(cmdNumber, 0) {}

AbstractPlacementTool::AbstractPlacementTool(const std::shared_ptr<AbstractPlacementTool>& /*baseTool*/)
    : PlacementToolBase(0, 0) {}

AbstractPlacementTool::AbstractPlacementTool() : PlacementToolBase(0, 0) {}

bool AbstractPlacementTool::OnResetButton(const VornPlatformNET::VornButtonEvent& /*ev*/) {
    Exit();
    return true;
}

bool AbstractPlacementTool::OnInstall() {
    // Runs before the host's step, so an exception while defining or showing the panel leaves that
    // step undone.
    DefineAndShowContainer(ContainerReadBack::ThroughProperty);
    return VornPrimitiveTool::OnInstall();
}

void AbstractPlacementTool::OnCleanup() { CloseContainer(); }

void AbstractPlacementTool::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                                  std::shared_ptr<QrixPlatformNET::AddIn> addIn) {
    // A null instance throws here, so neither dynamics nor the start event follows.
    StoreAndInstall(baseObject, addIn);
    BeginDynamics();
    RaiseOnStartPlacementEvent(nullptr, nullptr);
}

void AbstractPlacementTool::Exit() {
    EndDynamics();
    // A panel whose values could not be stored still ends the tool; the failure comes last.
    System::DeferredError failure("AbstractPlacementTool::Exit");
    failure.Run([&] { ExitTool(); });
    // Runs even when ExitTool threw; if both fail, the caller gets ExitTool's error.
    failure.Run([&] { RaiseOnEndPlacementEvent(nullptr, nullptr); });
    failure.Rethrow();
}

}  // namespace Corvane::Olvenor::UI
