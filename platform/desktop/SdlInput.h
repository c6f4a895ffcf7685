#pragma once

#include <cstdint>

#include "platform/forms/Enums.h"
#include "platform/forms/Keys.h"

namespace System::Windows::Forms::Desktop {

// The window system's input in the toolkit's terms. The arguments are SDL's own codes
// (SDL_Keycode, SDL_Keymod, the SDL_BUTTON_* numbers and the button state mask).

// The toolkit's key for an SDL key code, or Keys::None for a key the toolkit has no code for
// (its character, if any, still arrives as text).
Keys KeyFromSdl(std::int32_t keycode);
// Shift, Control and Alt of SDL's modifier state.
Keys ModifiersFromSdl(std::uint16_t modifiers);
// The button pressed or released; MouseButtons::None for buttons the toolkit does not know.
MouseButtons ButtonFromSdl(std::uint8_t button);
// The buttons held, from SDL's button state mask.
MouseButtons ButtonsFromSdlState(std::uint32_t state);

}  // namespace System::Windows::Forms::Desktop
