#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Drawing.h"
#include "ui/preview/CellLibraryPreviewControl.h"

namespace CellPreview {

using ViewRotation = Corvane::Olvenor::UI::CellLibraryPreviewControl::ViewRotationEnum;
using RenderMode = Corvane::Olvenor::UI::CellLibraryPreviewControl::ViewRenderModeEnum;

// Picture sizes accepted by --size, on each side.
constexpr int kMinPictureSide = 16;
constexpr int kMaxPictureSide = 4096;

// The command line, parsed.
struct CellPreviewOptions {
    std::string library;                          // a path or a name found along "ZV_CELL"
    std::optional<std::string> cell;              // none: a contact sheet of every cell
    ViewRotation view = ViewRotation::ISO;        // the preview control's own defaults
    RenderMode mode = RenderMode::ILLUSTRATION;
    std::optional<System::Drawing::Size> size;    // the picture, or each tile of a contact sheet
    std::optional<std::string> out;               // a file, or a directory for the default name
    std::optional<std::string> convert;           // write the library to this .clib file instead
    bool list = false;
    bool report = false;                          // what was taken from a DXF file, per block
    bool help = false;
};

// Parses the arguments after the program name. On a usage error returns false with the reason in
// `error` (one line, no program name).
bool ParseCellPreviewArguments(const std::vector<std::string>& args, CellPreviewOptions& options,
                               std::string& error);

// "TOP" ... "LEFT", case-insensitive; UNDEFINED is not offered.
std::optional<ViewRotation> ParseViewRotation(const std::string& text);
std::optional<RenderMode> ParseRenderMode(const std::string& text);
std::string ViewRotationName(ViewRotation view);
std::string RenderModeName(RenderMode mode);

// The usage text printed by --help and after a usage error.
std::string CellPreviewUsage();

}  // namespace CellPreview
