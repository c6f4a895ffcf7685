#pragma once

#include "platform/host/VornTool.h"

namespace Corvane::VornPlatformNET {

/// The host's base of a primitive (placement or modify) tool. The two integers name the command
/// the tool runs for; the host keeps them and gives them no further meaning.
class VornPrimitiveTool : public VornTool {
public:
    /// The command number and name the tool was made with.
    ///@{
    VornPrimitiveTool(int commandNumber, int commandName);

    int GetCommandNumber() const noexcept { return m_commandNumber; }
    int GetCommandName() const noexcept { return m_commandName; }
    ///@}

private:
    int m_commandNumber;
    int m_commandName;
};

}  // namespace Corvane::VornPlatformNET
