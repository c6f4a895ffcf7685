/*
 * Rethrows the held exception to read its text by type; a null pointer returns empty first,
 * because std::rethrow_exception requires a non-null one.
 */
#include "platform/forms/ThreadExceptionEventArgs.h"

#include "platform/system/Exception.h"

namespace System::Windows::Forms {

std::string ThreadExceptionEventArgs::GetMessage() const {
    if (!m_exception) return "";
    try {
        std::rethrow_exception(m_exception);
    } catch (const System::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

}  // namespace System::Windows::Forms
