// Control: automatic scrolling, its bars and the wheel.
#include <algorithm>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/MouseEventArgs.h"
#include "platform/forms/Painting.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Point;
using System::Drawing::Rectangle;
using System::Drawing::Size;

namespace {

constexpr int kBar = Control::ScrollBarSize;
constexpr int kMinThumb = 12;

// One bar's track (between its arrows) and thumb along its length, in client coordinates.
struct BarGeometry {
    int trackStart = 0;
    int trackLength = 0;
    int thumbStart = 0;
    int thumbLength = 0;
};

BarGeometry Geometry(int barStart, int barLength, int view, int extent, int position) {
    BarGeometry g;
    g.trackStart = barStart + kBar;
    g.trackLength = std::max(0, barLength - 2 * kBar);
    const int range = std::max(1, extent - view);
    g.thumbLength = std::clamp(extent > 0 ? g.trackLength * view / extent : g.trackLength,
                               std::min(kMinThumb, g.trackLength), g.trackLength);
    g.thumbStart = g.trackStart + (g.trackLength - g.thumbLength) * std::clamp(position, 0, range) / range;
    return g;
}

void Arrow(cairo_t* cr, Rectangle box, int direction) {
    // direction: 0 up, 1 down, 2 left, 3 right.
    const double cx = box.X + box.Width / 2.0;
    const double cy = box.Y + box.Height / 2.0;
    const double s = 3.5;
    switch (direction) {
        case 0: cairo_move_to(cr, cx - s, cy + s / 2); cairo_line_to(cr, cx + s, cy + s / 2); cairo_line_to(cr, cx, cy - s / 2); break;
        case 1: cairo_move_to(cr, cx - s, cy - s / 2); cairo_line_to(cr, cx + s, cy - s / 2); cairo_line_to(cr, cx, cy + s / 2); break;
        case 2: cairo_move_to(cr, cx + s / 2, cy - s); cairo_line_to(cr, cx + s / 2, cy + s); cairo_line_to(cr, cx - s / 2, cy); break;
        default: cairo_move_to(cr, cx - s / 2, cy - s); cairo_line_to(cr, cx - s / 2, cy + s); cairo_line_to(cr, cx + s / 2, cy); break;
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.38, 0.38, 0.38);
    cairo_fill(cr);
}

}  // namespace

void Control::SetAutoScroll(bool autoScroll) {
    if (autoScroll == m_autoScroll) return;
    m_autoScroll = autoScroll;
    if (!autoScroll) {
        m_scrollPosition = {};
        m_vScroll = m_hScroll = false;
    }
    Invalidate();
    RequestLayout();
}

void Control::SetAutoScrollMinSize(Size size) {
    if (size == m_autoScrollMinSize) return;
    m_autoScrollMinSize = size;
    RequestLayout();
}

Rectangle Control::GetViewRectangle() const {
    const Size client = GetClientSize();
    return {0, 0, std::max(0, client.Width - (m_vScroll ? kBar : 0)),
            std::max(0, client.Height - (m_hScroll ? kBar : 0))};
}

Rectangle Control::GetVScrollBarRectangle() const {
    if (!m_vScroll) return {};
    const Size client = GetClientSize();
    return {client.Width - kBar, 0, kBar, std::max(0, client.Height - (m_hScroll ? kBar : 0))};
}

Rectangle Control::GetHScrollBarRectangle() const {
    if (!m_hScroll) return {};
    const Size client = GetClientSize();
    return {0, client.Height - kBar, std::max(0, client.Width - (m_vScroll ? kBar : 0)), kBar};
}

// What the children need, from the scrolled area's origin, with the padding around them.
Size Control::ScrollExtent() const {
    int width = m_autoScrollMinSize.Width;
    int height = m_autoScrollMinSize.Height;
    for (const auto& child : m_controls) {
        if (!child->m_visible || child->m_dock == DockStyle::Fill) continue;
        width = std::max(width, child->m_bounds.Right() + m_scrollPosition.X + m_padding.Right);
        height = std::max(height, child->m_bounds.Bottom() + m_scrollPosition.Y + m_padding.Bottom);
    }
    return {width, height};
}

Point Control::ClampScroll(Point position) const {
    const Rectangle view = GetViewRectangle();
    const int maxX = m_hScroll ? std::max(0, m_scrollExtent.Width - view.Width) : 0;
    const int maxY = m_vScroll ? std::max(0, m_scrollExtent.Height - view.Height) : 0;
    return {std::clamp(position.X, 0, maxX), std::clamp(position.Y, 0, maxY)};
}

// Decides the bars from the extent of the layout just run; true when the layout must run again.
bool Control::FitScrollBars() {
    const Size extent = ScrollExtent();
    const Size client = GetClientSize();
    bool v = extent.Height > client.Height;
    const bool h = extent.Width > client.Width - (v ? kBar : 0);
    if (h && !v) v = extent.Height > client.Height - kBar;
    const bool barsChanged = v != m_vScroll || h != m_hScroll;
    const bool extentChanged = extent != m_scrollExtent;
    m_vScroll = v;
    m_hScroll = h;
    m_scrollExtent = extent;
    const Point clamped = ClampScroll(m_scrollPosition);
    const bool moved = clamped != m_scrollPosition;
    m_scrollPosition = clamped;
    if (barsChanged) Invalidate();
    else if (extentChanged) DamageScrollBars();
    return barsChanged || moved;
}

void Control::LayoutScrollable() {
    if (!m_autoScroll) {
        LayoutChildren();
        return;
    }
    // The bars take room from the children, which may then need more or less of it: a few
    // rounds settle it.
    for (int round = 0; round < 3; ++round) {
        LayoutChildren();
        if (!FitScrollBars()) return;
    }
    LayoutChildren();
}

void Control::SetScrollPosition(Point position) {
    const Point target = ClampScroll(position);
    if (target == m_scrollPosition) return;
    MoveContent(target);
}

void Control::MoveContent(Point target) {
    const Point delta{m_scrollPosition.X - target.X, m_scrollPosition.Y - target.Y};
    Rectangle area = GetViewRectangle();
    const int b = GetBorderWidth();
    area.X += b;
    area.Y += b;
    Form* window = nullptr;
    const bool shown = VisibleInWindow(area, window);
    m_scrollPosition = target;
    {
        // The children move as in a layout pass, without becoming their requested bounds.
        const bool wasLaying = m_inLayout;
        const bool wasMoving = m_scrollMoving;
        m_inLayout = true;
        m_scrollMoving = shown;
        try {
            LayoutChildren();
        } catch (...) {
            m_inLayout = wasLaying;
            m_scrollMoving = wasMoving;
            throw;
        }
        m_inLayout = wasLaying;
        m_scrollMoving = wasMoving;
    }
    DamageScrollBars();
    if (shown) window->ScrollPixels(area, delta.X, delta.Y);
}

void Control::ScrollControlIntoView(const Control& descendant) {
    if (!m_autoScroll || (!m_vScroll && !m_hScroll)) return;
    // The descendant's bounds in this control's client coordinates.
    Rectangle r{0, 0, descendant.m_bounds.Width, descendant.m_bounds.Height};
    const Control* at = &descendant;
    for (; at && at != this; at = at->m_parent) {
        if (!at->m_parent) return;
        r.X += at->m_bounds.X + (at->m_parent != this ? at->m_parent->GetBorderWidth() : 0);
        r.Y += at->m_bounds.Y + (at->m_parent != this ? at->m_parent->GetBorderWidth() : 0);
    }
    if (at != this) return;
    const Rectangle view = GetViewRectangle();
    Point p = m_scrollPosition;
    const auto fit = [](int start, int length, int viewLength, int& pos) {
        if (start < 0 || length > viewLength)
            pos += start;
        else if (start + length > viewLength)
            pos += start + length - viewLength;
    };
    if (m_vScroll) fit(r.Y, r.Height, view.Height, p.Y);
    if (m_hScroll) fit(r.X, r.Width, view.Width, p.X);
    SetScrollPosition(p);
}

bool Control::WantsMouseWheel() const { return !m_mouseWheel.Empty(); }

bool Control::WheelScroll(int delta) {
    const int lines = delta / MouseEventArgs::WheelDelta != 0 ? delta / MouseEventArgs::WheelDelta : (delta > 0 ? 1 : -1);
    for (Control* c = this; c; c = c->m_parent) {
        if (!c->m_autoScroll) continue;
        if (c->m_vScroll) {
            c->SetScrollPosition({c->m_scrollPosition.X, c->m_scrollPosition.Y - lines * ScrollLine});
            return true;
        }
        if (c->m_hScroll) {
            c->SetScrollPosition({c->m_scrollPosition.X - lines * ScrollLine, c->m_scrollPosition.Y});
            return true;
        }
    }
    return false;
}

// --- the bars --------------------------------------------------------------------------------

bool Control::ScrollBarPress(Point at) {
    const Rectangle vbar = GetVScrollBarRectangle();
    const Rectangle hbar = GetHScrollBarRectangle();
    const Rectangle view = GetViewRectangle();
    const bool vertical = vbar.Contains(at);
    if (!vertical && !hbar.Contains(at)) {
        // The corner between two bars belongs to neither and is no child's either.
        return m_vScroll && m_hScroll && at.X >= view.Width && at.Y >= view.Height;
    }
    const int along = vertical ? at.Y : at.X;
    const int viewLength = vertical ? view.Height : view.Width;
    const BarGeometry g = vertical ? Geometry(vbar.Y, vbar.Height, view.Height, m_scrollExtent.Height, m_scrollPosition.Y)
                                   : Geometry(hbar.X, hbar.Width, view.Width, m_scrollExtent.Width, m_scrollPosition.X);
    int step = 0;
    if (along < g.trackStart) step = -ScrollLine;
    else if (along >= g.trackStart + g.trackLength) step = ScrollLine;
    else if (along < g.thumbStart) step = -std::max(ScrollLine, viewLength - ScrollLine);
    else if (along >= g.thumbStart + g.thumbLength) step = std::max(ScrollLine, viewLength - ScrollLine);
    if (step == 0) {
        m_barPress = vertical ? 1 : 2;
        m_barGrab = along - g.thumbStart;
    } else {
        m_barPress = 3;
        SetScrollPosition(vertical ? Point{m_scrollPosition.X, m_scrollPosition.Y + step}
                                   : Point{m_scrollPosition.X + step, m_scrollPosition.Y});
    }
    return true;
}

void Control::ScrollBarDrag(Point at) {
    if (m_barPress != 1 && m_barPress != 2) return;
    const bool vertical = m_barPress == 1;
    const Rectangle bar = vertical ? GetVScrollBarRectangle() : GetHScrollBarRectangle();
    const Rectangle view = GetViewRectangle();
    const int viewLength = vertical ? view.Height : view.Width;
    const int extent = vertical ? m_scrollExtent.Height : m_scrollExtent.Width;
    const BarGeometry g = Geometry(vertical ? bar.Y : bar.X, vertical ? bar.Height : bar.Width, viewLength, extent, 0);
    const int free = g.trackLength - g.thumbLength;
    if (free <= 0) return;
    const int thumbAt = (vertical ? at.Y : at.X) - m_barGrab - g.trackStart;
    const int position = static_cast<int>(static_cast<long long>(thumbAt) * (extent - viewLength) / free);
    SetScrollPosition(vertical ? Point{m_scrollPosition.X, position} : Point{position, m_scrollPosition.Y});
}

void Control::DamageScrollBars() {
    if (!m_vScroll && !m_hScroll) return;
    const Size client = GetClientSize();
    const Rectangle view = GetViewRectangle();
    if (m_vScroll) Invalidate({view.Width, 0, client.Width - view.Width, client.Height});
    if (m_hScroll) Invalidate({0, view.Height, client.Width, client.Height - view.Height});
}

void Control::PaintScrollBars(cairo_t* cr) {
    const int b = GetBorderWidth();
    const Rectangle view = GetViewRectangle();
    const Color track = Color::FromArgb(236, 236, 236);
    const Color thumb = Color::FromArgb(186, 186, 186);
    cairo_save(cr);
    cairo_translate(cr, b, b);
    if (m_vScroll) {
        const Rectangle bar = GetVScrollBarRectangle();
        Painting::FillRect(cr, bar, track);
        const BarGeometry g = Geometry(bar.Y, bar.Height, view.Height, m_scrollExtent.Height, m_scrollPosition.Y);
        Painting::FillRect(cr, {bar.X + 2, g.thumbStart, bar.Width - 4, g.thumbLength}, thumb);
        Arrow(cr, {bar.X, bar.Y, kBar, kBar}, 0);
        Arrow(cr, {bar.X, bar.Bottom() - kBar, kBar, kBar}, 1);
    }
    if (m_hScroll) {
        const Rectangle bar = GetHScrollBarRectangle();
        Painting::FillRect(cr, bar, track);
        const BarGeometry g = Geometry(bar.X, bar.Width, view.Width, m_scrollExtent.Width, m_scrollPosition.X);
        Painting::FillRect(cr, {g.thumbStart, bar.Y + 2, g.thumbLength, bar.Height - 4}, thumb);
        Arrow(cr, {bar.X, bar.Y, kBar, kBar}, 2);
        Arrow(cr, {bar.Right() - kBar, bar.Y, kBar, kBar}, 3);
    }
    if (m_vScroll && m_hScroll) Painting::FillRect(cr, {view.Width, view.Height, kBar, kBar}, track);
    cairo_restore(cr);
}

}  // namespace System::Windows::Forms
