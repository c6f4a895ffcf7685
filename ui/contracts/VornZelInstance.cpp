/*
 * Class name and schema are looked up through the wrapped instance's class definition on every
 * call, nothing being cached, so replacing the instance changes both answers at once.
 */
#include "ui/contracts/VornZelInstance.h"

#include "platform/system/Exception.h"

namespace Corvane::Olvenor::Interfaces {

VornZelInstance::VornZelInstance(std::shared_ptr<ZelObjects::IZelInstance> instance) {
    SetZelInstance(std::move(instance));
}

void VornZelInstance::SetZelInstance(std::shared_ptr<ZelObjects::IZelInstance> instance) {
    // GetClassName and GetSchema dereference m_instance untested, so none must be stopped here,
    // before the assignment.
    if (!instance) throw System::ArgumentNullException("instance");
    m_instance = std::move(instance);
}

std::string VornZelInstance::GetClassName() const {
    auto cls = m_instance->GetClassDefinition();
    return cls ? cls->GetName() : std::string();
}

std::shared_ptr<ZelObjects::IZelSchema> VornZelInstance::GetSchema() const {
    auto cls = m_instance->GetClassDefinition();
    return cls ? cls->GetSchema() : nullptr;
}

}  // namespace Corvane::Olvenor::Interfaces
