#include "platform/forms/CheckBox.h"

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

using System::Drawing::Color;
using System::Drawing::Rectangle;
namespace Theme = Painting::Theme;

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
    const bool enabled = GetEnabled();
    const Rectangle box = GetBoxRectangle();
    Painting::FillRect(cr, box, enabled ? Color::White() : Color::Control());
    Painting::FrameRect(cr, box, enabled ? Theme::BoxBorder() : Theme::DisabledBorder());
    if (m_checked)
        Painting::CheckMark(cr, Painting::Inflate(box, -1), enabled ? Theme::Glyph() : Color::GrayText());
    const int textLeft = box.Right() + 4;
    TextRenderer::DrawText(cr, GetText(), {textLeft, 0, GetWidth() - textLeft, GetHeight()},
                           enabled ? GetForeColor() : Color::GrayText());
}

}  // namespace System::Windows::Forms
