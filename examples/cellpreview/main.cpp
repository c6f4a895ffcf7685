#include <cstdlib>
#include <iostream>

#include "examples/cellpreview/CellPreview.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CellPreview::CellPreviewEnvironment environment;
    if (const char* zvCell = std::getenv("ZV_CELL")) environment.zvCell = zvCell;
    return CellPreview::RunCellPreview(args, std::cout, std::cerr, environment);
}
