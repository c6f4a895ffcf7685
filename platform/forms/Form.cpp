#include "platform/forms/Form.h"

#include "platform/system/Exception.h"

namespace System::Windows::Forms {

Form::Form() {
    SetVisible(false);
    SetSize({300, 300});
}

void Form::Show() {
    if (IsDisposed()) throw System::InvalidOperationException("Cannot access a disposed object.");
    m_closed = false;
    if (!m_loaded) {
        m_loaded = true;
        RaiseLoad(this, System::EventArgs::Empty());
    }
    SetVisible(true);
    if (!m_shown) {
        m_shown = true;
        RaiseShown(this, System::EventArgs::Empty());
    }
}

void Form::Close() {
    if (!m_shown || m_closed) return;
    FormClosingEventArgs closing(CloseReason::UserClosing, false);
    RaiseFormClosing(this, closing);
    if (closing.GetCancel()) return;
    SetVisible(false);
    m_closed = true;
    RaiseFormClosed(this, FormClosedEventArgs(CloseReason::UserClosing));
}

}  // namespace System::Windows::Forms
