#pragma once

#include <vector>

#include "ui/binding/LengthUnit.h"
#include "ui/binding/Rule.h"

namespace Corvane::Olvenor::UI {

/// When what the user types into a bound text box goes to the instance.
enum class TextCommit {
    /// At every change whose text passes (the default).
    OnChange,
    /// When the user presses Enter and when the text box loses the focus.
    OnEnterOrLeave,
};

/// How a bound text box shows and reads its property.
///
///     bindings.Bind(lengthBox, "Length", {.shownIn = LengthUnit::Chosen(unitsBox),
///                                         .storedIn = LengthUnit::Fixed("m"),
///                                         .rules = {Positive()}});
struct TextOptions {
    /// The unit the text box shows numbers in; no unit by default. Whole numbers, texts and flags
    /// are shown as they are.
    LengthUnit shownIn{};
    /// The unit the property holds numbers in; no unit (the scale of metres) by default.
    LengthUnit storedIn{};
    /// A number read from the text is rounded to a whole multiple of this, in the stored unit
    /// (a micrometre for metres), so that "725" cm is stored as 7.25 m and not a hair beside it;
    /// 0 keeps the number as converted.
    double quantum = 1e-6;
    /// Checked in order on the value about to be stored; the first error text refuses it.
    std::vector<Rule> rules{};
    /// When the text goes to the instance.
    TextCommit commit = TextCommit::OnChange;
};

}  // namespace Corvane::Olvenor::UI
