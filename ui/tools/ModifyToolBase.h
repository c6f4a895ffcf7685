#pragma once

#include <memory>

#include "platform/host/VornButtonEvent.h"
#include "platform/host/VornPrimitiveTool.h"
#include "ui/contracts/IModifyTool.h"
#include "ui/tools/InteractiveToolBase.h"

namespace Corvane::Olvenor::UI {

/// The steps of the two modify tool bases, AbstractModifyTool and AbstractControlModifyTool, which
/// agree in every member and step and differ only in name.
///
/// Where they differ from AbstractPlacementTool:
///   contract       IModifyTool; no placement events
///   Start          nothing after the install: no dynamics, no event
///   Exit           ExitTool() only
///   OnResetButton  closes the container, then Exit(); true
///   OnCleanup      closes the container, then always ends dynamics
class ModifyToolBase
    : public InteractiveToolBase<VornPlatformNET::VornPrimitiveTool, Interfaces::IModifyTool> {
protected:
    /// The subclass's panel for this install, or none for a tool without a panel.
    std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() override = 0;
    /// The host's install: stores and shows the subclass's container, then the host's install step,
    /// whose answer is returned.
    bool OnInstall() override;
    /// The host's reset: closes the container, then Exit(); true.
    bool OnResetButton(const VornPlatformNET::VornButtonEvent& ev) override;
    /// The host ends the tool: closes the container if one is held, then ends dynamics.
    void OnCleanup() override;

    /// The host's tool base gets (cmdNumber, cmdName).
    ModifyToolBase(int cmdNumber, int cmdName) : InteractiveToolBase(cmdNumber, cmdName) {}

public:
    /// Keeps the instance and the add-in (may be none) and has the host install the tool, which
    /// shows the container. Throws System::ArgumentNullException ("baseObject, cannot proceed with
    /// Placement") for no instance, before anything changes.
    void Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
               std::shared_ptr<QrixPlatformNET::AddIn> addIn) override;
    /// Has the host exit the tool.
    void Exit() override;
    /// The subclass applies the instance's current values to the elements it modifies.
    void Rebuild() override = 0;
};

}  // namespace Corvane::Olvenor::UI
