#pragma once

#include <memory>

#include "ui/contracts/IVornZelInstance.h"

namespace Corvane::Olvenor::Interfaces {

// A plain framework instance around one data instance, for add-ins and tests that run without
// the framework. The data instance can be replaced, as the framework does when it rebinds one.
class VornZelInstance : public virtual IVornZelInstance {
public:
    explicit VornZelInstance(std::shared_ptr<ZelObjects::IZelInstance> instance);

    std::string GetClassName() const override;
    std::shared_ptr<ZelObjects::IZelInstance> GetZelInstance() const override { return m_instance; }
    std::shared_ptr<ZelObjects::IZelSchema> GetSchema() const override;

    void SetZelInstance(std::shared_ptr<ZelObjects::IZelInstance> instance);

private:
    std::shared_ptr<ZelObjects::IZelInstance> m_instance;
};

}  // namespace Corvane::Olvenor::Interfaces
