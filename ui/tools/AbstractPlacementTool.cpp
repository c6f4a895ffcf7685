#include "ui/tools/AbstractPlacementTool.h"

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
    DefineAndShowContainer(ContainerReadBack::ThroughProperty);
    return VornPrimitiveTool::OnInstall();
}

void AbstractPlacementTool::OnCleanup() { CloseContainer(); }

void AbstractPlacementTool::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                                  std::shared_ptr<QrixPlatformNET::AddIn> addIn) {
    StoreAndInstall(baseObject, addIn);
    BeginDynamics();
    RaiseOnStartPlacementEvent(nullptr, nullptr);
}

void AbstractPlacementTool::Exit() {
    EndDynamics();
    ExitTool();
    RaiseOnEndPlacementEvent(nullptr, nullptr);
}

}  // namespace Corvane::Olvenor::UI
