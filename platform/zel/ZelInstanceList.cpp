/*
 * Supplies the range-checked index access of the instance list, with the error built in a helper
 * that never returns.
 */
#include "platform/zel/ZelInstanceList.h"

#include <string>

#include "platform/system/Exception.h"

namespace Corvane::ZelObjects {

namespace {

[[noreturn]] void OutOfRange(size_t index, size_t count) {
    throw System::ArgumentOutOfRangeException(
        "index", "Index " + std::to_string(index) + " is not below the count " + std::to_string(count) + ".");
}

}  // namespace

const std::shared_ptr<IZelInstance>& ZelInstanceList::operator[](size_t index) const {
    // size_t is unsigned, so a -1 passed in wraps to a huge index and is caught here too.
    if (index >= m_items.size()) OutOfRange(index, m_items.size());
    return m_items[index];
}

}  // namespace Corvane::ZelObjects
