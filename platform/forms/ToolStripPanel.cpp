#include "platform/forms/ToolStripPanel.h"

#include <algorithm>

#include "platform/forms/Painting.h"

namespace System::Windows::Forms {

ToolStripPanel::ToolStripPanel() {
    SetSize({0, 0});
    SetStyle(ControlStyles::Selectable, false);
}

System::Drawing::Size ToolStripPanel::GetPreferredSize(System::Drawing::Size) const {
    int height = 0;
    int width = 0;
    for (const auto& child : GetControls()) {
        // Must skip the same children as LayoutChildren, or the reported height would not match
        // the stack.
        if (!child->GetVisible()) continue;
        height += child->GetRequestedBounds().Height;
        width = std::max(width, child->GetRequestedBounds().Width);
    }
    return {width, height};
}

void ToolStripPanel::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    // The strips' own rules stop where their items do.
    if (GetHeight() > 0) Painting::FillRect(cr, {0, GetHeight() - 1, GetWidth(), 1}, Painting::Theme::Separator());
}

void ToolStripPanel::LayoutChildren() {
    int y = 0;
    for (const auto& child : GetControls().ToVector()) {
        if (!child->GetVisible()) continue;
        const auto wanted = child->GetRequestedBounds();
        child->SetBounds({0, y, wanted.Width, wanted.Height});
        y += wanted.Height;
    }
}

}  // namespace System::Windows::Forms
