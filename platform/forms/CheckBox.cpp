#include "platform/forms/CheckBox.h"

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {
constexpr int kBoxSize = 13;
}

CheckBox::CheckBox() { SetSize({104, 24}); }

void CheckBox::SetChecked(bool checked) {
    if (checked == m_checked) return;
    m_checked = checked;
    Invalidate();
    OnCheckedChanged(System::EventArgs::Empty());
}

Rectangle CheckBox::GetBoxRectangle() const { return {0, (GetHeight() - kBoxSize) / 2, kBoxSize, kBoxSize}; }

void CheckBox::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    const Rectangle box = GetBoxRectangle();
    Painting::FillRect(cr, box, GetEnabled() ? Color::White() : Color::Control());
    Painting::FrameRect(cr, box, Color::FromArgb(51, 51, 51));
    if (m_checked) {
        Painting::SetColor(cr, GetEnabled() ? Color::Black() : Color::GrayText());
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, box.X + 3, box.Y + 6.5);
        cairo_line_to(cr, box.X + 5.5, box.Y + 9.5);
        cairo_line_to(cr, box.X + 10, box.Y + 3.5);
        cairo_stroke(cr);
    }
    TextRenderer::DrawText(cr, GetText(), {kBoxSize + 4, 0, GetWidth() - kBoxSize - 4, GetHeight()},
                           GetEnabled() ? GetForeColor() : Color::GrayText());
}

}  // namespace System::Windows::Forms
