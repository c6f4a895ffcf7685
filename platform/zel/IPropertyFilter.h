#pragma once

#include "platform/system/Object.h"
#include "platform/zel/IZelPropertyValue.h"

namespace Corvane::Properties {

/// Decides whether a property pane shows a value.
class IPropertyFilter : public virtual System::Object {
public:
    /// True when the pane may show the value; a value any filter refuses is left out.
    virtual bool Accepts(const ZelObjects::IZelPropertyValue& value) const = 0;
};

}  // namespace Corvane::Properties
