#include "examples/cellpreview/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/system/Exception.h"

namespace CellPreview {

using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;
using System::Drawing::Size;
using System::Windows::Forms::TextAlign;
using System::Windows::Forms::TextRenderer;
namespace Painting = System::Windows::Forms::Painting;

namespace {

constexpr int kMargin = 20;       // around the whole sheet
constexpr int kTitleHeight = 20;  // the title line
constexpr int kTitleGap = 14;     // between the title and the first row
// Also sets the label width, since a label reaches half a gap past each side of its tile. Beyond
// twice kMargin, the outer labels could run off the sheet.
constexpr int kColumnGap = 20;
constexpr int kRowGap = 14;
constexpr int kLabelGap = 4;  // between a tile and its name
constexpr int kLabelHeight = 18;

const Color kBackground = Color::FromArgb(255, 255, 255);
const Color kFrame = Color::FromArgb(176, 180, 188);
const Color kLabelText = Color::FromArgb(32, 32, 32);
const Color kTitleText = Color::FromArgb(96, 96, 96);

// Paints the window's pixels at (x, y) of the target, clipped to `clip`.
void paintWindow(cairo_t* cr, ZVWindow* window, int x, int y, Rectangle clip) {
    const int width = zevWindow_width(window), height = zevWindow_height(window);
    const unsigned char* pixels = zevWindow_pixels(window);
    // A window without pixels leaves the target as it was.
    if (!pixels || width <= 0 || height <= 0) return;
    // Only read from: Cairo wants a mutable pointer for a surface over foreign pixels.
    cairo_surface_t* source = cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels),
                                                                  CAIRO_FORMAT_ARGB32, width, height,
                                                                  zevWindow_stride(window));
    // Save and restore keep the clip and the operator from affecting what the caller draws next,
    // such as the frame and label in PlaceCell.
    cairo_save(cr);
    cairo_rectangle(cr, clip.X, clip.Y, clip.Width, clip.Height);
    cairo_clip(cr);
    // Replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, x, y);
    // cairo_clip consumed the earlier path, so the area to fill needs a path of its own.
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    // The surface only borrows the window's pixels, so it is released before the window can change
    // them.
    cairo_surface_destroy(source);
}

std::size_t previousCodePointStart(const std::string& text, std::size_t end) {
    std::size_t i = end;
    while (i > 0) {
        --i;
        // UTF-8 continuation bytes have 10 as their top bits. For "a" and a two-byte letter, `end`
        // 3 steps over the continuation byte at 2 and stops at the lead byte at 1.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) break;
    }
    return i;
}

}  // namespace

std::optional<ContactSheetLayout> LayoutContactSheet(std::size_t cellCount, Size tile, int titleWidth) {
    if (cellCount == 0 || tile.Width <= 0 || tile.Height <= 0) return std::nullopt;
    const long long count = static_cast<long long>(cellCount);
    long long columns = static_cast<long long>(std::ceil(std::sqrt(static_cast<double>(count))));
    if (columns < 1) columns = 1;
    const long long rows = (count + columns - 1) / columns;
    const long long gridWidth = columns * tile.Width + (columns - 1) * kColumnGap;
    const long long width = 2LL * kMargin + gridWidth;
    const long long cellHeight = tile.Height + kLabelGap + kLabelHeight;
    const long long height =
        2LL * kMargin + kTitleHeight + kTitleGap + rows * cellHeight + (rows - 1) * kRowGap;
    if (width > kMaxSheetSide || height > kMaxSheetSide) return std::nullopt;

    ContactSheetLayout layout;
    const long long titled = std::min<long long>(2LL * kMargin + std::max(0, titleWidth), kMaxSheetSide);
    layout.sheet = {static_cast<int>(std::max(width, titled)), static_cast<int>(height)};
    const int left = static_cast<int>((layout.sheet.Width - gridWidth) / 2);
    layout.columns = static_cast<int>(columns);
    layout.rows = static_cast<int>(rows);
    layout.title = {kMargin, kMargin, layout.sheet.Width - 2 * kMargin, kTitleHeight};
    const int top = kMargin + kTitleHeight + kTitleGap;
    for (long long i = 0; i < count; ++i) {
        const int column = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
        const int x = left + column * (tile.Width + kColumnGap);
        const int y = top + row * static_cast<int>(cellHeight + kRowGap);
        layout.tiles.push_back({x, y, tile.Width, tile.Height});
        // The label may use half of each gap beside its tile, so slightly longer names still fit.
        layout.labels.push_back(
            {x - kColumnGap / 2, y + tile.Height + kLabelGap, tile.Width + kColumnGap, kLabelHeight});
    }
    return layout;
}

std::string ContactSheetTitle(const std::string& libraryFileName, std::size_t cellCount, const std::string& view,
                              const std::string& mode) {
    return libraryFileName + "  \xE2\x80\x94  " + std::to_string(cellCount) + (cellCount == 1 ? " cell" : " cells") +
           ", view " + view + ", " + mode;
}

std::shared_ptr<Bitmap> CreateContactSheet(const ContactSheetLayout& layout, const std::string& title) {
    auto sheet = std::make_shared<Bitmap>(layout.sheet.Width, layout.sheet.Height);
    sheet->Clear(kBackground);
    cairo_t* cr = cairo_create(sheet->Surface());
    TextRenderer::DrawText(cr, FitText(title, layout.title.Width), layout.title, kTitleText, TextAlign::Left);
    cairo_destroy(cr);
    return sheet;
}

void PlaceCell(Bitmap& sheet, Rectangle tile, Rectangle label, ZVWindow* window, const std::string& name) {
    cairo_t* cr = cairo_create(sheet.Surface());
    paintWindow(cr, window, tile.X, tile.Y, tile);
    // Framed on the tile grown by one pixel, so the line runs around the picture and not over its
    // edge.
    Painting::FrameRect(cr, Painting::Inflate(tile, 1), kFrame);
    TextRenderer::DrawText(cr, FitText(name, label.Width), label, kLabelText, TextAlign::Center);
    cairo_destroy(cr);
}

std::shared_ptr<Bitmap> CopyWindowPixels(ZVWindow* window) {
    const int width = zevWindow_width(window), height = zevWindow_height(window);
    // Throws here, where PlaceCell would just leave its tile unpainted: a single picture has
    // nothing else to show.
    if (width <= 0 || height <= 0) throw System::InvalidOperationException("the preview window has no pixels");
    auto picture = std::make_shared<Bitmap>(width, height);
    cairo_t* cr = cairo_create(picture->Surface());
    paintWindow(cr, window, 0, 0, {0, 0, width, height});
    cairo_destroy(cr);
    return picture;
}

// Drops one code point at a time from the end and measures again with the ellipsis, so no
// character is cut in half. When nothing fits, the ellipsis alone is returned, even if it is wider
// than `width`.
std::string FitText(const std::string& text, int width) {
    if (TextRenderer::MeasureText(text).Width <= width) return text;
    static const std::string ellipsis = "\xE2\x80\xA6";
    std::size_t end = text.size();
    while (end > 0) {
        end = previousCodePointStart(text, end);
        const std::string candidate = text.substr(0, end) + ellipsis;
        if (TextRenderer::MeasureText(candidate).Width <= width) return candidate;
    }
    return ellipsis;
}

}  // namespace CellPreview
