#include "platform/forms/Message.h"

#include <cstdio>

namespace System::Windows::Forms {

namespace {
std::string Hex(intptr_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx",
                  static_cast<unsigned long long>(static_cast<uintptr_t>(value)));
    return buffer;
}
}  // namespace

Message Message::Create(intptr_t hwnd, int msg, intptr_t wparam, intptr_t lparam) {
    Message m;
    m.HWnd = hwnd;
    m.Msg = msg;
    m.WParam = wparam;
    m.LParam = lparam;
    m.Result = 0;
    return m;
}

std::string Message::NameOf(int msg) {
    using namespace WindowMessages;
    switch (msg) {
        case WM_MOVE: return "WM_MOVE";
        case WM_SIZE: return "WM_SIZE";
        case WM_PAINT: return "WM_PAINT";
        case WM_ERASEBKGND: return "WM_ERASEBKGND";
        case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
        case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
        case WM_IME_SETCONTEXT: return "WM_IME_SETCONTEXT";
        default: return "";
    }
}

std::string Message::ToString() const {
    std::string text = "msg=" + Hex(static_cast<unsigned int>(Msg));
    std::string name = NameOf(Msg);
    if (!name.empty()) text += " (" + name + ")";
    text += " hwnd=" + Hex(HWnd) + " wparam=" + Hex(WParam) + " lparam=" + Hex(LParam) + " result=" + Hex(Result);
    return text;
}

}  // namespace System::Windows::Forms
