#pragma once

#include "platform/host/VornPrimitiveTool.h"

namespace Corvane::VornPlatformNET {

/// The host's base of a tool that works on a set of elements. Its command integers are 0 and 0.
class VornElementSetTool : public VornPrimitiveTool {
public:
    VornElementSetTool();

    ///@{
    /// Whether the tool is to run dynamics; true unless set otherwise.
    virtual bool WantDynamics() { return m_wantDynamics; }
    void SetWantDynamics(bool value) noexcept { m_wantDynamics = value; }
    ///@}

protected:
    /// The host's element-set install step, recorded as "VornElementSetTool::OnInstall" in place
    /// of the plain tool's step; returns true.
    bool OnInstall() override;

private:
    bool m_wantDynamics = true;
};

}  // namespace Corvane::VornPlatformNET
