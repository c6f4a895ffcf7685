#pragma once

#include <memory>

#include "platform/host/VornButtonEvent.h"
#include "platform/host/VornPrimitiveTool.h"
#include "ui/tools/PlacementToolBase.h"

namespace Corvane::Olvenor::UI {

/// Base of an add-in's placement tool: shows the subclass's container when the host installs the
/// tool, begins dynamics and raises the start event on Start, ends dynamics, exits and raises the
/// end event on Exit.
///
/// Where it differs from AbstractPlacementTool:
///   OnInstall      shows the container held in m_propertyContainer; an override of
///                  PropertyViewsContainer is not consulted for it
///   OnResetButton  Exit(), then closes the container if it is still held; true
///   OnCleanup      closes the container, then always ends dynamics
/// So a reset closes the container even when the host never calls OnCleanup; whichever of the two
/// runs first closes it, and the other finds none.
class AbstractControlPlacementTool : public PlacementToolBase<VornPlatformNET::VornPrimitiveTool> {
protected:
    /// The subclass's panel for this install, or none for a tool without a panel.
    std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() override = 0;
    /// The host's reset: Exit(), then closes the container if it is still held; true.
    bool OnResetButton(const VornPlatformNET::VornButtonEvent& ev) override;
    /// The host's install: stores and shows the subclass's container, then the host's install step,
    /// whose answer is returned.
    bool OnInstall() override;
    /// The host ends the tool: closes the container if one is held, then ends dynamics.
    void OnCleanup() override;

public:
    /// The host base gets (cmdNumber, cmdName); prompt is not used.
    AbstractControlPlacementTool(int cmdNumber, int cmdName, int prompt);
    /// The host base gets (cmdNumber, 0).
    explicit AbstractControlPlacementTool(int cmdNumber);
    /// The host base gets (0, 0); nothing is taken from baseTool.
    explicit AbstractControlPlacementTool(const std::shared_ptr<AbstractControlPlacementTool>& baseTool);
    /// The host base gets (0, 0).
    AbstractControlPlacementTool();

    /// Keeps the instance and the add-in (may be none), has the host install the tool (which shows
    /// the container), begins dynamics and raises the start event. Throws
    /// System::ArgumentNullException ("baseObject, cannot proceed with Placement") for no instance,
    /// before anything changes.
    void Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
               std::shared_ptr<QrixPlatformNET::AddIn> addIn) override;
    /// Works in any state, also before Start.
    void Exit() override;
    /// The subclass rebuilds the element it places from the instance's current values.
    void Rebuild() override = 0;
};

}  // namespace Corvane::Olvenor::UI
