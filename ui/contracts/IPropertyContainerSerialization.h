#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace System::Windows::Forms {
class Control;
}

namespace Corvane::Olvenor::Interfaces {

/// The controls whose values a serializer stores and restores.
using ControlList = std::vector<std::shared_ptr<System::Windows::Forms::Control>>;

/// Stores and restores the values of a panel's controls for a data class.
class IPropertyContainerSerialization : public virtual System::Object {
public:
    /// Stores the controls' values for `className`; the result tells whether they were stored
    /// (callers may ignore it).
    virtual bool Serialize(const ControlList& controls, const std::string& className) = 0;
    /// Restores the controls' values stored for `className`; the result tells whether anything was
    /// read (callers may ignore it).
    virtual bool Deserialize(const ControlList& controls, const std::string& className) = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
