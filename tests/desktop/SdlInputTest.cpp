// The window system's keys and buttons in the toolkit's terms; no display needed.
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include "platform/desktop/SdlInput.h"

namespace DesktopTests {
namespace {

namespace Forms = System::Windows::Forms;
using Forms::Keys;
using Forms::MouseButtons;
using namespace Forms::Desktop;

// Each row pairs an SDL key code with the toolkit code it must give. The keypad digits and point
// keep codes of their own (NumPad0, Decimal), while keypad Enter shares Keys::Enter with Return.
// Right Shift, left Ctrl and right Alt give codes that do not tell the side.
TEST(SdlInput, KeysMapToTheToolkitsCodes) {
    const struct {
        SDL_Keycode sdl;
        Keys key;
    } cases[] = {
        {SDLK_a, Keys::A},           {SDLK_z, Keys::Z},           {SDLK_0, Keys::D0},
        {SDLK_9, Keys::D9},          {SDLK_F1, Keys::F1},         {SDLK_F12, Keys::F12},
        {SDLK_KP_0, Keys::NumPad0},  {SDLK_KP_1, Keys::NumPad1},  {SDLK_KP_9, Keys::NumPad9},
        {SDLK_KP_ENTER, Keys::Enter}, {SDLK_RETURN, Keys::Enter}, {SDLK_BACKSPACE, Keys::Back},
        {SDLK_TAB, Keys::Tab},       {SDLK_ESCAPE, Keys::Escape}, {SDLK_SPACE, Keys::Space},
        {SDLK_LEFT, Keys::Left},     {SDLK_DOWN, Keys::Down},     {SDLK_HOME, Keys::Home},
        {SDLK_PAGEDOWN, Keys::PageDown}, {SDLK_DELETE, Keys::Delete}, {SDLK_RSHIFT, Keys::ShiftKey},
        {SDLK_LCTRL, Keys::ControlKey}, {SDLK_RALT, Keys::Menu},  {SDLK_PERIOD, Keys::OemPeriod},
        {SDLK_KP_PERIOD, Keys::Decimal}, {SDLK_MINUS, Keys::OemMinus}, {SDLK_COMMA, Keys::Oemcomma},
        // No code of the toolkit's: only its text comes.
        {SDLK_CAPSLOCK, Keys::None}, {SDLK_AUDIOPLAY, Keys::None},
    };
    // An expectation, not an assertion, so one wrong row does not hide the ones after it; SDL's
    // key name says which row failed.
    for (const auto& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(SdlInput, ModifiersAndButtons) {
    EXPECT_EQ(ModifiersFromSdl(KMOD_NONE), Keys::None);
    EXPECT_EQ(ModifiersFromSdl(KMOD_RSHIFT | KMOD_LCTRL), Keys::Shift | Keys::Control);
    // Num Lock and Caps Lock are states, not held modifiers: they must add nothing, or shortcuts
    // would stop matching while a lock is on.
    EXPECT_EQ(ModifiersFromSdl(KMOD_LALT | KMOD_NUM | KMOD_CAPS), Keys::Alt);
    EXPECT_EQ(ButtonFromSdl(SDL_BUTTON_LEFT), MouseButtons::Left);
    EXPECT_EQ(ButtonFromSdl(SDL_BUTTON_MIDDLE), MouseButtons::Middle);
    EXPECT_EQ(ButtonFromSdl(SDL_BUTTON_RIGHT), MouseButtons::Right);
    EXPECT_EQ(ButtonFromSdl(SDL_BUTTON_X1), MouseButtons::None);
    // This one takes a mask of held buttons, not a button number: the left and right masks are 1
    // and 4, so the state passed is 5.
    EXPECT_EQ(ButtonsFromSdlState(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK), MouseButtons::Left | MouseButtons::Right);
    EXPECT_EQ(ButtonsFromSdlState(0), MouseButtons::None);
}

}  // namespace
}  // namespace DesktopTests
