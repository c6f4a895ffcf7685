#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/zel/IMenuProvider.h"

namespace Corvane::Properties {

/// The menu providers a property pane asks, in order.
class MenuProviderList : public virtual System::Object {
public:
    using Container = std::vector<std::shared_ptr<IMenuProvider>>;

    /// Throws System::ArgumentNullException for none.
    void Add(std::shared_ptr<IMenuProvider> provider);
    /// Takes out the last entry equal to the provider, if any.
    void Remove(const std::shared_ptr<IMenuProvider>& provider);
    void Clear() noexcept { m_providers.clear(); }
    size_t Count() const noexcept { return m_providers.size(); }
    Container::const_iterator begin() const noexcept { return m_providers.begin(); }
    Container::const_iterator end() const noexcept { return m_providers.end(); }

    /// The entries of every provider, in provider order.
    std::vector<std::string> GetMenuItems(const ZelObjects::IZelPropertyValue& value) const;

private:
    Container m_providers;
};

}  // namespace Corvane::Properties
