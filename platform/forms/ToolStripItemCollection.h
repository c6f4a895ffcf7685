#pragma once

#include <memory>
#include <vector>

#include "platform/system/Object.h"

namespace System::Windows::Forms {

class ToolStrip;
class ToolStripItem;

/// The ordered items of a tool strip, left to right. An item is on one strip at a time.
class ToolStripItemCollection : public virtual System::Object {
public:
    /// The items, as held.
    using Items = std::vector<std::shared_ptr<ToolStripItem>>;

    /// The (empty) items of `owner`; a collection belongs to its strip and is not copied.
    explicit ToolStripItemCollection(ToolStrip& owner) : m_owner(owner) {}
    ~ToolStripItemCollection() override;
    ToolStripItemCollection(const ToolStripItemCollection&) = delete;
    ToolStripItemCollection& operator=(const ToolStripItemCollection&) = delete;

    /// Appends the item, taking it from the strip that held it; returns its index.
    int Add(std::shared_ptr<ToolStripItem> item);
    /// Remove takes one item off the strip (an item not on it is ignored), Clear every item; the
    /// strip places and repaints the rest.
    ///@{
    void Remove(ToolStripItem* item);
    void Clear();
    ///@}
    /// How many items there are, and the item at an index (one out of range throws
    /// ArgumentOutOfRangeException).
    ///@{
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const std::shared_ptr<ToolStripItem>& operator[](size_t index) const;
    ///@}
    /// The item's index, or -1 when it is not on the strip; Contains is IndexOf() >= 0.
    ///@{
    int IndexOf(const ToolStripItem* item) const;
    bool Contains(const ToolStripItem* item) const { return IndexOf(item) >= 0; }
    ///@}
    /// Iteration in order; the collection must not change meanwhile.
    ///@{
    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }
    ///@}

private:
    // Must stay valid as long as the collection does; ToolStrip meets this by holding its
    // collection as a member.
    ToolStrip& m_owner;
    Items m_items;
};

}  // namespace System::Windows::Forms
