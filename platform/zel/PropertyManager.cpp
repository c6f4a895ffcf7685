/*
 * Creates one manager on the first GetInstance call, with both lists empty but never null, and
 * returns that same one afterwards.
 */
#include "platform/zel/PropertyManager.h"

namespace Corvane::Properties {

PropertyManager::PropertyManager()
    : m_propertyFilters(std::make_shared<PropertyFilterList>()),
      m_menuProviders(std::make_shared<MenuProviderList>()) {}

PropertyManager& PropertyManager::GetInstance() {
    static PropertyManager instance;
    return instance;
}

}  // namespace Corvane::Properties
