#pragma once

#include "ui/contracts/IInteractiveTool.h"
#include "ui/contracts/PlacementEventArgs.h"

namespace Corvane::Olvenor::Interfaces {

/// A tool that places new elements: the interactive tool members and the start and end placement
/// events.
class IPlacementTool : public virtual IInteractiveTool {
public:
    /// Subscribes a handler to the start event, raised when a placement starts.
    virtual void AddOnStartPlacementEvent(const PlacementEventDelegate& handler) = 0;
    /// Removes the latest subscription equal to `handler` from the start event; nothing happens
    /// when there is none.
    virtual void RemoveOnStartPlacementEvent(const PlacementEventDelegate& handler) = 0;
    /// Subscribes a handler to the end event, raised when a placement ends.
    virtual void AddOnEndPlacementEvent(const PlacementEventDelegate& handler) = 0;
    /// Removes the latest subscription equal to `handler` from the end event; nothing happens when
    /// there is none.
    virtual void RemoveOnEndPlacementEvent(const PlacementEventDelegate& handler) = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
