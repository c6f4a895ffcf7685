#pragma once

#include <string>
#include <vector>

#include "platform/system/Object.h"
#include "platform/zel/IZelPropertyValue.h"

namespace Corvane::Properties {

/// Offers the texts of context-menu entries for a value shown in a property pane.
class IMenuProvider : public virtual System::Object {
public:
    /// The texts of the entries to offer for the value, in order; none for a value it has nothing
    /// for.
    virtual std::vector<std::string> GetMenuItems(const ZelObjects::IZelPropertyValue& value) const = 0;
};

}  // namespace Corvane::Properties
