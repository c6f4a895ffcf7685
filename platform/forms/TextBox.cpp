#include "platform/forms/TextBox.h"

#include "platform/forms/Painting.h"
#include "platform/system/FlagScope.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {
constexpr int kTextInset = 2;
}

TextBox::TextBox() {
    SetSize({100, 20});
    SetBackColor(Color::Window());
    SetBorderStyle(BorderStyle::Fixed3D);
    // Comes after the size and border, since the text rectangle is worked out from them.
    m_editor.SetViewWidth(GetTextRectangle().Width);
}

void TextBox::SetText(std::string text) {
    Control::SetText(std::move(text));
    if (m_applyingEdit) return;
    // Also for the same text: the selection goes, and must not stay on screen.
    m_editor.PlaceCaret(GetText(), 0);
    Invalidate();
}

void TextBox::SetReadOnly(bool readOnly) {
    if (readOnly == m_readOnly) return;
    m_readOnly = readOnly;
    Invalidate();
}

void TextBox::SetSelection(size_t start, size_t length) {
    m_editor.Select(GetText(), start, length);
    Invalidate();
}

void TextBox::SelectAll() {
    m_editor.SelectAll(GetText());
    Invalidate();
}

Rectangle TextBox::GetTextRectangle() const {
    const int b = GetBorderWidth();
    const auto client = GetClientSize();
    // With a border of 2 and a client width of 100, the text starts at 4 and is 96 wide.
    return {b + kTextInset, b, client.Width - 2 * kTextInset, client.Height};
}

void TextBox::ApplyEdit(const std::string& text) {
    Invalidate();
    if (text == GetText()) return;
    System::FlagScope applying(m_applyingEdit);
    Control::SetText(text);
}

void TextBox::OnKeyDown(KeyEventArgs& e) {
    Control::OnKeyDown(e);
    if (e.GetHandled()) return;
    std::string text = GetText();
    if (!m_editor.KeyDown(text, e, m_readOnly)) return;
    e.SetHandled(true);
    ApplyEdit(text);
}

void TextBox::OnKeyPress(KeyPressEventArgs& e) {
    Control::OnKeyPress(e);
    if (e.GetHandled()) return;
    std::string text = GetText();
    if (!m_editor.KeyPress(text, e.GetKeyChar(), m_readOnly)) return;
    e.SetHandled(true);
    ApplyEdit(text);
}

// The mouse counts from inside the border, the text rectangle from the control's edge. With a
// border of 2, a mouse x of 10 gives 10 + 2 - 4 = 8.
int TextBox::TextX(const MouseEventArgs& e) const { return e.GetX() + GetBorderWidth() - GetTextRectangle().X; }

void TextBox::OnMouseDown(const MouseEventArgs& e) {
    Control::OnMouseDown(e);
    if (e.GetButton() == MouseButtons::Left && e.GetClicks() == 3) return SelectAll();
    if (e.GetButton() != MouseButtons::Left || e.GetClicks() != 1) return;
    m_editor.MouseDown(GetText(), TextX(e), HasKeys(GetModifierKeys(), Keys::Shift));
    Invalidate();
}

void TextBox::OnMouseMove(const MouseEventArgs& e) {
    Control::OnMouseMove(e);
    if (!HasFlag(e.GetButton(), MouseButtons::Left) || !GetCapture()) return;
    m_editor.MouseDrag(GetText(), TextX(e));
    Invalidate();
}

void TextBox::OnMouseDoubleClick(const MouseEventArgs& e) {
    Control::OnMouseDoubleClick(e);
    if (e.GetButton() != MouseButtons::Left) return;
    m_editor.SelectWordAt(GetText(), TextX(e));
    Invalidate();
}

void TextBox::OnResize(const System::EventArgs& e) {
    m_editor.SetViewWidth(GetTextRectangle().Width);
    Control::OnResize(e);
}

void TextBox::Select(bool directed, bool forward) {
    if (directed) SelectAll();
    Control::Select(directed, forward);
}

void TextBox::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    const int b = GetBorderWidth();
    const auto client = GetClientSize();
    // A disabled field turns grey like the window behind it.
    if (!GetEnabled()) Painting::FillRect(cr, {b, b, client.Width, client.Height}, Color::Control());
    m_editor.Paint(cr, GetText(), GetTextRectangle(), GetEnabled() ? GetForeColor() : Color::GrayText(),
                   GetFocused());
    // The focused field's outline takes the highlight colour, seen even with all its text selected.
    if (GetFocused()) Painting::FrameRect(cr, {0, 0, GetWidth(), GetHeight()}, Painting::Theme::FocusFrame());
}

}  // namespace System::Windows::Forms
