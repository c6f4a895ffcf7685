#pragma once

#include <memory>
#include <string>
#include <vector>

#include "examples/beam/BeamSettingsView.h"
#include "ui/containers/AbstractPropertyContainer.h"
#include "ui/preview/ElementPreviewView.h"
#include "ui/views/BaseToolbarView.h"
#include "ui/views/ZelPropertyView.h"

namespace BeamSample {

// The beam tools' docked panel. From top to bottom:
//   the toolbar band   save, load and apply (BaseToolbarView; its tool strip goes to the band)
//   "Beam"             the settings as ordinary controls (BeamSettingsView)
//   "Properties"       every value of the instance in a property pane (ZelPropertyView)
//   "Preview"          an I-beam from the sample cell library (ElementPreviewView); the mouse
//                      wheel over it turns it to the next view (TOP, ISOMETRIC, FRONT, RIGHT,
//                      BACK, LEFT; towards the user, the one before)
// Make it with PropertyContainerBase::Create<BeamPanel>(...): the views are made in a second
// creation step.
//
// The panel does not decide what the buttons do; the tool that opens it does (see BeamTools.h).
// What the panel does itself is keep the apply button honest: disabled while the panel shows
// what the tool last applied or restored, enabled by the toolbar view at the next change.
class BeamPanel : public Corvane::Olvenor::UI::AbstractPropertyContainer {
public:
    // The preview's cell and library; the library is searched for along "ZV_CELL".
    static constexpr const char* kPreviewLibrary = "sample.clib";
    static constexpr const char* kPreviewCell = "IBeam";
    // How the status prompt begins when the controls could not be stored.
    static constexpr const char* kStoreFailurePrompt = "Cannot store the panel settings: ";

    BeamPanel(std::shared_ptr<Corvane::Olvenor::Interfaces::IVornZelInstance> beam,
              std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn,
              std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainerSerialization> serialization);

    void CreatePropertyViews(Corvane::Olvenor::UI::PropertyViewList& propertyViews) override;
    void OnZelPropertyValueChanged(
        System::Object* sender, const Corvane::ZelObjects::ZelPropertyValueChangedEventArgs& args) override;
    void ShowTool() override;
    // A note under the toolbar's save button, gone at the next press or key: tells the user
    // where a save went. Nothing shows while the panel is not on screen.
    void ShowSaveNote(const std::string& text);
    // Stores the controls as the base does; a failure is told in the status prompt and the panel
    // still closes, so that the tool can end and save its own values.
    void OnClosing(System::Object* sender, System::Windows::Forms::FormClosingEventArgs& e) override;
    // The tool reloaded the instance's values: show them all (the settings through their
    // bindings, the pane anew) and disable apply.
    void RefreshPropertyViews() override;

    const std::shared_ptr<BeamSettingsView>& GetSettingsView() const { return m_settingsView; }
    const std::shared_ptr<Corvane::Olvenor::UI::ZelPropertyView>& GetPropertyView() const {
        return m_propertyView;
    }
    const std::shared_ptr<Corvane::Olvenor::UI::BaseToolbarView>& GetToolbarView() const {
        return m_toolbarView;
    }
    const std::shared_ptr<Corvane::Olvenor::UI::ElementPreviewView>& GetPreviewView() const {
        return m_previewView;
    }
    // The property pane of the "Properties" view.
    std::shared_ptr<Corvane::ZelObjects::ZelPropertyPane> GetPropertyPane() const;

    // Where a control of the window lies in the window's pixels (as SavePng draws them).
    static System::Drawing::Rectangle BoundsInWindow(const System::Windows::Forms::Control& control);

    // The preview's views, in the order the wheel turns through them.
    static const std::vector<std::string>& PreviewViews();

private:
    void OnApplyClicked(System::Object* sender, const System::EventArgs& e);
    void TitlePreview();
    void OnPreviewWheel(System::Object* sender, const System::Windows::Forms::MouseEventArgs& e);

    std::shared_ptr<BeamSettingsView> m_settingsView;
    std::shared_ptr<Corvane::Olvenor::UI::ZelPropertyView> m_propertyView;
    std::shared_ptr<Corvane::Olvenor::UI::BaseToolbarView> m_toolbarView;
    std::shared_ptr<Corvane::Olvenor::UI::ElementPreviewView> m_previewView;
};

}  // namespace BeamSample
