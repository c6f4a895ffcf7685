#pragma once

#include "platform/forms/Enums.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

/// What FormClosing tells: why the window is closing, and a Cancel a handler can set.
class FormClosingEventArgs : public System::EventArgs {
public:
    /// Why the window is closing; the event starts with Cancel as given (false from Close).
    ///@{
    FormClosingEventArgs(CloseReason reason, bool cancel) : m_reason(reason), m_cancel(cancel) {}
    CloseReason GetCloseReason() const { return m_reason; }
    ///@}
    ///@{
    /// Whether the closing is called off: a handler that sets it keeps the window open and no
    /// FormClosed follows.
    bool GetCancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }
    ///@}

private:
    CloseReason m_reason;
    bool m_cancel;
};

}  // namespace System::Windows::Forms
