#include "ui/binding/ComboBoxBinding.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using ZelObjects::ZelValue;
using ZelObjects::ZelValueKind;

ComboBoxBinding::ComboBoxBinding(ControlBindings& owner, const std::shared_ptr<Forms::ComboBox>& comboBox,
                                 std::string accessString)
    : ControlBinding(owner, comboBox, std::move(accessString)), m_comboBox(comboBox) {}

void ComboBoxBinding::Connect(Forms::Control& control) {
    auto& combo = static_cast<Forms::ComboBox&>(control);
    combo.AddSelectedIndexChanged(Forms::EventHandler(this, &ComboBoxBinding::OnSelectedIndexChanged));
    combo.AddLostFocus(Forms::EventHandler(this, &ComboBoxBinding::OnLostFocus));
}

void ComboBoxBinding::Disconnect(Forms::Control& control) {
    auto& combo = static_cast<Forms::ComboBox&>(control);
    combo.RemoveSelectedIndexChanged(Forms::EventHandler(this, &ComboBoxBinding::OnSelectedIndexChanged));
    combo.RemoveLostFocus(Forms::EventHandler(this, &ComboBoxBinding::OnLostFocus));
}

bool ComboBoxBinding::Fits(ZelValueKind kind) const {
    return kind == ZelValueKind::String || kind == ZelValueKind::Integer;
}

ComboBoxBinding::Reading ComboBoxBinding::Read(ZelValueKind kind) const {
    auto combo = m_comboBox.lock();
    if (!combo) return {std::nullopt, "The combo box is gone."};
    const int index = combo->GetSelectedIndex();
    if (index < 0) return {std::nullopt, "\"" + combo->GetText() + "\" is none of the choices.", true};
    if (kind == ZelValueKind::Integer) return {ZelValue(std::int32_t{index}), {}};
    return {ZelValue(combo->GetItems().GetItemText(static_cast<size_t>(index))), {}};
}

bool ComboBoxBinding::Shows(const ZelValue& value, ZelValueKind) const {
    auto combo = m_comboBox.lock();
    if (!combo) return true;
    const int index = combo->GetSelectedIndex();
    if (const auto* number = std::get_if<std::int32_t>(&value)) return index == *number;
    if (const auto* text = std::get_if<std::string>(&value))
        return index >= 0 ? combo->GetItems().GetItemText(static_cast<size_t>(index)) == *text
                          : combo->GetText() == *text;
    return index < 0 && combo->GetText().empty();
}

void ComboBoxBinding::Display(const ZelValue& value, ZelValueKind) {
    auto combo = m_comboBox.lock();
    if (!combo) return;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        const bool listed = *number >= 0 && *number < static_cast<int>(combo->GetItems().Count());
        combo->SetSelectedIndex(listed ? *number : -1);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        combo->SetText(*text);
    } else {
        combo->SetSelectedIndex(-1);
    }
}

void ComboBoxBinding::OnSelectedIndexChanged(System::Object*, const System::EventArgs&) { ControlChanged(); }

void ComboBoxBinding::OnLostFocus(System::Object*, const System::EventArgs&) { Settle(); }

}  // namespace Corvane::Olvenor::UI
