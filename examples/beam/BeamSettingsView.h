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
#include "ui/binding/LengthUnit.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace BeamSample {

// The beam's settings as ordinary controls in a group panel: material, working units, length
// and mirror. The controls are bound to the instance's properties (GetBindings()): what the
// user enters goes into the instance at once, and a value the instance gets from elsewhere (the
// property pane, the tool reloading its values) shows in the controls. The length is typed in
// the working unit chosen and kept in metres.
//
// The controls are named, so that the panel's serializer stores and restores them; the labels
// are not, since their texts never change.
class BeamSettingsView : public Corvane::Olvenor::UI::AbstractGroupPanelView {
public:
    explicit BeamSettingsView(const std::shared_ptr<Corvane::ZelObjects::IZelInstance>& beam);

    // The unit lengths are typed in: the working unit chosen, or metres when none is.
    Corvane::Olvenor::UI::LengthUnit GetWorkingUnit() const;

    const std::shared_ptr<System::Windows::Forms::Panel>& GetSettingsPanel() const { return m_panel; }
    const std::shared_ptr<System::Windows::Forms::ComboBox>& GetMaterialBox() const { return m_material; }
    const std::shared_ptr<Corvane::Girdwell::UI::WorkingUnitsComboBox>& GetUnitsBox() const {
        return m_units;
    }
    const std::shared_ptr<System::Windows::Forms::TextBox>& GetLengthBox() const { return m_length; }
    const std::shared_ptr<System::Windows::Forms::CheckBox>& GetMirrorBox() const { return m_mirror; }

private:
    void BuildControls();
    void BindControls(const std::shared_ptr<Corvane::ZelObjects::IZelInstance>& beam);

    std::shared_ptr<System::Windows::Forms::Panel> m_panel;
    std::shared_ptr<System::Windows::Forms::ComboBox> m_material;
    std::shared_ptr<Corvane::Girdwell::UI::WorkingUnitsComboBox> m_units;
    std::shared_ptr<System::Windows::Forms::TextBox> m_length;
    std::shared_ptr<System::Windows::Forms::Label> m_lengthUnit;
    std::shared_ptr<System::Windows::Forms::CheckBox> m_mirror;
};

}  // namespace BeamSample
