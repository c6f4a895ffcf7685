#pragma once

#include <memory>
#include <string>

#include "ui/contracts/IPropertyContainer.h"
#include "ui/contracts/IVornZelInstance.h"

namespace Corvane::QrixPlatformNET {
class AddIn;
}

namespace Corvane::Olvenor::Interfaces {

/// What placement and modify tools have in common; neither contract is the other.
class IInteractiveTool : public virtual System::Object {
public:
    /// The tool's panel while the tool is installed; none before and after.
    virtual std::shared_ptr<IPropertyContainer> GetPropertyViewsContainer() const = 0;
    /// Replaces the tool's panel (not shown or closed by this).
    virtual void SetPropertyViewsContainer(std::shared_ptr<IPropertyContainer> container) = 0;
    /// The framework instance given to Start; none before.
    virtual std::shared_ptr<IVornZelInstance> GetVornZelObject() const = 0;
    /// The add-in given to Start; none before (or when none was given).
    virtual std::shared_ptr<QrixPlatformNET::AddIn> GetQuarrixApp() const = 0;

    /// Keeps the instance and the add-in and has the host install the tool, which opens its panel.
    virtual void Start(std::shared_ptr<IVornZelInstance> baseObject, std::shared_ptr<QrixPlatformNET::AddIn> addIn) = 0;
    /// Ends the tool.
    virtual void Exit() = 0;
    /// Rebuilds what the tool shows or places from the instance's current values.
    virtual void Rebuild() = 0;
    /// Shows `cmdName` as the command in the host's status area.
    virtual void ShowCommand(const std::string& cmdName) = 0;
    /// Shows `cmdPrompt` as the prompt in the host's status area.
    virtual void ShowPrompt(const std::string& cmdPrompt) = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
