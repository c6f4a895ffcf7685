#include "examples/beam/BeamPlacementTool.h"

#include "examples/beam/BeamInstanceFile.h"
#include "examples/beam/BeamSchema.h"

namespace BeamSample {

using namespace Corvane::Olvenor;
using ClickHandler = System::Delegate<const System::EventArgs&>;

BeamPlacementTool::BeamPlacementTool()
    : m_serialization(std::make_shared<UI::DefaultPropertyContainerSerialization>()) {}

void BeamPlacementTool::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                              std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn) {
    // The base goes first, so that the two texts below are the last ones Start writes.
    AbstractPlacementTool::Start(std::move(baseObject), std::move(addIn));
    ShowCommand("Place Beam");
    ShowPrompt("Enter the beam's start point");
}

std::shared_ptr<Interfaces::IPropertyContainer> BeamPlacementTool::DefinePropertyViews() {
    auto panel =
        UI::PropertyContainerBase::Create<BeamPanel>(GetVornZelObject(), GetQuarrixApp(), m_serialization);
    // Create has made the views by the time it returns, so the toolbar can be dereferenced here;
    // after the bare constructor it could not.
    const auto& toolbar = *panel->GetToolbarView();
    toolbar.saveInstanceBtn->AddClick(ClickHandler(this, &BeamPlacementTool::OnSaveClicked));
    toolbar.loadInstanceBtn->AddClick(ClickHandler(this, &BeamPlacementTool::OnLoadClicked));
    toolbar.applyBtn->AddClick(ClickHandler(this, &BeamPlacementTool::OnApplyClicked));
    return panel;
}

std::shared_ptr<BeamPanel> BeamPlacementTool::GetPanel() const {
    return std::dynamic_pointer_cast<BeamPanel>(GetPropertyViewsContainer());
}

void BeamPlacementTool::Rebuild() {
    auto vornObject = GetVornZelObject();
    if (!vornObject) return;
    ShowPrompt("Beam " + DescribeBeam(*vornObject->GetZelInstance()));
}

void BeamPlacementTool::OnSaveClicked(System::Object*, const System::EventArgs&) {
    auto vornObject = GetVornZelObject();
    if (!vornObject) return;
    try {
        BeamInstanceFile::Save(*vornObject->GetZelInstance(), BeamInstanceFile::GetFileName());
        ShowPrompt("Beam values saved");
        if (auto panel = GetPanel()) panel->ShowSaveNote("Saved to " + BeamInstanceFile::GetFileName());
    } catch (const System::Exception& failure) {
        ShowPrompt("Cannot save the beam values: " + failure.Message());
    }
}

void BeamPlacementTool::OnLoadClicked(System::Object*, const System::EventArgs&) {
    auto vornObject = GetVornZelObject();
    if (!vornObject) return;
    try {
        // False means that no file was there, which is told as a plain state; a real failure
        // arrives as an exception below.
        if (!BeamInstanceFile::Load(*vornObject->GetZelInstance(), BeamInstanceFile::GetFileName())) {
            ShowPrompt("No saved beam values yet");
            return;
        }
        // The instance already holds the loaded values at this point; only an open panel has to be
        // brought up to date.
        if (auto panel = GetPanel()) panel->RefreshPropertyViews();
        ShowPrompt("Beam values loaded");
    } catch (const System::Exception& failure) {
        ShowPrompt("Cannot load the beam values: " + failure.Message());
    }
}

void BeamPlacementTool::OnApplyClicked(System::Object*, const System::EventArgs&) { Rebuild(); }

}  // namespace BeamSample
