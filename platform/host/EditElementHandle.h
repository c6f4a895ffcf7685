#pragma once

#include "platform/host/native/ZvElementDescr.h"
#include "platform/system/Object.h"

namespace Corvane::VornPlatformNET {

/// A native handle on one element descriptor chain, which it owns: the handle frees it, exactly
/// once, when it is invalidated or destroyed. Callers borrow the descriptor (GetElementDescrP)
/// and never free it.
class EditElementHandle : public virtual System::Object {
public:
    /// An empty handle.
    EditElementHandle() = default;
    /// Takes over `adopted` (may be null: an empty handle).
    explicit EditElementHandle(ZVElementDescr* adopted) : m_descr(adopted) {}
    ~EditElementHandle() override;
    EditElementHandle(const EditElementHandle&) = delete;
    EditElementHandle& operator=(const EditElementHandle&) = delete;

    /// The handle's own descriptor, or none; it stays the handle's.
    ZVElementDescr* GetElementDescrP() const noexcept { return m_descr; }
    /// Whether the handle holds a descriptor.
    bool IsValid() const noexcept { return m_descr != nullptr; }

    /// Frees the present descriptor and takes over `adopted`. Giving the handle its own
    /// descriptor again changes nothing.
    void SetElementDescr(ZVElementDescr* adopted);
    /// Gives up the descriptor without freeing it; the caller owns it from now on.
    ZVElementDescr* ExtractElementDescr() noexcept;
    /// Frees the descriptor; the handle is empty afterwards.
    void Invalidate();

private:
    ZVElementDescr* m_descr = nullptr;
};

}  // namespace Corvane::VornPlatformNET
