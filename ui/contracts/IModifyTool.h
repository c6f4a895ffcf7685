#pragma once

#include "ui/contracts/IInteractiveTool.h"

namespace Corvane::Olvenor::Interfaces {

/// A tool that modifies existing elements: the interactive tool members, without placement events.
class IModifyTool : public virtual IInteractiveTool {};

}  // namespace Corvane::Olvenor::Interfaces
