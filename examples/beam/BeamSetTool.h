#pragma once

#include <memory>

#include "examples/beam/BeamPanel.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"
#include "ui/tools/AbstractElementSetTool.h"

namespace BeamSample {

// Sets the values of beams. The base keeps the values from one use of the tool to the next:
// Start reloads them from "_QRX_HOMEPREFS" + "_QRX_WORKSETNAME" + ".Beam.Placement.Zelvals.xml"
// and reset stores them there, after the panel has stored its controls in
// "_QRX_HOMEPREFS" + "Beam." + master-unit label + ".pref.xml".
//
// The toolbar: save stores the values now, load goes back to the stored ones, apply rebuilds.
class BeamSetTool : public Corvane::Olvenor::UI::AbstractElementSetTool {
public:
    BeamSetTool();

    void Start(std::shared_ptr<Corvane::Olvenor::Interfaces::IVornZelInstance> baseObject,
               std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn) override;
    std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainer> DefinePropertyViews() override;
    // Shows the beam as it would now be built in the status prompt.
    void Rebuild() override;

    // The panel while the tool shows it, or none.
    std::shared_ptr<BeamPanel> GetPanel() const;

private:
    void OnSaveClicked(System::Object* sender, const System::EventArgs& e);
    void OnLoadClicked(System::Object* sender, const System::EventArgs& e);
    void OnApplyClicked(System::Object* sender, const System::EventArgs& e);

    // The panels hold it without owning it; one serves every panel this tool opens.
    std::shared_ptr<Corvane::Olvenor::UI::DefaultPropertyContainerSerialization> m_serialization;
};

}  // namespace BeamSample
