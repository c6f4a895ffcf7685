#pragma once

#include <memory>

#include "platform/host/EditElementHandle.h"
#include "platform/system/Object.h"

namespace Corvane::VornPlatformNET {

/// A design element given to add-ins: it owns a native element handle, and with it the
/// descriptor chain. Release (or Dispose) frees the chain, exactly once; later releases, and the
/// destructor after a release, do nothing.
class Element : public virtual System::Object {
public:
    /// Takes over `adopted` (may be null: an element without a descriptor).
    explicit Element(ZVElementDescr* adopted);
    ~Element() override;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    /// An element holding a copy of `descriptor` (which stays the caller's); none when the copy
    /// fails (a null descriptor).
    static std::shared_ptr<Element> FromCopyOf(const ZVElementDescr* descriptor);

    /// The element's native handle; none after a release.
    EditElementHandle* GetElementHandle() const noexcept { return m_handle.get(); }
    /// IsReleased tells whether the chain was freed (the element holds nothing any more); Release
    /// and Dispose free it the first time and do nothing afterwards.
    ///@{
    bool IsReleased() const noexcept { return !m_handle; }

    void Release();
    void Dispose() { Release(); }
    ///@}

private:
    std::unique_ptr<EditElementHandle> m_handle;
};

}  // namespace Corvane::VornPlatformNET
