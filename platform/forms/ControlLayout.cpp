// Control: the layout of its children (suspending, requesting and running a pass, docking and
// anchoring).
#include "platform/forms/Control.h"

#include <algorithm>

#include "platform/system/FlagScope.h"

namespace System::Windows::Forms {

using System::EventArgs;
using System::Drawing::Rectangle;
using System::Drawing::Size;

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
        c.SetBounds(b);  // sizes below zero are clamped there
    }
}

}  // namespace System::Windows::Forms
