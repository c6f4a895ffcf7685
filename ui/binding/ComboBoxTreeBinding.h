#pragma once

#include <memory>
#include <string>

#include "platform/groupcontrols/ComboBoxTree.h"
#include "ui/binding/ControlBinding.h"

namespace Corvane::Olvenor::UI {

/// A tree combo box bound to a text property holding the chosen node's full path
/// (ControlBindings::Bind). A path no node has chooses nothing.
class ComboBoxTreeBinding : public ControlBinding {
public:
    /// A binding of `treeCombo` to `accessString` for `owner`.
    ComboBoxTreeBinding(ControlBindings& owner,
                        const std::shared_ptr<Corvane::UI::Controls::WinForms::ComboBoxTree>& treeCombo,
                        std::string accessString);

protected:
    /// Subscribes to the box's SelectedNodeChanged and loss of the focus.
    void Connect(System::Windows::Forms::Control& control) override;
    /// Removes what Connect subscribed.
    void Disconnect(System::Windows::Forms::Control& control) override;
    /// Text properties only.
    bool Fits(ZelObjects::ZelValueKind kind) const override;
    /// The chosen node's full path; unfinished while none is chosen.
    Reading Read(ZelObjects::ZelValueKind kind) const override;
    /// Whether the chosen node's path is `value` (nothing chosen for an empty path).
    bool Shows(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) const override;
    /// Chooses the node whose full path is `value`, or none.
    void Display(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) override;

private:
    void OnSelectedNodeChanged(System::Object* sender, const System::EventArgs& e);
    void OnLostFocus(System::Object* sender, const System::EventArgs& e);

    std::weak_ptr<Corvane::UI::Controls::WinForms::ComboBoxTree> m_treeCombo;
};

}  // namespace Corvane::Olvenor::UI
