#include "platform/forms/BalloonTip.h"

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"

namespace System::Windows::Forms {

namespace {
constexpr int kPadding = 5;
}

BalloonTip::BalloonTip() {
    SetStyle(ControlStyles::Selectable, false);
    SetBackColor(Painting::Theme::TipBack());
    SetForeColor(Painting::Theme::ErrorText());
    SetBorderStyle(BorderStyle::FixedSingle);
    SetSize({2 * kPadding + 2, 2 * kPadding + 2});
}

void BalloonTip::SetText(std::string text) {
    Control::SetText(std::move(text));
    const auto size = TextRenderer::MeasureText(GetText());
    // The extra 2 is the one-pixel frame on both sides: text of 60 by 13 gives a box of 72 by 25.
    SetSize({size.Width + 2 * kPadding + 2, size.Height + 2 * kPadding + 2});
}

void BalloonTip::PaintSelf(cairo_t* cr) {
    PaintBackground(cr);
    Painting::FrameRect(cr, {0, 0, GetWidth(), GetHeight()}, Painting::Theme::TipBorder());
    TextRenderer::DrawText(cr, GetText(), {kPadding + 1, 1, GetWidth() - 2 * kPadding - 2, GetHeight() - 2},
                           GetForeColor());
}

}  // namespace System::Windows::Forms
