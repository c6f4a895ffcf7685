#pragma once

#include <memory>

#include "platform/host/VornButtonEvent.h"
#include "platform/host/VornPrimitiveTool.h"
#include "ui/contracts/IModifyTool.h"
#include "ui/tools/InteractiveToolBase.h"

namespace Corvane::Olvenor::UI {

// The steps of the two modify tool bases, AbstractModifyTool and AbstractControlModifyTool, which
// agree in every member and step and differ only in name.
//
// Where they differ from AbstractPlacementTool:
//   contract       IModifyTool; no placement events
//   Start          nothing after the install: no dynamics, no event
//   Exit           ExitTool() only
//   OnResetButton  closes the container, then Exit(); true
//   OnCleanup      closes the container, then always ends dynamics
class ModifyToolBase
    : public InteractiveToolBase<VornPlatformNET::VornPrimitiveTool, Interfaces::IModifyTool> {
protected:
    std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() override = 0;
    bool OnInstall() override;
    bool OnResetButton(const VornPlatformNET::VornButtonEvent& ev) override;
    void OnCleanup() override;

    ModifyToolBase(int cmdNumber, int cmdName) : InteractiveToolBase(cmdNumber, cmdName) {}

public:
    void Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
               std::shared_ptr<QrixPlatformNET::AddIn> addIn) override;
    void Exit() override;
    void Rebuild() override = 0;
};

}  // namespace Corvane::Olvenor::UI
