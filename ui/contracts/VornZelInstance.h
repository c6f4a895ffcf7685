#pragma once

#include <memory>

#include "ui/contracts/IVornZelInstance.h"

namespace Corvane::Olvenor::Interfaces {

/// A plain framework instance around one data instance, for add-ins and tests that run without
/// the framework. The data instance can be replaced, as the framework does when it rebinds one.
class VornZelInstance : public virtual IVornZelInstance {
public:
    /// Wraps `instance`; throws System::ArgumentNullException for none.
    explicit VornZelInstance(std::shared_ptr<ZelObjects::IZelInstance> instance);

    /// The name of the instance's class; empty when the instance has no class.
    std::string GetClassName() const override;
    /// The data instance wrapped now; never none.
    std::shared_ptr<ZelObjects::IZelInstance> GetZelInstance() const override { return m_instance; }
    /// The schema of the instance's class; none when the instance has no class.
    std::shared_ptr<ZelObjects::IZelSchema> GetSchema() const override;

    /// Wraps another data instance; throws System::ArgumentNullException for none, keeping the one
    /// wrapped.
    void SetZelInstance(std::shared_ptr<ZelObjects::IZelInstance> instance);

private:
    std::shared_ptr<ZelObjects::IZelInstance> m_instance;
};

}  // namespace Corvane::Olvenor::Interfaces
