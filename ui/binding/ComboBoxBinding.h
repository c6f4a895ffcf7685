#pragma once

#include <memory>
#include <string>

#include "platform/forms/ComboBox.h"
#include "ui/binding/ControlBinding.h"

namespace Corvane::Olvenor::UI {

/// A combo box bound to a property (ControlBindings::Bind): a text property holds the chosen
/// item's text, a whole-number property the chosen item's index. A text value that is no item is
/// shown as the box's text with nothing chosen; a text typed that is no item is not stored, and
/// leaving the box shows the instance's value again.
class ComboBoxBinding : public ControlBinding {
public:
    /// A binding of `comboBox` to `accessString` for `owner`.
    ComboBoxBinding(ControlBindings& owner, const std::shared_ptr<System::Windows::Forms::ComboBox>& comboBox,
                    std::string accessString);

protected:
    /// Subscribes to the box's selection changes and loss of the focus.
    void Connect(System::Windows::Forms::Control& control) override;
    /// Removes what Connect subscribed.
    void Disconnect(System::Windows::Forms::Control& control) override;
    /// Text and whole-number properties.
    bool Fits(ZelObjects::ZelValueKind kind) const override;
    /// The chosen item's text or index; unfinished while nothing is chosen.
    Reading Read(ZelObjects::ZelValueKind kind) const override;
    /// Whether the box shows `value` (its item, or its text when it is no item).
    bool Shows(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) const override;
    /// Chooses the item of `value`, or shows a text that is no item.
    void Display(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) override;

private:
    void OnSelectedIndexChanged(System::Object* sender, const System::EventArgs& e);
    void OnLostFocus(System::Object* sender, const System::EventArgs& e);

    std::weak_ptr<System::Windows::Forms::ComboBox> m_comboBox;
};

}  // namespace Corvane::Olvenor::UI
