/*
 * Carries the reason a form closed to its handlers; the reason is set at construction and can only
 * be read.
 */
#pragma once

#include "platform/forms/Enums.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

class FormClosedEventArgs : public System::EventArgs {
public:
    explicit FormClosedEventArgs(CloseReason reason) : m_reason(reason) {}
    CloseReason GetCloseReason() const { return m_reason; }

private:
    CloseReason m_reason;
};

}  // namespace System::Windows::Forms
