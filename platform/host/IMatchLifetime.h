#pragma once

#include "platform/system/Object.h"

namespace Corvane::QrixPlatformNET {

/// Something whose lifetime a host window can follow: a window attached to it as its owner lives
/// as long as it does (an add-in, above all).
class IMatchLifetime : public virtual System::Object {
public:
    ~IMatchLifetime() override = default;
};

}  // namespace Corvane::QrixPlatformNET
