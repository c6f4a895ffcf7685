#include "ui/tools/AbstractControlPlacementTool.h"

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

bool AbstractControlPlacementTool::OnResetButton(const VornPlatformNET::VornButtonEvent& /*ev*/) {
    Exit();
    CloseContainer();
    return true;
}

bool AbstractControlPlacementTool::OnInstall() {
    DefineAndShowContainer(ContainerReadBack::StoredMember);
    return VornPrimitiveTool::OnInstall();
}

void AbstractControlPlacementTool::OnCleanup() {
    CloseContainer();
    EndDynamics();
}

void AbstractControlPlacementTool::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                                         std::shared_ptr<QrixPlatformNET::AddIn> addIn) {
    StoreAndInstall(baseObject, addIn);
    BeginDynamics();
    RaiseOnStartPlacementEvent(nullptr, nullptr);
}

void AbstractControlPlacementTool::Exit() {
    EndDynamics();
    ExitTool();
    RaiseOnEndPlacementEvent(nullptr, nullptr);
}

}  // namespace Corvane::Olvenor::UI
