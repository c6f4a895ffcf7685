/*
 * Stores an add-in's name and task id, and searches the host's registered add-ins in registration
 * order.
 */
#include "platform/host/AddIn.h"

#include "platform/host/HostState.h"

namespace Corvane::QrixPlatformNET {

// The name is copied before it is moved from, which relies on m_name being declared before
// m_taskId.
AddIn::AddIn(std::string name) : m_name(name), m_taskId(std::move(name)) {}

AddIn::AddIn(std::string name, std::string taskId) : m_name(std::move(name)), m_taskId(std::move(taskId)) {}

std::shared_ptr<AddIn> AddIn::FindAddInByTaskId(const std::string& taskId) {
    const auto& addIns = Detail::State().addIns;
    if (taskId.empty()) return addIns.empty() ? nullptr : addIns.front();
    for (const auto& addIn : addIns)
        if (addIn->GetTaskId() == taskId) return addIn;
    return nullptr;
}

}  // namespace Corvane::QrixPlatformNET
