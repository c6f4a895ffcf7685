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
/// Where it differs from AbstractControlPlacementTool:
///   OnInstall      shows the container read back through PropertyViewsContainer, so that a
///                  subclass's override of the property is honoured
///   OnResetButton  Exit(), then true; the container is closed only by OnCleanup
///   OnCleanup      closes the container
class AbstractPlacementTool : public PlacementToolBase<VornPlatformNET::VornPrimitiveTool> {
protected:
    /// The subclass's panel for this install, or none for a tool without a panel.
    std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() override = 0;
    /// The host's reset: Exit(), then true.
    bool OnResetButton(const VornPlatformNET::VornButtonEvent& ev) override;
    /// The host's install: stores and shows the subclass's container, then the host's install step,
    /// whose answer is returned.
    bool OnInstall() override;
    /// The host ends the tool: closes the container if one is held.
    void OnCleanup() override;

public:
    /// The host base gets (cmdNumber, cmdName); prompt is not used.
    AbstractPlacementTool(int cmdNumber, int cmdName, int prompt);
    /// The host base gets (cmdNumber, 0).
    explicit AbstractPlacementTool(int cmdNumber);
    /// The host base gets (0, 0); nothing is taken from baseTool.
    explicit AbstractPlacementTool(const std::shared_ptr<AbstractPlacementTool>& baseTool);
    /// The host base gets (0, 0).
    AbstractPlacementTool();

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
