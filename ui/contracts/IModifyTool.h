#pragma once

#include "ui/contracts/IInteractiveTool.h"

namespace Corvane::Olvenor::Interfaces {

class IModifyTool : public virtual IInteractiveTool {};

}  // namespace Corvane::Olvenor::Interfaces
