#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/zel/IMenuProvider.h"

namespace Corvane::Properties {

/// The menu providers a property pane asks, in order.
class MenuProviderList : public virtual System::Object {
public:
    /// The providers, as held.
    using Container = std::vector<std::shared_ptr<IMenuProvider>>;

    /// Throws System::ArgumentNullException for none.
    void Add(std::shared_ptr<IMenuProvider> provider);
    /// Takes out the last entry equal to the provider, if any.
    void Remove(const std::shared_ptr<IMenuProvider>& provider);
    /// Clear removes every provider; Count tells how many there are; begin and end iterate them in
    /// the order asked.
    ///@{
    void Clear() noexcept { m_providers.clear(); }
    size_t Count() const noexcept { return m_providers.size(); }
    Container::const_iterator begin() const noexcept { return m_providers.begin(); }
    Container::const_iterator end() const noexcept { return m_providers.end(); }
    ///@}

    /// The entries of every provider, in provider order.
    std::vector<std::string> GetMenuItems(const ZelObjects::IZelPropertyValue& value) const;

private:
    Container m_providers;
};

}  // namespace Corvane::Properties
