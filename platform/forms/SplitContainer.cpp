/*
 * Divides its display area between two panels with a draggable bar between them. The stored
 * distance is the one source of position: GetSplitterRectangle turns it into the bar, and layout,
 * painting and hit testing all start from that rectangle. A left press on the bar starts a drag,
 * moves pass a limited distance to SetSplitterDistance, and the release ends it. The hot look
 * follows the pointer only while no drag is under way.
 */
#include "platform/forms/SplitContainer.h"

#include <algorithm>

#include "platform/forms/Painting.h"
#include "platform/system/Exception.h"

namespace System::Windows::Forms {

using System::Drawing::Rectangle;

SplitContainer::SplitContainer()
    : m_panel1(std::make_shared<SplitterPanel>()), m_panel2(std::make_shared<SplitterPanel>()) {
    SetSize({150, 100});
    // The bar is moved with the mouse; the focus goes to what the panels hold.
    SetStyle(ControlStyles::Selectable, false);
    // Layout is held back while the panels are added and then run once, when both are in place.
    SuspendLayout();
    GetControls().Add(m_panel1);
    GetControls().Add(m_panel2);
    ResumeLayout(false);
    PerformLayout();
}

void SplitContainer::SetOrientation(Orientation orientation) {
    if (orientation == m_orientation) return;
    m_orientation = orientation;
    RequestLayout();
    Invalidate();
}

void SplitContainer::SetSplitterWidth(int width) {
    if (width < 1)
        throw System::ArgumentOutOfRangeException(
            "SplitterWidth", "Value of '" + std::to_string(width) + "' is not valid for 'SplitterWidth'.");
    if (width == m_splitterWidth) return;
    m_splitterWidth = width;
    RequestLayout();
    Invalidate();
}

// Only negative values are refused. A distance beyond the display area is stored as given and cut
// down where the bar is computed, so it takes effect again if the control grows. Setting the
// current value raises no event; otherwise handlers run after the new distance is stored.
void SplitContainer::SetSplitterDistance(int distance) {
    if (distance < 0)
        throw System::ArgumentOutOfRangeException(
            "SplitterDistance", "Value of '" + std::to_string(distance) + "' is not valid for 'SplitterDistance'.");
    if (distance == m_splitterDistance) return;
    m_splitterDistance = distance;
    RequestLayout();
    Invalidate();
    OnSplitterMoved(System::EventArgs::Empty());
}

void SplitContainer::SetPanel1MinSize(int size) {
    if (size < 0)
        throw System::ArgumentOutOfRangeException(
            "Panel1MinSize", "Value of '" + std::to_string(size) + "' is not valid for 'Panel1MinSize'.");
    // The minimum sizes limit dragging only; setting one moves nothing, and SetSplitterDistance
    // does not consult them.
    m_panel1MinSize = size;
}

void SplitContainer::SetPanel2MinSize(int size) {
    if (size < 0)
        throw System::ArgumentOutOfRangeException(
            "Panel2MinSize", "Value of '" + std::to_string(size) + "' is not valid for 'Panel2MinSize'.");
    m_panel2MinSize = size;
}

int SplitContainer::Along(System::Drawing::Point p) const {
    const Rectangle d = GetDisplayRectangle();
    // A horizontal bar has its panels above and below it, so its distance is measured along Y.
    return m_orientation == Orientation::Horizontal ? p.Y - d.Y : p.X - d.X;
}

void SplitContainer::SetBarLook(bool hot) {
    if (hot == m_barHot) return;
    m_barHot = hot;
    Invalidate(GetSplitterRectangle());
}

void SplitContainer::OnMouseDown(const MouseEventArgs& e) {
    Control::OnMouseDown(e);
    if (e.GetButton() != MouseButtons::Left || !GetSplitterRectangle().Contains(e.GetLocation())) return;
    m_dragging = true;
    // Remembers where on the bar it was gripped, so it does not jump to the pointer: pressed at 52
    // with distance 50, the offset is 2, and a move to 80 gives 78.
    m_grabOffset = Along(e.GetLocation()) - m_splitterDistance;
    Invalidate(GetSplitterRectangle());
}

void SplitContainer::OnMouseMove(const MouseEventArgs& e) {
    Control::OnMouseMove(e);
    if (!m_dragging) {
        SetBarLook(GetSplitterRectangle().Contains(e.GetLocation()));
        return;
    }
    const Rectangle d = GetDisplayRectangle();
    const int length = m_orientation == Orientation::Horizontal ? d.Height : d.Width;
    // The largest distance that leaves panel 2 its minimum: 150 - 4 - 25 = 121 for a length of
    // 150, a bar of 4 and a minimum of 25. When both minimums cannot be met the drag moves
    // nothing, since the clamp below needs its lower bound not to exceed the upper.
    const int highest = length - m_splitterWidth - m_panel2MinSize;
    if (highest < m_panel1MinSize) return;
    const int wanted = std::clamp(Along(e.GetLocation()) - m_grabOffset, m_panel1MinSize, highest);
    if (wanted == m_splitterDistance) return;
    Invalidate(GetSplitterRectangle());
    SetSplitterDistance(wanted);
}

void SplitContainer::OnMouseUp(const MouseEventArgs& e) {
    if (e.GetButton() == MouseButtons::Left && m_dragging) {
        m_dragging = false;
        Invalidate(GetSplitterRectangle());
        // The hot look was not updated during the drag, so it is worked out afresh from where the
        // button was released.
        m_barHot = GetSplitterRectangle().Contains(e.GetLocation());
    }
    Control::OnMouseUp(e);
}

void SplitContainer::OnMouseLeave(const System::EventArgs& e) {
    if (!m_dragging) SetBarLook(false);
    Control::OnMouseLeave(e);
}

Rectangle SplitContainer::GetSplitterRectangle() const {
    const Rectangle d = GetDisplayRectangle();
    if (m_orientation == Orientation::Horizontal) {
        // Both position and thickness are cut to the display area: with a length of 150 and a bar
        // of 4, distance 148 leaves a bar of 2, and distance 200 puts an empty bar at 150.
        int y = std::min(m_splitterDistance, d.Height);
        return {d.X, d.Y + y, d.Width, std::min(m_splitterWidth, d.Height - y)};
    }
    int x = std::min(m_splitterDistance, d.Width);
    return {d.X + x, d.Y, std::min(m_splitterWidth, d.Width - x), d.Height};
}

void SplitContainer::LayoutChildren() {
    const Rectangle d = GetDisplayRectangle();
    const Rectangle bar = GetSplitterRectangle();
    if (m_orientation == Orientation::Horizontal) {
        // The panels take exactly what lies on either side of the bar. Because the bar never
        // leaves the display area at its far end, panel 2 shrinks to zero there instead of getting
        // a negative size.
        m_panel1->SetBounds({d.X, d.Y, d.Width, bar.Y - d.Y});
        m_panel2->SetBounds({d.X, bar.Bottom(), d.Width, d.Bottom() - bar.Bottom()});
    } else {
        m_panel1->SetBounds({d.X, d.Y, bar.X - d.X, d.Height});
        m_panel2->SetBounds({bar.Right(), d.Y, d.Right() - bar.Right(), d.Height});
    }
}

void SplitContainer::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    Rectangle bar = GetSplitterRectangle();
    // The rectangle is in client coordinates, but painting starts at the outer corner, so the
    // border is added.
    bar.X += GetBorderWidth();
    bar.Y += GetBorderWidth();
    Painting::FillRect(cr, bar,
                       m_barHot || m_dragging ? Painting::Theme::SplitterBarHot() : Painting::Theme::SplitterBar());
    // A grip of three dots across the middle of the bar shows it can be dragged.
    const bool across = m_orientation == Orientation::Horizontal;
    const int thickness = across ? bar.Height : bar.Width;
    if (thickness < 3) return;
    const int dot = thickness >= 5 ? 2 : 1;
    const int offset = (thickness - dot) / 2;
    for (int i = -1; i <= 1; ++i) {
        // The dots are 5 pixels apart and centred on the bar's middle. A bar 4 thick has one-pixel
        // dots at -5, 0 and 5; a bar 6 thick has two-pixel dots starting at -6, -1 and 4.
        const int along = 5 * i - dot / 2;
        const Rectangle r = across ? Rectangle{bar.X + bar.Width / 2 + along, bar.Y + offset, dot, dot}
                                   : Rectangle{bar.X + offset, bar.Y + bar.Height / 2 + along, dot, dot};
        Painting::FillRect(cr, r, Painting::Theme::SplitterGrip());
    }
}

}  // namespace System::Windows::Forms
