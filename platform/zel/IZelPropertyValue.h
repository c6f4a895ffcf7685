#pragma once

#include <string>

#include "platform/system/Object.h"
#include "platform/zel/ZelValue.h"

namespace Corvane::ZelObjects {

class IZelInstance;

/// One value of an instance as the library sees it: its access string, its flags and its native
/// value.
class IZelPropertyValue : public virtual System::Object {
public:
    /// The access string naming the property in its class ("Width", "Material"); whether the value
    /// is empty (null); whether it refuses changes (its definition is read-only); and whether it is
    /// of a primitive kind (every kind but Point).
    ///@{
    virtual std::string GetAccessString() const = 0;
    virtual bool IsNull() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsPrimitive() const = 0;
    ///@}
    /// The value itself, of its property's kind; the null value (monostate) when it is empty.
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
