/*
 * Turns enum values into text. Exclusive values go through a switch, while flags are looked up in
 * a table whose order, not the order of combining, decides the order of the names.
 */
#include "platform/forms/Enums.h"

#include <utility>

namespace System::Windows::Forms {

namespace {

// The names of the flags set, joined by ", "; `none` when there are none.
template <class Flags, size_t N>
std::string FlagNames(Flags value, const char* none, const std::pair<Flags, const char*> (&names)[N]) {
    std::string text;
    for (const auto& [flag, name] : names) {
        if (!HasFlag(value, flag)) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    // Bits without a table entry are left out, so an anchor of 17 prints as "Top" and one of 16 as
    // "None".
    return text.empty() ? none : text;
}

}  // namespace

std::string ToString(DockStyle dock) {
    switch (dock) {
        case DockStyle::None: return "None";
        case DockStyle::Top: return "Top";
        case DockStyle::Bottom: return "Bottom";
        case DockStyle::Left: return "Left";
        case DockStyle::Right: return "Right";
        case DockStyle::Fill: return "Fill";
    }
    // Reached for a value outside the enumerators, such as a cast 9, which prints as "9".
    return std::to_string(static_cast<int>(dock));
}

std::string ToString(AnchorStyles anchor) {
    return FlagNames(anchor, "None",
                     {std::pair{AnchorStyles::Top, "Top"}, std::pair{AnchorStyles::Bottom, "Bottom"},
                      std::pair{AnchorStyles::Left, "Left"}, std::pair{AnchorStyles::Right, "Right"}});
}

std::string ToString(MouseButtons buttons) {
    return FlagNames(buttons, "None",
                     {std::pair{MouseButtons::Left, "Left"}, std::pair{MouseButtons::Right, "Right"},
                      std::pair{MouseButtons::Middle, "Middle"}});
}

}  // namespace System::Windows::Forms
