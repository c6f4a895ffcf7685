#include "platform/forms/Control.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/system/Exception.h"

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

// Bounds may come out negative, for instance when the padding is wider than the client area; they
// then become empty instead.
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
    // Set before anything else runs, so that a handler calling Dispose again returns at once and
    // RequestLayout starts no further passes here.
    m_disposed = true;
    std::shared_ptr<Control> keepAlive;  // our parent may hold the last reference
    if (m_parent) {
        Control* parent = m_parent;
        int index = parent->m_controls.IndexOf(this);
        // Holding the detached reference until the method returns keeps this object alive for the
        // child loop and the Disposed event below.
        if (index >= 0) keepAlive = parent->m_controls.Detach(static_cast<size_t>(index));
        m_parent = nullptr;
        OnParentChanged(EventArgs::Empty());
    }
    // Each child takes itself out of this collection while it is disposed, so the loop must not
    // walk the live item list.
    for (const auto& child : m_controls.ToVector()) child->Dispose();
    m_disposedEvent.Raise(this, EventArgs::Empty());
}

void Control::SetText(std::string text) {
    if (text == m_text) return;
    // Stored before the notification, so handlers that read the text get the new one. An equal
    // text raises nothing.
    m_text = std::move(text);
    OnTextChanged(EventArgs::Empty());
    Invalidate();
}

// Geometry. A change made from outside the parent's layout pass becomes the requested bounds;
// for a docked control only the changed components do, because its actual bounds are the
// dock's and not the caller's.
void Control::SetLocation(System::Drawing::Point location) {
    // Starting from the actual bounds leaves the components the caller did not name equal to
    // m_bounds, which SetBounds relies on to tell what changed for a docked control.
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
    // The parent's pass places its children through this same method. Its results must not reach
    // m_requested, or the next pass would start from its own output and anchor offsets would add
    // up.
    if (ParentIsLayingOut()) {
        SetBoundsCore(bounds);
        return;
    }
    if (m_dock == DockStyle::None) {
        m_requested = bounds;
    } else {
        // Example: a control docked to the top asked for 100x30 and was stretched to 400x30.
        // SetHeight(50) arrives here as 400x50; only the height differs, so the request becomes
        // 100x50 and the width of 100 survives for a later undocking.
        if (bounds.X != m_bounds.X) m_requested.X = bounds.X;
        if (bounds.Y != m_bounds.Y) m_requested.Y = bounds.Y;
        if (bounds.Width != m_bounds.Width) m_requested.Width = bounds.Width;
        if (bounds.Height != m_bounds.Height) m_requested.Height = bounds.Height;
    }
    // Anchoring measures the parent's growth from this size, so it has to be taken together with
    // the requested bounds.
    m_anchorReference = m_parent ? m_parent->GetDisplayRectangle().Size() : Size{-1, -1};
    SetBoundsCore(bounds);
    // Comes last because the parent's pass reads the request and the reference stored above. For a
    // docked control that pass may replace the bounds just applied.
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

// Takes the present position as the new starting point for anchoring. A docked control keeps its
// old request, because its actual bounds belong to the dock.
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
    // The border is added on both sides: a 100x50 client area with Fixed3D needs bounds of 104x54.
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
    // Only the step from None to a dock saves the bounds; switching between two docks must keep
    // the undocked ones saved earlier.
    if (m_dock == DockStyle::None) RecordRequestedBounds();
    m_dock = dock;
    if (m_parent) {
        m_parent->ChildLayoutInputChanged(*this);
    } else if (dock == DockStyle::None) {
        // Without a parent no layout pass will put the undocked bounds back, so it is done here.
        SetBoundsCore(m_requested);
    }
}

void Control::SetAnchor(AnchorStyles anchor) {
    if (anchor == m_anchor) return;
    // No pass is requested: with the reference retaken below, the growth is zero and the control
    // would stay where it is.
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
    // Runs while the control still counts as visible; SetEnabled keeps the same order.
    if (!visible) NotifyUnavailable();
    m_visible = visible;
    OnVisibleChanged(EventArgs::Empty());
    for (const auto& child : m_controls.ToVector()) child->NotifyParentVisibleChanged();
    Invalidate();
    if (m_parent) {
        const int b = m_parent->GetBorderWidth();
        // When hiding, Invalidate above adds no damage, because DamageArea stops at a hidden
        // control. Damaging the area through the parent repaints what lay behind it.
        m_parent->DamageArea({m_bounds.X + b, m_bounds.Y + b, m_bounds.Width, m_bounds.Height});
        // Showing or hiding a docked control takes or frees its strip, so the siblings have to be
        // arranged again.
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
    // The bounds stay the same and only the inside changes: a 100 wide control going from None to
    // Fixed3D has its client width drop to 96, and its children are laid out again.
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
    // With several flags combined, all of them must be set; an empty flag value answers false.
    return f != 0 && (m_styles & f) == f;
}

Control* Control::GetTopLevelControl() {
    Control* c = this;
    while (c->m_parent) c = c->m_parent;
    return c;
}

void Control::BringToFront() {
    // Index 0 is the front because DrawTree paints from the last child to the first. The same
    // order decides docking, so a docked child moved here takes its strip after its docked
    // siblings.
    if (m_parent) m_parent->m_controls.SetChildIndex(this, 0);
}

void Control::SendToBack() {
    if (m_parent) m_parent->m_controls.SetChildIndex(this, m_parent->m_controls.Count() - 1);
}

void Control::SetParent(Control* parent) {
    // Sets only the back pointer; the child lists are not touched here. The bounds are recorded
    // next so that anchoring measures growth from the new parent's size.
    m_parent = parent;
    if (parent) RecordRequestedBounds();
    OnParentChanged(EventArgs::Empty());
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
    // The area is repainted even if the pass below moves nothing, as with an undocked child.
    Invalidate();
    RequestLayout();
}
void Control::OnControlRemoved(Control&) {
    Invalidate();
    RequestLayout();
}

}  // namespace System::Windows::Forms
