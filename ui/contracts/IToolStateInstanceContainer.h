#pragma once

#include "platform/system/Object.h"

namespace Corvane::Olvenor::Interfaces {

/// A holder of a tool's state instance; the library's containers do not offer one.
class IToolStateInstanceContainer : public virtual System::Object {};

}  // namespace Corvane::Olvenor::Interfaces
