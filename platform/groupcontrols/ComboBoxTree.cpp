#include "platform/groupcontrols/ComboBoxTree.h"

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/system/Exception.h"

namespace Corvane::UI::Controls::WinForms {

namespace Forms = System::Windows::Forms;
using System::Drawing::Color;
using System::Drawing::Rectangle;
using Forms::TreeNode;
using Forms::TreeNodeCollection;

namespace {

std::shared_ptr<TreeNode> Find(const TreeNodeCollection& nodes, const std::string& path) {
    for (const auto& node : nodes) {
        const std::string full = node->GetFullPath();
        if (full == path) return node;
        // Only a node whose path starts the wanted one can lead to it.
        if (path.compare(0, full.size(), full) == 0 && path.size() > full.size()) {
            if (auto found = Find(node->GetNodes(), path)) return found;
        }
    }
    return nullptr;
}

}  // namespace

ComboBoxTree::ComboBoxTree() {
    SetSize({121, 21});
    SetBackColor(Color::Window());
}

bool ComboBoxTree::ContainsNode(const TreeNode* node) const {
    if (!node) return false;
    const TreeNode* root = node;
    while (root->GetParent()) root = root->GetParent();
    return m_nodes.IndexOf(root) >= 0;
}

void ComboBoxTree::SetSelectedNode(std::shared_ptr<TreeNode> node) {
    if (node && !ContainsNode(node.get()))
        throw System::ArgumentException("The node does not belong to this tree.", "SelectedNode");
    const bool changed = node != m_selected;
    m_selected = std::move(node);
    SetText(m_selected ? m_selected->GetFullPath() : "");
    if (changed) OnSelectedNodeChanged(System::EventArgs::Empty());
}

std::shared_ptr<TreeNode> ComboBoxTree::FindNodeByPath(const std::string& path) const {
    return Find(m_nodes, path);
}

void ComboBoxTree::PaintSelf(cairo_t* cr) {
    // Looks like a combo box: the same field, outline and drop arrow.
    const Rectangle text = Forms::Painting::DropDownField(cr, GetSize(), 17, GetEnabled(), GetBackColor());
    Forms::TextRenderer::DrawText(cr, GetText(), text, GetEnabled() ? GetForeColor() : Color::GrayText());
}

}  // namespace Corvane::UI::Controls::WinForms
