#pragma once

#include <memory>
#include <string>

#include "ui/contracts/IPropertyContainer.h"
#include "ui/contracts/IVornZelInstance.h"

namespace Corvane::QrixPlatformNET {
class AddIn;
}

namespace Corvane::Olvenor::Interfaces {

// What placement and modify tools have in common; neither contract is the other.
class IInteractiveTool : public virtual System::Object {
public:
    virtual std::shared_ptr<IPropertyContainer> GetPropertyViewsContainer() const = 0;
    virtual void SetPropertyViewsContainer(std::shared_ptr<IPropertyContainer> container) = 0;
    virtual std::shared_ptr<IVornZelInstance> GetVornZelObject() const = 0;
    virtual std::shared_ptr<QrixPlatformNET::AddIn> GetQuarrixApp() const = 0;

    virtual void Start(std::shared_ptr<IVornZelInstance> baseObject, std::shared_ptr<QrixPlatformNET::AddIn> addIn) = 0;
    virtual void Exit() = 0;
    virtual void Rebuild() = 0;
    virtual void ShowCommand(const std::string& cmdName) = 0;
    virtual void ShowPrompt(const std::string& cmdPrompt) = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
