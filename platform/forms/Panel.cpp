#include "platform/forms/Panel.h"

namespace System::Windows::Forms {

Panel::Panel() { SetSize({200, 100}); }

}  // namespace System::Windows::Forms
