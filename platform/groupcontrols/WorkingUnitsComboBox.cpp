/*
 * Fills the list with eight fixed unit names, metric ones before the others.
 */
#include "platform/groupcontrols/WorkingUnitsComboBox.h"

namespace Corvane::Girdwell::UI {

WorkingUnitsComboBox::WorkingUnitsComboBox() {
    for (const char* unit : {"m", "cm", "mm", "km", "in", "ft", "yd", "mi"}) GetItems().Add(std::string(unit));
}

}  // namespace Corvane::Girdwell::UI
