#include "platform/forms/Panel.h"

namespace System::Windows::Forms {

Panel::Panel() {
    SetSize({200, 100});
    // A container: the focus goes to what it holds.
    SetStyle(ControlStyles::Selectable, false);
}

}  // namespace System::Windows::Forms
