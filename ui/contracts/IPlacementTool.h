#pragma once

#include "ui/contracts/IInteractiveTool.h"
#include "ui/contracts/PlacementEventArgs.h"

namespace Corvane::Olvenor::Interfaces {

class IPlacementTool : public virtual IInteractiveTool {
public:
    virtual void AddOnStartPlacementEvent(const PlacementEventDelegate& handler) = 0;
    virtual void RemoveOnStartPlacementEvent(const PlacementEventDelegate& handler) = 0;
    virtual void AddOnEndPlacementEvent(const PlacementEventDelegate& handler) = 0;
    virtual void RemoveOnEndPlacementEvent(const PlacementEventDelegate& handler) = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
