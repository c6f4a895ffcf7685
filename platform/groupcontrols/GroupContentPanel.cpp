/*
 * Works out the height a group's content area wants, from the requested bounds of its visible
 * children and without moving any of them.
 */
#include "platform/groupcontrols/GroupContentPanel.h"

#include <algorithm>

namespace Corvane::UI::Controls::WinForms {

using System::Windows::Forms::DockStyle;

GroupContentPanel::GroupContentPanel() = default;

System::Drawing::Size GroupContentPanel::GetPreferredSize(System::Drawing::Size) const {
    int lowestBottom = 0;
    int stacked = 0;  // children docked to the top or bottom edge
    int filling = 0;  // the tallest child filling or docked to a side
    bool any = false;
    for (const auto& child : GetControls()) {
        if (!child->GetVisible()) continue;
        any = true;
        const auto wanted = child->GetRequestedBounds();
        switch (child->GetDock()) {
            case DockStyle::None:
                // Undocked children may overlap or sit side by side, so the lowest edge counts,
                // not a sum.
                lowestBottom = std::max(lowestBottom, wanted.Bottom() + child->GetMargin().Bottom);
                break;
            case DockStyle::Top:
            case DockStyle::Bottom:
                stacked += wanted.Height;
                break;
            default:
                filling = std::max(filling, wanted.Height);
                break;
        }
    }
    const auto own = GetRequestedBounds();
    if (!any) return own.Size();
    const auto padding = GetPadding();
    // An undocked child's position already includes the space above it, so only the bottom padding
    // is added. With padding 5 on each side, an undocked bottom of 83 gives 88, while 20 stacked
    // plus 50 filling gives 80; the result is 88.
    const int height = std::max(lowestBottom + padding.Bottom, stacked + filling + padding.Vertical());
    return {own.Width, height + 2 * GetBorderWidth()};
}

}  // namespace Corvane::UI::Controls::WinForms
