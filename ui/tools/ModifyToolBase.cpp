#include "ui/tools/ModifyToolBase.h"

namespace Corvane::Olvenor::UI {

bool ModifyToolBase::OnInstall() {
    DefineAndShowContainer(ContainerReadBack::ThroughProperty);
    return VornPrimitiveTool::OnInstall();
}

bool ModifyToolBase::OnResetButton(const VornPlatformNET::VornButtonEvent& /*ev*/) {
    CloseContainer();
    Exit();
    return true;
}

void ModifyToolBase::OnCleanup() {
    CloseContainer();
    EndDynamics();
}

void ModifyToolBase::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                           std::shared_ptr<QrixPlatformNET::AddIn> addIn) {
    StoreAndInstall(baseObject, addIn);
}

void ModifyToolBase::Exit() { ExitTool(); }

}  // namespace Corvane::Olvenor::UI
