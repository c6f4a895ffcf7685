/*
 * Translates SDL's key codes, modifier bits and mouse buttons into the toolkit's Keys and
 * MouseButtons. The functions keep no state, and input without a counterpart becomes None, which
 * DesktopWindow::HandleEvent drops for keys and button presses.
 */
#include "platform/desktop/SdlInput.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

namespace System::Windows::Forms::Desktop {

namespace {

// Relies on both enumerations numbering the range consecutively: SDLK_c is 2 past SDLK_a, so it
// gives Keys::A + 2, which is Keys::C.
Keys Offset(Keys first, int by) { return static_cast<Keys>(static_cast<int>(first) + by); }

}  // namespace

// Ranges are tested first, then single keys. The code names the key without Shift applied, so
// letters arrive in lower case only.
Keys KeyFromSdl(std::int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return Offset(Keys::A, keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return Offset(Keys::D0, keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return Offset(Keys::F1, keycode - SDLK_F1);
    // The keypad's digits are not in order in SDL's codes: 1 to 9, then 0.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return Offset(Keys::NumPad1, keycode - SDLK_KP_1);
    switch (keycode) {
        case SDLK_KP_0: return Keys::NumPad0;
        case SDLK_BACKSPACE: return Keys::Back;
        case SDLK_TAB: return Keys::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keys::Enter;
        case SDLK_ESCAPE: return Keys::Escape;
        case SDLK_SPACE: return Keys::Space;
        case SDLK_PAGEUP: return Keys::PageUp;
        case SDLK_PAGEDOWN: return Keys::PageDown;
        case SDLK_END: return Keys::End;
        case SDLK_HOME: return Keys::Home;
        case SDLK_LEFT: return Keys::Left;
        case SDLK_UP: return Keys::Up;
        case SDLK_RIGHT: return Keys::Right;
        case SDLK_DOWN: return Keys::Down;
        case SDLK_INSERT: return Keys::Insert;
        case SDLK_DELETE: return Keys::Delete;
        // Left and right keys are merged, so a handler cannot tell which side was pressed.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Keys::ShiftKey;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Keys::ControlKey;
        case SDLK_LALT:
        case SDLK_RALT: return Keys::Menu;
        case SDLK_KP_MULTIPLY: return Keys::Multiply;
        case SDLK_KP_PLUS: return Keys::Add;
        case SDLK_KP_MINUS: return Keys::Subtract;
        case SDLK_KP_PERIOD: return Keys::Decimal;
        case SDLK_KP_DIVIDE: return Keys::Divide;
        case SDLK_SEMICOLON: return Keys::OemSemicolon;
        // Some toolkit names follow the shifted character of a US keyboard: the = key is Oemplus
        // and the / key OemQuestion.
        case SDLK_EQUALS: return Keys::Oemplus;
        case SDLK_COMMA: return Keys::Oemcomma;
        case SDLK_MINUS: return Keys::OemMinus;
        case SDLK_PERIOD: return Keys::OemPeriod;
        case SDLK_SLASH: return Keys::OemQuestion;
        default: return Keys::None;
    }
}

// Each mask covers the left and right key. Other bits, such as Caps Lock and Num Lock, are
// ignored.
Keys ModifiersFromSdl(std::uint16_t modifiers) {
    Keys keys = Keys::None;
    if (modifiers & KMOD_SHIFT) keys |= Keys::Shift;
    if (modifiers & KMOD_CTRL) keys |= Keys::Control;
    if (modifiers & KMOD_ALT) keys |= Keys::Alt;
    return keys;
}

// SDL numbers the middle button before the right one, so buttons are matched by name; side buttons
// give None.
MouseButtons ButtonFromSdl(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButtons::Left;
        case SDL_BUTTON_RIGHT: return MouseButtons::Right;
        case SDL_BUTTON_MIDDLE: return MouseButtons::Middle;
        default: return MouseButtons::None;
    }
}

// Here the state is a bit mask, unlike the single number above, so buttons held together combine:
// left (1) and right (4) arrive as 5 and give Left | Right.
MouseButtons ButtonsFromSdlState(std::uint32_t state) {
    MouseButtons buttons = MouseButtons::None;
    if (state & SDL_BUTTON_LMASK) buttons = buttons | MouseButtons::Left;
    if (state & SDL_BUTTON_RMASK) buttons = buttons | MouseButtons::Right;
    if (state & SDL_BUTTON_MMASK) buttons = buttons | MouseButtons::Middle;
    return buttons;
}

}  // namespace System::Windows::Forms::Desktop
