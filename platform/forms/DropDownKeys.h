#pragma once

#include "platform/forms/Keys.h"
#include "platform/forms/PopupListBox.h"

namespace System::Windows::Forms::DropDownKeys {

// What a key or a turn of the wheel asks of a field with a drop-down list, the same for every
// such field: the field carries it out with what only it knows (how it opens, what a step
// selects).
struct Request {
    enum class Kind { None, Open, Highlight, Choose, Close, Step };
    Kind kind = Kind::None;
    int step = 0;  // rows for Highlight and Step, negative upwards
};

// F4 or Alt+Up/Down open and close; with the list open Up, Down, PageUp and PageDown move its
// highlight, Enter chooses and Escape closes; with it closed Up and Down step the selection.
// None for any other key. `list` is the open list (only looked at while it is open).
Request ForKey(Keys key, bool alt, bool open, const PopupListBox* list);

// A notch moves the open list's highlight, or steps the focused field's selection; None when
// the field has neither.
Request ForWheel(int delta, bool open, bool focused);

}  // namespace System::Windows::Forms::DropDownKeys
