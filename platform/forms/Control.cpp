#include "platform/forms/Control.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Form.h"
#include "platform/forms/Painting.h"
#include "platform/system/Exception.h"
#include "platform/system/FlagScope.h"

namespace System::Windows::Forms {

using System::EventArgs;
using System::Drawing::Color;
using System::Drawing::Rectangle;
using System::Drawing::Size;

namespace {

constexpr int kDefaultStyles =
    static_cast<int>(ControlStyles::UserPaint | ControlStyles::StandardClick | ControlStyles::Selectable |
                     ControlStyles::StandardDoubleClick | ControlStyles::AllPaintingInWmPaint |
                     ControlStyles::UseTextForAccessibility);

Rectangle ClampSize(Rectangle r) {
    r.Width = std::max(0, r.Width);
    r.Height = std::max(0, r.Height);
    return r;
}

}  // namespace

Control::Control() : m_styles(kDefaultStyles) {}

Control::~Control() {
    // Children may be held elsewhere and outlive us; they must not point back at freed memory.
    for (const auto& child : m_controls.m_items) child->m_parent = nullptr;
}

void Control::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    std::shared_ptr<Control> keepAlive;  // our parent may hold the last reference
    if (m_parent) {
        Control* parent = m_parent;
        int index = parent->m_controls.IndexOf(this);
        if (index >= 0) keepAlive = parent->m_controls.Detach(static_cast<size_t>(index));
        m_parent = nullptr;
        OnParentChanged(EventArgs::Empty());
    }
    for (const auto& child : m_controls.ToVector()) child->Dispose();
    m_disposedEvent.Raise(this, EventArgs::Empty());
}

void Control::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    OnTextChanged(EventArgs::Empty());
    Invalidate();
}

// Geometry. A change made from outside the parent's layout pass becomes the requested bounds;
// for a docked control only the changed components do, because its actual bounds are the
// dock's and not the caller's.
void Control::SetLocation(System::Drawing::Point location) {
    Rectangle actual = m_bounds;
    actual.X = location.X;
    actual.Y = location.Y;
    SetBounds(actual);
}

void Control::SetSize(Size size) {
    Rectangle actual = m_bounds;
    actual.Width = size.Width;
    actual.Height = size.Height;
    SetBounds(actual);
}

void Control::SetWidth(int width) { SetSize({width, m_bounds.Height}); }
void Control::SetHeight(int height) { SetSize({m_bounds.Width, height}); }
void Control::SetLeft(int left) { SetLocation({left, m_bounds.Y}); }
void Control::SetTop(int top) { SetLocation({m_bounds.X, top}); }

void Control::SetBounds(Rectangle bounds) {
    bounds = ClampSize(bounds);
    if (ParentIsLayingOut()) {
        SetBoundsCore(bounds);
        return;
    }
    if (m_dock == DockStyle::None) {
        m_requested = bounds;
    } else {
        if (bounds.X != m_bounds.X) m_requested.X = bounds.X;
        if (bounds.Y != m_bounds.Y) m_requested.Y = bounds.Y;
        if (bounds.Width != m_bounds.Width) m_requested.Width = bounds.Width;
        if (bounds.Height != m_bounds.Height) m_requested.Height = bounds.Height;
    }
    m_anchorReference = m_parent ? m_parent->GetDisplayRectangle().Size() : Size{-1, -1};
    SetBoundsCore(bounds);
    if (m_parent) m_parent->ChildLayoutInputChanged(*this);
}

void Control::SetBoundsCore(Rectangle bounds) {
    if (bounds == m_bounds) return;
    Rectangle old = m_bounds;
    Size oldClient = GetClientSize();
    m_bounds = bounds;
    // What showed where the control was, and the control where it is now, are painted again;
    // a scroll moves the pixels instead.
    if (m_parent && m_parent->m_scrollMoving) {
    } else if (m_parent && m_visible) {
        const int b = m_parent->GetBorderWidth();
        m_parent->DamageArea({old.X + b, old.Y + b, old.Width, old.Height});
        m_parent->DamageArea({bounds.X + b, bounds.Y + b, bounds.Width, bounds.Height});
    } else if (m_window == this) {
        DamageArea({0, 0, bounds.Width, bounds.Height});
    } else if (m_window && m_visible) {  // a popup, placed in its window's pixels
        m_window->AddDamage(old);
        m_window->AddDamage(bounds);
    }
    if (old.X != bounds.X || old.Y != bounds.Y) OnLocationChanged(EventArgs::Empty());
    if (old.Width != bounds.Width || old.Height != bounds.Height) {
        OnSizeChanged(EventArgs::Empty());
        if (GetClientSize() != oldClient) OnClientSizeChanged(EventArgs::Empty());
        Invalidate();
        RequestLayout();
    }
}

void Control::RecordRequestedBounds() {
    if (m_dock == DockStyle::None) m_requested = m_bounds;
    m_anchorReference = m_parent ? m_parent->GetDisplayRectangle().Size() : Size{-1, -1};
}

int Control::GetBorderWidth() const {
    switch (m_borderStyle) {
        case BorderStyle::FixedSingle: return 1;
        case BorderStyle::Fixed3D: return 2;
        default: return 0;
    }
}

Size Control::GetClientSize() const {
    int b = GetBorderWidth();
    return {std::max(0, m_bounds.Width - 2 * b), std::max(0, m_bounds.Height - 2 * b)};
}

void Control::SetClientSize(Size size) {
    int b = GetBorderWidth();
    SetSize({size.Width + 2 * b, size.Height + 2 * b});
}

Rectangle Control::GetClientRectangle() const {
    Size s = GetClientSize();
    return {0, 0, s.Width, s.Height};
}

Rectangle Control::GetDisplayRectangle() const {
    Size s = GetViewRectangle().Size();
    if (m_autoScroll) {
        s.Width = std::max(s.Width, m_autoScrollMinSize.Width);
        s.Height = std::max(s.Height, m_autoScrollMinSize.Height);
    }
    return ClampSize({m_padding.Left - m_scrollPosition.X, m_padding.Top - m_scrollPosition.Y,
                      s.Width - m_padding.Horizontal(), s.Height - m_padding.Vertical()});
}

void Control::SetPadding(Padding padding) {
    if (padding == m_padding) return;
    m_padding = padding;
    RequestLayout();
}

void Control::SetDock(DockStyle dock) {
    if (dock == m_dock) return;
    if (m_dock == DockStyle::None) RecordRequestedBounds();
    m_dock = dock;
    if (m_parent) {
        m_parent->ChildLayoutInputChanged(*this);
    } else if (dock == DockStyle::None) {
        SetBoundsCore(m_requested);
    }
}

void Control::SetAnchor(AnchorStyles anchor) {
    if (anchor == m_anchor) return;
    m_anchor = anchor;
    // The distances to keep are the ones at the moment the anchor is set.
    if (m_dock == DockStyle::None) RecordRequestedBounds();
}

void Control::SetTabIndex(int tabIndex) {
    if (tabIndex < 0)
        throw System::ArgumentOutOfRangeException(
            "TabIndex", "Value of '" + std::to_string(tabIndex) +
                            "' is not valid for 'TabIndex'. 'TabIndex' must be greater than or equal to 0.");
    m_tabIndex = tabIndex;
}

void Control::SetVisible(bool visible) {
    if (visible == m_visible) return;
    if (!visible) NotifyUnavailable();
    m_visible = visible;
    OnVisibleChanged(EventArgs::Empty());
    for (const auto& child : m_controls.ToVector()) child->NotifyParentVisibleChanged();
    Invalidate();
    if (m_parent) {
        const int b = m_parent->GetBorderWidth();
        m_parent->DamageArea({m_bounds.X + b, m_bounds.Y + b, m_bounds.Width, m_bounds.Height});
        m_parent->ChildLayoutInputChanged(*this);
    }
}

void Control::NotifyParentVisibleChanged() {
    OnParentVisibleChanged(EventArgs::Empty());
    // Below a hidden control nothing changes its visibility on screen.
    if (!m_visible) return;
    for (const auto& child : m_controls.ToVector()) child->NotifyParentVisibleChanged();
}

bool Control::IsVisibleInTree() const {
    for (const Control* c = this; c; c = c->m_parent)
        if (!c->m_visible) return false;
    return true;
}

void Control::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    if (!enabled) NotifyUnavailable();
    m_enabled = enabled;
    OnEnabledChanged(EventArgs::Empty());
    Invalidate();
}

void Control::SetBackColor(Color color) {
    if (color == m_backColor) return;
    m_backColor = color;
    Invalidate();
}

void Control::SetForeColor(Color color) {
    if (color == m_foreColor) return;
    m_foreColor = color;
    Invalidate();
}

void Control::SetBorderStyle(BorderStyle style) {
    if (style == m_borderStyle) return;
    Size oldClient = GetClientSize();
    m_borderStyle = style;
    Invalidate();
    if (GetClientSize() != oldClient) {
        OnClientSizeChanged(EventArgs::Empty());
        RequestLayout();
    }
}

void Control::SetStyle(ControlStyles flags, bool value) {
    if (value)
        m_styles |= static_cast<int>(flags);
    else
        m_styles &= ~static_cast<int>(flags);
}

bool Control::GetStyle(ControlStyles flag) const {
    int f = static_cast<int>(flag);
    return f != 0 && (m_styles & f) == f;
}

Control* Control::GetTopLevelControl() {
    Control* c = this;
    while (c->m_parent) c = c->m_parent;
    return c;
}

void Control::BringToFront() {
    if (m_parent) m_parent->m_controls.SetChildIndex(this, 0);
}

void Control::SendToBack() {
    if (m_parent) m_parent->m_controls.SetChildIndex(this, m_parent->m_controls.Count() - 1);
}

void Control::SetParent(Control* parent) {
    m_parent = parent;
    if (parent) RecordRequestedBounds();
    OnParentChanged(EventArgs::Empty());
}

// Layout.
void Control::SuspendLayout() { ++m_layoutSuspendCount; }

void Control::ResumeLayout(bool performLayout) {
    if (m_layoutSuspendCount == 0) return;
    if (--m_layoutSuspendCount == 0 && performLayout) PerformLayout();
}

void Control::PerformLayout() {
    if (m_layoutSuspendCount > 0) {
        m_layoutPending = true;
        return;
    }
    if (m_inLayout) return;  // a request from inside the running pass is part of it
    FlagScope running(m_inLayout);
    m_layoutPending = false;
    ++m_layoutPassCount;
    OnLayout(EventArgs::Empty());
    // A child resumed without a pass while it had requests keeps them until our next pass, even
    // when this pass left its bounds as they were.
    for (const auto& child : m_controls.ToVector())
        if (child->m_parent == this && child->m_layoutPending && child->m_layoutSuspendCount == 0)
            child->PerformLayout();
}

void Control::RequestLayout() {
    if (m_inLayout || m_disposed) return;
    PerformLayout();
    if (LayoutAffectsParent() && m_parent) m_parent->RequestLayout();
}

void Control::ChildLayoutInputChanged(Control&) {
    // Only the flag: the child's move, resize or visibility damages exactly what it changes.
    m_invalidated = true;
    RequestLayout();
}

Size Control::GetPreferredSize(Size) const { return m_requested.Size(); }

void Control::OnLayout(const EventArgs& e) {
    LayoutScrollable();
    m_layout.Raise(this, e);
}

void Control::LayoutChildren() {
    const Rectangle display = GetDisplayRectangle();
    Rectangle rest = display;
    const auto children = m_controls.ToVector();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control& c = **it;
        if (!c.m_visible || c.m_dock == DockStyle::None) continue;
        const Size want = c.m_requested.Size();
        Rectangle b;
        switch (c.m_dock) {
            case DockStyle::Top: {
                int h = std::min(want.Height, rest.Height);
                b = {rest.X, rest.Y, rest.Width, h};
                rest.Y += h;
                rest.Height -= h;
                break;
            }
            case DockStyle::Bottom: {
                int h = std::min(want.Height, rest.Height);
                b = {rest.X, rest.Bottom() - h, rest.Width, h};
                rest.Height -= h;
                break;
            }
            case DockStyle::Left: {
                int w = std::min(want.Width, rest.Width);
                b = {rest.X, rest.Y, w, rest.Height};
                rest.X += w;
                rest.Width -= w;
                break;
            }
            case DockStyle::Right: {
                int w = std::min(want.Width, rest.Width);
                b = {rest.Right() - w, rest.Y, w, rest.Height};
                rest.Width -= w;
                break;
            }
            default:  // Fill
                b = rest;
                break;
        }
        c.SetBounds(b);
    }
    for (const auto& child : children) {
        Control& c = *child;
        if (c.m_dock != DockStyle::None) continue;
        Size ref = c.m_anchorReference;
        if (ref.Width < 0) ref = display.Size();
        const int dw = display.Width - ref.Width;
        const int dh = display.Height - ref.Height;
        Rectangle b = c.m_requested;
        b.X -= m_scrollPosition.X;
        b.Y -= m_scrollPosition.Y;
        const bool left = HasFlag(c.m_anchor, AnchorStyles::Left);
        const bool right = HasFlag(c.m_anchor, AnchorStyles::Right);
        const bool top = HasFlag(c.m_anchor, AnchorStyles::Top);
        const bool bottom = HasFlag(c.m_anchor, AnchorStyles::Bottom);
        if (left && right)
            b.Width += dw;
        else if (right)
            b.X += dw;
        else if (!left)
            b.X += dw / 2;
        if (top && bottom)
            b.Height += dh;
        else if (bottom)
            b.Y += dh;
        else if (!top)
            b.Y += dh / 2;
        c.SetBounds(ClampSize(b));
    }
}

// Notifications.
void Control::OnPaint(PaintEventArgs& e) { m_paint.Raise(this, e); }
void Control::OnResize(const EventArgs& e) { m_resize.Raise(this, e); }
void Control::OnSizeChanged(const EventArgs& e) {
    OnResize(e);
    m_sizeChanged.Raise(this, e);
}
void Control::OnLocationChanged(const EventArgs& e) { m_locationChanged.Raise(this, e); }
void Control::OnClientSizeChanged(const EventArgs& e) { m_clientSizeChanged.Raise(this, e); }
void Control::OnParentChanged(const EventArgs& e) { m_parentChanged.Raise(this, e); }
void Control::OnParentVisibleChanged(const EventArgs&) {}
void Control::OnVisibleChanged(const EventArgs& e) { m_visibleChanged.Raise(this, e); }
void Control::OnTextChanged(const EventArgs& e) { m_textChanged.Raise(this, e); }
void Control::OnEnabledChanged(const EventArgs& e) { m_enabledChanged.Raise(this, e); }
void Control::OnControlAdded(Control&) {
    Invalidate();
    RequestLayout();
}
void Control::OnControlRemoved(Control&) {
    Invalidate();
    RequestLayout();
}

// Painting and messages.
void Control::Invalidate() {
    m_invalidated = true;
    DamageArea({0, 0, m_bounds.Width, m_bounds.Height});
}

void Control::Invalidate(Rectangle clientRectangle) {
    m_invalidated = true;
    const int b = GetBorderWidth();
    clientRectangle.X += b;
    clientRectangle.Y += b;
    DamageArea(clientRectangle);
}

bool Control::VisibleInWindow(Rectangle& area, Form*& window) const {
    // Up to the window, cut to every control on the way; a hidden one shows nothing.
    const Control* at = this;
    while (true) {
        if (!at->m_visible) return false;
        area = Rectangle::Intersect(area, {0, 0, at->m_bounds.Width, at->m_bounds.Height});
        if (area.IsEmpty()) return false;
        const Control* parent = at->m_parent;
        if (!parent) break;
        const int b = parent->GetBorderWidth();
        area.X += at->m_bounds.X + b;
        area.Y += at->m_bounds.Y + b;
        Rectangle view = parent->GetViewRectangle();
        view.X += b;
        view.Y += b;
        area = Rectangle::Intersect(area, view);
        at = parent;
    }
    if (!at->m_window) return false;
    if (at->m_window != at) {  // a popup: placed in its window's pixels
        area.X += at->m_bounds.X;
        area.Y += at->m_bounds.Y;
    }
    window = at->m_window;
    return !area.IsEmpty();
}

void Control::DamageArea(Rectangle area) const {
    Form* window = nullptr;
    if (VisibleInWindow(area, window)) window->AddDamage(area);
}

void Control::Update() {
    if (m_invalidated && !m_disposed && IsVisibleInTree()) SendMessage(WindowMessages::WM_PAINT);
}

void Control::Refresh() {
    Invalidate();
    Update();
}

void Control::SendMessage(int msg, intptr_t wparam, intptr_t lparam) {
    Message m = Message::Create(0, msg, wparam, lparam);
    // All that a control does for WM_PAINT, its own handling after the base's included, is
    // painting: it damages nothing.
    FlagScope painting(m_painting);
    if (msg != WindowMessages::WM_PAINT) m_painting = false;
    WndProc(m);
}

void Control::WmPaint(Message& m) {
    const Size size = GetSize();
    if (size.Width <= 0 || size.Height <= 0) {
        DispatchPaint(nullptr);
        return;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.Width, size.Height);
    cairo_t* cr = cairo_create(surface);
    try {
        PaintSelf(cr);
        DispatchPaint(cr);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    m.Result = 0;
}

void Control::DispatchPaint(cairo_t* cr) {
    m_invalidated = false;
    ++m_paintCount;
    PaintEventArgs e(cr, GetClientRectangle());
    if (cr) cairo_save(cr);
    FlagScope painting(m_painting);
    OnPaint(e);
    if (cr) cairo_restore(cr);
}

void Control::PaintBackground(cairo_t* cr) {
    if (GetStyle(ControlStyles::Opaque)) return;
    Painting::FillRect(cr, {0, 0, m_bounds.Width, m_bounds.Height}, m_backColor);
}

void Control::PaintBorder(cairo_t* cr) {
    const Rectangle all{0, 0, m_bounds.Width, m_bounds.Height};
    switch (m_borderStyle) {
        case BorderStyle::FixedSingle:
            Painting::FrameRect(cr, all, Color::FromArgb(100, 100, 100));
            break;
        case BorderStyle::Fixed3D:
            // Sunken: light falls from the top left, so the upper edges are in shade.
            Painting::Bevel(cr, all, Color::FromArgb(171, 171, 171), Color::White());
            Painting::Bevel(cr, Painting::Inflate(all, -1), Color::FromArgb(122, 122, 122),
                            Color::FromArgb(232, 232, 232));
            break;
        default:
            break;
    }
}

void Control::PaintSelf(cairo_t* cr) {
    PaintBackground(cr);
    PaintBorder(cr);
}

void Control::DrawToSurface(cairo_t* cr) {
    if (!cr) throw System::ArgumentNullException("cr");
    DrawTree(cr, {0, 0, m_bounds.Width, m_bounds.Height});
}

void Control::DrawOverlay(cairo_t*, Rectangle) {}

// `clip` is the part to paint, in this control's coordinates; children wholly outside it are
// not painted at all, so repainting a small damaged area costs little.
void Control::DrawTree(cairo_t* cr, Rectangle clip) {
    clip = Rectangle::Intersect(clip, {0, 0, m_bounds.Width, m_bounds.Height});
    if (clip.IsEmpty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, clip.X, clip.Y, clip.Width, clip.Height);
    cairo_clip(cr);
    cairo_save(cr);
    PaintSelf(cr);
    cairo_restore(cr);
    DispatchPaint(cr);
    const int b = GetBorderWidth();
    if (m_vScroll || m_hScroll) PaintScrollBars(cr);
    const Rectangle view = GetViewRectangle();
    clip = Rectangle::Intersect(clip, {b + view.X, b + view.Y, view.Width, view.Height});
    if (!clip.IsEmpty()) {
        cairo_rectangle(cr, b + view.X, b + view.Y, view.Width, view.Height);
        cairo_clip(cr);
        const auto children = m_controls.ToVector();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Control& c = **it;
            if (!c.m_visible) continue;
            const Rectangle at{b + c.m_bounds.X, b + c.m_bounds.Y, c.m_bounds.Width, c.m_bounds.Height};
            if (Rectangle::Intersect(at, clip).IsEmpty()) continue;
            cairo_save(cr);
            cairo_translate(cr, at.X, at.Y);
            c.DrawTree(cr, {clip.X - at.X, clip.Y - at.Y, clip.Width, clip.Height});
            cairo_restore(cr);
        }
    }
    cairo_restore(cr);
}

Size Control::ScaledSize(Size size, double scale) {
    return {static_cast<int>(std::lround(size.Width * scale)), static_cast<int>(std::lround(size.Height * scale))};
}

std::shared_ptr<System::Drawing::Bitmap> Control::RenderToBitmap(double scale) {
    if (!(scale >= MinScale && scale <= MaxScale))
        throw System::ArgumentOutOfRangeException("scale", "The scale is a factor from 1 to 4.");
    const Size size = ScaledSize(m_bounds.Size(), scale);
    auto bitmap = std::make_shared<System::Drawing::Bitmap>(size.Width, size.Height);
    cairo_t* cr = cairo_create(bitmap->Surface());
    cairo_scale(cr, scale, scale);
    try {
        const Rectangle all{0, 0, m_bounds.Width, m_bounds.Height};
        DrawTree(cr, all);
        DrawOverlay(cr, all);
    } catch (...) {
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
    cairo_surface_flush(bitmap->Surface());
    return bitmap;
}

void Control::SavePng(const std::string& path, double scale) { RenderToBitmap(scale)->SavePng(path); }

}  // namespace System::Windows::Forms
