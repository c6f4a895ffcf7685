#pragma once

#include <memory>

#include "platform/zel/MenuProviderList.h"
#include "platform/zel/PropertyFilterList.h"

namespace Corvane::Properties {

/// The process-wide filters and menu providers that property panes are made with.
class PropertyManager : public virtual System::Object {
public:
    /// The one manager of the process, made at first use.
    static PropertyManager& GetInstance();

    /// The filters and menu providers a new property pane gets when it is not given its own (never
    /// null; empty until an add-in adds to them).
    ///@{
    const std::shared_ptr<PropertyFilterList>& GetPropertyFilters() const noexcept {
        return m_propertyFilters;
    }
    const std::shared_ptr<MenuProviderList>& GetMenuProviders() const noexcept { return m_menuProviders; }
    ///@}

private:
    PropertyManager();

    std::shared_ptr<PropertyFilterList> m_propertyFilters;
    std::shared_ptr<MenuProviderList> m_menuProviders;
};

}  // namespace Corvane::Properties
