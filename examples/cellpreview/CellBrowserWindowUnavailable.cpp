#include <algorithm>

#include "examples/cellpreview/CellBrowserWindow.h"

namespace CellPreview {

bool WantsWindow(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--window") != args.end();
}

int RunCellBrowser(const std::vector<std::string>&, std::ostream&, std::ostream& err, const CellPreviewEnvironment&) {
    err << "cellpreview: no --window: this build has no desktop window (built without SDL2)\n";
    return kExitFailure;
}

}  // namespace CellPreview
