#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CellPreview {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;     // the library, a cell or the output file failed
constexpr int ExitUsageError = 2;  // the command line was wrong

// What the program takes from its environment.
struct CellPreviewEnvironment {
    std::optional<std::string> zvCell;  // the environment variable ZV_CELL, when set
};

// The whole program: `args` are the arguments after the program name. Written files are
// printed to `out`, one path a line (--list prints the cell names instead); every problem goes
// to `err` as "cellpreview: ..." with a non-zero result. Starts and ends with a fresh simulated
// host session, and never throws.
int RunCellPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const CellPreviewEnvironment& environment = {});

}  // namespace CellPreview
