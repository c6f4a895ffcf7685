/*
 * Turns a key value into readable text, with the modifiers as prefixes in the fixed order Control,
 * Shift, Alt. ToString splits the value and passes the low 16 bits to KeyName, which tries the
 * unbroken ranges of codes first, then single names, then hexadecimal. Nothing is kept between
 * calls.
 */
#include "platform/forms/Keys.h"

#include <cstdio>

namespace System::Windows::Forms {

namespace {

std::string KeyName(int code) {
    // Digit and letter codes equal their ASCII characters, so the cast gives the character itself:
    // 0x35 becomes "D5".
    if (code >= 0x30 && code <= 0x39) return "D" + std::string(1, static_cast<char>(code));
    if (code >= 0x41 && code <= 0x5A) return std::string(1, static_cast<char>(code));
    // The offset from 0x60 is the digit: 0x63 gives "NumPad3".
    if (code >= 0x60 && code <= 0x69) return "NumPad" + std::string(1, static_cast<char>('0' + code - 0x60));
    // Counting starts at F1, hence the added one: 0x7B - 0x70 + 1 = 12.
    if (code >= 0x70 && code <= 0x7B) return "F" + std::to_string(code - 0x70 + 1);
    switch (static_cast<Keys>(code)) {
        case Keys::None: return "None";
        case Keys::LButton: return "LButton";
        case Keys::RButton: return "RButton";
        case Keys::MButton: return "MButton";
        case Keys::Back: return "Back";
        case Keys::Tab: return "Tab";
        case Keys::Enter: return "Enter";
        case Keys::ShiftKey: return "ShiftKey";
        case Keys::ControlKey: return "ControlKey";
        case Keys::Menu: return "Menu";
        case Keys::Escape: return "Escape";
        case Keys::Space: return "Space";
        case Keys::PageUp: return "PageUp";
        case Keys::PageDown: return "PageDown";
        case Keys::End: return "End";
        case Keys::Home: return "Home";
        case Keys::Left: return "Left";
        case Keys::Up: return "Up";
        case Keys::Right: return "Right";
        case Keys::Down: return "Down";
        case Keys::Insert: return "Insert";
        case Keys::Delete: return "Delete";
        case Keys::Multiply: return "Multiply";
        case Keys::Add: return "Add";
        case Keys::Subtract: return "Subtract";
        case Keys::Decimal: return "Decimal";
        case Keys::Divide: return "Divide";
        case Keys::OemSemicolon: return "OemSemicolon";
        case Keys::Oemplus: return "Oemplus";
        case Keys::Oemcomma: return "Oemcomma";
        case Keys::OemMinus: return "OemMinus";
        case Keys::OemPeriod: return "OemPeriod";
        case Keys::OemQuestion: return "OemQuestion";
        default: break;
    }
    // The prefix, at most eight digits and the terminator need 11 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(code));
    return text;
}

}  // namespace

// 0x30041 gives "Control+Shift+A"; a modifier without a key code ends in "None", as in
// "Shift+None".
std::string ToString(Keys keyData) {
    std::string text;
    if (HasKeys(keyData, Keys::Control)) text += "Control+";
    if (HasKeys(keyData, Keys::Shift)) text += "Shift+";
    if (HasKeys(keyData, Keys::Alt)) text += "Alt+";
    return text + KeyName(static_cast<int>(KeyCodeOf(keyData)));
}

}  // namespace System::Windows::Forms
