#pragma once

#include "platform/system/EventArgs.h"
#include "platform/zel/IZelInstance.h"

namespace Corvane::Olvenor::Interfaces {

class ZelInstanceChangedEventArgs : public System::EventArgs {
public:
    explicit ZelInstanceChangedEventArgs(ZelObjects::IZelInstance* instance) : m_instance(instance) {}
    ZelObjects::IZelInstance* GetZelInstance() const noexcept { return m_instance; }

private:
    ZelObjects::IZelInstance* m_instance;
};

}  // namespace Corvane::Olvenor::Interfaces
