#include "platform/groupcontrols/WorkingUnitsComboBox.h"

#include <string>

namespace Corvane::Girdwell::UI {

const std::vector<WorkingUnit>& WorkingUnitsComboBox::GetUnits() {
    static const std::vector<WorkingUnit> units{
        {"m", 1, 1},         {"cm", 100, 1},       {"mm", 1000, 1},      {"km", 1, 1000},
        {"in", 10000, 254},  {"ft", 10000, 3048},  {"yd", 10000, 9144},  {"mi", 1000, 1609344}};
    return units;
}

const WorkingUnit* WorkingUnitsComboBox::FindUnit(std::string_view label) {
    for (const auto& unit : GetUnits())
        if (label == unit.label) return &unit;
    return nullptr;
}

WorkingUnitsComboBox::WorkingUnitsComboBox() {
    for (const auto& unit : GetUnits()) GetItems().Add(std::string(unit.label));
}

}  // namespace Corvane::Girdwell::UI
