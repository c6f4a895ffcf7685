#include "platform/forms/Label.h"

#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

Label::Label() { SetSize({100, 23}); }

void Label::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    TextRenderer::DrawText(cr, GetText(), GetClientRectangle(),
                           GetEnabled() ? GetForeColor() : System::Drawing::Color::GrayText());
}

}  // namespace System::Windows::Forms
