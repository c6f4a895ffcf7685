#include "examples/cellpreview/CellPreviewOptions.h"

#include <array>
#include <charconv>
#include <utility>

namespace CellPreview {

namespace {

// Names must be upper case, because lookups compare them with upper-cased input. The row order is
// the order shown to the user. The count must match the rows: a larger one would leave entries
// with a null name, which the lookups would then compare against.
constexpr std::array<std::pair<const char*, ViewRotation>, 7> kViews{{
    {"TOP", ViewRotation::TOP},
    {"FRONT", ViewRotation::FRONT},
    {"RIGHT", ViewRotation::RIGHT},
    {"ISO", ViewRotation::ISO},
    {"BOTTOM", ViewRotation::BOTTOM},
    {"BACK", ViewRotation::BACK},
    {"LEFT", ViewRotation::LEFT},
}};

constexpr std::array<std::pair<const char*, RenderMode>, 4> kModes{{
    {"HIDDENLINE", RenderMode::HIDDENLINE},
    {"ILLUSTRATION", RenderMode::ILLUSTRATION},
    {"SMOOTH", RenderMode::SMOOTH},
    {"WIREFRAME", RenderMode::WIREFRAME},
}};

// Changes ASCII letters only, so the result does not depend on the locale and other bytes pass
// through as they are.
std::string upper(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// A decimal number of at most five digits, nothing else.
std::optional<int> parseSide(std::string_view text) {
    // Five digits give at most 99999, so the value fits an int. The digit check comes first
    // because from_chars would accept a leading minus sign. Leading zeros are allowed: "00400"
    // gives 400.
    if (text.empty() || text.size() > 5) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<System::Drawing::Size> parseSize(const std::string& text, std::string& error) {
    const auto x = text.find_first_of("xX");
    std::optional<int> width, height;
    if (x != std::string::npos) {
        width = parseSide(std::string_view(text).substr(0, x));
        height = parseSide(std::string_view(text).substr(x + 1));
    }
    if (!width || !height) {
        error = "--size wants WIDTHxHEIGHT in pixels, like 400x300, not \"" + text + "\"";
        return std::nullopt;
    }
    if (*width < kMinPictureSide || *width > kMaxPictureSide || *height < kMinPictureSide ||
        *height > kMaxPictureSide) {
        error = "--size " + text + " is out of range: each side must be " + std::to_string(kMinPictureSide) +
                " to " + std::to_string(kMaxPictureSide) + " pixels";
        return std::nullopt;
    }
    return System::Drawing::Size{*width, *height};
}

std::string joinNames(const char* const* names, std::size_t count) {
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        // The separator goes before every name but the first, so {"TOP", "FRONT"} gives
        // "TOP|FRONT" and no names give an empty string.
        if (i) result += '|';
        result += names[i];
    }
    return result;
}

std::string viewNames() {
    std::array<const char*, kViews.size()> names{};
    for (std::size_t i = 0; i < kViews.size(); ++i) names[i] = kViews[i].first;
    return joinNames(names.data(), names.size());
}

std::string modeNames() {
    std::array<const char*, kModes.size()> names{};
    for (std::size_t i = 0; i < kModes.size(); ++i) names[i] = kModes[i].first;
    return joinNames(names.data(), names.size());
}

}  // namespace

// Any letter case matches, but only a whole name: "iso" finds ISO, while "is" finds nothing.
std::optional<ViewRotation> ParseViewRotation(const std::string& text) {
    const std::string key = upper(text);
    for (const auto& [name, value] : kViews)
        if (key == name) return value;
    return std::nullopt;
}

std::optional<RenderMode> ParseRenderMode(const std::string& text) {
    const std::string key = upper(text);
    for (const auto& [name, value] : kModes)
        if (key == name) return value;
    return std::nullopt;
}

// The reverse lookup in the same table; a value with no row there is named "UNDEFINED", which
// ParseViewRotation does not accept back.
std::string ViewRotationName(ViewRotation view) {
    for (const auto& [name, value] : kViews)
        if (value == view) return name;
    return "UNDEFINED";
}

std::string RenderModeName(RenderMode mode) {
    for (const auto& [name, value] : kModes)
        if (value == mode) return name;
    return "WIREFRAME";
}

std::string CellPreviewUsage() {
    return "usage: cellpreview LIBRARY [--cell NAME] [--view " + viewNames() + "]\n"
           "                   [--mode " + modeNames() + "]\n"
           "                   [--size WxH] [--out PATH_OR_DIR] [--list] [--window [--scale N]]\n"
           "       cellpreview LIBRARY --convert OUT.clib | --report\n"
           "\n"
           "Draws the cells of a cell library through the cell library preview control.\n"
           "  LIBRARY       a cell library file, or a name searched for along ZV_CELL\n"
           "                (taken from the environment; \".clib\" is tried when missing); a DXF\n"
           "                file is a library of its named blocks and its model space\n"
           "  --cell NAME   one picture of that cell; without it, a contact sheet of every cell\n"
           "  --view V      orientation (default ISO)\n"
           "  --mode M      render mode (default ILLUSTRATION)\n"
           "  --size WxH    the picture, or each cell's tile on a contact sheet, in pixels\n"
           "                (default 400x300 for one cell, 200x150 a tile; 16 to 4096 a side)\n"
           "  --out PATH    the PNG file to write, or a directory (ending in \"/\" or existing)\n"
           "                for the default name: CELL.png, or LIBRARY-sheet.png\n"
           "  --list        print the names of the library's cells, one a line; draws nothing\n"
           "  --convert F   write the library's cells to the cell library file F (replaced whole)\n"
           "  --report      per block of a DXF file, the entities taken and those skipped, by type\n"
           "  --window      browse the cells in a desktop window: arrows change the cell, V or\n"
           "                the wheel the view, M the render mode (Shift: back), Esc closes;\n"
           "                --scale N paints at N screen pixels a pixel (1 to 4, fractions too;\n"
           "                default: the screen's own)\n"
           "A run that takes over a second reports on stderr how many cells it has drawn. Ctrl+C\n"
           "stops the drawing; no picture is written.\n"
           "Exit status: 0 done, 1 the library, the cell or the output failed, 2 a usage error,\n"
           "130 interrupted.\n";
}

bool ParseCellPreviewArguments(const std::vector<std::string>& args, CellPreviewOptions& options,
                               std::string& error) {
    options = CellPreviewOptions{};
    bool libraryGiven = false;
    bool optionsEnded = false;
    bool viewGiven = false, modeGiven = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (libraryGiven) {
                error = "only one LIBRARY may be given (\"" + options.library + "\" and \"" + arg + "\")";
                return false;
            }
            if (arg.empty()) {
                error = "LIBRARY is empty";
                return false;
            }
            options.library = arg;
            libraryGiven = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            continue;
        }
        if (arg == "--list" || arg == "--report") {
            bool& flag = arg == "--list" ? options.list : options.report;
            if (flag) {
                error = arg + " is given twice";
                return false;
            }
            flag = true;
            continue;
        }

        // Options with a value: "--name value" or "--name=value".
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name != "--cell" && name != "--view" && name != "--mode" && name != "--size" && name != "--out" &&
            name != "--convert") {
            error = "unknown option \"" + name + "\"";
            return false;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
        }
        const bool repeated = (name == "--cell" && options.cell) || (name == "--view" && viewGiven) ||
                              (name == "--mode" && modeGiven) || (name == "--size" && options.size) ||
                              (name == "--out" && options.out) || (name == "--convert" && options.convert);
        if (repeated) {
            error = name + " is given twice";
            return false;
        }
        if (name == "--cell") {
            if (value->empty()) {
                error = "--cell needs a cell name";
                return false;
            }
            options.cell = *value;
        } else if (name == "--view") {
            const auto view = ParseViewRotation(*value);
            if (!view) {
                error = "unknown view \"" + *value + "\" (one of " + viewNames() + ")";
                return false;
            }
            options.view = *view;
            viewGiven = true;
        } else if (name == "--mode") {
            const auto mode = ParseRenderMode(*value);
            if (!mode) {
                error = "unknown render mode \"" + *value + "\" (one of " + modeNames() + ")";
                return false;
            }
            options.mode = *mode;
            modeGiven = true;
        } else if (name == "--size") {
            options.size = parseSize(*value, error);
            if (!options.size) return false;
        } else if (name == "--convert") {
            if (value->empty()) {
                error = "--convert needs a file";
                return false;
            }
            options.convert = *value;
        } else {
            if (value->empty()) {
                error = "--out needs a file or directory";
                return false;
            }
            options.out = *value;
        }
    }

    if (options.help) return true;
    if (!libraryGiven) {
        error = "no LIBRARY given";
        return false;
    }
    const int actions = int(options.list) + int(options.report) + int(options.convert.has_value());
    if (actions > 1) {
        error = "--list, --report and --convert go one at a time";
        return false;
    }
    if ((options.report || options.convert) && (options.cell || options.out || options.size || viewGiven || modeGiven)) {
        error = std::string(options.report ? "--report" : "--convert") +
                " draws nothing; it takes no --cell, --view, --mode, --size or --out";
        return false;
    }
    if (options.list && (options.cell || options.out || options.size || viewGiven || modeGiven)) {
        error = "--list prints the cell names only; it takes no --cell, --view, --mode, --size or --out";
        return false;
    }
    return true;
}

}  // namespace CellPreview
