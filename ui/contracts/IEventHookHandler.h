#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace Corvane::ZelSystem::Extensibility {

class IEventHookHandler : public virtual System::Object {
public:
    virtual std::vector<std::string> GetApplicationTypes() const = 0;
    virtual bool EventCallback(const std::string& application, std::int32_t hookCode, System::Object* args,
                               std::int32_t& returnCode) = 0;
};

}  // namespace Corvane::ZelSystem::Extensibility
