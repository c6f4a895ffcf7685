#include "ui/binding/ControlBindings.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/system/DeferredError.h"
#include "platform/system/Exception.h"
#include "ui/binding/CheckBoxBinding.h"
#include "ui/binding/ComboBoxBinding.h"
#include "ui/binding/ComboBoxTreeBinding.h"
#include "ui/binding/TextBoxBinding.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using ZelObjects::ZelPropertyValueChangedEventArgs;
using ZelObjects::ZelPropertyValueChangedHandler;

ControlBindings::ControlBindings() = default;

ControlBindings::~ControlBindings() {
    Unsubscribe();
    for (const auto& combo : m_unitCombos)
        if (auto live = combo.lock()) live->RemoveTextChanged(Forms::EventHandler(this, &ControlBindings::OnUnitChanged));
    for (const auto& binding : m_bindings) {
        // A handler of a control's enabled state has nobody to tell of its failure here.
        try {
            binding->End();
        } catch (...) {
        }
    }
}

void ControlBindings::SetInstance(const std::shared_ptr<ZelObjects::IZelInstance>& instance) {
    Unsubscribe();
    m_instance = instance;
    Subscribe();
    Refresh();
}

std::shared_ptr<ZelObjects::IZelInstance> ControlBindings::GetInstance() const { return m_instance.lock(); }

void ControlBindings::Subscribe() {
    if (m_subscribed || m_bindings.empty()) return;
    if (auto instance = m_instance.lock()) {
        instance->AddZelPropertyValueChanged(
            ZelPropertyValueChangedHandler(this, &ControlBindings::OnInstanceValueChanged));
        m_subscribed = true;
    }
}

void ControlBindings::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    if (auto instance = m_instance.lock())
        instance->RemoveZelPropertyValueChanged(
            ZelPropertyValueChangedHandler(this, &ControlBindings::OnInstanceValueChanged));
}

std::shared_ptr<ControlBinding> ControlBindings::Bind(const std::shared_ptr<Forms::TextBox>& textBox,
                                                      const std::string& accessString, TextOptions options) {
    if (!textBox) throw System::ArgumentNullException("textBox");
    Unbind(*textBox);
    FollowUnit(options.shownIn);
    FollowUnit(options.storedIn);
    return Add(std::make_shared<TextBoxBinding>(*this, textBox, accessString, std::move(options)));
}

std::shared_ptr<ControlBinding> ControlBindings::Bind(const std::shared_ptr<Forms::ComboBox>& comboBox,
                                                      const std::string& accessString) {
    if (!comboBox) throw System::ArgumentNullException("comboBox");
    Unbind(*comboBox);
    return Add(std::make_shared<ComboBoxBinding>(*this, comboBox, accessString));
}

std::shared_ptr<ControlBinding> ControlBindings::Bind(const std::shared_ptr<Forms::CheckBox>& checkBox,
                                                      const std::string& accessString) {
    if (!checkBox) throw System::ArgumentNullException("checkBox");
    Unbind(*checkBox);
    return Add(std::make_shared<CheckBoxBinding>(*this, checkBox, accessString));
}

std::shared_ptr<ControlBinding> ControlBindings::Bind(
    const std::shared_ptr<Corvane::UI::Controls::WinForms::ComboBoxTree>& treeCombo, const std::string& accessString) {
    if (!treeCombo) throw System::ArgumentNullException("treeCombo");
    Unbind(*treeCombo);
    return Add(std::make_shared<ComboBoxTreeBinding>(*this, treeCombo, accessString));
}

std::shared_ptr<ControlBinding> ControlBindings::Add(std::shared_ptr<ControlBinding> binding) {
    m_bindings.push_back(binding);
    auto& sharing = m_byAccessString[binding->GetAccessString()];
    sharing.push_back(binding);
    for (const auto& other : sharing) other->m_alone = sharing.size() == 1;
    binding->Start();
    Subscribe();
    // The control shows the instance from the start (and is disabled while there is none).
    binding->ShowInstance();
    return binding;
}

void ControlBindings::Remove(ControlBinding& binding) {
    const auto keep = binding.shared_from_this();
    binding.End();
    if (m_soleStorer == &binding) m_soleStorer = nullptr, m_soleStoredProperty = nullptr;
    std::erase(m_bindings, keep);
    auto at = m_byAccessString.find(keep->GetAccessString());
    if (at != m_byAccessString.end()) {
        std::erase(at->second, keep);
        if (at->second.empty()) m_byAccessString.erase(at);
        else if (at->second.size() == 1) at->second.front()->m_alone = true;
    }
    binding.m_alone = false;
    if (m_bindings.empty()) Unsubscribe();
}

void ControlBindings::Unbind(const Forms::Control& control) {
    std::erase_if(m_unitLabels, [&](const UnitLabel& shown) { return shown.control == &control; });
    std::vector<std::shared_ptr<ControlBinding>> found;
    for (const auto& binding : m_bindings)
        if (binding->m_controlPointer == &control) found.push_back(binding);
    for (const auto& binding : found) Remove(*binding);
}

void ControlBindings::ShowUnit(const std::shared_ptr<Forms::Label>& label, LengthUnit unit) {
    if (!label) throw System::ArgumentNullException("label");
    std::erase_if(m_unitLabels, [&](const UnitLabel& shown) { return shown.control == label.get(); });
    FollowUnit(unit);
    label->SetText(unit.GetLabel());
    m_unitLabels.push_back({label, label.get(), std::move(unit)});
}

void ControlBindings::FollowUnit(const LengthUnit& unit) {
    auto combo = unit.GetUnitsCombo();
    if (!combo) return;
    std::erase_if(m_unitCombos, [](const auto& known) { return known.expired(); });
    for (const auto& known : m_unitCombos)
        if (known.lock() == combo) return;
    combo->AddTextChanged(Forms::EventHandler(this, &ControlBindings::OnUnitChanged));
    m_unitCombos.push_back(combo);
}

void ControlBindings::WriteUnitLabels() {
    for (const auto& shown : m_unitLabels)
        if (auto label = shown.label.lock()) label->SetText(shown.unit.GetLabel());
}

void ControlBindings::OnUnitChanged(System::Object* sender, const System::EventArgs&) {
    // A restore shows the units once, when it ends.
    if (IsRestoring()) return;
    const auto* combo = dynamic_cast<const Forms::ComboBox*>(sender);
    if (!combo) return;
    WriteUnitLabels();
    const auto bindings = m_bindings;
    for (const auto& binding : bindings)
        if (binding->m_active) binding->UnitsChanged(*combo);
}

void ControlBindings::OnInstanceValueChanged(System::Object*, const ZelPropertyValueChangedEventArgs& e) {
    if (IsRestoring()) return;
    const auto& property = e.GetPropertyValue();
    if (!property) return;
    // A raise of an instance this object no longer follows may still be running.
    const auto instance = m_instance.lock();
    if (!instance || property->GetInstance() != instance.get()) return;
    // A binding's own value coming back, where no other control shows the property.
    if (const ControlBinding* storer = m_soleStorer; storer && property.get() == m_soleStoredProperty &&
                                                      storer->m_storing && storer->m_alone && storer->m_active &&
                                                      ZelObjects::ZelValuesEqual(property->GetNativeValue(),
                                                                                 storer->m_storingValue) &&
                                                      property->GetAccessString() == storer->m_accessString)
        return;
    const auto at = m_byAccessString.find(property->GetAccessString());
    if (at == m_byAccessString.end()) return;
    // One still to be restored stores its own value when its turn comes.
    const auto show = [](const std::shared_ptr<ControlBinding>& binding) {
        if (binding->m_active && !binding->m_restored) binding->ShowChange();
    };
    if (at->second.size() == 1) return show(std::shared_ptr<ControlBinding>(at->second.front()));
    const auto bindings = at->second;
    for (const auto& binding : bindings) show(binding);
}

void ControlBindings::ShowProperty(const std::string& accessString) {
    const auto at = m_byAccessString.find(accessString);
    if (at == m_byAccessString.end()) return;
    const auto bindings = at->second;
    for (const auto& binding : bindings)
        if (binding->m_active) binding->ShowInstance();
}

void ControlBindings::Refresh() {
    System::DeferredError failure("ControlBindings::Refresh");
    failure.Run([&] { WriteUnitLabels(); });
    const auto bindings = m_bindings;
    for (const auto& binding : bindings) failure.Run([&] { binding->ShowInstance(); });
    failure.Rethrow();
}

void ControlBindings::BeginRestore() { ++m_restoreDepth; }

void ControlBindings::EndRestore() {
    if (m_restoreDepth == 0 || --m_restoreDepth > 0) return;
    System::DeferredError failure("ControlBindings::EndRestore");
    failure.Run([&] { WriteUnitLabels(); });
    const auto bindings = m_bindings;
    for (const auto& binding : bindings) failure.Run([&] { binding->FinishRestore(); });
    failure.Rethrow();
}

void ControlBindings::Settle() {
    System::DeferredError failure("ControlBindings::Settle");
    const auto bindings = m_bindings;
    for (const auto& binding : bindings) failure.Run([&] { binding->Settle(); });
    failure.Rethrow();
}

void ControlBindings::ShowBalloon(Forms::Control& control, const std::string& text) {
    Forms::Form* window = control.FindForm();
    if (!window || !window->IsShown() || !control.IsVisibleInTree()) return;
    if (!m_balloon) m_balloon = std::make_shared<Forms::BalloonTip>();
    m_balloon->SetText(text);
    const int border = control.GetBorderWidth();
    System::Drawing::Point at = control.PointToWindow({-border, control.GetHeight() - border});
    // Kept inside the window where it can be.
    at.X = std::max(0, std::min(at.X, window->GetWidth() - m_balloon->GetWidth()));
    window->ShowPopup(m_balloon, control, at, Forms::PopupKind::ToolTip);
}

void ControlBindings::ErrorChanged(ControlBinding& binding) {
    BindingErrorEventArgs args(binding, binding.GetError());
    RaiseErrorChanged(this, args);
}

void ControlBindings::AddErrorChanged(const BindingErrorHandler& handler) { m_errorChanged.Add(handler); }
void ControlBindings::RemoveErrorChanged(const BindingErrorHandler& handler) { m_errorChanged.Remove(handler); }
void ControlBindings::RaiseErrorChanged(System::Object* sender, const BindingErrorEventArgs& e) {
    m_errorChanged.Raise(sender, e);
}

}  // namespace Corvane::Olvenor::UI
