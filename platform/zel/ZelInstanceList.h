#pragma once

#include <memory>
#include <vector>

#include "platform/zel/IZelInstance.h"

namespace Corvane::ZelObjects {

/// A growable list of instances, as handed to a property pane. Entries may be none; the pane
/// passes over them.
class ZelInstanceList : public virtual System::Object {
public:
    /// The instances, as held.
    using Container = std::vector<std::shared_ptr<IZelInstance>>;

    /// Add appends an instance (none too), Clear removes all, Count tells how many there are.
    ///@{
    void Add(std::shared_ptr<IZelInstance> instance) { m_items.push_back(std::move(instance)); }
    void Clear() noexcept { m_items.clear(); }
    size_t Count() const noexcept { return m_items.size(); }
    ///@}
    /// Throws System::ArgumentOutOfRangeException for an index not below Count().
    const std::shared_ptr<IZelInstance>& operator[](size_t index) const;
    /// Iteration in order.
    ///@{
    Container::const_iterator begin() const noexcept { return m_items.begin(); }
    Container::const_iterator end() const noexcept { return m_items.end(); }
    ///@}

    ///@{
    /// Whether the instances carry two-dimensional data.
    bool GetHas2DData() const noexcept { return m_has2DData; }
    void SetHas2DData(bool value) noexcept { m_has2DData = value; }
    ///@}

private:
    Container m_items;
    bool m_has2DData = false;
};

}  // namespace Corvane::ZelObjects
