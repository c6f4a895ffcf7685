/*
 * Builds window messages, packs two signed 16-bit numbers into one parameter, and writes messages
 * out as text. LowWord and HighWord give back what MakeLParam packed, as long as both numbers fit
 * 16 bits. ToString adds the name from NameOf only where there is one and prints the numbers in
 * hexadecimal.
 */
#include "platform/forms/Message.h"

#include <cstdio>

namespace System::Windows::Forms {

namespace {
std::string Hex(intptr_t value) {
    char buffer[32];
    // Going through the unsigned type of the same width prints a negative value as its bit
    // pattern.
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
        case WM_SETFOCUS: return "WM_SETFOCUS";
        case WM_KILLFOCUS: return "WM_KILLFOCUS";
        case WM_CLOSE: return "WM_CLOSE";
        case WM_KEYDOWN: return "WM_KEYDOWN";
        case WM_KEYUP: return "WM_KEYUP";
        case WM_CHAR: return "WM_CHAR";
        case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
        case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP: return "WM_LBUTTONUP";
        case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
        case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
        case WM_RBUTTONUP: return "WM_RBUTTONUP";
        case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
        case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
        case WM_MBUTTONUP: return "WM_MBUTTONUP";
        case WM_MBUTTONDBLCLK: return "WM_MBUTTONDBLCLK";
        case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
        case WM_IME_SETCONTEXT: return "WM_IME_SETCONTEXT";
        case WM_MOUSELEAVE: return "WM_MOUSELEAVE";
        case WM_MOUSEENTER: return "WM_MOUSEENTER";
        default: return "";
    }
}

intptr_t Message::MakeLParam(int x, int y) {
    // Clamping keeps the sign right: 40000 becomes 32767, where a bare cast would wrap it to
    // -25536.
    auto word = [](int v) {
        if (v < -32768) v = -32768;
        if (v > 32767) v = 32767;
        // The unsigned 16-bit step cuts off the sign extension; without it a negative x would
        // overwrite y. The point (-1, 2) packs to 0x2ffff.
        return static_cast<uintptr_t>(static_cast<uint16_t>(static_cast<int16_t>(v)));
    };
    return static_cast<intptr_t>(word(x) | (word(y) << 16));
}

int Message::LowWord(intptr_t value) {
    // The cast to int16_t restores the sign, so 0xffff reads as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uintptr_t>(value) & 0xffff));
}

int Message::HighWord(intptr_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>((static_cast<uintptr_t>(value) >> 16) & 0xffff));
}

std::string Message::ToString() const {
    // Widened as unsigned, so a negative number prints as eight digits and not sign-extended to
    // pointer width.
    std::string text = "msg=" + Hex(static_cast<unsigned int>(Msg));
    std::string name = NameOf(Msg);
    if (!name.empty()) text += " (" + name + ")";
    text += " hwnd=" + Hex(HWnd) + " wparam=" + Hex(WParam) + " lparam=" + Hex(LParam) + " result=" + Hex(Result);
    return text;
}

}  // namespace System::Windows::Forms
