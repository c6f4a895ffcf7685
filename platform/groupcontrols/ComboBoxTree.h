#pragma once

#include <memory>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/TreeNode.h"
#include "platform/forms/TreeNodeCollection.h"

namespace Corvane::UI::Controls::WinForms {

// A combo box whose drop-down is a tree. Selecting a node shows its full path as the text.
class ComboBoxTree : public System::Windows::Forms::Control {
public:
    ComboBoxTree();

    System::Windows::Forms::TreeNodeCollection& GetNodes() { return m_nodes; }
    const System::Windows::Forms::TreeNodeCollection& GetNodes() const { return m_nodes; }

    const std::shared_ptr<System::Windows::Forms::TreeNode>& GetSelectedNode() const { return m_selected; }
    // Selects the node (null clears the selection and the text); a node of another tree
    // throws ArgumentException.
    virtual void SetSelectedNode(std::shared_ptr<System::Windows::Forms::TreeNode> node);
    // The first node, depth-first, whose full path equals the path; null when none.
    std::shared_ptr<System::Windows::Forms::TreeNode> FindNodeByPath(const std::string& path) const;
    bool ContainsNode(const System::Windows::Forms::TreeNode* node) const;

    virtual void AddSelectedNodeChanged(const System::Windows::Forms::EventHandler& h) { m_selectedChanged.Add(h); }
    virtual void RemoveSelectedNodeChanged(const System::Windows::Forms::EventHandler& h) {
        m_selectedChanged.Remove(h);
    }

    void PaintSelf(cairo_t* cr) override;

protected:
    virtual void OnSelectedNodeChanged(const System::EventArgs& e) { m_selectedChanged.Raise(this, e); }

private:
    System::Windows::Forms::TreeNodeCollection m_nodes{nullptr};
    std::shared_ptr<System::Windows::Forms::TreeNode> m_selected;
    System::Event<const System::EventArgs&> m_selectedChanged{SyncRoot()};
};

}  // namespace Corvane::UI::Controls::WinForms
