#pragma once

#include <memory>

#include "examples/beam/BeamPanel.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"
#include "ui/tools/AbstractPlacementTool.h"

namespace BeamSample {

// Places beams. The panel is the element-set tool's; the placement tool base keeps no values
// of its own between uses, so the panel's save and load buttons use a small file of this tool's
// (BeamInstanceFile). The panel still stores its controls when the tool ends.
class BeamPlacementTool : public Corvane::Olvenor::UI::AbstractPlacementTool {
public:
    BeamPlacementTool();

    void Start(std::shared_ptr<Corvane::Olvenor::Interfaces::IVornZelInstance> baseObject,
               std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn) override;
    // Shows the beam as it would now be placed in the status prompt.
    void Rebuild() override;

    std::shared_ptr<BeamPanel> GetPanel() const;

protected:
    std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainer> DefinePropertyViews() override;

private:
    void OnSaveClicked(System::Object* sender, const System::EventArgs& e);
    void OnLoadClicked(System::Object* sender, const System::EventArgs& e);
    void OnApplyClicked(System::Object* sender, const System::EventArgs& e);

    std::shared_ptr<Corvane::Olvenor::UI::DefaultPropertyContainerSerialization> m_serialization;
};

}  // namespace BeamSample
