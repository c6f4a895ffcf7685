#pragma once

#include "platform/system/Object.h"

namespace Corvane::Olvenor::Interfaces {

class IToolStateInstanceContainer : public virtual System::Object {};

}  // namespace Corvane::Olvenor::Interfaces
