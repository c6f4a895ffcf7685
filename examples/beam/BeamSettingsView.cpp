#include "examples/beam/BeamSettingsView.h"

#include "examples/beam/BeamSchema.h"
#include "platform/system/Exception.h"
#include "ui/binding/ControlBindings.h"

namespace BeamSample {

namespace Forms = System::Windows::Forms;
namespace Zel = Corvane::ZelObjects;
namespace UI = Corvane::Olvenor::UI;

namespace {

// Adds the control to its parent at once, so the order of the calls is the order of the children.
template <class T>
std::shared_ptr<T> Place(Forms::Control& parent, int x, int y, int width, int height) {
    auto control = std::make_shared<T>();
    control->SetBounds(x, y, width, height);
    parent.GetControls().Add(control);
    return control;
}

void AddLabel(Forms::Control& parent, int y, const std::string& text) {
    Place<Forms::Label>(parent, 8, y + 2, 92, 20)->SetText(text);
}

}  // namespace

BeamSettingsView::BeamSettingsView(const std::shared_ptr<Zel::IZelInstance>& beam)
    : AbstractGroupPanelView(nullptr, "Beam") {
    if (!beam) throw System::ArgumentNullException("beam");
    BuildControls();
    SetInnerControl(m_panel);
    BindControls(beam);
}

void BeamSettingsView::BuildControls() {
    m_panel = std::make_shared<Forms::Panel>();
    m_panel->SetName("settingsPanel");
    m_panel->SetSize({300, 122});
    m_panel->SetDock(Forms::DockStyle::Top);
    m_panel->SuspendLayout();

    AddLabel(*m_panel, 6, "Material");
    m_material = Place<Forms::ComboBox>(*m_panel, 104, 6, 150, 22);
    m_material->SetName("cmbMaterial");
    for (const auto& material : BeamMaterials()) m_material->GetItems().Add(material);

    AddLabel(*m_panel, 34, "Working units");
    m_units = Place<Corvane::Girdwell::UI::WorkingUnitsComboBox>(*m_panel, 104, 34, 80, 22);
    m_units->SetName("cmbUnits");
    m_units->SetText("m");

    AddLabel(*m_panel, 62, "Length");
    m_length = Place<Forms::TextBox>(*m_panel, 104, 62, 100, 22);
    m_length->SetName("txtLength");
    m_lengthUnit = Place<Forms::Label>(*m_panel, 210, 64, 40, 20);

    m_mirror = Place<Forms::CheckBox>(*m_panel, 104, 90, 120, 24);
    m_mirror->SetName("chkMirror");
    m_mirror->SetText("Mirror");

    // The boxes widen with the panel; the unit stays beside the length's right end.
    const auto stretch = Forms::AnchorStyles::Top | Forms::AnchorStyles::Left | Forms::AnchorStyles::Right;
    m_material->SetAnchor(stretch);
    m_units->SetAnchor(stretch);
    m_length->SetAnchor(stretch);
    m_lengthUnit->SetAnchor(Forms::AnchorStyles::Top | Forms::AnchorStyles::Right);

    // Tab walks the settings top to bottom.
    m_material->SetTabIndex(0);
    m_units->SetTabIndex(1);
    m_length->SetTabIndex(2);
    m_mirror->SetTabIndex(3);

    m_panel->ResumeLayout(true);
}

void BeamSettingsView::BindControls(const std::shared_ptr<Zel::IZelInstance>& beam) {
    auto& bindings = GetBindings();
    bindings.SetInstance(beam);
    bindings.Bind(m_material, Access::kMaterial);
    // Kept to the micrometre (the default quantum), so "725" typed in cm is stored as 7.25 m.
    bindings.Bind(m_length, Access::kLength,
                  {.shownIn = GetWorkingUnit(), .storedIn = UI::LengthUnit::Fixed("m"),
                   .rules = {UI::Finite(), UI::Positive()}});
    bindings.ShowUnit(m_lengthUnit, GetWorkingUnit());
    bindings.Bind(m_mirror, Access::kMirror);
}

UI::LengthUnit BeamSettingsView::GetWorkingUnit() const { return UI::LengthUnit::Chosen(m_units); }

}  // namespace BeamSample
