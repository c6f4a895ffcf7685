#pragma once

#include <memory>
#include <vector>

#include "platform/system/Object.h"

namespace System::Windows::Forms {

class ToolStrip;
class ToolStripItem;

class ToolStripItemCollection : public virtual System::Object {
public:
    using Items = std::vector<std::shared_ptr<ToolStripItem>>;

    explicit ToolStripItemCollection(ToolStrip& owner) : m_owner(owner) {}
    ~ToolStripItemCollection() override;
    ToolStripItemCollection(const ToolStripItemCollection&) = delete;
    ToolStripItemCollection& operator=(const ToolStripItemCollection&) = delete;

    /// Appends the item, taking it from the strip that held it; returns its index.
    int Add(std::shared_ptr<ToolStripItem> item);
    void Remove(ToolStripItem* item);
    void Clear();
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const std::shared_ptr<ToolStripItem>& operator[](size_t index) const;
    int IndexOf(const ToolStripItem* item) const;
    bool Contains(const ToolStripItem* item) const { return IndexOf(item) >= 0; }
    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }

private:
    ToolStrip& m_owner;
    Items m_items;
};

}  // namespace System::Windows::Forms
