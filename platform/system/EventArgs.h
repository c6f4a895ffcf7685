/*
 * Common base for event arguments; it adds no data itself.
 */
#pragma once

#include "platform/system/Object.h"

namespace System {

class EventArgs : public virtual Object {
public:
    static const EventArgs& Empty();
};

}  // namespace System
