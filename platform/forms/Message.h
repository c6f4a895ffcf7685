#pragma once

#include <cstdint>
#include <string>

namespace System::Windows::Forms {

// Window message numbers the toolkit knows by name.
namespace WindowMessages {
constexpr int WM_MOVE = 0x3;
constexpr int WM_SIZE = 0x5;
constexpr int WM_SETFOCUS = 0x7;
constexpr int WM_KILLFOCUS = 0x8;
/// The user asks to close a window (its close button, the window manager).
constexpr int WM_CLOSE = 0x10;
constexpr int WM_PAINT = 0xf;
constexpr int WM_ERASEBKGND = 0x14;
constexpr int WM_SHOWWINDOW = 0x18;
constexpr int WM_WINDOWPOSCHANGED = 0x47;
constexpr int WM_KEYDOWN = 0x100;
constexpr int WM_KEYUP = 0x101;
constexpr int WM_CHAR = 0x102;
constexpr int WM_MOUSEMOVE = 0x200;
constexpr int WM_LBUTTONDOWN = 0x201;
constexpr int WM_LBUTTONUP = 0x202;
constexpr int WM_LBUTTONDBLCLK = 0x203;
constexpr int WM_RBUTTONDOWN = 0x204;
constexpr int WM_RBUTTONUP = 0x205;
constexpr int WM_RBUTTONDBLCLK = 0x206;
constexpr int WM_MBUTTONDOWN = 0x207;
constexpr int WM_MBUTTONUP = 0x208;
constexpr int WM_MBUTTONDBLCLK = 0x209;
constexpr int WM_MOUSEWHEEL = 0x20a;
constexpr int WM_IME_SETCONTEXT = 0x281;
constexpr int WM_MOUSELEAVE = 0x2a3;
/// The toolkit's own: the pointer came over the control (the system only reports leaving).
constexpr int WM_MOUSEENTER = 0x401;

/// Mouse-message flags in WParam: the buttons and modifier keys down.
constexpr int MK_LBUTTON = 0x1;
constexpr int MK_RBUTTON = 0x2;
constexpr int MK_SHIFT = 0x4;
constexpr int MK_CONTROL = 0x8;
constexpr int MK_MBUTTON = 0x10;
/// On a press: the third of a quick series (a triple click); MouseEventArgs then count 3 clicks.
constexpr int MK_TRIPLE = 0x1000;

/// Result bits of WM_KEYDOWN / WM_KEYUP / WM_CHAR as the toolkit's controls set them: the
/// event was handled, and the character of a key down is not to follow.
constexpr intptr_t KEY_HANDLED = 0x1;
constexpr intptr_t KEY_SUPPRESS_CHAR = 0x2;
}  // namespace WindowMessages

/// A window message as the toolkit's controls take it in WndProc: its number (Msg, see
/// WindowMessages), the window handle (always 0: controls have no native window), the two
/// arguments and the result the handler leaves.
class Message {
public:
    /// The fields: the message number, the window handle (0), WParam and LParam as the number
    /// says, and the Result the handler leaves (0 until one sets it).
    ///@{
    int Msg = 0;
    intptr_t HWnd = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
    ///@}

    /// A message with those fields and Result 0.
    static Message Create(intptr_t hwnd, int msg, intptr_t wparam, intptr_t lparam);
    /// "msg=0xf (WM_PAINT) hwnd=0x0 wparam=0x0 lparam=0x0 result=0x0"; unknown numbers lack the name.
    std::string ToString() const;
    /// "WM_PAINT" for a known number, "" otherwise.
    static std::string NameOf(int msg);

    /// A point packed as mouse messages carry it: x in the low 16 bits, y in the next 16, each
    /// signed; coordinates beyond 16 bits are clamped.
    static intptr_t MakeLParam(int x, int y);
    static int LowWord(intptr_t value);   ///< signed
    static int HighWord(intptr_t value);  ///< signed
    /// WParam of WM_MOUSEWHEEL: the key flags in the low word, the turn in the high word.
    static intptr_t MakeWParam(int low, int high) { return MakeLParam(low, high); }
};

}  // namespace System::Windows::Forms
