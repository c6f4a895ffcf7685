#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "examples/cellpreview/CellBrowserWindow.h"
#include "examples/cellpreview/CellPreview.h"
#include "platform/system/Debug.h"

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// The first Ctrl+C asks the run to stop before it writes anything; the handler is then reset,
// so a second one ends the program at once.
extern "C" void onInterrupt(int) { g_interrupted.store(true); }

void catchInterrupt() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // What the libraries read skip or refuse is one line on the terminal.
    System::Diagnostics::Debug::SetSink([](const std::string& line) {
        if (!System::Diagnostics::Debug::IsTrace(line)) std::cerr << "cellpreview: " << line << "\n";
    });
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CellPreview::CellPreviewEnvironment environment;
    if (const char* zvCell = std::getenv("ZV_CELL")) environment.zvCell = zvCell;
    if (CellPreview::WantsWindow(args)) return CellPreview::RunCellBrowser(args, std::cout, std::cerr, environment);
    catchInterrupt();
    environment.interrupt = &g_interrupted;
    return CellPreview::RunCellPreview(args, std::cout, std::cerr, environment);
}
