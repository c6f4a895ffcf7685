#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/native/ZvTypes.h"

namespace CellPreview {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;       // the library, a cell or the output file failed
constexpr int kExitUsageError = 2;    // the command line was wrong
constexpr int kExitInterrupted = 130; // stopped by Ctrl+C (128 + SIGINT, as shells report it)

// What the program takes from its environment.
struct CellPreviewEnvironment {
    std::optional<std::string> zvCell;  // the environment variable ZV_CELL, when set
    // Raised to stop the run (main raises it on Ctrl+C): the drawing stops, no picture is
    // written, and the run ends with kExitInterrupted. None: the run is not interrupted.
    const std::atomic<bool>* interrupt = nullptr;
    // Once a run has taken this long, it reports on `err` how many cells it has drawn, about once
    // a second and when it has drawn the last one.
    std::chrono::milliseconds progressAfter{1000};
};

// The whole program: `args` are the arguments after the program name. Written files are
// printed to `out`, one path a line (--list prints the cell names instead); every problem goes
// to `err` as "cellpreview: ..." with a non-zero result, and so do the progress lines of a long
// run ("cellpreview: 12 of 300 cells drawn"). Starts and ends with a fresh simulated host
// session, and never throws.
int RunCellPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const CellPreviewEnvironment& environment = {});

// A cell library named on a command line, attached as the command attaches it: a path when it
// says so (a directory separator) or names a file here, otherwise a name searched along
// "ZV_CELL" (".clib" tried when missing). Gives the host's library object and its path, or none
// with the reason in `error`.
ZVFileP OpenCellLibrary(const std::string& given, std::string& path, std::string& error);

}  // namespace CellPreview
