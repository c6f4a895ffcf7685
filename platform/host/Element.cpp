/*
 * Wraps a descriptor chain in a handle that owns it, so releasing an element is just resetting one
 * pointer.
 */
#include "platform/host/Element.h"

namespace Corvane::VornPlatformNET {

Element::Element(ZVElementDescr* adopted) : m_handle(std::make_unique<EditElementHandle>(adopted)) {}

Element::~Element() { Release(); }

std::shared_ptr<Element> Element::FromCopyOf(const ZVElementDescr* descriptor) {
    ZVElementDescr* copy = nullptr;
    // A success status with a null copy counts as failure too.
    if (zevElmdscr_duplicate(&copy, descriptor) != ZV_SUCCESS || !copy) return nullptr;
    return std::make_shared<Element>(copy);
}

void Element::Release() {
    // Destroying the handle frees its chain.
    m_handle.reset();
}

}  // namespace Corvane::VornPlatformNET
