#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace Corvane::ZelSystem::Extensibility {

/// Something the framework calls for host events of the categories it names.
class IEventHookHandler : public virtual System::Object {
public:
    /// The names of the event categories the framework is to pass to EventCallback (the library's
    /// containers name "QuarrixEvents").
    virtual std::vector<std::string> GetApplicationTypes() const = 0;
    /// Handles one event of `application`'s category; true when handled, with `returnCode` set for
    /// the host.
    virtual bool EventCallback(const std::string& application, std::int32_t hookCode, System::Object* args,
                               std::int32_t& returnCode) = 0;
};

}  // namespace Corvane::ZelSystem::Extensibility
