#pragma once

#include <memory>
#include <string>

#include "platform/forms/CheckBox.h"
#include "ui/binding/ControlBinding.h"

namespace Corvane::Olvenor::UI {

/// A check box bound to a flag (Boolean) property (ControlBindings::Bind): checked is true.
class CheckBoxBinding : public ControlBinding {
public:
    /// A binding of `checkBox` to `accessString` for `owner`.
    CheckBoxBinding(ControlBindings& owner, const std::shared_ptr<System::Windows::Forms::CheckBox>& checkBox,
                    std::string accessString);

protected:
    /// Subscribes to the box's CheckedChanged.
    void Connect(System::Windows::Forms::Control& control) override;
    /// Removes what Connect subscribed.
    void Disconnect(System::Windows::Forms::Control& control) override;
    /// Flag properties only.
    bool Fits(ZelObjects::ZelValueKind kind) const override;
    /// Whether the box is checked.
    Reading Read(ZelObjects::ZelValueKind kind) const override;
    /// Whether the box's state is `value` (unchecked for no value).
    bool Shows(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) const override;
    /// Checks or unchecks the box.
    void Display(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) override;

private:
    void OnCheckedChanged(System::Object* sender, const System::EventArgs& e);

    std::weak_ptr<System::Windows::Forms::CheckBox> m_checkBox;
};

}  // namespace Corvane::Olvenor::UI
