#pragma once

#include "platform/system/Object.h"

namespace Corvane::Olvenor::Interfaces {

/// A tool's panel, as the tools see it.
class IPropertyContainer : public virtual System::Object {
public:
    /// Builds the panel, docks it in the host and shows it.
    virtual void ShowTool() = 0;
    /// Stores the panel's values, closes it and takes it out of the host.
    virtual void CloseTool() = 0;
    /// Shows the instance's values again after the tool changed them wholesale.
    virtual void RefreshPropertyViews() = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
