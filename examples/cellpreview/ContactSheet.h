#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Drawing.h"
#include "platform/host/native/ZvWindow.h"

namespace CellPreview {

// Largest contact sheet drawn, on each side (a sheet of 8192 x 8192 is 256 MiB of pixels).
constexpr int kMaxSheetSide = 8192;

// Where everything goes on a contact sheet: a title line, then the cells in rows, left to
// right, each a tile with its name centred below.
struct ContactSheetLayout {
    System::Drawing::Size sheet;
    System::Drawing::Rectangle title;
    int columns = 0;
    int rows = 0;
    std::vector<System::Drawing::Rectangle> tiles;   // the preview pixels of each cell
    std::vector<System::Drawing::Rectangle> labels;  // the name of each cell
};

// A near-square grid for `cellCount` cells with tiles of `tile` pixels. The sheet is made wide
// enough for a title of `titleWidth` pixels too (within kMaxSheetSide), the grid centred below
// it. None when the grid would be larger than kMaxSheetSide on a side (or there are no cells).
std::optional<ContactSheetLayout> LayoutContactSheet(std::size_t cellCount, System::Drawing::Size tile,
                                                     int titleWidth = 0);

// "sample.clib  —  6 cells, view ISO, ILLUSTRATION"
std::string ContactSheetTitle(const std::string& libraryFileName, std::size_t cellCount, const std::string& view,
                              const std::string& mode);

// A white sheet with the title drawn in its place.
std::shared_ptr<System::Drawing::Bitmap> CreateContactSheet(const ContactSheetLayout& layout,
                                                            const std::string& title);

// Copies the native window's pixels into the tile (clipped to it), frames the tile with a thin
// line and draws the name centred in the label, shortened with an ellipsis when too wide.
void PlaceCell(System::Drawing::Bitmap& sheet, System::Drawing::Rectangle tile, System::Drawing::Rectangle label,
               ZVWindow* window, const std::string& name);

// Copies a native window's pixels into a new picture of the same size.
std::shared_ptr<System::Drawing::Bitmap> CopyWindowPixels(ZVWindow* window);

// The longest prefix of `text` (whole UTF-8 sequences) that, followed by an ellipsis, fits in
// `width` pixels; the text itself when it fits.
std::string FitText(const std::string& text, int width);

}  // namespace CellPreview
