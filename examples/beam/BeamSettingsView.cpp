#include "examples/beam/BeamSettingsView.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "examples/beam/BeamSchema.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"

namespace BeamSample {

namespace Forms = System::Windows::Forms;
namespace Zel = Corvane::ZelObjects;
using System::Diagnostics::Debug;

namespace {

using TextHandler = System::Delegate<const System::EventArgs&>;

struct UnitFactor {
    const char* label;
    double metres;
};
constexpr UnitFactor kUnits[] = {{"m", 1.0},     {"cm", 0.01},   {"mm", 0.001},  {"km", 1000.0},
                                 {"in", 0.0254}, {"ft", 0.3048}, {"yd", 0.9144}, {"mi", 1609.344}};

// A length typed by the user: a finite number above zero, blanks around it allowed.
bool ParseLength(const std::string& text, double& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && std::isfinite(value) && value > 0;
}

std::string FormatLength(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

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

BeamSettingsView::BeamSettingsView(std::shared_ptr<Zel::IZelInstance> beam)
    : AbstractGroupPanelView(nullptr, "Beam"), m_beam(std::move(beam)) {
    if (!m_beam) throw System::ArgumentNullException("beam");
    BuildControls();
    SetInnerControl(m_panel);
    ShowInstance();
}

void BeamSettingsView::BuildControls() {
    m_panel = std::make_shared<Forms::Panel>();
    m_panel->SetName("settingsPanel");
    m_panel->SetSize({300, 122});
    m_panel->SetDock(Forms::DockStyle::Top);
    m_panel->SuspendLayout();

    // Child order is restore order: the working unit comes before the length, so that a
    // restored length text is read in the unit it was typed in.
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

    m_material->AddSelectedIndexChanged(TextHandler(this, &BeamSettingsView::OnMaterialChanged));
    m_units->AddSelectedIndexChanged(TextHandler(this, &BeamSettingsView::OnUnitsChanged));
    m_length->AddTextChanged(TextHandler(this, &BeamSettingsView::OnLengthChanged));
    m_mirror->AddCheckedChanged(TextHandler(this, &BeamSettingsView::OnMirrorChanged));
}

std::string BeamSettingsView::GetWorkingUnit() const {
    const std::string unit = m_units->GetText();
    return MetresPerUnit(unit) > 0 ? unit : "m";
}

double BeamSettingsView::MetresPerUnit(const std::string& unit) {
    for (const auto& known : kUnits)
        if (unit == known.label) return known.metres;
    return 0;
}

// --- controls to instance ---------------------------------------------------------------------

void BeamSettingsView::OnMaterialChanged(System::Object*, const System::EventArgs&) {
    if (m_writingControls || m_material->GetSelectedIndex() < 0) return;
    WriteValue(Access::Material, m_material->GetText());
}

void BeamSettingsView::OnUnitsChanged(System::Object*, const System::EventArgs&) {
    // Only how the length is shown changes; the instance keeps metres.
    ShowLength();
}

void BeamSettingsView::OnLengthChanged(System::Object*, const System::EventArgs&) {
    if (m_writingControls) return;
    double typed = 0;
    // Half-typed or wrong text is left for the user to finish; the instance keeps its length.
    if (!ParseLength(m_length->GetText(), typed)) return;
    // Kept to the micrometre, so that a length typed in centimetres reads back as it was typed.
    const double metres = std::round(typed * MetresPerUnit(GetWorkingUnit()) * 1e6) / 1e6;
    if (metres > 0) WriteValue(Access::Length, metres);
}

void BeamSettingsView::OnMirrorChanged(System::Object*, const System::EventArgs&) {
    if (m_writingControls) return;
    WriteValue(Access::Mirror, m_mirror->GetChecked());
}

void BeamSettingsView::WriteValue(const std::string& accessString, const Zel::ZelValue& value) {
    auto target = m_beam->FindPropertyValue(accessString);
    if (!target) return;
    m_writingInstance = true;
    try {
        target->SetNativeValue(value);
    } catch (const System::Exception& refused) {
        // The instance has the last word: show what it holds.
        Debug::WriteLine("BeamSettingsView: " + accessString + " refused: " + refused.Message());
    }
    m_writingInstance = false;
    ShowValue(accessString);
}

// --- instance to controls ---------------------------------------------------------------------

void BeamSettingsView::OnZelPropertyValueChanged(System::Object*,
                                                 const Zel::ZelPropertyValueChangedEventArgs& e) {
    // A change this view made itself is already on screen.
    if (m_writingInstance || !e.GetPropertyValue()) return;
    ShowValue(e.GetPropertyValue()->GetAccessString());
}

void BeamSettingsView::ShowInstance() {
    for (const char* accessString : {Access::Material, Access::Length, Access::Mirror})
        ShowValue(accessString);
}

void BeamSettingsView::ShowValue(const std::string& accessString) {
    if (accessString == Access::Length) return ShowLength();
    auto value = m_beam->FindPropertyValue(accessString);
    if (!value) return;
    const Zel::ZelValue native = value->GetNativeValue();
    m_writingControls = true;
    if (accessString == Access::Material) {
        if (auto* text = std::get_if<std::string>(&native)) m_material->SetText(*text);
    } else if (accessString == Access::Mirror) {
        if (auto* checked = std::get_if<bool>(&native)) m_mirror->SetChecked(*checked);
    }
    m_writingControls = false;
}

void BeamSettingsView::ShowLength() {
    const std::string unit = GetWorkingUnit();
    m_lengthUnit->SetText(unit);
    auto value = m_beam->FindPropertyValue(Access::Length);
    const Zel::ZelValue native = value ? value->GetNativeValue() : Zel::ZelValue{};
    const double* metres = std::get_if<double>(&native);
    if (!metres) return;
    // Text the user is typing that already means this length is left alone.
    double shown = 0;
    if (ParseLength(m_length->GetText(), shown) &&
        std::round(shown * MetresPerUnit(unit) * 1e6) / 1e6 == *metres)
        return;
    m_writingControls = true;
    m_length->SetText(FormatLength(*metres / MetresPerUnit(unit)));
    m_writingControls = false;
}

}  // namespace BeamSample
