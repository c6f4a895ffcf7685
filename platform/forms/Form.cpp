#include "platform/forms/Form.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/system/Exception.h"

namespace System::Windows::Forms {

using System::Drawing::Rectangle;

namespace {
constexpr std::size_t kMaxPendingMoves = 16;
}

Form::Form() {
    m_window = this;
    SetVisible(false);
    SetSize({300, 300});
}

// A popup may outlive the window through another shared_ptr, so its pointer back to this window is
// cleared here.
Form::~Form() { ForgetPopup(); }

void Form::Show() {
    if (IsDisposed()) throw System::InvalidOperationException("Cannot access a disposed object.");
    m_closed = false;
    if (!m_loaded) {
        // Set before the event, so a Load handler that calls Show does not raise Load again.
        m_loaded = true;
        RaiseLoad(this, System::EventArgs::Empty());
    }
    // Comes after Load, so that controls changed by its handlers are laid out before the window
    // appears.
    if (!m_shown) LayOutWholeTree();
    SetVisible(true);
    if (!m_shown) {
        m_shown = true;
        RaiseShown(this, System::EventArgs::Empty());
    }
}

// Every change a layout depends on runs a pass at once or leaves one pending, so a control with
// nothing pending is current; the others get their pass here.
void Form::LayOutWholeTree() {
    // A snapshot that shares ownership: a layout pass may add or remove controls without upsetting
    // the loop or destroying an entry still to be visited.
    std::vector<std::shared_ptr<Control>> controls;  // parents before children
    const auto collect = [&](const Control& parent, const auto& self) -> void {
        for (const auto& child : parent.GetControls()) {
            controls.push_back(child);
            self(*child, self);
        }
    };
    collect(*this, collect);
    // A control whose layout is suspended is passed over and keeps its pending pass.
    const auto needsPass = [](const Control& c) { return c.IsLayoutPending() && !c.IsLayoutSuspended(); };
    if (needsPass(*this)) PerformLayout();
    // Both conditions are tested at each control's turn, because an earlier pass may have moved it
    // to another window or already laid it out.
    for (const auto& control : controls)
        if (control->GetTopLevelControl() == this && needsPass(*control)) control->PerformLayout();
}

void Form::Close() {
    if (!m_shown || m_closed) return;
    FormClosingEventArgs closing(CloseReason::UserClosing, false);
    RaiseFormClosing(this, closing);
    // A cancelled close changes no state, so the next Close asks the handlers again.
    if (closing.GetCancel()) return;
    SetVisible(false);
    // Set before the event, so a FormClosed handler that calls Close returns at once.
    m_closed = true;
    RaiseFormClosed(this, FormClosedEventArgs(CloseReason::UserClosing));
}

void Form::WndProc(Message& m) {
    if (m.Msg == WindowMessages::WM_CLOSE) {
        Close();
        // The message counts as handled even when a handler cancelled the close, and the base
        // class does not see it.
        m.Result = 0;
        return;
    }
    Control::WndProc(m);
}

// --- damage and painting ---------------------------------------------------------------------

void Form::AddDamage(Rectangle area) {
    // Clipped to the window: (-5,0,20,10) is kept as (0,0,15,10), and an area wholly outside
    // becomes empty, which Add ignores.
    m_damage.Add(Rectangle::Intersect(area, {0, 0, GetWidth(), GetHeight()}));
}

void Form::ScrollPixels(Rectangle area, int dx, int dy) {
    area = Rectangle::Intersect(area, {0, 0, GetWidth(), GetHeight()});
    if (area.IsEmpty() || (dx == 0 && dy == 0)) return;
    const Rectangle kept = Rectangle::Intersect(area, {area.X + dx, area.Y + dy, area.Width, area.Height});
    // A hidden window keeps no picture to move; a move as large as the area moves nothing.
    if (!GetVisible() || kept.IsEmpty()) {
        AddDamage(area);
        return;
    }
    // Damage not yet painted moves with the pixels (and stays where it was, for what comes in).
    const std::vector<Rectangle> pending = m_damage.GetRectangles();
    for (const Rectangle& r : pending)
        m_damage.Add(Rectangle::Intersect(area, {r.X + dx, r.Y + dy, r.Width, r.Height}));
    // A popup lies over the area and does not move.
    if (m_popup && m_popup->GetVisible()) {
        const Rectangle p = m_popup->GetBounds();
        m_damage.Add(Rectangle::Intersect(area, p));
        m_damage.Add(Rectangle::Intersect(area, {p.X + dx, p.Y + dy, p.Width, p.Height}));
    }
    // A window nobody paints would keep every move: past a few, they are painted instead.
    if (m_moves.size() >= kMaxPendingMoves) {
        for (const PixelMove& move : m_moves) m_damage.Add(move.area);
        m_moves.clear();
        m_damage.Add(area);
        return;
    }
    m_moves.push_back({area, dx, dy});
    // What the move uncovers.
    if (kept.Y > area.Y) m_damage.Add({area.X, area.Y, area.Width, kept.Y - area.Y});
    if (kept.Bottom() < area.Bottom()) m_damage.Add({area.X, kept.Bottom(), area.Width, area.Bottom() - kept.Bottom()});
    if (kept.X > area.X) m_damage.Add({area.X, area.Y, kept.X - area.X, area.Height});
    if (kept.Right() < area.Right()) m_damage.Add({kept.Right(), area.Y, area.Right() - kept.Right(), area.Height});
}

namespace {

// A rectangle of form pixels in the device pixels of a picture at `scale`: the device pixels it
// touches, whole.
Rectangle ToDevice(Rectangle r, double scale) {
    if (scale == 1.0) return r;
    const int x = static_cast<int>(std::floor(r.X * scale));
    const int y = static_cast<int>(std::floor(r.Y * scale));
    return {x, y, static_cast<int>(std::ceil(r.Right() * scale)) - x, static_cast<int>(std::ceil(r.Bottom() * scale)) - y};
}

// The form pixels that cover a rectangle of device pixels.
Rectangle ToForm(Rectangle r, double scale) {
    if (scale == 1.0) return r;
    const int x = static_cast<int>(std::floor(r.X / scale));
    const int y = static_cast<int>(std::floor(r.Y / scale));
    return {x, y, static_cast<int>(std::ceil(r.Right() / scale)) - x, static_cast<int>(std::ceil(r.Bottom() / scale)) - y};
}

bool Whole(double value) { return value == std::floor(value); }

}  // namespace

std::vector<Rectangle> Form::PaintDamaged(unsigned char* pixels, int width, int height, int stride, double scale) {
    const auto misfit = [&] {
        return System::ArgumentException("The pixel buffer's size or row stride does not fit a " + std::to_string(width) +
                                             " x " + std::to_string(height) + " picture.",
                                         "stride");
    };
    if (width < 0 || height < 0) throw misfit();
    if (!(scale >= MinScale && scale <= MaxScale))
        throw System::ArgumentOutOfRangeException("scale", "The scale is a factor from 1 to 4.");
    // A picture of no size has no pixels to paint, and may be given none.
    if (width == 0 || height == 0) return {};
    if (!pixels) throw System::ArgumentNullException("pixels");
    if (stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) throw misfit();
    std::vector<Rectangle> painted;
    if (IsDisposed() || !GetVisible()) return painted;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw System::ArgumentException("The pixel buffer's row stride is not one Cairo can draw on.", "stride");
    }
    const auto life = GetLifeToken();
    for (const PixelMove& move : m_moves) {
        // A move by a fraction of a device pixel cannot be copied: what it covers is painted.
        if (!Whole(move.dx * scale) || !Whole(move.dy * scale)) {
            m_damage.Add(move.area);
            continue;
        }
        const int dx = static_cast<int>(move.dx * scale);
        const int dy = static_cast<int>(move.dy * scale);
        const Rectangle area = Rectangle::Intersect(ToDevice(move.area, scale), {0, 0, width, height});
        const Rectangle to = Rectangle::Intersect(area, {area.X + dx, area.Y + dy, area.Width, area.Height});
        if (to.IsEmpty()) continue;
        const auto rowBytes = static_cast<std::size_t>(to.Width) * 4;
        const auto row = [&](int y) {
            unsigned char* line = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            std::memmove(line + static_cast<std::ptrdiff_t>(to.X) * 4,
                         line - static_cast<std::ptrdiff_t>(dy) * stride + static_cast<std::ptrdiff_t>(to.X - dx) * 4,
                         rowBytes);
        };
        // Rows in the order that reads each before it is written over.
        if (dy > 0)
            for (int y = to.Bottom() - 1; y >= to.Y; --y) row(y);
        else
            for (int y = to.Y; y < to.Bottom(); ++y) row(y);
        painted.push_back(to);
    }
    m_moves.clear();
    for (const Rectangle& damaged : m_damage.Take()) {
        const Rectangle area = Rectangle::Intersect(ToDevice(damaged, scale), {0, 0, width, height});
        if (area.IsEmpty()) continue;
        // A context of its own for each rectangle: one that throws leaves no state behind.
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, area.X, area.Y, area.Width, area.Height);
        cairo_clip(cr);
        // Cleared first, so the pixels come out as a fresh picture of the window would.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // Painted at the picture's scale: text and lines at its full resolution.
        cairo_scale(cr, scale, scale);
        const Rectangle formArea = ToForm(area, scale);
        try {
            DrawTree(cr, formArea);
            if (life->alive) DrawOverlay(cr, formArea);
        } catch (...) {
            Application::OnThreadException(std::current_exception());
        }
        cairo_destroy(cr);
        painted.push_back(area);
        if (!life->alive) break;
    }
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return painted;
}

std::vector<Rectangle> Form::PaintDamaged(System::Drawing::Bitmap& target, double scale) {
    auto painted = PaintDamaged(target.Data(), target.GetWidth(), target.GetHeight(), target.Stride(), scale);
    target.MarkDirty();
    return painted;
}

void Form::DrawOverlay(cairo_t* cr, Rectangle clip) {
    if (!m_popup || !m_popup->GetVisible()) return;
    const Rectangle at = m_popup->GetBounds();
    if (!clip.IntersectsWith(at)) return;
    cairo_save(cr);
    cairo_translate(cr, at.X, at.Y);
    // The clip moves into the popup's own coordinates: with the popup at (50,80), a clip at
    // (60,90) becomes (10,10).
    m_popup->DrawTree(cr, {clip.X - at.X, clip.Y - at.Y, clip.Width, clip.Height});
    cairo_restore(cr);
}

// --- popups ----------------------------------------------------------------------------------

void Form::ShowPopup(std::shared_ptr<Control> popup, Control& owner, System::Drawing::Point location,
                     PopupKind kind) {
    if (!popup) throw System::ArgumentNullException("popup");
    if (popup->GetParent() || dynamic_cast<Form*>(popup.get()))
        throw System::ArgumentException("A popup is a control without a parent.", "popup");
    if (owner.FindForm() != this)
        throw System::ArgumentException("The popup's owner is not shown in this window.", "owner");
    if (m_popup != popup) ClosePopup();
    // Only true when the same popup is shown again; its old place is damaged in case it moves.
    if (m_popup) AddDamage(m_popup->GetBounds());
    m_popup = std::move(popup);
    m_popupKind = kind;
    m_popupOwner.Set(&owner);
    m_popup->m_window = this;
    m_popup->SetLocation(location);
    m_popup->SetVisible(true);
    m_popup->Invalidate();
}

void Form::ClosePopup() {
    if (!m_popup) return;
    // Owner and bounds are read first, since ForgetPopup clears both the owner and the popup.
    Control* owner = Usable(m_popupOwner);
    AddDamage(m_popup->GetBounds());
    ForgetPopup();
    if (owner) owner->Invalidate();
}

void Form::ForgetPopup() {
    if (!m_popup) return;
    // The local reference keeps the popup alive for the checks below, even if the window held the
    // last one.
    const std::shared_ptr<Control> popup = std::move(m_popup);
    m_popup.reset();
    m_popupOwner.Clear();
    // Climbs the parents, so a control nested anywhere in the popup counts as inside.
    auto inside = [&](Control* c) {
        for (; c; c = c->GetParent())
            if (c == popup.get()) return true;
        return false;
    };
    // Capture, hover and focus must not stay on a control that has left the window.
    if (inside(m_capture.Get())) m_capture.Clear();
    if (inside(m_hover.Get())) m_hover.Clear();
    if (inside(m_focus.Get())) m_focus.Clear();
    popup->m_window = nullptr;
}

Control* Form::GetPopupOwner() const { return m_popup ? Usable(m_popupOwner) : nullptr; }

}  // namespace System::Windows::Forms
