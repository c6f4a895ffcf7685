/*
 * The base is built first, then both integers are stored as given.
 */
#include "platform/host/VornPrimitiveTool.h"

namespace Corvane::VornPlatformNET {

VornPrimitiveTool::VornPrimitiveTool(int commandNumber, int commandName)
    : m_commandNumber(commandNumber), m_commandName(commandName) {}

}  // namespace Corvane::VornPlatformNET
