#pragma once

#include <string>

#include "platform/system/Object.h"
#include "platform/zel/ZelValue.h"

namespace Corvane::ZelObjects {

class IZelInstance;

class IZelPropertyValue : public virtual System::Object {
public:
    virtual std::string GetAccessString() const = 0;
    virtual bool IsNull() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsPrimitive() const = 0;
    ///@{
    virtual ZelValue GetNativeValue() const = 0;
    /// Refuses (throws System::ArgumentException) a value of the wrong kind or a read-only value.
    virtual void SetNativeValue(const ZelValue& value) = 0;
    ///@}
    /// The instance that holds this value; none once the value was removed from it or the
    /// instance is gone.
    virtual IZelInstance* GetInstance() const = 0;
};

}  // namespace Corvane::ZelObjects
