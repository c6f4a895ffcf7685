#pragma once

#include "platform/system/Object.h"

namespace Corvane::Olvenor::Interfaces {

class IPropertyContainer : public virtual System::Object {
public:
    virtual void ShowTool() = 0;
    virtual void CloseTool() = 0;
    virtual void RefreshPropertyViews() = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
