#pragma once

#include "platform/system/Delegate.h"
#include "platform/system/EventArgs.h"

namespace Corvane::Olvenor::Interfaces {

/// The arguments of a placement event (the tool bases pass none).
class PlacementEventArgs : public System::EventArgs {};

/// The tool bases raise placement events with sender none and arguments none.
using PlacementEventDelegate = System::Delegate<PlacementEventArgs*>;

}  // namespace Corvane::Olvenor::Interfaces
