/*
 * Supplies one shared, constant argument object, built on first use.
 */
#include "platform/system/EventArgs.h"

namespace System {

const EventArgs& EventArgs::Empty() {
    static const EventArgs empty;
    return empty;
}

}  // namespace System
