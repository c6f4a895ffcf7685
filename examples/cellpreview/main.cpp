#include <cstdlib>
#include <iostream>

#include "examples/cellpreview/CellBrowserWindow.h"
#include "examples/cellpreview/CellPreview.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CellPreview::CellPreviewEnvironment environment;
    if (const char* zvCell = std::getenv("ZV_CELL")) environment.zvCell = zvCell;
    if (CellPreview::WantsWindow(args)) return CellPreview::RunCellBrowser(args, std::cout, std::cerr, environment);
    return CellPreview::RunCellPreview(args, std::cout, std::cerr, environment);
}
