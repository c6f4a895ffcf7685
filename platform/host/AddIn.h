#pragma once

#include <memory>
#include <string>

#include "platform/host/IMatchLifetime.h"

namespace Corvane::QrixPlatformNET {

/// An application loaded into the host. Add-ins become known to the host through
/// SimulatedHost::RegisterAddIn; the host holds each registered add-in until Reset.
class AddIn : public virtual IMatchLifetime {
public:
    ///@{
    /// An add-in of that name and task id; the task id defaults to the name. Any text is taken,
    /// the empty one too; FindAddInByTaskId compares task ids exactly.
    explicit AddIn(std::string name);
    AddIn(std::string name, std::string taskId);
    ///@}

    /// The add-in's name (its ToString too) and the task id FindAddInByTaskId looks for; both as
    /// given when it was made.
    ///@{
    const std::string& GetName() const noexcept { return m_name; }
    const std::string& GetTaskId() const noexcept { return m_taskId; }
    ///@}

    /// The registered add-in whose task id equals `taskId` exactly; "" gives the add-in registered
    /// first. None when no registered add-in fits.
    static std::shared_ptr<AddIn> FindAddInByTaskId(const std::string& taskId);

    /// The add-in's name.
    std::string ToString() const override { return m_name; }

private:
    std::string m_name;
    std::string m_taskId;
};

}  // namespace Corvane::QrixPlatformNET
