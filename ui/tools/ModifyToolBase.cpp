#include "ui/tools/ModifyToolBase.h"

#include "platform/system/DeferredError.h"

namespace Corvane::Olvenor::UI {

bool ModifyToolBase::OnInstall() {
    DefineAndShowContainer(ContainerReadBack::ThroughProperty);
    return VornPrimitiveTool::OnInstall();
}

bool ModifyToolBase::OnResetButton(const VornPlatformNET::VornButtonEvent& /*ev*/) {
    // A panel whose values could not be stored still ends the tool; the failure comes last.
    System::DeferredError failure("OnResetButton");
    failure.Run([&] { CloseContainer(); });
    failure.Run([&] { Exit(); });
    failure.Rethrow();
    return true;
}

void ModifyToolBase::OnCleanup() {
    System::DeferredError failure("OnCleanup");
    failure.Run([&] { CloseContainer(); });
    EndDynamics();
    failure.Rethrow();
}

void ModifyToolBase::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                           std::shared_ptr<QrixPlatformNET::AddIn> addIn) {
    StoreAndInstall(baseObject, addIn);
}

void ModifyToolBase::Exit() { ExitTool(); }

}  // namespace Corvane::Olvenor::UI
