#pragma once

#include "platform/system/Object.h"

namespace System {

/// The base of every event's arguments; an event with nothing to tell passes Empty().
class EventArgs : public virtual Object {
public:
    /// The one shared instance of arguments that tell nothing.
    static const EventArgs& Empty();
};

}  // namespace System
