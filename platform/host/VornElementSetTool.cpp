/*
 * Gives the element-set tool its zero command integers and an install step that logs its own entry
 * without calling the base step.
 */
#include "platform/host/VornElementSetTool.h"

#include "platform/host/HostState.h"

namespace Corvane::VornPlatformNET {

VornElementSetTool::VornElementSetTool() : VornPrimitiveTool(0, 0) {}

bool VornElementSetTool::OnInstall() {
    QrixPlatformNET::Detail::State().Log("VornElementSetTool::OnInstall", this);
    return true;
}

}  // namespace Corvane::VornPlatformNET
