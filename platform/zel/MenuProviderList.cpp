/*
 * Keeps menu providers in the order they were added and joins their entries for one property value
 * into a single list; a provider added twice is asked twice.
 */
#include "platform/zel/MenuProviderList.h"

#include <algorithm>
#include <iterator>

#include "platform/system/Exception.h"

namespace Corvane::Properties {

void MenuProviderList::Add(std::shared_ptr<IMenuProvider> provider) {
    if (!provider) throw System::ArgumentNullException("provider");
    m_providers.push_back(std::move(provider));
}

void MenuProviderList::Remove(const std::shared_ptr<IMenuProvider>& provider) {
    const auto it = std::find(m_providers.rbegin(), m_providers.rend(), provider);
    // std::next(it).base() points at the element found, it.base() one past it: removing A from [A,
    // B, A] erases index 2.
    if (it != m_providers.rend()) m_providers.erase(std::next(it).base());
}

std::vector<std::string> MenuProviderList::GetMenuItems(const ZelObjects::IZelPropertyValue& value) const {
    std::vector<std::string> items;
    for (const auto& provider : m_providers) {
        auto more = provider->GetMenuItems(value);
        items.insert(items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return items;
}

}  // namespace Corvane::Properties
