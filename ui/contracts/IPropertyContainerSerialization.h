#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace System::Windows::Forms {
class Control;
}

namespace Corvane::Olvenor::Interfaces {

using ControlList = std::vector<std::shared_ptr<System::Windows::Forms::Control>>;

class IPropertyContainerSerialization : public virtual System::Object {
public:
    virtual bool Serialize(const ControlList& controls, const std::string& className) = 0;
    virtual bool Deserialize(const ControlList& controls, const std::string& className) = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
