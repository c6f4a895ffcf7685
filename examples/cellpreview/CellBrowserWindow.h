#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "examples/cellpreview/CellPreview.h"

namespace CellPreview {

// The arguments ask for the cell browser window (--window among them).
bool WantsWindow(const std::vector<std::string>& args);

// cellpreview LIBRARY --window [--cell NAME] [--view V] [--mode M] [--size WxH] [--scale N]:
// the library's cells in a desktop window (CellBrowser) until it is closed. Without a display
// it says so in one line on `err` and returns kExitFailure; bad arguments give kExitUsageError.
// Built without SDL2 it says so and returns kExitFailure.
int RunCellBrowser(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const CellPreviewEnvironment& environment = {});

}  // namespace CellPreview
