#include "platform/forms/Enums.h"

namespace System::Windows::Forms {

std::string ToString(DockStyle dock) {
    switch (dock) {
        case DockStyle::None: return "None";
        case DockStyle::Top: return "Top";
        case DockStyle::Bottom: return "Bottom";
        case DockStyle::Left: return "Left";
        case DockStyle::Right: return "Right";
        case DockStyle::Fill: return "Fill";
    }
    return std::to_string(static_cast<int>(dock));
}

std::string ToString(AnchorStyles anchor) {
    if (anchor == AnchorStyles::None) return "None";
    std::string text;
    auto add = [&](AnchorStyles flag, const char* name) {
        if (!HasFlag(anchor, flag)) return;
        if (!text.empty()) text += ", ";
        text += name;
    };
    add(AnchorStyles::Top, "Top");
    add(AnchorStyles::Bottom, "Bottom");
    add(AnchorStyles::Left, "Left");
    add(AnchorStyles::Right, "Right");
    return text;
}

}  // namespace System::Windows::Forms
