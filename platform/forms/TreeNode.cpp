/*
 * Maintains a tree in which collections share ownership of their nodes, while nodes point back to
 * parent and collection with plain pointers. Add and Remove change both sides together, so a node
 * sits in one collection at most; paths and levels come from walking the parent pointers.
 */
#include "platform/forms/TreeNode.h"

#include <vector>

#include "platform/system/Exception.h"

namespace System::Windows::Forms {

std::string TreeNode::GetFullPath() const {
    std::vector<const TreeNode*> chain;
    for (const TreeNode* n = this; n; n = n->m_parent) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The separator is left out only before the root. The iterator test keeps it after a root
        // with empty text: an empty root and a child "a" give "\a".
        if (!path.empty() || it != chain.rbegin()) path += PathSeparator;
        path += (*it)->m_text;
    }
    return path;
}

int TreeNode::GetLevel() const {
    int level = 0;
    for (const TreeNode* n = m_parent; n; n = n->m_parent) ++level;
    return level;
}

TreeNodeCollection::~TreeNodeCollection() {
    for (const auto& node : m_items) {
        node->m_parent = nullptr;
        node->m_collection = nullptr;
    }
}

std::shared_ptr<TreeNode> TreeNodeCollection::Add(std::shared_ptr<TreeNode> node) {
    if (!node) throw System::ArgumentNullException("node");
    // The walk starts at the owning node itself, so adding a node to its own list is refused too;
    // shared ownership would otherwise form a cycle that is never freed.
    for (const TreeNode* p = m_owner; p; p = p->m_parent)
        if (p == node.get())
            throw System::ArgumentException("A node cannot be added to its own subtree.", "node");
    // Comes after the checks, so a refused node stays where it was.
    if (node->m_collection) node->m_collection->Remove(node.get());
    m_items.push_back(node);
    node->m_parent = m_owner;
    node->m_collection = this;
    return node;
}

std::shared_ptr<TreeNode> TreeNodeCollection::Add(std::string text) {
    return Add(std::make_shared<TreeNode>(std::move(text)));
}

void TreeNodeCollection::Remove(TreeNode* node) {
    int index = IndexOf(node);
    if (index < 0) return;
    std::shared_ptr<TreeNode> keep = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    keep->m_parent = nullptr;
    keep->m_collection = nullptr;
}

void TreeNodeCollection::Clear() {
    while (!m_items.empty()) Remove(m_items.back().get());
}

const std::shared_ptr<TreeNode>& TreeNodeCollection::operator[](size_t index) const {
    if (index >= m_items.size()) throw System::ArgumentOutOfRangeException("index", "Index was out of range.");
    return m_items[index];
}

int TreeNodeCollection::IndexOf(const TreeNode* node) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == node) return static_cast<int>(i);
    return -1;
}

}  // namespace System::Windows::Forms
