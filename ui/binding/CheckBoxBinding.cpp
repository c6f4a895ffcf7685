#include "ui/binding/CheckBoxBinding.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using ZelObjects::ZelValue;
using ZelObjects::ZelValueKind;

CheckBoxBinding::CheckBoxBinding(ControlBindings& owner, const std::shared_ptr<Forms::CheckBox>& checkBox,
                                 std::string accessString)
    : ControlBinding(owner, checkBox, std::move(accessString)), m_checkBox(checkBox) {}

void CheckBoxBinding::Connect(Forms::Control& control) {
    static_cast<Forms::CheckBox&>(control).AddCheckedChanged(
        Forms::EventHandler(this, &CheckBoxBinding::OnCheckedChanged));
}

void CheckBoxBinding::Disconnect(Forms::Control& control) {
    static_cast<Forms::CheckBox&>(control).RemoveCheckedChanged(
        Forms::EventHandler(this, &CheckBoxBinding::OnCheckedChanged));
}

bool CheckBoxBinding::Fits(ZelValueKind kind) const { return kind == ZelValueKind::Boolean; }

CheckBoxBinding::Reading CheckBoxBinding::Read(ZelValueKind) const {
    auto box = m_checkBox.lock();
    if (!box) return {std::nullopt, "The check box is gone."};
    return {ZelValue(box->GetChecked()), {}};
}

bool CheckBoxBinding::Shows(const ZelValue& value, ZelValueKind) const {
    auto box = m_checkBox.lock();
    if (!box) return true;
    const auto* flag = std::get_if<bool>(&value);
    return box->GetChecked() == (flag && *flag);
}

void CheckBoxBinding::Display(const ZelValue& value, ZelValueKind) {
    auto box = m_checkBox.lock();
    const auto* flag = std::get_if<bool>(&value);
    if (box) box->SetChecked(flag && *flag);
}

void CheckBoxBinding::OnCheckedChanged(System::Object*, const System::EventArgs&) { ControlChanged(); }

}  // namespace Corvane::Olvenor::UI
