// Control: damage and painting (invalidation, the paint message, its parts, and the tree drawn
// onto a surface or a bitmap).
#include "platform/forms/Control.h"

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
