#pragma once

#include "platform/forms/Enums.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

class FormClosingEventArgs : public System::EventArgs {
public:
    FormClosingEventArgs(CloseReason reason, bool cancel) : m_reason(reason), m_cancel(cancel) {}
    CloseReason GetCloseReason() const { return m_reason; }
    ///@{
    bool GetCancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }
    ///@}

private:
    CloseReason m_reason;
    bool m_cancel;
};

}  // namespace System::Windows::Forms
