#pragma once

#include <memory>
#include <string>

#include "platform/forms/TreeNodeCollection.h"
#include "platform/system/Object.h"

namespace System::Windows::Forms {

/// A node of a tree, as the tree combo box shows it: a text, a name, child nodes, and whether its
/// children are shown. It belongs to at most one collection.
class TreeNode : public virtual System::Object {
public:
    /// What GetFullPath puts between the texts: a backslash.
    static constexpr const char* PathSeparator = "\\";

    ///@{
    /// A node with no text, or with the text given; nodes are not copied.
    TreeNode() = default;
    explicit TreeNode(std::string text) : m_text(std::move(text)) {}
    ///@}
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    ///@{
    /// The text shown for the node (empty by default); also what GetFullPath joins.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    ///@}
    ///@{
    /// The node's name: empty by default, never shown; code finds nodes by it.
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    ///@}

    ///@{
    /// The node's children, in order.
    TreeNodeCollection& GetNodes() { return m_nodes; }
    const TreeNodeCollection& GetNodes() const { return m_nodes; }
    ///@}
    /// The parent node, or null for a root node (or one in no tree).
    TreeNode* GetParent() const { return m_parent; }
    /// The collection holding this node (a parent's nodes or a tree's roots), or null.
    TreeNodeCollection* GetCollection() const { return m_collection; }

    /// Texts from the root down to this node, joined by "\".
    std::string GetFullPath() const;
    /// 0 for a root node.
    int GetLevel() const;
    /// Whether a tree shows the node's children; nodes start collapsed.
    ///@{
    bool IsExpanded() const { return m_expanded; }
    void Expand() { m_expanded = true; }
    void Collapse() { m_expanded = false; }
    void Toggle() { m_expanded = !m_expanded; }
    ///@}
    /// "TreeNode: " followed by the text.
    std::string ToString() const override { return "TreeNode: " + m_text; }

private:
    friend class TreeNodeCollection;

    std::string m_text;
    std::string m_name;
    TreeNodeCollection m_nodes{this};
    TreeNode* m_parent = nullptr;
    TreeNodeCollection* m_collection = nullptr;
    bool m_expanded = false;
};

}  // namespace System::Windows::Forms
