#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/host/AddIn.h"
#include "platform/host/MessageCenter.h"
#include "platform/system/DeferredError.h"
#include "platform/system/Exception.h"
#include "ui/contracts/IInteractiveTool.h"
#include "ui/contracts/IPropertyContainer.h"
#include "ui/contracts/IVornZelInstance.h"

namespace Corvane::Olvenor::UI {

/// What every tool base holds the same way: the instance and add-in given to Start, the container
/// from install until it is closed, the status-area shortcuts and the steps of Start and OnInstall
/// that all tools take. HostBase is the host's tool base the tool is; Contracts are the framework
/// contracts it implements. The host callbacks themselves, and what Start and Exit do after the
/// shared steps, belong to each tool base, because that is where the bases differ.
///
/// A container whose CloseTool fails (its values could not be stored) has closed its window all
/// the same; every tool base then goes on with its remaining steps (ending dynamics, exiting, the
/// end event, an element-set tool's save) and rethrows the failure last. Only the first failure
/// reaches the caller; a later one goes to the debug channel.
template <class HostBase, class... Contracts>
class InteractiveToolBase : public HostBase, public virtual Contracts... {
public:
    /// The container held from install until it is closed; none otherwise.
    std::shared_ptr<Interfaces::IPropertyContainer> GetPropertyViewsContainer() const override {
        return m_propertyContainer;
    }
    /// Replaces the container held (neither is shown or closed by this).
    void SetPropertyViewsContainer(std::shared_ptr<Interfaces::IPropertyContainer> container) override {
        m_propertyContainer = std::move(container);
    }
    /// The framework instance given to Start; none before.
    std::shared_ptr<Interfaces::IVornZelInstance> GetVornZelObject() const override { return m_vornInstance; }
    /// The add-in given to Start; none before, or when none was given.
    std::shared_ptr<QrixPlatformNET::AddIn> GetQuarrixApp() const override { return m_toolAddin; }

    /// Shows `cmdName` as the command in the host's status area.
    void ShowCommand(const std::string& cmdName) override {
        QrixPlatformNET::MessageCenter::GetInstance().SetStatusCommand(cmdName);
    }
    /// Shows `cmdPrompt` as the prompt in the host's status area.
    void ShowPrompt(const std::string& cmdPrompt) override {
        QrixPlatformNET::MessageCenter::GetInstance().SetStatusPrompt(cmdPrompt);
    }

protected:
    /// For host bases made without arguments.
    InteractiveToolBase()
        requires std::is_default_constructible_v<HostBase>
    = default;
    /// The host base gets (cmdNumber, cmdName).
    InteractiveToolBase(int cmdNumber, int cmdName)
        requires std::is_constructible_v<HostBase, int, int>
        : HostBase(cmdNumber, cmdName) {}

    /// The container the tool is to show, or none for a tool without a panel; once per install.
    virtual std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() = 0;

    /// Start up to and including the install. A missing instance is refused before anything
    /// changes; the add-in may be none. The instance is stored before the install so that
    /// DefinePropertyViews can already read it. What the host answers to the install is ignored.
    void StoreAndInstall(const std::shared_ptr<Interfaces::IVornZelInstance>& baseObject,
                         const std::shared_ptr<QrixPlatformNET::AddIn>& addIn) {
        if (!baseObject) throw System::ArgumentNullException("baseObject, cannot proceed with Placement");
        m_toolAddin = addIn;
        m_creationCalled = true;
        m_vornInstance = baseObject;
        this->InstallTool();
    }

    /// How OnInstall finds the container it shows after storing it.
    enum class ContainerReadBack {
        ThroughProperty,  ///< PropertyViewsContainer, read once to test and once to call
        StoredMember      ///< m_propertyContainer, read once
    };

    /// OnInstall before the host's install step: the subclass's container is stored through
    /// PropertyViewsContainer and shown. The host step follows in each tool's OnInstall.
    void DefineAndShowContainer(ContainerReadBack readBack) {
        SetPropertyViewsContainer(DefinePropertyViews());
        if (readBack == ContainerReadBack::ThroughProperty) {
            if (GetPropertyViewsContainer()) GetPropertyViewsContainer()->ShowTool();
        } else if (auto container = m_propertyContainer) {
            container->ShowTool();
        }
    }

    /// Closes the container if one is held, and lets go of it, also when its CloseTool fails
    /// (the window is closed by then; the failure passes on).
    void CloseContainer() {
        if (!m_propertyContainer) return;
        // Held here so that it lives through its own CloseTool; a container stored meanwhile
        // (a tool installed again from a close handler) is kept.
        auto container = m_propertyContainer;
        System::DeferredError failure("CloseContainer");
        failure.Run([&] { container->CloseTool(); });
        if (m_propertyContainer == container) m_propertyContainer = nullptr;
        failure.Rethrow();
    }

private:
    std::shared_ptr<Interfaces::IVornZelInstance> m_vornInstance;
    std::shared_ptr<QrixPlatformNET::AddIn> m_toolAddin;

protected:
    /// True once Start has accepted an instance; never set back.
    bool m_creationCalled = false;
    /// The tool's container from install until it is closed; not owned.
    std::shared_ptr<Interfaces::IPropertyContainer> m_propertyContainer;
};

}  // namespace Corvane::Olvenor::UI
