#include "platform/groupcontrols/ComboBoxTree.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/system/Exception.h"

namespace Corvane::UI::Controls::WinForms {

namespace Forms = System::Windows::Forms;
using System::Drawing::Color;
using System::Drawing::Rectangle;
using Forms::Keys;
using Forms::PopupListBox;
using Forms::TreeNode;
using Forms::TreeNodeCollection;

namespace {

// Searches depth first and compares whole paths instead of splitting at the separator, so texts
// that contain a separator still match; the first of several equal paths wins.
std::shared_ptr<TreeNode> Find(const TreeNodeCollection& nodes, const std::string& path) {
    for (const auto& node : nodes) {
        const std::string full = node->GetFullPath();
        if (full == path) return node;
        // Only a node whose path starts the wanted one can lead to it.
        if (path.compare(0, full.size(), full) == 0 && path.size() > full.size()) {
            // A miss in this branch does not end the loop, since a sibling can match too: for
            // "ab\c" both "a" and "ab" pass the prefix test.
            if (auto found = Find(node->GetNodes(), path)) return found;
        }
    }
    return nullptr;
}

void CollectVisible(const TreeNodeCollection& nodes, std::vector<std::shared_ptr<TreeNode>>& out) {
    for (const auto& node : nodes) {
        out.push_back(node);
        if (node->IsExpanded()) CollectVisible(node->GetNodes(), out);
    }
}

}  // namespace

ComboBoxTree::ComboBoxTree() {
    SetSize({121, 21});
    SetBackColor(Color::Window());
}

// Membership is decided by the root: m_nodes holds only the top nodes, so a deeper node is looked
// up through the one it hangs from.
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
    // The text is set even when the same node is chosen again, which picks up a renamed node's new
    // path; the event is raised only for a real change, after node and text are in place.
    SetText(m_selected ? m_selected->GetFullPath() : "");
    if (changed) {
        Invalidate();
        OnSelectedNodeChanged(System::EventArgs::Empty());
    }
}

std::shared_ptr<TreeNode> ComboBoxTree::FindNodeByPath(const std::string& path) const {
    return Find(m_nodes, path);
}

std::vector<std::shared_ptr<TreeNode>> ComboBoxTree::GetVisibleNodes() const {
    std::vector<std::shared_ptr<TreeNode>> nodes;
    CollectVisible(m_nodes, nodes);
    return nodes;
}

// --- the tree ---------------------------------------------------------------------------------

bool ComboBoxTree::GetDroppedDown() const {
    return m_list && m_list->IsDroppedDownFrom(*this);
}

std::shared_ptr<PopupListBox> ComboBoxTree::GetDropDownList() const { return GetDroppedDown() ? m_list : nullptr; }

std::shared_ptr<TreeNode> ComboBoxTree::GetNodeOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rowNodes.size())) return nullptr;
    auto node = m_rowNodes[static_cast<size_t>(row)].lock();
    // A node taken out of the tree since the rows were built is not offered.
    return node && ContainsNode(node.get()) ? node : nullptr;
}

void ComboBoxTree::SetDroppedDown(bool droppedDown) {
    if (droppedDown == GetDroppedDown()) return;
    if (droppedDown)
        OpenTree();
    else if (Forms::Form* window = FindForm())
        window->ClosePopup();
}

// Rows and m_rowNodes are filled in the same pass, so equal indexes mean the same node. A
// highlight that is null or not among the visible nodes leaves the index at -1.
void ComboBoxTree::RefreshRows(const TreeNode* highlight) {
    std::vector<PopupListBox::Row> rows;
    m_rowNodes.clear();
    int highlighted = -1;
    for (const auto& node : GetVisibleNodes()) {
        const bool parent = !node->GetNodes().Empty();
        const auto expander = !parent ? PopupListBox::Expander::None
                              : node->IsExpanded() ? PopupListBox::Expander::Expanded
                                                   : PopupListBox::Expander::Collapsed;
        if (node.get() == highlight) highlighted = static_cast<int>(rows.size());
        rows.push_back({node->GetText(), node->GetLevel(), expander});
        m_rowNodes.push_back(node);
    }
    m_list->SetRows(std::move(rows));
    m_list->SetSize(m_list->GetPreferredSizeFor(GetWidth(), MaxDropDownItems));
    m_list->SetHighlightedIndex(highlighted);
}

void ComboBoxTree::OpenTree() {
    if (!FindForm() || !IsVisibleInTree() || !IsEnabledInTree()) return;
    if (!m_list) {
        m_list = std::make_shared<PopupListBox>();
        m_list->AddItemChosen(Forms::EventHandler(this, &ComboBoxTree::OnListItemChosen));
        m_list->AddExpanderClicked(Forms::EventHandler(this, &ComboBoxTree::OnListExpanderClicked));
    }
    // The selected node is shown: its branch opens.
    if (m_selected)
        for (TreeNode* up = m_selected->GetParent(); up; up = up->GetParent()) up->Expand();
    RefreshRows(m_selected.get());
    PopupListBox::DropDownFrom(m_list, *this);
}

void ComboBoxTree::ChooseHighlighted() {
    // The node is read before closing, and closing comes before selecting, so handlers of the
    // selection change run after the close. With no valid row the tree just closes and the
    // selection stays.
    auto node = GetNodeOfRow(m_list ? m_list->GetHighlightedIndex() : -1);
    SetDroppedDown(false);
    if (node) SetSelectedNode(node);
}

// Right opens a closed node that has children, or enters an open one. Left closes an expanded
// node, or moves from any other to its parent. Right on a leaf and Left on a collapsed root do
// nothing.
void ComboBoxTree::ToggleHighlighted(bool expand) {
    const int row = m_list->GetHighlightedIndex();
    auto node = GetNodeOfRow(row);
    if (!node) return;
    if (expand && !node->GetNodes().Empty()) {
        // Right on an open node goes to its first child.
        if (node->IsExpanded()) return m_list->SetHighlightedIndex(row + 1);
        node->Expand();
    } else if (!expand && node->IsExpanded()) {
        node->Collapse();
    } else if (!expand && node->GetParent()) {
        // The parent's row is found by node rather than by counting, because siblings and their
        // open branches may lie between.
        return RefreshRows(node->GetParent());
    } else {
        return;
    }
    RefreshRows(node.get());
}

void ComboBoxTree::OnListItemChosen(System::Object*, const System::EventArgs&) { ChooseHighlighted(); }

void ComboBoxTree::OnListExpanderClicked(System::Object*, const System::EventArgs&) {
    auto node = GetNodeOfRow(m_list->GetHighlightedIndex());
    if (!node) return;
    node->Toggle();
    RefreshRows(node.get());
}

void ComboBoxTree::SelectVisibleByStep(int step) {
    const auto nodes = GetVisibleNodes();
    if (nodes.empty()) return;
    const auto at = std::find(nodes.begin(), nodes.end(), m_selected);
    const int count = static_cast<int>(nodes.size());
    // A selection that is not visible starts just outside the list: stepping down gives -1 + 1 =
    // 0, the first node; stepping up with 5 nodes gives 5 - 1 = 4, the last.
    const int from = at == nodes.end() ? (step > 0 ? -1 : count) : static_cast<int>(at - nodes.begin());
    SetSelectedNode(nodes[static_cast<size_t>(std::clamp(from + step, 0, count - 1))]);
}

// --- mouse and keys ---------------------------------------------------------------------------

void ComboBoxTree::OnMouseDown(const Forms::MouseEventArgs& e) {
    Control::OnMouseDown(e);
    if (e.GetButton() != Forms::MouseButtons::Left || e.GetClicks() != 1) return;
    // Capture is given up before the popup opens; while held, mouse input would keep coming to
    // this control instead of the list.
    SetCapture(false);
    OpenTree();
}

void ComboBoxTree::OnMouseMove(const Forms::MouseEventArgs& e) {
    if (!m_hot) {
        m_hot = true;
        Invalidate();
    }
    Control::OnMouseMove(e);
}

void ComboBoxTree::OnMouseLeave(const System::EventArgs& e) {
    if (m_hot) {
        m_hot = false;
        Invalidate();
    }
    Control::OnMouseLeave(e);
}

void ComboBoxTree::CarryOut(const Forms::DropDownKeys::Request& request) {
    using Kind = Forms::DropDownKeys::Request::Kind;
    switch (request.kind) {
        case Kind::None: return;
        case Kind::Open: return OpenTree();
        case Kind::Highlight: return m_list->MoveHighlight(request.step);
        case Kind::Choose: return ChooseHighlighted();
        case Kind::Close: return SetDroppedDown(false);
        case Kind::Step: return SelectVisibleByStep(request.step);
    }
}

void ComboBoxTree::OnMouseWheel(const Forms::MouseEventArgs& e) {
    Control::OnMouseWheel(e);
    CarryOut(Forms::DropDownKeys::ForWheel(e.GetDelta(), GetDroppedDown(), GetFocused()));
}

void ComboBoxTree::OnKeyDown(Forms::KeyEventArgs& e) {
    Control::OnKeyDown(e);
    if (e.GetHandled()) return;
    const Keys key = e.GetKeyCode();
    const bool open = GetDroppedDown();
    const Forms::DropDownKeys::Request request = Forms::DropDownKeys::ForKey(key, e.GetAlt(), open, m_list.get());
    if (request.kind != Forms::DropDownKeys::Request::Kind::None)
        CarryOut(request);
    else if (open && (key == Keys::Right || key == Keys::Left))
        ToggleHighlighted(key == Keys::Right);  // a tree's own keys: expand and collapse
    else
        return;
    e.SetHandled(true);
}

void ComboBoxTree::PaintSelf(cairo_t* cr) {
    namespace Painting = Forms::Painting;
    // Looks like a combo box: the same field, outline and drop arrow.
    const auto look = GetDroppedDown() ? Painting::ButtonLook::Pressed
                      : m_hot          ? Painting::ButtonLook::Hot
                                       : Painting::ButtonLook::Normal;
    const Rectangle text = Painting::DropDownField(cr, GetSize(), ButtonWidth, GetEnabled(), GetBackColor(), look);
    // The focus rectangle is drawn only while the tree is closed; once open, the list's highlight
    // shows where the keys act.
    if (GetFocused() && !GetDroppedDown()) {
        Painting::FocusRectangle(cr, {text.X - 2, text.Y + 1, text.Width + 2, text.Height - 2});
    }
    Forms::TextRenderer::DrawText(cr, GetText(), text, GetEnabled() ? GetForeColor() : Color::GrayText());
}

}  // namespace Corvane::UI::Controls::WinForms
