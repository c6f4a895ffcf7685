#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/Delegate.h"
#include "platform/zel/IZelClass.h"
#include "platform/zel/IZelPropertyValue.h"
#include "platform/zel/ZelPropertyValueChangedEventArgs.h"

namespace Corvane::ZelObjects {

using ZelPropertyValueChangedHandler = System::Delegate<const ZelPropertyValueChangedEventArgs&>;

/// A data instance as the library sees it: the values of one object of a class, looked up by
/// access string, with an event after every change.
class IZelInstance : public virtual System::Object {
public:
    /// The class the instance was made from.
    virtual std::shared_ptr<IZelClass> GetClassDefinition() const = 0;
    /// A deep copy of the values still present; the copy has no subscribers.
    virtual std::shared_ptr<IZelInstance> Clone() const = 0;
    /// The values in their order; an entry may be none.
    virtual std::vector<std::shared_ptr<IZelPropertyValue>> GetPropertyValues() const = 0;
    /// The value with that access string; throws System::ArgumentException when there is none.
    virtual std::shared_ptr<IZelPropertyValue> GetPropertyValue(const std::string& accessString) const = 0;
    /// The value with that access string, or none.
    virtual std::shared_ptr<IZelPropertyValue> FindPropertyValue(const std::string& accessString) const = 0;
    /// Takes the value out of the instance for good (its GetInstance is none afterwards); a value
    /// that is not one of this instance's does nothing.
    virtual void RemoveValue(const std::shared_ptr<IZelPropertyValue>& value) = 0;

    ///@{
    /// Raised after every value change, with this instance as sender.
    virtual void AddZelPropertyValueChanged(const ZelPropertyValueChangedHandler& handler) = 0;
    virtual void RemoveZelPropertyValueChanged(const ZelPropertyValueChangedHandler& handler) = 0;
    ///@}
};

}  // namespace Corvane::ZelObjects
