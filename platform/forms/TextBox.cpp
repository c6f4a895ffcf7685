#include "platform/forms/TextBox.h"

#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

TextBox::TextBox() {
    SetSize({100, 20});
    SetBackColor(System::Drawing::Color::Window());
    SetBorderStyle(BorderStyle::Fixed3D);
}

void TextBox::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    const int b = GetBorderWidth();
    const auto client = GetClientSize();
    TextRenderer::DrawText(cr, GetText(), {b + 2, b, client.Width - 4, client.Height},
                           GetEnabled() ? GetForeColor() : System::Drawing::Color::GrayText());
}

}  // namespace System::Windows::Forms
