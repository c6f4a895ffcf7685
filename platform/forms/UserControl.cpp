/*
 * Gives the control a default size and makes it not selectable.
 */
#include "platform/forms/UserControl.h"

namespace System::Windows::Forms {

UserControl::UserControl() {
    SetSize({150, 150});
    SetStyle(ControlStyles::Selectable, false);
}

}  // namespace System::Windows::Forms
