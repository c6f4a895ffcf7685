/*
 * Keeps the first exception it is given for a later rethrow, and turns each later one into a debug
 * line under the operation's name.
 */
#include "platform/system/DeferredError.h"

#include "platform/system/Debug.h"

namespace System {

void DeferredError::Rethrow() const {
    if (m_first) std::rethrow_exception(m_first);
}

void DeferredError::Keep(std::exception_ptr error) {
    if (!m_first) {
        m_first = std::move(error);
        return;
    }
    std::string message;
    try {
        // An exception_ptr gives no access to its text, so it is thrown again here to be caught by
        // type.
        std::rethrow_exception(error);
    } catch (const std::exception& later) {
        message = later.what();
    } catch (...) {
        message = "an error that is not a std::exception";
    }
    Diagnostics::Debug::WriteLine(m_operation + ": " + message +
                                  " (raised after an earlier failure, which is reported instead)");
}

}  // namespace System
