#pragma once

#include <memory>
#include <string>

#include "platform/forms/TextBox.h"
#include "ui/binding/ControlBinding.h"
#include "ui/binding/TextOptions.h"

namespace Corvane::Olvenor::UI {

/// A text box bound to a property (ControlBindings::Bind): numbers are shown in the shown unit
/// with as few digits as read back to the very value stored; what the user types is parsed
/// (blanks around it allowed), converted to the stored unit, rounded to the quantum and checked
/// by the rules. Whole numbers, texts and flags ("True", "False") are shown as files write them.
/// Refused text stays, in the error colour, until the user mends it, presses Escape or leaves
/// the box; Enter shows the reason in a balloon.
class TextBoxBinding : public ControlBinding {
public:
    /// A binding of `textBox` to `accessString` for `owner`, shown and read as `options` say.
    TextBoxBinding(ControlBindings& owner, const std::shared_ptr<System::Windows::Forms::TextBox>& textBox,
                   std::string accessString, TextOptions options);

    /// How the text box shows and reads the property.
    const TextOptions& GetOptions() const noexcept { return m_options; }

protected:
    /// Subscribes to the box's text changes, keys and loss of the focus.
    void Connect(System::Windows::Forms::Control& control) override;
    /// Removes what Connect subscribed.
    void Disconnect(System::Windows::Forms::Control& control) override;
    /// Every primitive kind; not points.
    bool Fits(ZelObjects::ZelValueKind kind) const override;
    /// The box's text as a value of that kind, with the rules run.
    Reading Read(ZelObjects::ZelValueKind kind) const override;
    /// Whether the box's text reads as `value`.
    bool Shows(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) const override;
    /// Writes `value` into the box.
    void Display(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) override;
    /// True: refused text stays until the user mends it.
    bool KeepsRefusedInput() const override { return true; }
    /// Turns the text the error colour, or back to the box's own colour.
    void MarkError(bool refused) override;
    /// Shows the value anew when the box's shown or stored unit follows that combo box.
    void UnitsChanged(const System::Windows::Forms::ComboBox& unitsCombo) override;
    /// Whether the text goes to the instance only on Enter and on leaving the box.
    bool CommitsLater() const override { return m_options.commit == TextCommit::OnEnterOrLeave; }

private:
    /// The text read as a value of that kind, before the rules.
    Reading Parse(const std::string& text, ZelObjects::ZelValueKind kind) const;
    std::string Format(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) const;
    double ToStored(double shown) const;
    double ToShown(double stored) const;
    double Round(double stored) const;
    std::string ShownNumber(double stored) const;
    void OnTextChanged(System::Object* sender, const System::EventArgs& e);
    void OnKeyDown(System::Object* sender, System::Windows::Forms::KeyEventArgs& e);
    void OnLostFocus(System::Object* sender, const System::EventArgs& e);

    std::weak_ptr<System::Windows::Forms::TextBox> m_textBox;
    TextOptions m_options;
    System::Drawing::Color m_ownForeColor;
};

}  // namespace Corvane::Olvenor::UI
