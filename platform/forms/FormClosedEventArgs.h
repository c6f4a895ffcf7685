#pragma once

#include "platform/forms/Enums.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

/// What FormClosed tells: why the window closed.
class FormClosedEventArgs : public System::EventArgs {
public:
    /// Why the window closed (UserClosing for Close and the window system's close request).
    ///@{
    explicit FormClosedEventArgs(CloseReason reason) : m_reason(reason) {}
    CloseReason GetCloseReason() const { return m_reason; }
    ///@}

private:
    CloseReason m_reason;
};

}  // namespace System::Windows::Forms
