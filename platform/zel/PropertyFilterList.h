#pragma once

#include <memory>
#include <vector>

#include "platform/zel/IPropertyFilter.h"

namespace Corvane::Properties {

/// The filters a property pane applies, in order; a value is shown when every filter accepts it.
class PropertyFilterList : public virtual System::Object {
public:
    /// The filters, as held.
    using Container = std::vector<std::shared_ptr<IPropertyFilter>>;

    /// Throws System::ArgumentNullException for none.
    void Add(std::shared_ptr<IPropertyFilter> filter);
    /// Takes out the last entry equal to the filter, if any.
    void Remove(const std::shared_ptr<IPropertyFilter>& filter);
    /// Clear removes every filter; Count tells how many there are; begin and end iterate them in
    /// order.
    ///@{
    void Clear() noexcept { m_filters.clear(); }
    size_t Count() const noexcept { return m_filters.size(); }
    Container::const_iterator begin() const noexcept { return m_filters.begin(); }
    Container::const_iterator end() const noexcept { return m_filters.end(); }
    ///@}

    /// True when every filter accepts the value (an empty list accepts all).
    bool Accepts(const ZelObjects::IZelPropertyValue& value) const;

private:
    Container m_filters;
};

}  // namespace Corvane::Properties
