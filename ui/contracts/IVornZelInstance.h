#pragma once

#include <memory>
#include <string>

#include "platform/zel/IZelInstance.h"
#include "platform/zel/IZelSchema.h"

namespace Corvane::Olvenor::Interfaces {

/// The framework's design-file-bound wrapper of a data instance.
class IVornZelInstance : public virtual System::Object {
public:
    /// The name of the data instance's class.
    virtual std::string GetClassName() const = 0;
    /// The data instance whose values the panel edits. The framework may bind another one later;
    /// a container follows it when told to (ResetZelInstance).
    virtual std::shared_ptr<ZelObjects::IZelInstance> GetZelInstance() const = 0;
    /// The schema of the data instance's class.
    virtual std::shared_ptr<ZelObjects::IZelSchema> GetSchema() const = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
