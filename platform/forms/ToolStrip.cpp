#include "platform/forms/ToolStrip.h"

#include "platform/forms/Form.h"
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
            // Empty bounds mark a hidden item as unplaced; x stays put, so the next visible item
            // closes the gap.
            item->m_bounds = {};
            continue;
        }
        const auto size = item->GetSize();
        // Centres the item between the borders: with no border, a client height of 25 and the
        // default item height of 22, y is (25 - 22) / 2 = 1.
        item->m_bounds = {x, GetBorderWidth() + (height - size.Height) / 2, size.Width, size.Height};
        x += size.Width;
    }
}

// Takes a point in the strip's own coordinates, unlike EnabledItemAt, and also finds disabled
// items; the returned pointer does not keep the item alive.
ToolStripItem* ToolStrip::GetItemAt(System::Drawing::Point point) const {
    for (const auto& item : m_items)
        if (item->GetVisible() && item->GetBounds().Contains(point)) return item.get();
    return nullptr;
}

std::shared_ptr<ToolStripItem> ToolStrip::EnabledItemAt(System::Drawing::Point clientPoint) const {
    // Items are placed in the strip's own coordinates, border included.
    const System::Drawing::Point at{clientPoint.X + GetBorderWidth(), clientPoint.Y + GetBorderWidth()};
    for (const auto& item : m_items)
        if (item->GetVisible() && item->GetEnabled() && item->GetBounds().Contains(at)) return item;
    return nullptr;
}

std::string ToolStrip::GetToolTipAt(System::Drawing::Point clientPoint) const {
    const ToolStripItem* item = GetItemAt({clientPoint.X + GetBorderWidth(), clientPoint.Y + GetBorderWidth()});
    return item ? item->GetToolTipText() : GetToolTipText();
}

void ToolStrip::InvalidateItem(const ToolStripItem& item) {
    const auto r = item.GetBounds();
    Invalidate({r.X - GetBorderWidth(), r.Y - GetBorderWidth(), r.Width, r.Height});
}

void ToolStrip::SetHot(ToolStripItem* item) { MarkOnly(&ToolStripItem::m_hot, item); }

void ToolStrip::SetPressed(ToolStripItem* item) { MarkOnly(&ToolStripItem::m_pressed, item); }

void ToolStrip::MarkOnly(bool ToolStripItem::*flag, const ToolStripItem* item) {
    for (const auto& each : m_items) {
        const bool marked = each.get() == item;
        // Items already in the wanted state are skipped, so a mouse move within one item repaints
        // nothing.
        if ((*each).*flag == marked) continue;
        (*each).*flag = marked;
        InvalidateItem(*each);
    }
}

void ToolStrip::OnMouseMove(const MouseEventArgs& e) {
    Control::OnMouseMove(e);
    SetHot(EnabledItemAt(e.GetLocation()).get());
}

void ToolStrip::OnMouseLeave(const System::EventArgs& e) {
    SetHot(nullptr);
    Control::OnMouseLeave(e);
}

void ToolStrip::OnMouseDown(const MouseEventArgs& e) {
    Control::OnMouseDown(e);
    if (e.GetButton() != MouseButtons::Left) return;
    auto item = EnabledItemAt(e.GetLocation());
    SetHot(item.get());
    SetPressed(item.get());
}

void ToolStrip::OnMouseUp(const MouseEventArgs& e) {
    if (e.GetButton() == MouseButtons::Left) {
        // The pressed item is looked up before SetPressed(nullptr) below, since its flag is the
        // only record of where the press began.
        std::shared_ptr<ToolStripItem> pressed;
        for (const auto& each : m_items)
            if (each->m_pressed) pressed = each;
        const auto over = EnabledItemAt(e.GetLocation());
        SetPressed(nullptr);
        if (pressed && pressed == over) {
            const Form* window = FindForm();
            // The item stays alive through its handlers even if they take it off the strip; a
            // strip they take away gets nothing more.
            pressed->PerformClick();
            if (IsDisposed() || FindForm() != window) return;
        }
    }
    Control::OnMouseUp(e);
}

void ToolStrip::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    // A light rule along the bottom edge separates the band from what lies below.
    Painting::FillRect(cr, {0, GetHeight() - 1, GetWidth(), 1}, Painting::Theme::Separator());
    for (const auto& item : m_items)
        if (item->GetVisible()) item->Paint(cr);
}

}  // namespace System::Windows::Forms
