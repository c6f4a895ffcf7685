#pragma once

#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

/// A character typed into the focused control: a Unicode code point, control characters
/// included (`'\r'` for Enter, `'\b'` for Backspace, 27 for Escape). A handler that sets Handled
/// keeps the control from taking the character.
class KeyPressEventArgs : public System::EventArgs {
public:
    explicit KeyPressEventArgs(char32_t keyChar) : m_keyChar(keyChar) {}

    char32_t GetKeyChar() const { return m_keyChar; }
    ///@{
    bool GetHandled() const { return m_handled; }
    void SetHandled(bool handled) { m_handled = handled; }
    ///@}

private:
    char32_t m_keyChar;
    bool m_handled = false;
};

}  // namespace System::Windows::Forms
