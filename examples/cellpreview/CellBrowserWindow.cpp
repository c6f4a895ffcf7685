#include "examples/cellpreview/CellBrowserWindow.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>

#include "examples/cellpreview/CellBrowser.h"
#include "examples/cellpreview/CellPreviewOptions.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DisplayUnavailableException.h"
#include "platform/host/SimulatedHost.h"
#include "platform/host/native/ZvNative.h"

namespace CellPreview {

namespace Desktop = System::Windows::Forms::Desktop;
using Corvane::QrixPlatformNET::SimulatedHost;

namespace {

// Used only when the options carry no size; it covers the preview area, without the status line.
constexpr System::Drawing::Size kDefaultPreviewSize{480, 360};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The window's own options out of the arguments; the rest are the command's. False with the
// reason in `error` for a bad --scale.
bool TakeWindowOptions(std::vector<std::string>& args, double& scale, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--window") continue;
        if (args[i] == "--scale" || args[i].rfind("--scale=", 0) == 0) {
            const std::string value =
                args[i] == "--scale" ? (i + 1 < args.size() ? args[++i] : "") : args[i].substr(8);
            const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), scale);
            if (value.empty() || failed != std::errc() || end != value.data() + value.size() || !(scale >= 1 && scale <= 4)) {
                error = "--scale takes a number from 1 to 4, not " + Quoted(value);
                return false;
            }
            continue;
        }
        rest.push_back(args[i]);
    }
    args = std::move(rest);
    return true;
}

int Browse(const CellPreviewOptions& options, double scale, std::ostream& out, std::ostream& err) {
    // First of all: without a display nothing is opened.
    std::unique_ptr<Desktop::DesktopSession> desktop;
    try {
        desktop = std::make_unique<Desktop::DesktopSession>();
    } catch (const Desktop::DisplayUnavailableException& none) {
        err << "cellpreview: cannot open the window: " << none.Message() << "\n";
        return kExitFailure;
    }
    std::string path, error;
    ZVFileP library = OpenCellLibrary(options.library, path, error);
    if (!library) {
        err << "cellpreview: " << error << "\n";
        return kExitFailure;
    }
    const std::vector<std::string> cells = zevFile_cellNames(library);
    if (cells.empty()) {
        err << "cellpreview: the cell library " << Quoted(path) << " holds no cells\n";
        return kExitFailure;
    }
    std::size_t first = 0;
    if (options.cell) {
        const auto at = std::find(cells.begin(), cells.end(), *options.cell);
        if (at == cells.end()) {
            err << "cellpreview: no cell " << Quoted(*options.cell) << " in the cell library " << Quoted(path) << "\n";
            return kExitFailure;
        }
        first = static_cast<std::size_t>(at - cells.begin());
    }
    const std::string shortName = path.substr(path.find_last_of('/') + 1);
    auto browser = std::make_shared<CellBrowser>(library, shortName, cells, options.view, options.mode,
                                                 options.size.value_or(kDefaultPreviewSize), first);
    Desktop::DesktopWindowOptions windowOptions;
    windowOptions.scale = scale;
    desktop->Show(browser, windowOptions);
    out << "Browsing " << path << " (" << cells.size() << " cells) in the window " << Quoted(browser->GetText())
        << ": arrows change the cell, V the view, M the render mode (Shift: back), Esc closes.\n"
        << std::flush;
    const auto ended = desktop->Run();
    browser->Dispose();
    if (ended == Desktop::DesktopSession::RunResult::DisplayLost) {
        err << "cellpreview: the display went away\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace

bool WantsWindow(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--window") != args.end();
}

int RunCellBrowser(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const CellPreviewEnvironment& environment) {
    std::vector<std::string> rest = args;
    double scale = 0;
    std::string error;
    CellPreviewOptions options;
    bool usable = TakeWindowOptions(rest, scale, error) && ParseCellPreviewArguments(rest, options, error);
    if (usable && !options.help && (options.list || options.out)) {
        error = "--window shows the cells; it takes no --list or --out";
        usable = false;
    }
    if (!usable) {
        err << "cellpreview: " << error << "\n" << "Run \"cellpreview --help\" for the options.\n";
        return kExitUsageError;
    }
    if (options.help) {
        out << CellPreviewUsage();
        return kExitSuccess;
    }
    SimulatedHost::Reset();
    if (environment.zvCell) SimulatedHost::SetVariable("ZV_CELL", *environment.zvCell);
    int code = kExitFailure;
    try {
        code = Browse(options, scale, out, err);
    } catch (const std::exception& e) {
        err << "cellpreview: " << e.what() << "\n";
    }
    SimulatedHost::Reset();
    return code;
}

}  // namespace CellPreview
