#pragma once

#include "platform/forms/Keys.h"
#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

/// A key going down or up. A handler that sets Handled keeps the control from acting on the key;
/// SuppressKeyPress (which also sets Handled) keeps the character of a key down from following.
class KeyEventArgs : public System::EventArgs {
public:
    /// The key with its modifiers (KeyData), the key alone (KeyCode, KeyValue as a number), the
    /// modifiers alone, and whether Shift, Control or Alt was down.
    ///@{
    explicit KeyEventArgs(Keys keyData) : m_keyData(keyData) {}

    Keys GetKeyData() const { return m_keyData; }
    Keys GetKeyCode() const { return KeyCodeOf(m_keyData); }
    Keys GetModifiers() const { return ModifiersOf(m_keyData); }
    bool GetShift() const { return HasKeys(m_keyData, Keys::Shift); }
    bool GetControl() const { return HasKeys(m_keyData, Keys::Control); }
    bool GetAlt() const { return HasKeys(m_keyData, Keys::Alt); }
    int GetKeyValue() const { return static_cast<int>(GetKeyCode()); }
    ///@}

    ///@{
    /// Set by a handler that dealt with the key, so that the control does not act on it too.
    bool GetHandled() const { return m_handled; }
    void SetHandled(bool handled) { m_handled = handled; }
    ///@}
    /// Set by a handler of a key down so that the key's character is not typed; setting it sets
    /// Handled too.
    ///@{
    bool GetSuppressKeyPress() const { return m_suppressKeyPress; }
    void SetSuppressKeyPress(bool suppress) {
        m_suppressKeyPress = suppress;
    ///@}
        if (suppress) m_handled = true;
    }

private:
    Keys m_keyData;
    bool m_handled = false;
    bool m_suppressKeyPress = false;
};

}  // namespace System::Windows::Forms
