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
    // Inside a border the text keeps a little distance from the line; the padding more.
    const int inset = b > 0 ? 2 : 0;
    const Padding pad = GetPadding();
    TextRenderer::DrawText(cr, GetText(),
                           {b + inset + pad.Left, b + pad.Top, client.Width - 2 * inset - pad.Horizontal(),
                            client.Height - pad.Vertical()},
                           GetEnabled() ? GetForeColor() : System::Drawing::Color::GrayText());
}

}  // namespace System::Windows::Forms
