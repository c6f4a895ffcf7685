#include "platform/forms/CheckBox.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;
namespace Theme = Painting::Theme;

namespace {
constexpr int kBoxSize = 13;
constexpr int kTextGap = 4;
}

CheckBox::CheckBox() {
    SetSize({104, 24});
    // Two quick clicks are two clicks: each one toggles.
    SetStyle(ControlStyles::StandardDoubleClick, false);
}

void CheckBox::SetChecked(bool checked) {
    if (checked == m_checked) return;
    m_checked = checked;
    Invalidate();
    OnCheckedChanged(System::EventArgs::Empty());
}

void CheckBox::OnClick(const System::EventArgs& e) {
    if (m_autoCheck) SetChecked(!m_checked);
    Control::OnClick(e);
}

void CheckBox::SetLook(bool hot, bool pushed) {
    if (hot == m_hot && pushed == m_pushed) return;
    m_hot = hot;
    m_pushed = pushed;
    Invalidate();
}

void CheckBox::OnMouseEnter(const System::EventArgs& e) {
    SetLook(true, m_pushed);
    Control::OnMouseEnter(e);
}

void CheckBox::OnMouseLeave(const System::EventArgs& e) {
    SetLook(false, m_keyPushed);
    Control::OnMouseLeave(e);
}

void CheckBox::OnMouseDown(const MouseEventArgs& e) {
    if (e.GetButton() == MouseButtons::Left) SetLook(true, true);
    Control::OnMouseDown(e);
}

void CheckBox::OnMouseMove(const MouseEventArgs& e) {
    // While the button is held the box looks pressed only with the pointer over it.
    if (HasFlag(e.GetButton(), MouseButtons::Left) && GetCapture()) {
        const bool over = GetClientRectangle().Contains(e.GetLocation());
        SetLook(over, over);
    }
    Control::OnMouseMove(e);
}

void CheckBox::OnMouseUp(const MouseEventArgs& e) {
    if (e.GetButton() == MouseButtons::Left) SetLook(GetClientRectangle().Contains(e.GetLocation()), false);
    Control::OnMouseUp(e);
}

// As the toolkit's buttons do: Space pushes the box before the key's handlers hear of it, and
// its release clicks before they hear of that.
void CheckBox::OnKeyDown(KeyEventArgs& e) {
    if (e.GetKeyData() == Keys::Space) {
        m_keyPushed = true;
        SetLook(m_hot, true);
        e.SetHandled(true);
    }
    Control::OnKeyDown(e);
}

void CheckBox::OnKeyUp(KeyEventArgs& e) {
    if (e.GetKeyCode() == Keys::Space && m_keyPushed) {
        m_keyPushed = false;
        SetLook(m_hot, false);
        e.SetHandled(true);
        const Form* window = FindForm();
        OnClick(System::EventArgs::Empty());
        if (IsDisposed() || FindForm() != window) return;
    }
    Control::OnKeyUp(e);
}

void CheckBox::OnLostFocus(const System::EventArgs& e) {
    // A Space still held does not click once the focus has gone.
    m_keyPushed = false;
    SetLook(m_hot, false);
    Control::OnLostFocus(e);
}

Rectangle CheckBox::GetBoxRectangle() const { return {0, (GetHeight() - kBoxSize) / 2, kBoxSize, kBoxSize}; }

void CheckBox::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    const bool enabled = GetEnabled();
    const Rectangle box = GetBoxRectangle();
    Painting::FillRect(cr, box, !enabled ? Color::Control() : m_pushed ? Theme::PressedFill() : Color::White());
    Painting::FrameRect(cr, box,
                        !enabled ? Theme::DisabledBorder() : (m_hot || m_pushed) ? Theme::HotBorder() : Theme::BoxBorder());
    if (m_checked)
        Painting::CheckMark(cr, Painting::Inflate(box, -1), enabled ? Theme::Glyph() : Color::GrayText());
    const int textLeft = box.Right() + kTextGap;
    const Rectangle textArea{textLeft, 0, GetWidth() - textLeft, GetHeight()};
    TextRenderer::DrawText(cr, GetText(), textArea, enabled ? GetForeColor() : Color::GrayText());
    if (GetFocused()) {
        // Around the caption, as far as the control lets it reach.
        const auto size = TextRenderer::MeasureText(GetText());
        const int width = std::min(size.Width + 4, GetWidth() - textLeft + 2);
        const int height = std::min(size.Height + 2, GetHeight());
        Painting::FocusRectangle(cr, {textLeft - 2, (GetHeight() - height) / 2, width, height});
    }
}

}  // namespace System::Windows::Forms
