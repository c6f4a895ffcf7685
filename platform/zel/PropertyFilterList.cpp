/*
 * Holds filters in the order they were added and lets a value through only when none of them
 * refuses it.
 */
#include "platform/zel/PropertyFilterList.h"

#include <algorithm>

#include "platform/system/Exception.h"

namespace Corvane::Properties {

void PropertyFilterList::Add(std::shared_ptr<IPropertyFilter> filter) {
    if (!filter) throw System::ArgumentNullException("filter");
    m_filters.push_back(std::move(filter));
}

void PropertyFilterList::Remove(const std::shared_ptr<IPropertyFilter>& filter) {
    const auto it = std::find(m_filters.rbegin(), m_filters.rend(), filter);
    if (it != m_filters.rend()) m_filters.erase(std::next(it).base());
}

bool PropertyFilterList::Accepts(const ZelObjects::IZelPropertyValue& value) const {
    // Stops at the first filter that refuses, so later ones are not asked; an empty list accepts
    // every value.
    return std::all_of(m_filters.begin(), m_filters.end(), [&](const auto& f) { return f->Accepts(value); });
}

}  // namespace Corvane::Properties
