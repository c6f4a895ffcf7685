#include "platform/forms/ToolStrip.h"

#include "platform/forms/Painting.h"

namespace System::Windows::Forms {

namespace {
constexpr int kLeftPadding = 2;
}

ToolStrip::ToolStrip() {
    SetSize({100, 25});
    SetDock(DockStyle::Top);
    // Its buttons act on a click without taking the focus from where the user works.
    SetStyle(ControlStyles::Selectable, false);
    SetTabStop(false);
}

void ToolStrip::OnItemsChanged() {
    PlaceItems();
    Invalidate();
}

void ToolStrip::OnResize(const System::EventArgs& e) {
    PlaceItems();
    Control::OnResize(e);
}

void ToolStrip::PlaceItems() {
    int x = GetBorderWidth() + kLeftPadding;
    const int height = GetClientSize().Height;
    for (const auto& item : m_items) {
        if (!item->GetVisible()) {
            item->m_bounds = {};
            continue;
        }
        const auto size = item->GetSize();
        item->m_bounds = {x, GetBorderWidth() + (height - size.Height) / 2, size.Width, size.Height};
        x += size.Width;
    }
}

ToolStripItem* ToolStrip::GetItemAt(System::Drawing::Point point) const {
    for (const auto& item : m_items)
        if (item->GetVisible() && item->GetBounds().Contains(point)) return item.get();
    return nullptr;
}

void ToolStrip::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    // A light rule along the bottom edge separates the band from what lies below.
    Painting::FillRect(cr, {0, GetHeight() - 1, GetWidth(), 1}, Painting::Theme::Separator());
    for (const auto& item : m_items)
        if (item->GetVisible()) item->Paint(cr);
}

}  // namespace System::Windows::Forms
