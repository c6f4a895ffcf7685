#include "examples/cellpreview/CellPreview.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "examples/cellpreview/CellPreviewOptions.h"
#include "examples/cellpreview/ContactSheet.h"
#include "platform/forms/TextRenderer.h"
#include "platform/host/Element.h"
#include "platform/host/SimulatedHost.h"
#include "platform/host/native/ZvDxf.h"
#include "platform/host/native/ZvNative.h"
#include "ui/preview/CellLibraryPreviewControl.h"

namespace CellPreview {

namespace fs = std::filesystem;
using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::QrixPlatformNET::SimulatedHost;
using Corvane::VornPlatformNET::Element;
using System::Drawing::Size;

namespace {

constexpr Size kDefaultPictureSize{400, 300};
constexpr Size kDefaultTileSize{200, 150};

// A failure that ends the run with a message and kExitFailure.
struct Failure {
    std::string message;
};

// The run was asked to stop; it ends with kExitInterrupted, having written nothing.
struct Interrupted {};

// The host session lives exactly as long as one run, so runs do not see each other's libraries.
// The host's display watches the run's interrupt flag while the session lasts.
class HostSession {
public:
    explicit HostSession(const CellPreviewEnvironment& environment) {
        SimulatedHost::Reset();
        if (environment.zvCell) SimulatedHost::SetVariable("ZV_CELL", *environment.zvCell);
        zevWindow_setInterruptFlag(environment.interrupt);
    }
    ~HostSession() {
        zevWindow_setInterruptFlag(nullptr);
        SimulatedHost::Reset();
    }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
};

// Stops the run when it is interrupted, and tells how far it got once it takes long.
class RunMonitor {
public:
    RunMonitor(const CellPreviewEnvironment& environment, std::ostream& err)
        : m_interrupt(environment.interrupt), m_after(environment.progressAfter), m_err(err) {}

    void StopIfInterrupted() const {
        if (m_interrupt && m_interrupt->load()) throw Interrupted{};
    }

    void CellsDrawn(std::size_t done, std::size_t total) {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_start < m_after) return;
        if (done < total && m_reported && now - m_lastReport < std::chrono::seconds(1)) return;
        m_err << "cellpreview: " << done << " of " << total << (total == 1 ? " cell" : " cells") << " drawn\n";
        m_err.flush();
        m_reported = true;
        m_lastReport = now;
    }

private:
    const std::atomic<bool>* m_interrupt;
    std::chrono::milliseconds m_after;
    std::ostream& m_err;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_lastReport;
    bool m_reported = false;
};

struct Library {
    std::string path;  // as the host resolved it
    ZVFileP file = nullptr;

    // Lets the host free the library; its cells must have been copied out before.
    void Detach() {
        CvFileName name;
        name.SetNameUtf8(path);
        zevCell_detachLibrary(&name);
        file = nullptr;
    }
};

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// A path when it says so (a directory separator) or names an existing file; otherwise a name
// that the host searches for along "ZV_CELL", as it does for the libraries add-ins name.
Library openLibrary(const std::string& given) {
    CvFileName name;
    std::error_code ec;
    const bool looksLikePath = given.find_first_of("/\\") != std::string::npos;
    if (looksLikePath || fs::exists(given, ec)) {
        if (fs::is_directory(given, ec))
            throw Failure{inQuotes(given) + " is a directory, not a cell library"};
        if (!fs::exists(given, ec)) throw Failure{"cell library " + inQuotes(given) + " not found"};
        name.SetNameUtf8(given);
    } else {
        const std::u16string wide = zevUtf8ToUtf16(given);
        if (zevFile_find(&name, wide.c_str(), u"ZV_CELL", u".clib", 0) != ZV_SUCCESS) {
            const std::string searchPath = zevConfig_getVariable("ZV_CELL");
            if (searchPath.empty())
                throw Failure{"cell library " + inQuotes(given) +
                              " not found: it is not a file here, and ZV_CELL is not set to search along"};
            throw Failure{"cell library " + inQuotes(given) + " not found here nor along ZV_CELL " +
                          inQuotes(searchPath)};
        }
    }
    if (zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1) != ZV_SUCCESS)
        throw Failure{"cannot read the cell library: " + zevCellLib_lastError()};
    Library library;
    library.path = name.GetNameUtf8();
    if (zevCell_getLibraryObject(&library.file, name.GetName(), false) != ZV_SUCCESS || !library.file)
        throw Failure{"the cell library " + inQuotes(library.path) + " could not be opened"};
    return library;
}

std::string listOfNames(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 12;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > kShown) text += ", ... (" + std::to_string(names.size()) + " in all)";
    return text;
}

// Letters, digits, ".", "_" and "-" are kept (and any non-ASCII byte); anything else, and a
// leading ".", becomes "_", so a cell name never escapes the output directory.
std::string fileNameFor(const std::string& text) {
    std::string result;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool keep = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '.' || c == '_' || c == '-';
        result += keep ? c : '_';
    }
    if (result.empty() || result[0] == '.') result.insert(result.begin(), '_');
    return result;
}

// The file to write: --out itself, or the default name inside the directory --out names.
std::string outputPath(const std::optional<std::string>& out, const std::string& defaultName) {
    if (!out) return defaultName;
    std::error_code ec;
    const char last = out->back();
    if (last == '/' || last == '\\') {
        fs::create_directories(*out, ec);
        if (ec) throw Failure{"cannot create the output directory " + inQuotes(*out) + ": " + ec.message()};
        if (!fs::is_directory(*out, ec)) throw Failure{"the output directory " + inQuotes(*out) + " is not a directory"};
        return *out + defaultName;
    }
    if (fs::is_directory(*out, ec)) return (fs::path(*out) / defaultName).string();
    const fs::path parent = fs::path(*out).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        throw Failure{"the output directory " + inQuotes(parent.string()) + " does not exist"};
    return *out;
}

// The picture must not take the place of what it is drawn from: an output that is the library
// itself (by any name: a link, another path to it) is refused before anything is drawn.
void refuseInputAsOutput(const std::string& path, const Library& library, const char* option = "--out") {
    struct stat output {}, input {};
    if (::stat(path.c_str(), &output) != 0 || ::stat(library.path.c_str(), &input) != 0) return;
    if (output.st_dev == input.st_dev && output.st_ino == input.st_ino)
        throw Failure{"the output " + inQuotes(path) + " is the cell library " + inQuotes(library.path) +
                      " itself; choose another " + option};
}

// The cell as an element of its own: a copy out of the library, which the element owns.
std::shared_ptr<Element> cellElement(const Library& library, const std::string& cellName) {
    ZVElementDescr* descriptor = nullptr;
    const std::u16string wide = zevUtf8ToUtf16(cellName);
    if (zevCell_getElmDscr(&descriptor, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                           wide.c_str(), library.file) != ZV_SUCCESS ||
        !descriptor) {
        throw Failure{"no cell " + inQuotes(cellName) + " in the cell library " + inQuotes(library.path) +
                      "; its cells: " + listOfNames(zevFile_cellNames(library.file))};
    }
    try {
        return std::make_shared<Element>(descriptor);
    } catch (...) {
        zevElmdscr_freeAll(&descriptor);
        throw;
    }
}

// Draws the element through the preview control, which then holds it; its native window has the
// picture.
void drawElement(CellLibraryPreviewControl& control, std::shared_ptr<Element> element, const std::string& cellName,
                 const RunMonitor& monitor) {
    control.ClearDisplayCalls();
    control.SetElement(std::move(element));
    monitor.StopIfInterrupted();  // an interrupted drawing is no failure of the cell
    const auto& calls = control.GetDisplayCalls();
    if (calls.empty() || calls.back().status != ZV_SUCCESS)
        throw Failure{"the cell " + inQuotes(cellName) + " could not be drawn"};
}

std::shared_ptr<CellLibraryPreviewControl> makeControl(const CellPreviewOptions& options, Size size) {
    auto control = std::make_shared<CellLibraryPreviewControl>();
    control->SetSize(size);
    control->SetViewRotation(options.view);
    control->SetRenderMode(options.mode);
    if (zevWindow_width(control->GetNativeDialog()) != size.Width ||
        zevWindow_height(control->GetNativeDialog()) != size.Height)
        throw Failure{"the preview control could not take the size " + std::to_string(size.Width) + "x" +
                      std::to_string(size.Height)};
    return control;
}

// Disposes the control on every way out, so the element and its copy are freed before the
// session ends.
struct DisposeOnExit {
    std::shared_ptr<CellLibraryPreviewControl> control;
    ~DisposeOnExit() {
        if (control) control->Dispose();
    }
};

void savePicture(const System::Drawing::Bitmap& picture, const std::string& path) {
    try {
        picture.SavePng(path);
    } catch (const std::exception& e) {
        throw Failure{std::string("cannot write the picture: ") + e.what()};
    }
}

std::string writeCellPicture(const CellPreviewOptions& options, Library& library, RunMonitor& monitor) {
    const std::string path = outputPath(options.out, fileNameFor(*options.cell) + ".png");
    refuseInputAsOutput(path, library);
    DisposeOnExit guard{makeControl(options, options.size.value_or(kDefaultPictureSize))};
    monitor.StopIfInterrupted();
    auto element = cellElement(library, *options.cell);
    // Only this cell is drawn: the library need not stay beside the copies the preview makes.
    library.Detach();
    drawElement(*guard.control, std::move(element), *options.cell, monitor);
    monitor.CellsDrawn(1, 1);
    monitor.StopIfInterrupted();
    savePicture(*CopyWindowPixels(guard.control->GetNativeDialog()), path);
    return path;
}

std::string writeContactSheet(const CellPreviewOptions& options, Library& library, RunMonitor& monitor) {
    const std::vector<std::string> names = zevFile_cellNames(library.file);
    if (names.empty()) throw Failure{"the cell library " + inQuotes(library.path) + " holds no cells"};
    const Size tile = options.size.value_or(kDefaultTileSize);
    const std::string title = ContactSheetTitle(fs::path(library.path).filename().string(), names.size(),
                                                ViewRotationName(options.view), RenderModeName(options.mode));
    const auto layout =
        LayoutContactSheet(names.size(), tile, System::Windows::Forms::TextRenderer::MeasureText(title).Width);
    if (!layout)
        throw Failure{"a contact sheet of " + std::to_string(names.size()) + " cells of " +
                      std::to_string(tile.Width) + "x" + std::to_string(tile.Height) +
                      " would be larger than " + std::to_string(kMaxSheetSide) +
                      " pixels on a side; choose a smaller --size or one --cell"};

    const std::string stem = fs::path(library.path).stem().string();
    const std::string path = outputPath(options.out, fileNameFor(stem) + "-sheet.png");
    refuseInputAsOutput(path, library);
    auto sheet = CreateContactSheet(*layout, title);
    DisposeOnExit guard{makeControl(options, tile)};
    for (std::size_t i = 0; i < names.size(); ++i) {
        monitor.StopIfInterrupted();
        auto element = cellElement(library, names[i]);
        if (i + 1 == names.size()) library.Detach();  // the last cell is out: as for a single cell
        drawElement(*guard.control, std::move(element), names[i], monitor);
        PlaceCell(*sheet, layout->tiles[i], layout->labels[i], guard.control->GetNativeDialog(), names[i]);
        monitor.CellsDrawn(i + 1, names.size());
    }
    monitor.StopIfInterrupted();
    savePicture(*sheet, path);
    return path;
}

std::string counts(const std::vector<std::pair<std::string, std::size_t>>& byType) {
    std::string text;
    for (const auto& [type, count] : byType) text += (text.empty() ? "" : ", ") + type + " " + std::to_string(count);
    return text.empty() ? "none" : text;
}

// Per block of a DXF file: its cell, what was taken and what was skipped.
void writeReport(const Library& library, std::ostream& out) {
    char head[4096];
    std::ifstream in(library.path, std::ios::binary);
    in.read(head, sizeof head);
    if (!zevDxf_isDxf(head, std::size_t(in.gcount())))
        throw Failure{inQuotes(library.path) + " is a cell library, not a DXF file; --report tells what a DXF file gave"};
    ZVDxfReport report;
    ZVFileP file = nullptr;
    if (zevDxf_read(&file, library.path.c_str(), &report) != ZV_SUCCESS)
        throw Failure{"cannot read the DXF file: " + zevCellLib_lastError()};
    zevFile_destroy(file);
    out << "file " << library.path << " (" << report.version << ")\n";
    if (report.units == "none")
        out << "units: none; the cells are in the drawing's own units\n";
    else
        out << "units: " << report.units << " (" << report.metresPerUnit << " m each); the cells are in metres\n";
    for (const ZVDxfBlockReport& block : report.blocks) {
        out << "block " << inQuotes(block.blockName);
        if (block.cellName.empty())
            out << ": anonymous, reached through its inserts";
        else if (block.empty)
            out << ": nothing to draw, no cell";
        else if (block.renamed)
            out << ": cell " << inQuotes(block.cellName) << " (renamed: the name is not one a cell can have)";
        else
            out << ": cell " << inQuotes(block.cellName);
        out << "\n  taken: " << counts(block.taken) << "\n  skipped: " << counts(block.skipped) << "\n";
    }
}

// The library's cells into a cell library file, through the one atomic writer; never over the
// file they come from.
std::string convertLibrary(const Library& library, const std::string& target) {
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw Failure{inQuotes(target) + " is a directory; --convert wants a file"};
    refuseInputAsOutput(target, library, "--convert");
    if (zevCellLib_write(target.c_str(), library.file) != ZV_SUCCESS)
        throw Failure{"cannot write " + inQuotes(target) + ": " + zevCellLib_lastError()};
    return target;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const CellPreviewEnvironment& environment) {
    CellPreviewOptions options;
    std::string usageError;
    if (!ParseCellPreviewArguments(args, options, usageError)) {
        err << "cellpreview: " << usageError << "\n" << "Run \"cellpreview --help\" for the options.\n";
        return kExitUsageError;
    }
    if (options.help) {
        out << CellPreviewUsage();
        return kExitSuccess;
    }

    HostSession session(environment);
    RunMonitor monitor(environment, err);
    try {
        Library library = openLibrary(options.library);
        if (options.list) {
            for (const std::string& name : zevFile_cellNames(library.file)) out << name << "\n";
            return kExitSuccess;
        }
        if (options.report) {
            writeReport(library, out);
            return kExitSuccess;
        }
        if (options.convert) {
            out << convertLibrary(library, *options.convert) << "\n";
            return kExitSuccess;
        }
        const std::string path = options.cell ? writeCellPicture(options, library, monitor)
                                              : writeContactSheet(options, library, monitor);
        out << path << "\n";
        return kExitSuccess;
    } catch (const Failure& failure) {
        err << "cellpreview: " << failure.message << "\n";
        return kExitFailure;
    } catch (const Interrupted&) {
        err << "cellpreview: interrupted; no picture was written\n";
        return kExitInterrupted;
    }
}

}  // namespace

int RunCellPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const CellPreviewEnvironment& environment) {
    try {
        return run(args, out, err, environment);
    } catch (const std::exception& e) {
        err << "cellpreview: " << e.what() << "\n";
    } catch (...) {
        err << "cellpreview: an unexpected error stopped the run\n";
    }
    return kExitFailure;
}

ZVFileP OpenCellLibrary(const std::string& given, std::string& path, std::string& error) {
    try {
        Library library = openLibrary(given);
        path = library.path;
        return library.file;
    } catch (const Failure& failure) {
        error = failure.message;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

}  // namespace CellPreview
