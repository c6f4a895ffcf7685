#pragma once

#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

/// A character typed into the focused control: a Unicode code point, control characters
/// included (13, a carriage return, for Enter, 8 for Backspace, 27 for Escape). A handler that
/// sets Handled keeps the control from taking the character.
class KeyPressEventArgs : public System::EventArgs {
public:
    /// The character typed.
    ///@{
    explicit KeyPressEventArgs(char32_t keyChar) : m_keyChar(keyChar) {}

    char32_t GetKeyChar() const { return m_keyChar; }
    ///@}
    ///@{
    /// Set by a handler that took the character, so that the control does not type it.
    bool GetHandled() const { return m_handled; }
    void SetHandled(bool handled) { m_handled = handled; }
    ///@}

private:
    char32_t m_keyChar;
    bool m_handled = false;
};

}  // namespace System::Windows::Forms
