/*
 * Draws the small glyphs and fields that controls share, and turns images into bitmaps ready to
 * paint. The glyph helpers draw straight onto the caller's cairo context; those that change its
 * line settings or use a pattern save and restore it. PrepareImage works on premultiplied pixels
 * held as doubles: it drops keyed pixels, scales one axis after the other, greys if asked, and
 * only then rounds back to bytes. FitWithin can supply the size to scale to.
 */
#include "platform/forms/Painting.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace System::Windows::Forms::Painting {

using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;
using System::Drawing::Size;

namespace {

// Straight colour of a premultiplied pixel, rounded the way Bitmap::GetPixel rounds it, so the
// key matches exactly the pixels GetPixel reports in that colour.
Color Straight(uint32_t p) {
    // Zero alpha is answered first because the division below needs a nonzero one. With alpha 128
    // a stored 64 becomes (64 * 255 + 64) / 128 = 128; the cap at 255 covers a channel stored
    // above its alpha.
    const uint32_t a = p >> 24;
    if (a == 0) return Color::Transparent();
    auto div = [&](uint32_t v) { return static_cast<int>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
    return Color::FromArgb(static_cast<int>(a), div((p >> 16) & 0xff), div((p >> 8) & 0xff), div(p & 0xff));
}

// One premultiplied pixel as four channels (a, r, g, b) in 0..255.
struct Channels {
    double v[4] = {0, 0, 0, 0};
};

// Each destination cell averages the source pixels it covers, weighted by how much of each it
// covers; a plain average of premultiplied values, so cleared pixels add no colour.
std::vector<Channels> ScaleAxis(const std::vector<Channels>& in, int inLength, int outLength, int lines,
                                bool alongRows) {
    // `lines` is the length of the axis that is not scaled, and also the row width of both buffers
    // when columns are scaled.
    std::vector<Channels> out(static_cast<size_t>(outLength) * static_cast<size_t>(lines));
    // Going from 3 to 2 gives a step of 1.5: cell 0 takes pixel 0 whole and half of pixel 1, cell
    // 1 takes the other half and pixel 2, and each sum is divided by 1.5. When enlarging 2 to 4, a
    // cell lies inside one pixel and simply repeats it.
    const double step = static_cast<double>(inLength) / outLength;
    for (int o = 0; o < outLength; ++o) {
        const double from = o * step;
        const double to = from + step;
        for (int line = 0; line < lines; ++line) {
            Channels sum;
            // The check against inLength keeps the last cell inside the input even if rounding
            // puts `to` slightly past the end.
            for (int i = static_cast<int>(from); i < inLength && i < to; ++i) {
                const double weight = std::min<double>(i + 1, to) - std::max<double>(i, from);
                const size_t at = alongRows ? static_cast<size_t>(line) * inLength + i
                                            : static_cast<size_t>(i) * lines + line;
                for (int c = 0; c < 4; ++c) sum.v[c] += in[at].v[c] * weight;
            }
            const size_t at = alongRows ? static_cast<size_t>(line) * outLength + o
                                        : static_cast<size_t>(o) * lines + line;
            for (int c = 0; c < 4; ++c) out[at].v[c] = sum.v[c] / step;
        }
    }
    return out;
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

void Arrow(cairo_t* cr, Rectangle r, Color c, bool up) {
    if (r.Width <= 0 || r.Height <= 0) return;
    // A 17 by 20 rectangle gives 17 / 5 + 1 = 4 rows, the widest 2 * 3 + 1 = 7 pixels. Every row
    // is an odd number of pixels wide, so the point is a single pixel.
    const int rows = std::max(3, std::min(r.Width, r.Height) / 5 + 1);
    const int centre = r.X + (r.Width - 1) / 2;
    const int top = r.Y + (r.Height - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        const int half = up ? i : rows - 1 - i;
        FillRect(cr, {centre - half, top + i, 2 * half + 1, 1}, c);
    }
}

void CheckMark(cairo_t* cr, Rectangle box, Color c) {
    if (box.Width <= 0 || box.Height <= 0) return;
    cairo_save(cr);
    SetColor(cr, c);
    // The stroke grows with the box, about 2.4 pixels for a width of 13, but is never thinner than
    // 1.5. The three points below are fractions of the box, so the mark keeps its shape at other
    // sizes.
    cairo_set_line_width(cr, std::max(1.5, box.Width / 5.5));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_move_to(cr, box.X + box.Width * 0.22, box.Y + box.Height * 0.52);
    cairo_line_to(cr, box.X + box.Width * 0.42, box.Y + box.Height * 0.72);
    cairo_line_to(cr, box.X + box.Width * 0.79, box.Y + box.Height * 0.29);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Size FitWithin(Size image, Size box) {
    if (image.Width <= 0 || image.Height <= 0) return {0, 0};
    if (image.Width <= box.Width && image.Height <= box.Height) return image;
    // 64-bit products keep large sizes from overflowing, and a box side of zero or less counts as
    // 1. For 64x32 in 16x16, 16 * 32 is at most 16 * 64, so the width sets the scale and the
    // result is 16x8. A 1000x10 strip in 50x50 would round down to height 0 and is kept at 1.
    const long long w = std::max(1, box.Width);
    const long long h = std::max(1, box.Height);
    // Whichever side meets the box first sets the scale; whole numbers keep 32 -> 16 exact.
    if (w * image.Height <= h * image.Width)
        return {static_cast<int>(w), static_cast<int>(std::max<long long>(1, image.Height * w / image.Width))};
    return {static_cast<int>(std::max<long long>(1, image.Width * h / image.Height)), static_cast<int>(h)};
}

std::shared_ptr<Bitmap> PrepareImage(const Bitmap& image, Color key, Size size, bool disabled) {
    const int sw = image.GetWidth();
    const int sh = image.GetHeight();
    const int dw = std::max(0, size.Width);
    const int dh = std::max(0, size.Height);
    auto result = std::make_shared<Bitmap>(dw, dh);
    // With nothing to read or nothing to write, the new bitmap is returned as it is; this also
    // keeps zero lengths out of ScaleAxis.
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return result;

    std::vector<Channels> pixels(static_cast<size_t>(sw) * static_cast<size_t>(sh));
    const unsigned char* data = image.Data();
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            uint32_t p;
            // The pixel is copied out as one 32-bit value with alpha in the top byte, and rows are
            // found through Stride(), which may be larger than the width times 4.
            std::memcpy(&p, data + static_cast<size_t>(y) * image.Stride() + static_cast<size_t>(x) * 4, 4);
            if (key.A != 0 && Straight(p) == key) continue;  // keyed out: stays fully transparent
            Channels& c = pixels[static_cast<size_t>(y) * sw + x];
            c.v[0] = p >> 24;
            c.v[1] = (p >> 16) & 0xff;
            c.v[2] = (p >> 8) & 0xff;
            c.v[3] = p & 0xff;
        }
    }
    // The order fixes the arguments: after this pass rows are dw wide but there are still sh of
    // them, so the second pass works on dw lines. An axis that keeps its length is skipped and its
    // values stay exact.
    if (dw != sw) pixels = ScaleAxis(pixels, sw, dw, sh, true);
    if (dh != sh) pixels = ScaleAxis(pixels, sh, dh, dw, false);

    unsigned char* out = result->Data();
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            Channels c = pixels[static_cast<size_t>(y) * dw + x];
            if (disabled) {
                // A washed-out grey of the picture's lightness, half faded.
                const double grey = 0.299 * c.v[1] + 0.587 * c.v[2] + 0.114 * c.v[3];
                // The values are premultiplied, so the added lightness is scaled by alpha too.
                // Opaque white gives 127.5 + 107.1 = 234.6, and opaque black 107.1; fading by 0.6
                // then leaves both with alpha 153.
                const double light = grey * 0.5 + c.v[0] * 0.42;
                for (int i = 1; i < 4; ++i) c.v[i] = light;
                for (double& v : c.v) v *= 0.6;
            }
            const uint8_t a = Byte(c.v[0]);
            auto channel = [a](double v) { return std::min(a, Byte(v)); };  // premultiplied: never above alpha
            const uint32_t p = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(channel(c.v[1])) << 16) |
                               (static_cast<uint32_t>(channel(c.v[2])) << 8) | channel(c.v[3]);
            std::memcpy(out + static_cast<size_t>(y) * result->Stride() + static_cast<size_t>(x) * 4, &p, 4);
        }
    }
    // Called after the last write, since the pixels were changed directly in the bitmap's memory.
    result->MarkDirty();
    return result;
}

void FocusRectangle(cairo_t* cr, Rectangle r) {
    if (r.Width <= 0 || r.Height <= 0) return;
    // One checkered pattern over the four edges: far cheaper than a rectangle per dot.
    static cairo_surface_t* const dots = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
        cairo_t* paint = cairo_create(surface);
        SetColor(paint, Theme::FocusDots());
        cairo_rectangle(paint, 0, 0, 1, 1);
        cairo_rectangle(paint, 1, 1, 1, 1);
        cairo_fill(paint);
        cairo_destroy(paint);
        return surface;  // kept for the life of the program
    }();
    cairo_save(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(dots);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t at;
    // A pattern matrix maps drawing coordinates to pattern coordinates, hence the minus signs: the
    // tile starts at the rectangle's corner, and its top-left pixel is a dot wherever the control
    // lies.
    cairo_matrix_init_translate(&at, -r.X, -r.Y);
    cairo_pattern_set_matrix(pattern, &at);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, r.X, r.Y, r.Width, 1);
    cairo_rectangle(cr, r.X, r.Bottom() - 1, r.Width, 1);
    cairo_rectangle(cr, r.X, r.Y + 1, 1, r.Height - 2);
    cairo_rectangle(cr, r.Right() - 1, r.Y + 1, 1, r.Height - 2);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

bool IsInClip(cairo_t* cr, Rectangle r) {
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    // Edges that merely touch do not count: with a clip ending at 10, a rectangle starting at 10
    // is outside. The extents are the clip's bounding box, so a clip of several pieces can give
    // true for a gap between them.
    return r.X < right && r.Right() > left && r.Y < bottom && r.Bottom() > top;
}

Rectangle DropDownField(cairo_t* cr, Size size, int buttonWidth, bool enabled, Color back, ButtonLook look) {
    const Rectangle all{0, 0, size.Width, size.Height};
    FillRect(cr, all, enabled ? back : Color::Control());
    FrameRect(cr, all, enabled ? Theme::FieldBorder() : Theme::DisabledBorder());
    // The strip stays inside the one-pixel frame. For a 100x20 field with a 17-pixel button it
    // starts at 82 and is 18 high, and the text area returned below runs from 4 to 81, one pixel
    // short of it.
    const Rectangle button{all.Right() - buttonWidth - 1, 1, buttonWidth, all.Height - 2};
    if (enabled && look != ButtonLook::Normal) {
        FillRect(cr, button, look == ButtonLook::Hot ? Theme::HotFill() : Theme::PressedFill());
        FillRect(cr, {button.X, button.Y, 1, button.Height},
                 look == ButtonLook::Hot ? Theme::HotBorder() : Theme::PressedBorder());
    }
    Arrow(cr, button, enabled ? Theme::Glyph() : Color::GrayText(), false);
    return {4, 1, button.X - 5, all.Height - 2};
}

}  // namespace System::Windows::Forms::Painting
