#include "examples/beam/BeamSetTool.h"

#include "examples/beam/BeamSchema.h"

namespace BeamSample {

using namespace Corvane::Olvenor;
using ClickHandler = System::Delegate<const System::EventArgs&>;

BeamSetTool::BeamSetTool() : m_serialization(std::make_shared<UI::DefaultPropertyContainerSerialization>()) {}

void BeamSetTool::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                        std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn) {
    // The base has to take over the instance and the add-in first; the prompts of this tool follow
    // it.
    AbstractElementSetTool::Start(std::move(baseObject), std::move(addIn));
    ShowCommand("Set Beam");
    ShowPrompt("Identify the beams to set; reset to finish");
}

std::shared_ptr<Interfaces::IPropertyContainer> BeamSetTool::DefinePropertyViews() {
    // A new panel at every install; the tool lets go of it when it closes.
    auto panel =
        UI::PropertyContainerBase::Create<BeamPanel>(GetVornZelObject(), GetQuarrixApp(), m_serialization);
    // The buttons belong to this one panel, so the handlers are connected anew for every panel
    // made here.
    const auto& toolbar = *panel->GetToolbarView();
    toolbar.saveInstanceBtn->AddClick(ClickHandler(this, &BeamSetTool::OnSaveClicked));
    toolbar.loadInstanceBtn->AddClick(ClickHandler(this, &BeamSetTool::OnLoadClicked));
    toolbar.applyBtn->AddClick(ClickHandler(this, &BeamSetTool::OnApplyClicked));
    return panel;
}

std::shared_ptr<BeamPanel> BeamSetTool::GetPanel() const {
    // The cast passes a null container on as null, which callers use to tell that the panel is
    // closed.
    return std::dynamic_pointer_cast<BeamPanel>(GetPropertyViewsContainer());
}

void BeamSetTool::Rebuild() {
    auto vornObject = GetVornZelObject();
    // Apply may come here without an instance, and then the prompt stays as it is.
    if (!vornObject) return;
    ShowPrompt("Beam " + DescribeBeam(*vornObject->GetZelInstance()));
}

void BeamSetTool::OnSaveClicked(System::Object*, const System::EventArgs&) {
    // A click handler is the end of the road: a failure is told to the user, not thrown.
    try {
        SavePrefs();
        ShowPrompt("Beam values saved");
        auto vornObject = GetVornZelObject();
        auto instance = vornObject ? vornObject->GetZelInstance() : nullptr;
        auto cls = instance ? instance->GetClassDefinition() : nullptr;
        if (auto panel = GetPanel(); panel && cls) panel->ShowSaveNote("Saved to " + GetZelPrefFileName(cls->GetName()));
    } catch (const System::Exception& failure) {
        ShowPrompt("Cannot save the beam values: " + failure.Message());
    }
}

void BeamSetTool::OnLoadClicked(System::Object*, const System::EventArgs&) {
    try {
        LoadPrefs();
        ShowPrompt("Beam values loaded");
    } catch (const System::Exception& failure) {
        ShowPrompt("Cannot load the beam values: " + failure.Message());
    }
}

void BeamSetTool::OnApplyClicked(System::Object*, const System::EventArgs&) { Rebuild(); }

}  // namespace BeamSample
