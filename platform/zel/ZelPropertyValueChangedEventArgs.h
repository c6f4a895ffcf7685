#pragma once

#include <memory>

#include "platform/system/EventArgs.h"
#include "platform/zel/IZelPropertyValue.h"

namespace Corvane::ZelObjects {

/// What ZelPropertyValueChanged tells: which value changed (its new value is already stored).
class ZelPropertyValueChangedEventArgs : public System::EventArgs {
public:
    /// The value that changed.
    ///@{
    explicit ZelPropertyValueChangedEventArgs(std::shared_ptr<IZelPropertyValue> value)
        : m_value(std::move(value)) {}
    const std::shared_ptr<IZelPropertyValue>& GetPropertyValue() const noexcept { return m_value; }
    ///@}

private:
    std::shared_ptr<IZelPropertyValue> m_value;
};

}  // namespace Corvane::ZelObjects
