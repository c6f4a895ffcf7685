#pragma once

#include "platform/forms/ComboBox.h"

namespace Corvane::Girdwell::UI {

// A combo box offering the usual working units: "m", "cm", "mm", "km", "in", "ft", "yd", "mi".
class WorkingUnitsComboBox : public System::Windows::Forms::ComboBox {
public:
    WorkingUnitsComboBox();
};

}  // namespace Corvane::Girdwell::UI
