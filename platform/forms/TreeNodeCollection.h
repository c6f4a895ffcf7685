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
    using Items = std::vector<std::shared_ptr<TreeNode>>;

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
    void Remove(TreeNode* node);
    void Clear();

    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const std::shared_ptr<TreeNode>& operator[](size_t index) const;
    int IndexOf(const TreeNode* node) const;
    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }

    TreeNode* Owner() const { return m_owner; }

private:
    TreeNode* m_owner;
    Items m_items;
};

}  // namespace System::Windows::Forms
