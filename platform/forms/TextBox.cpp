#include "platform/forms/TextBox.h"

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

using System::Drawing::Color;

TextBox::TextBox() {
    SetSize({100, 20});
    SetBackColor(Color::Window());
    SetBorderStyle(BorderStyle::Fixed3D);
}

void TextBox::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    const int b = GetBorderWidth();
    const auto client = GetClientSize();
    // A disabled field turns grey like the window behind it.
    if (!GetEnabled()) Painting::FillRect(cr, {b, b, client.Width, client.Height}, Color::Control());
    TextRenderer::DrawText(cr, GetText(), {b + 2, b, client.Width - 4, client.Height},
                           GetEnabled() ? GetForeColor() : Color::GrayText());
}

}  // namespace System::Windows::Forms
