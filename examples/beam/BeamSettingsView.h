#pragma once

#include <memory>
#include <string>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/zel/IZelInstance.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace BeamSample {

// The beam's settings as ordinary controls in a group panel: material, working units, length
// and mirror. The view is the go-between of controls and instance: what the user enters is
// written into the instance at once, and a value the instance gets from elsewhere (the property
// pane, the tool reloading its values) is shown in the controls.
//
// The controls are named, so that the panel's serializer stores and restores them; the labels
// are not, since their texts never change.
class BeamSettingsView : public Corvane::Olvenor::UI::AbstractGroupPanelView {
public:
    explicit BeamSettingsView(std::shared_ptr<Corvane::ZelObjects::IZelInstance> beam);

    void OnZelPropertyValueChanged(System::Object* sender,
                                   const Corvane::ZelObjects::ZelPropertyValueChangedEventArgs& e) override;

    // Shows every value of the instance, as after the tool reloaded them all.
    void ShowInstance();

    // The unit lengths are typed in: the working unit chosen, or metres when none is.
    std::string GetWorkingUnit() const;
    // Metres per unit for the working units offered; 0 for any other label.
    static double MetresPerUnit(const std::string& unit);

    const std::shared_ptr<System::Windows::Forms::Panel>& GetSettingsPanel() const { return m_panel; }
    const std::shared_ptr<System::Windows::Forms::ComboBox>& GetMaterialBox() const { return m_material; }
    const std::shared_ptr<Corvane::Girdwell::UI::WorkingUnitsComboBox>& GetUnitsBox() const {
        return m_units;
    }
    const std::shared_ptr<System::Windows::Forms::TextBox>& GetLengthBox() const { return m_length; }
    const std::shared_ptr<System::Windows::Forms::CheckBox>& GetMirrorBox() const { return m_mirror; }

private:
    void BuildControls();
    void OnMaterialChanged(System::Object* sender, const System::EventArgs& e);
    void OnUnitsChanged(System::Object* sender, const System::EventArgs& e);
    void OnLengthChanged(System::Object* sender, const System::EventArgs& e);
    void OnMirrorChanged(System::Object* sender, const System::EventArgs& e);

    void ShowValue(const std::string& accessString);
    void ShowLength();
    void WriteValue(const std::string& accessString, const Corvane::ZelObjects::ZelValue& value);

    std::shared_ptr<Corvane::ZelObjects::IZelInstance> m_beam;
    std::shared_ptr<System::Windows::Forms::Panel> m_panel;
    std::shared_ptr<System::Windows::Forms::ComboBox> m_material;
    std::shared_ptr<Corvane::Girdwell::UI::WorkingUnitsComboBox> m_units;
    std::shared_ptr<System::Windows::Forms::TextBox> m_length;
    std::shared_ptr<System::Windows::Forms::Label> m_lengthUnit;
    std::shared_ptr<System::Windows::Forms::CheckBox> m_mirror;
    // Set while the view writes into the instance, or into its controls: the change that comes
    // back through the other side is its own and is not passed on again.
    bool m_writingInstance = false;
    bool m_writingControls = false;
};

}  // namespace BeamSample
