#pragma once

#include <memory>

#include "platform/host/VornButtonEvent.h"
#include "platform/host/VornPrimitiveTool.h"
#include "ui/tools/PlacementToolBase.h"

namespace Corvane::Olvenor::UI {

// Base of an add-in's placement tool: shows the subclass's container when the host installs the
// tool, begins dynamics and raises the start event on Start, ends dynamics, exits and raises the
// end event on Exit.
//
// Where it differs from AbstractPlacementTool:
//   OnInstall      shows the container held in m_propertyContainer; an override of
//                  PropertyViewsContainer is not consulted for it
//   OnResetButton  Exit(), then closes the container if it is still held; true
//   OnCleanup      closes the container, then always ends dynamics
// So a reset closes the container even when the host never calls OnCleanup; whichever of the two
// runs first closes it, and the other finds none.
class AbstractControlPlacementTool : public PlacementToolBase<VornPlatformNET::VornPrimitiveTool> {
protected:
    std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() override = 0;
    bool OnResetButton(const VornPlatformNET::VornButtonEvent& ev) override;
    bool OnInstall() override;
    void OnCleanup() override;

public:
    // The host base gets (cmdNumber, cmdName); prompt is not used.
    AbstractControlPlacementTool(int cmdNumber, int cmdName, int prompt);
    // The host base gets (cmdNumber, 0).
    explicit AbstractControlPlacementTool(int cmdNumber);
    // The host base gets (0, 0); nothing is taken from baseTool.
    explicit AbstractControlPlacementTool(const std::shared_ptr<AbstractControlPlacementTool>& baseTool);
    // The host base gets (0, 0).
    AbstractControlPlacementTool();

    void Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
               std::shared_ptr<QrixPlatformNET::AddIn> addIn) override;
    // Works in any state, also before Start.
    void Exit() override;
    void Rebuild() override = 0;
};

}  // namespace Corvane::Olvenor::UI
