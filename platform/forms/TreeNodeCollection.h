#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace System::Windows::Forms {

class TreeNode;

/// The ordered child nodes of a node, or the root nodes of a tree (owner null).
class TreeNodeCollection : public virtual System::Object {
public:
    /// The nodes, as held.
    using Items = std::vector<std::shared_ptr<TreeNode>>;

    /// The (empty) children of `owner` (null: a tree's roots); a collection is not copied.
    explicit TreeNodeCollection(TreeNode* owner) : m_owner(owner) {}
    ~TreeNodeCollection() override;
    TreeNodeCollection(const TreeNodeCollection&) = delete;
    TreeNodeCollection& operator=(const TreeNodeCollection&) = delete;

    ///@{
    /// Appends the node, taking it from the collection that held it. Adding a node to its own
    /// subtree throws ArgumentException.
    std::shared_ptr<TreeNode> Add(std::shared_ptr<TreeNode> node);
    std::shared_ptr<TreeNode> Add(std::string text);
    ///@}
    /// Remove takes one node out (a node not in the collection is ignored), Clear every node; a
    /// removed node has no parent afterwards.
    ///@{
    void Remove(TreeNode* node);
    void Clear();
    ///@}

    /// How many nodes there are, and the node at an index (one out of range throws
    /// ArgumentOutOfRangeException).
    ///@{
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const std::shared_ptr<TreeNode>& operator[](size_t index) const;
    ///@}
    /// The node's index, or -1 when it is not in the collection.
    int IndexOf(const TreeNode* node) const;
    /// Iteration in order; the collection must not change meanwhile.
    ///@{
    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }
    ///@}

    /// The node whose children these are; null for a tree's roots.
    TreeNode* Owner() const { return m_owner; }

private:
    TreeNode* m_owner;
    Items m_items;
};

}  // namespace System::Windows::Forms
