#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/DropDownKeys.h"
#include "platform/forms/PopupListBox.h"
#include "platform/forms/TreeNode.h"
#include "platform/forms/TreeNodeCollection.h"

namespace Corvane::UI::Controls::WinForms {

/// A combo box whose drop-down is a tree. Selecting a node shows its full path as the text.
///
/// A click on it, F4 or Alt+Down opens the tree over the window, the selected node's branch
/// expanded and the node highlighted. In the open tree a click on a node's glyph (or Right and
/// Left) expands and collapses it, a click on a node or Enter selects it, and Escape or a click
/// elsewhere closes the tree without a change; Up, Down, Page Up/Down and the wheel move the
/// highlight. While it is closed Up and Down select the node above or below, as the tree shows
/// them.
class ComboBoxTree : public System::Windows::Forms::Control {
public:
    /// Rows the open tree shows at most before it scrolls, and the arrow strip's width in pixels.
    ///@{
    static constexpr int MaxDropDownItems = 12;
    static constexpr int ButtonWidth = 17;
    ///@}

    ComboBoxTree();

    ///@{
    /// The tree's root nodes, in order; add the tree to them.
    System::Windows::Forms::TreeNodeCollection& GetNodes() { return m_nodes; }
    const System::Windows::Forms::TreeNodeCollection& GetNodes() const { return m_nodes; }
    ///@}

    /// The chosen node, none by default; its full path is the text shown. A change raises
    /// SelectedNodeChanged.
    ///@{
    const std::shared_ptr<System::Windows::Forms::TreeNode>& GetSelectedNode() const { return m_selected; }
    /// Selects the node (null clears the selection and the text); a node of another tree
    /// throws ArgumentException.
    virtual void SetSelectedNode(std::shared_ptr<System::Windows::Forms::TreeNode> node);
    ///@}
    /// The first node, depth-first, whose full path equals the path; null when none.
    std::shared_ptr<System::Windows::Forms::TreeNode> FindNodeByPath(const std::string& path) const;
    /// Whether the node belongs to this control's tree (at any depth).
    bool ContainsNode(const System::Windows::Forms::TreeNode* node) const;

    /// SelectedNodeChanged: raised each time SelectedNode changes, by the user or by a call.
    ///@{
    virtual void AddSelectedNodeChanged(const System::Windows::Forms::EventHandler& h) { m_selectedChanged.Add(h); }
    virtual void RemoveSelectedNodeChanged(const System::Windows::Forms::EventHandler& h) {
        m_selectedChanged.Remove(h);
    ///@}
    }

    ///@{
    /// Whether the tree is open; opening needs the control shown in a window.
    bool GetDroppedDown() const;
    void SetDroppedDown(bool droppedDown);
    ///@}
    /// The open tree's list (null while closed), and the node of one of its rows (null for none).
    ///@{
    std::shared_ptr<System::Windows::Forms::PopupListBox> GetDropDownList() const;
    std::shared_ptr<System::Windows::Forms::TreeNode> GetNodeOfRow(int row) const;
    ///@}
    /// The nodes as the tree shows them: depth-first through the expanded nodes.
    std::vector<std::shared_ptr<System::Windows::Forms::TreeNode>> GetVisibleNodes() const;

    void PaintSelf(cairo_t* cr) override;

protected:
    /// Raises SelectedNodeChanged; overrides call the base to keep the event.
    virtual void OnSelectedNodeChanged(const System::EventArgs& e) { m_selectedChanged.Raise(this, e); }
    void OnMouseDown(const System::Windows::Forms::MouseEventArgs& e) override;
    void OnMouseMove(const System::Windows::Forms::MouseEventArgs& e) override;
    void OnMouseLeave(const System::EventArgs& e) override;
    void OnMouseWheel(const System::Windows::Forms::MouseEventArgs& e) override;
    void OnKeyDown(System::Windows::Forms::KeyEventArgs& e) override;

private:
    void OpenTree();
    /// Builds the list's rows again, the highlight staying on `highlight`.
    void RefreshRows(const System::Windows::Forms::TreeNode* highlight);
    void ChooseHighlighted();
    void ToggleHighlighted(bool expand);
    void SelectVisibleByStep(int step);
    void CarryOut(const System::Windows::Forms::DropDownKeys::Request& request);
    void OnListItemChosen(System::Object* sender, const System::EventArgs& e);
    void OnListExpanderClicked(System::Object* sender, const System::EventArgs& e);

    System::Windows::Forms::TreeNodeCollection m_nodes{nullptr};
    std::shared_ptr<System::Windows::Forms::TreeNode> m_selected;
    System::Event<const System::EventArgs&> m_selectedChanged{SyncRoot()};
    std::shared_ptr<System::Windows::Forms::PopupListBox> m_list;
    std::vector<std::weak_ptr<System::Windows::Forms::TreeNode>> m_rowNodes;
    bool m_hot = false;
};

}  // namespace Corvane::UI::Controls::WinForms
