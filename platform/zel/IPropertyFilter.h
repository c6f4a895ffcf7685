#pragma once

#include "platform/system/Object.h"
#include "platform/zel/IZelPropertyValue.h"

namespace Corvane::Properties {

/// Decides whether a property pane shows a value.
class IPropertyFilter : public virtual System::Object {
public:
    virtual bool Accepts(const ZelObjects::IZelPropertyValue& value) const = 0;
};

}  // namespace Corvane::Properties
