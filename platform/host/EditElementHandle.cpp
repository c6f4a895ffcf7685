/*
 * Holds the freeing side of a handle that owns one descriptor chain: each way of giving the chain
 * up leaves m_descr null, so the destructor's Invalidate then has nothing to free.
 */
#include "platform/host/EditElementHandle.h"

namespace Corvane::VornPlatformNET {

EditElementHandle::~EditElementHandle() { Invalidate(); }

void EditElementHandle::SetElementDescr(ZVElementDescr* adopted) {
    // Without this test Invalidate would free the very chain that is then stored.
    if (adopted == m_descr) return;
    Invalidate();
    m_descr = adopted;
}

ZVElementDescr* EditElementHandle::ExtractElementDescr() noexcept {
    ZVElementDescr* descr = m_descr;
    m_descr = nullptr;
    return descr;
}

void EditElementHandle::Invalidate() {
    if (m_descr) zevElmdscr_freeAll(&m_descr);
    m_descr = nullptr;
}

}  // namespace Corvane::VornPlatformNET
