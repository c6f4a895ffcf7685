#include "platform/forms/Label.h"

#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

Label::Label() {
    SetSize({100, 23});
    // A caption: clicks and Tab pass it by.
    SetStyle(ControlStyles::Selectable, false);
}

void Label::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    const int b = GetBorderWidth();
    const auto client = GetClientSize();
    // Inside a border the text keeps a little distance from the line.
    const int inset = b > 0 ? 2 : 0;
    TextRenderer::DrawText(cr, GetText(), {b + inset, b, client.Width - 2 * inset, client.Height},
                           GetEnabled() ? GetForeColor() : System::Drawing::Color::GrayText());
}

}  // namespace System::Windows::Forms
