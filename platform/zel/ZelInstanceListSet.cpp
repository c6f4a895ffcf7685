/*
 * Supplies the range-checked index access to the set's lists; the entry returned may itself be
 * none.
 */
#include "platform/zel/ZelInstanceListSet.h"

#include <string>

#include "platform/system/Exception.h"

namespace Corvane::ZelObjects {

const std::shared_ptr<ZelInstanceList>& ZelInstanceListSet::operator[](size_t index) const {
    // With two lists, indexes 0 and 1 pass and 2 throws; an empty set refuses every index.
    if (index >= m_lists.size())
        throw System::ArgumentOutOfRangeException("index", "Index " + std::to_string(index) +
                                                               " is not below the count " +
                                                               std::to_string(m_lists.size()) + ".");
    return m_lists[index];
}

}  // namespace Corvane::ZelObjects
