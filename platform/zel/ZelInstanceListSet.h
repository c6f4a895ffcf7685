#pragma once

#include <memory>
#include <vector>

#include "platform/zel/ZelInstanceList.h"

namespace Corvane::ZelObjects {

/// A growable list of instance lists. Entries may be none.
class ZelInstanceListSet : public virtual System::Object {
public:
    /// The lists, as held.
    using Container = std::vector<std::shared_ptr<ZelInstanceList>>;

    /// Add appends a list (none too), Clear removes all, Count tells how many there are.
    ///@{
    void Add(std::shared_ptr<ZelInstanceList> list) { m_lists.push_back(std::move(list)); }
    void Clear() noexcept { m_lists.clear(); }
    size_t Count() const noexcept { return m_lists.size(); }
    ///@}
    /// Throws System::ArgumentOutOfRangeException for an index not below Count().
    const std::shared_ptr<ZelInstanceList>& operator[](size_t index) const;
    /// Iteration in order.
    ///@{
    Container::const_iterator begin() const noexcept { return m_lists.begin(); }
    Container::const_iterator end() const noexcept { return m_lists.end(); }
    ///@}

private:
    Container m_lists;
};

}  // namespace Corvane::ZelObjects
