#pragma once

#include <string_view>
#include <vector>

#include "platform/forms/ComboBox.h"

namespace Corvane::Girdwell::UI {

/// A working unit of length: `count` of it make `metres` metres. Both are whole numbers (an inch
/// is 10000 to 254), so a conversion between two units of the table is one multiplication and one
/// division of exact numbers.
struct WorkingUnit {
    /// The unit's label as the box lists it, and its size: `count` units make `metres` metres.
    ///@{
    const char* label;
    double count;
    double metres;
    ///@}
};

/// A combo box offering the usual working units: "m", "cm", "mm", "km", "in", "ft", "yd", "mi".
class WorkingUnitsComboBox : public System::Windows::Forms::ComboBox {
public:
    WorkingUnitsComboBox();

    /// The units offered, in the order the box lists them.
    static const std::vector<WorkingUnit>& GetUnits();
    /// The unit of that label (exact spelling), or null.
    static const WorkingUnit* FindUnit(std::string_view label);
};

}  // namespace Corvane::Girdwell::UI
