#pragma once

#include <cstdint>
#include <string>

namespace System::Windows::Forms {

// Window message numbers the toolkit knows by name.
namespace WindowMessages {
constexpr int WM_MOVE = 0x3;
constexpr int WM_SIZE = 0x5;
constexpr int WM_PAINT = 0xf;
constexpr int WM_ERASEBKGND = 0x14;
constexpr int WM_SHOWWINDOW = 0x18;
constexpr int WM_WINDOWPOSCHANGED = 0x47;
constexpr int WM_IME_SETCONTEXT = 0x281;
}  // namespace WindowMessages

class Message {
public:
    int Msg = 0;
    intptr_t HWnd = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;

    static Message Create(intptr_t hwnd, int msg, intptr_t wparam, intptr_t lparam);
    // "msg=0xf (WM_PAINT) hwnd=0x0 wparam=0x0 lparam=0x0 result=0x0"; unknown numbers lack the name.
    std::string ToString() const;
    // "WM_PAINT" for a known number, "" otherwise.
    static std::string NameOf(int msg);
};

}  // namespace System::Windows::Forms
