#pragma once

#include "platform/system/EventArgs.h"
#include "platform/zel/IZelInstance.h"

namespace Corvane::Olvenor::Interfaces {

/// The arguments of an instance change: the instance whose value changed.
class ZelInstanceChangedEventArgs : public System::EventArgs {
public:
    /// Names the changed instance (may be none); the instance is not owned.
    explicit ZelInstanceChangedEventArgs(ZelObjects::IZelInstance* instance) : m_instance(instance) {}
    /// The changed instance; may be none.
    ZelObjects::IZelInstance* GetZelInstance() const noexcept { return m_instance; }

private:
    ZelObjects::IZelInstance* m_instance;
};

}  // namespace Corvane::Olvenor::Interfaces
