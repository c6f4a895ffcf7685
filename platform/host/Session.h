#pragma once

#include <memory>

#include "platform/host/VornModel.h"
#include "platform/system/Object.h"

namespace Corvane::QrixPlatformNET {

/// The host session. One per process.
class Session : public virtual System::Object {
public:
    /// The process's session, made at first use.
    static Session& GetInstance();

    /// The active model as it is now, or none when no model is open. Ask again after the active
    /// model changes: a VornModel keeps what the model was when it was given.
    std::shared_ptr<VornPlatformNET::VornModel> GetActiveVornModel() const;

private:
    Session() = default;
};

}  // namespace Corvane::QrixPlatformNET
