#pragma once

#include <string>

namespace System::Windows::Forms {

/// A key and the modifier keys held with it, as the toolkit codes them: the low 16 bits are the
/// virtual key code, the bits above are the modifiers. A key-down event carries the key in
/// KeyCode and the modifiers that were down in Modifiers.
enum class Keys : int {
    None = 0,
    LButton = 0x01,
    RButton = 0x02,
    MButton = 0x04,
    Back = 0x08,
    Tab = 0x09,
    Enter = 0x0D,
    ShiftKey = 0x10,
    ControlKey = 0x11,
    Menu = 0x12,  ///< the Alt key
    Escape = 0x1B,
    Space = 0x20,
    PageUp = 0x21,
    PageDown = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    D0 = 0x30, D1, D2, D3, D4, D5, D6, D7, D8, D9,
    A = 0x41, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NumPad0 = 0x60, NumPad1, NumPad2, NumPad3, NumPad4, NumPad5, NumPad6, NumPad7, NumPad8, NumPad9,
    Multiply = 0x6A,
    Add = 0x6B,
    Subtract = 0x6D,
    Decimal = 0x6E,
    Divide = 0x6F,
    F1 = 0x70, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    OemSemicolon = 0xBA,
    Oemplus = 0xBB,
    Oemcomma = 0xBC,
    OemMinus = 0xBD,
    OemPeriod = 0xBE,
    OemQuestion = 0xBF,

    KeyCode = 0xFFFF,
    Shift = 0x10000,
    Control = 0x20000,
    Alt = 0x40000,
    Modifiers = ~0xFFFF,
};

constexpr Keys operator|(Keys a, Keys b) { return static_cast<Keys>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr Keys operator&(Keys a, Keys b) { return static_cast<Keys>(static_cast<int>(a) & static_cast<int>(b)); }
constexpr Keys operator~(Keys a) { return static_cast<Keys>(~static_cast<int>(a)); }
constexpr Keys& operator|=(Keys& a, Keys b) { return a = a | b; }
constexpr Keys& operator&=(Keys& a, Keys b) { return a = a & b; }
/// True when every bit of `flags` is set in `value` (and `flags` is not None).
constexpr bool HasKeys(Keys value, Keys flags) { return flags != Keys::None && (value & flags) == flags; }
constexpr Keys KeyCodeOf(Keys keyData) { return keyData & Keys::KeyCode; }
constexpr Keys ModifiersOf(Keys keyData) { return keyData & Keys::Modifiers; }

/// "Shift+Tab", "Control+A", "Enter"; an unnamed code as its hexadecimal number ("0xE5").
std::string ToString(Keys keyData);

}  // namespace System::Windows::Forms
