#include "ui/binding/ComboBoxTreeBinding.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using Corvane::UI::Controls::WinForms::ComboBoxTree;
using ZelObjects::ZelValue;
using ZelObjects::ZelValueKind;

ComboBoxTreeBinding::ComboBoxTreeBinding(ControlBindings& owner, const std::shared_ptr<ComboBoxTree>& treeCombo,
                                         std::string accessString)
    : ControlBinding(owner, treeCombo, std::move(accessString)), m_treeCombo(treeCombo) {}

void ComboBoxTreeBinding::Connect(Forms::Control& control) {
    auto& tree = static_cast<ComboBoxTree&>(control);
    tree.AddSelectedNodeChanged(Forms::EventHandler(this, &ComboBoxTreeBinding::OnSelectedNodeChanged));
    tree.AddLostFocus(Forms::EventHandler(this, &ComboBoxTreeBinding::OnLostFocus));
}

void ComboBoxTreeBinding::Disconnect(Forms::Control& control) {
    auto& tree = static_cast<ComboBoxTree&>(control);
    tree.RemoveSelectedNodeChanged(Forms::EventHandler(this, &ComboBoxTreeBinding::OnSelectedNodeChanged));
    tree.RemoveLostFocus(Forms::EventHandler(this, &ComboBoxTreeBinding::OnLostFocus));
}

bool ComboBoxTreeBinding::Fits(ZelValueKind kind) const { return kind == ZelValueKind::String; }

ComboBoxTreeBinding::Reading ComboBoxTreeBinding::Read(ZelValueKind) const {
    auto tree = m_treeCombo.lock();
    if (!tree) return {std::nullopt, "The tree combo box is gone."};
    const auto& node = tree->GetSelectedNode();
    if (!node) return {std::nullopt, "Nothing is chosen.", true};
    return {ZelValue(node->GetFullPath()), {}};
}

bool ComboBoxTreeBinding::Shows(const ZelValue& value, ZelValueKind) const {
    auto tree = m_treeCombo.lock();
    if (!tree) return true;
    const auto* path = std::get_if<std::string>(&value);
    const auto& node = tree->GetSelectedNode();
    if (!node) return !path || path->empty() || !tree->FindNodeByPath(*path);
    return path && node->GetFullPath() == *path;
}

void ComboBoxTreeBinding::Display(const ZelValue& value, ZelValueKind) {
    auto tree = m_treeCombo.lock();
    if (!tree) return;
    const auto* path = std::get_if<std::string>(&value);
    tree->SetSelectedNode(path ? tree->FindNodeByPath(*path) : nullptr);
}

void ComboBoxTreeBinding::OnSelectedNodeChanged(System::Object*, const System::EventArgs&) { ControlChanged(); }

void ComboBoxTreeBinding::OnLostFocus(System::Object*, const System::EventArgs&) { Settle(); }

}  // namespace Corvane::Olvenor::UI
