#pragma once

// Internal to the library (the preview controls); not part of the interface offered to add-ins.

#include "platform/host/native/ZvElementDescr.h"

namespace Corvane::Olvenor::UI {

/// A descriptor chain this code received from the host and must free, also when a later step
/// fails with an error.
class OwnedDescriptor {
public:
    /// Holds no chain.
    OwnedDescriptor() = default;
    /// Frees the chain held.
    ~OwnedDescriptor() { Reset(); }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

    /// Where a host call writes the chain it hands out; frees any chain held before.
    ZVElementDescr** Receive() {
        Reset();
        return &m_descr;
    }
    /// The chain held; none when empty.
    ZVElementDescr* Get() const noexcept { return m_descr; }
    /// Whether a chain is held.
    explicit operator bool() const noexcept { return m_descr != nullptr; }
    /// Frees the chain held, if any.
    void Reset() {
        if (m_descr) zevElmdscr_freeAll(&m_descr);
        m_descr = nullptr;
    }

private:
    ZVElementDescr* m_descr = nullptr;
};

}  // namespace Corvane::Olvenor::UI
