#include "ui/binding/LengthUnit.h"

#include <cmath>

#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/host/Session.h"
#include "platform/system/Exception.h"

namespace Corvane::Olvenor::UI {

using Corvane::Girdwell::UI::WorkingUnitsComboBox;

LengthUnit LengthUnit::Named(const std::string& label) {
    LengthUnit unit;
    unit.m_source = Source::Fixed;
    const auto* known = WorkingUnitsComboBox::FindUnit(label);
    if (!known) known = WorkingUnitsComboBox::FindUnit("m");
    unit.m_label = known->label;
    unit.m_scale = {known->count, known->metres};
    return unit;
}

LengthUnit LengthUnit::Fixed(const std::string& label) { return Named(label); }

LengthUnit LengthUnit::MasterUnit() {
    LengthUnit unit;
    unit.m_source = Source::Master;
    return unit;
}

LengthUnit LengthUnit::Chosen(const std::shared_ptr<System::Windows::Forms::ComboBox>& unitsCombo) {
    if (!unitsCombo) throw System::ArgumentNullException("unitsCombo");
    LengthUnit unit;
    unit.m_source = Source::Chosen;
    unit.m_combo = unitsCombo;
    return unit;
}

LengthUnit LengthUnit::Factor(double shown, double stored) {
    for (const auto& [name, value] : {std::pair{"shown", shown}, std::pair{"stored", stored}})
        if (!std::isfinite(value) || value <= 0)
            throw System::ArgumentOutOfRangeException(name, "A unit's factor must be a finite number above 0.");
    LengthUnit unit;
    unit.m_source = Source::Factor;
    unit.m_scale = {shown, stored};
    return unit;
}

std::string LengthUnit::GetLabel() const {
    switch (m_source) {
        case Source::None:
        case Source::Factor: return "";
        case Source::Fixed: return m_label;
        case Source::Master:
        case Source::Chosen: break;
    }
    std::string label;
    if (m_source == Source::Chosen) {
        if (auto combo = m_combo.lock()) label = combo->GetText();
    } else if (auto model = QrixPlatformNET::Session::GetInstance().GetActiveVornModel()) {
        label = model->GetModelInfo().GetMasterUnit().GetLabel();
    }
    return WorkingUnitsComboBox::FindUnit(label) ? label : "m";
}

LengthUnit::Scale LengthUnit::GetScale() const {
    if (m_source != Source::Master && m_source != Source::Chosen) return m_scale;
    const auto* known = WorkingUnitsComboBox::FindUnit(GetLabel());
    return known ? Scale{known->count, known->metres} : Scale{};
}

std::shared_ptr<System::Windows::Forms::ComboBox> LengthUnit::GetUnitsCombo() const { return m_combo.lock(); }

}  // namespace Corvane::Olvenor::UI
