#pragma once

#include <memory>
#include <string>

#include "platform/forms/ComboBox.h"

namespace Corvane::Olvenor::UI {

/// A unit a number is shown or stored in. The lengths are those of the working-units combo box
/// (Corvane::Girdwell::UI::WorkingUnitsComboBox::GetUnits, one table for both): "m", "cm", "mm",
/// "km", "in", "ft", "yd", "mi"; a label outside that table counts as metres. A unit made by
/// default is no unit at all: a number passes unchanged (it has the scale of metres) and shows
/// no label.
class LengthUnit {
public:
    /// How many of a unit make how many metres; both whole numbers for the table's units, so that
    /// a conversion is one multiplication and one division of exact numbers.
    struct Scale {
        /// How many of the unit.
        double count = 1;
        /// Make this many metres.
        double metres = 1;
    };

    /// No unit: numbers are shown as they are stored, without a label.
    LengthUnit() = default;
    /// Always the unit of `label` (metres, labelled "m", for a label outside the table).
    static LengthUnit Fixed(const std::string& label);
    /// The master unit of the active model, as it is each time a value is shown or read; metres
    /// without an active model or for a master unit outside the table.
    static LengthUnit MasterUnit();
    /// The unit a combo box shows (usually a Corvane::Girdwell::UI::WorkingUnitsComboBox), as it
    /// is each time a value is shown or read; a text outside the table counts as metres. The box
    /// is held weakly: once it is gone, metres. Bindings that use it show their values anew when
    /// its text changes. Throws System::ArgumentNullException for no combo box.
    static LengthUnit Chosen(const std::shared_ptr<System::Windows::Forms::ComboBox>& unitsCombo);
    /// A unit of which `shown` make `stored` metres (Factor(100, 1) shows 0.25 as 25), without a
    /// label. Throws System::ArgumentOutOfRangeException unless both are finite and above 0.
    static LengthUnit Factor(double shown, double stored);

    /// The unit's label as it now is: "" for no unit and for a factor.
    std::string GetLabel() const;
    /// The unit's scale as it now is.
    Scale GetScale() const;
    /// The combo box a chosen unit follows; none for every other unit, and once the box is gone.
    std::shared_ptr<System::Windows::Forms::ComboBox> GetUnitsCombo() const;

private:
    enum class Source { None, Fixed, Master, Chosen, Factor };
    /// The unit a label names now.
    static LengthUnit Named(const std::string& label);

    Source m_source = Source::None;
    std::string m_label;
    Scale m_scale;
    std::weak_ptr<System::Windows::Forms::ComboBox> m_combo;
};

}  // namespace Corvane::Olvenor::UI
