#include "examples/beam/BeamLive.h"

#include "examples/beam/BeamDemoHost.h"

#include <charconv>
#include <csignal>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "examples/beam/BeamPanel.h"
#include "examples/beam/BeamSchema.h"
#include "examples/beam/BeamSetTool.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DisplayUnavailableException.h"
#include "platform/forms/Application.h"
#include "platform/forms/ThreadExceptionEventArgs.h"
#include "platform/host/MessageCenter.h"
#include "platform/host/SimulatedHost.h"
#include "platform/system/Exception.h"
#include "platform/zel/ZelValueKind.h"
#include "ui/contracts/VornZelInstance.h"

namespace BeamSample {

namespace {

namespace fs = std::filesystem;
namespace Desktop = System::Windows::Forms::Desktop;
using Corvane::QrixPlatformNET::SimulatedHost;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string WithSlash(std::string folder) {
    // Calling back() needs a non-empty string; Parse has already refused empty arguments. The
    // slash lets file names be appended directly.
    if (folder.back() != '/') folder += '/';
    return folder;
}

void PrintUsage(std::ostream& out) {
    out << "usage: beam_demo --live <output-folder> <cell-library-folder> [--scale N]\n"
           "  shows the sample tool's panel in a desktop window; close the window to end the tool,\n"
           "  which stores the values in the output folder for the next start\n"
           "  --scale N  screen pixels per panel pixel, 1 to 4, fractions too (default: the screen's own)\n";
}

struct LiveArguments {
    std::string prefs, cells;
    double scale = 0;
};

// False, with the reason told, for arguments that do not make a live run.
bool Parse(const std::vector<std::string>& args, LiveArguments& parsed) {
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale") {
            const std::string value = i + 1 < args.size() ? args[++i] : "";
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed.scale);
            if (value.empty() || error != std::errc() || end != value.data() + value.size() || !(parsed.scale >= 1 && parsed.scale <= 4)) {
                std::cerr << "beam_demo: --scale takes a number from 1 to 4, not " << Quoted(value) << "\n";
                return false;
            }
        } else if (args[i].empty() || args[i].rfind("--", 0) == 0) {
            std::cerr << "beam_demo: unknown option " << Quoted(args[i]) << "\n";
            return false;
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.size() != 2) {
        std::cerr << "beam_demo: --live expects two folders\n";
        return false;
    }
    parsed.prefs = WithSlash(folders[0]);
    parsed.cells = WithSlash(folders[1]);
    return true;
}

std::string ValueText(const Corvane::ZelObjects::IZelInstance& beam, const char* accessString) {
    auto value = beam.FindPropertyValue(accessString);
    return value ? Corvane::ZelObjects::FormatZelValue(value->GetNativeValue()) : std::string("(none)");
}

// Hears the errors that reach the program's loop while it lives.
class Reporting {
public:
    using Handler = System::Windows::Forms::ThreadExceptionEventHandler;
    explicit Reporting(std::function<void(const System::Windows::Forms::ThreadExceptionEventArgs&)> report)
        : m_handler(Handler::FromCallable(
              [report = std::move(report)](System::Object*, const System::Windows::Forms::ThreadExceptionEventArgs& e) {
                  report(e);
              })) {
        System::Windows::Forms::Application::AddThreadException(m_handler);
    }
    ~Reporting() { System::Windows::Forms::Application::RemoveThreadException(m_handler); }
    Reporting(const Reporting&) = delete;
    Reporting& operator=(const Reporting&) = delete;

private:
    Handler m_handler;
};

// The terminal closing (SIGHUP) and SIGQUIT end the program as Ctrl+C and SIGTERM do: the
// desktop session hears those and closes the windows, so the values are stored. Passed on as
// SIGTERM, which the session has a handler for once it is open; raise is safe in a handler.
void EndOnHangUpAndQuit() {
    struct sigaction action {};
    action.sa_handler = [](int) { std::raise(SIGTERM); };
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGQUIT, &action, nullptr);
}

int Run(const LiveArguments& live) {
    // First of all: without a display nothing is started and nothing is written.
    std::unique_ptr<Desktop::DesktopSession> desktop;
    try {
        desktop = std::make_unique<Desktop::DesktopSession>();
    } catch (const Desktop::DisplayUnavailableException& none) {
        std::cerr << "beam_demo: cannot show the live panel: " << none.Message() << "\n";
        return kExitFailure;
    }
    EndOnHangUpAndQuit();
    bool displayLost = false;
    desktop->SetDisplayLostHandler([&displayLost] { displayLost = true; });

    std::error_code ec;
    fs::create_directories(live.prefs, ec);
    if (!fs::is_directory(live.prefs, ec)) {
        std::cerr << "beam_demo: cannot create the output folder " << Quoted(live.prefs) << "\n";
        return kExitFailure;
    }
    if (!fs::is_regular_file(live.cells + BeamPanel::kPreviewLibrary, ec)) {
        std::cerr << "beam_demo: no " << BeamPanel::kPreviewLibrary << " in " << Quoted(live.cells)
                  << " (give the folder of the sample cell library, examples/data)\n";
        return kExitFailure;
    }

    auto addIn = std::make_shared<Corvane::QrixPlatformNET::AddIn>("BeamSample");
    SetUpDemoHost(live.prefs, live.cells, addIn);
    // What goes wrong in a handler is told as it happens; the panel goes on. An error that
    // comes once the tool has ended is its failure to store its values, when the window closed.
    std::shared_ptr<BeamSetTool> tool;
    int notStored = 0;
    const Reporting reporting([&](const System::Windows::Forms::ThreadExceptionEventArgs& e) {
        std::cerr << "beam_demo: " << e.GetMessage() << "\n";
        if (tool && SimulatedHost::GetActiveTool() != tool.get()) ++notStored;
    });

    const std::string panelFile = live.prefs + "Beam.m.pref.xml";
    const std::string instanceFile = live.prefs + "Demo.Beam.Placement.Zelvals.xml";
    const bool restored = fs::exists(panelFile) || fs::exists(instanceFile);

    auto schema = CreateBeamSchema();
    tool = std::make_shared<BeamSetTool>();
    tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(NewBeam(*schema)), addIn);
    std::shared_ptr<BeamPanel> panel = tool->GetPanel();
    if (!panel) {
        std::cerr << "beam_demo: the tool did not open its panel\n";
        SimulatedHost::Reset();
        return kExitFailure;
    }
    Desktop::DesktopWindowOptions options;
    options.scale = live.scale;
    auto window = desktop->Show(panel, options);
    const auto beam = panel->GetZelInstance();
    std::cout << "Beam sample add-in, live, on the simulated host\n"
              << "  preferences  " << live.prefs << (restored ? "  (values restored from there)" : "") << "\n"
              << "  display      " << desktop->GetDisplayName() << ", " << window->GetScale()
              << " screen pixel(s) per panel pixel\n"
              << "  the beam     " << DescribeBeam(*beam) << "; GUID " << ValueText(*beam, Access::kGuid) << "\n"
              << "The panel is open in the window \"" << panel->GetText()
              << "\": change the settings, then close the window to end the tool.\n"
              << std::flush;
    panel.reset();
    window.reset();

    const auto& messages = Corvane::QrixPlatformNET::MessageCenter::GetInstance();
    const std::size_t shownBefore = messages.GetHistory().size();
    const auto ended = desktop->Run();
    // The tool ends with its window; should anything have left it running, end it as reset does.
    if (SimulatedHost::GetActiveTool() == tool.get()) SimulatedHost::PressReset();
    // The panel tells the user in the status prompt that it could not store its controls, and
    // closes all the same.
    const auto& history = messages.GetHistory();
    for (std::size_t i = shownBefore; i < history.size(); ++i) {
        const auto& shown = history[i];
        if (shown.field != Corvane::QrixPlatformNET::MessageCenter::Field::StatusPrompt ||
            shown.text.rfind(BeamPanel::kStoreFailurePrompt, 0) != 0)
            continue;
        std::cerr << "beam_demo: " << shown.text << "\n";
        ++notStored;
    }
    tool.reset();
    SimulatedHost::Reset();

    const bool stored = notStored == 0 && fs::exists(panelFile) && fs::exists(instanceFile);
    if (displayLost || ended == Desktop::DesktopSession::RunResult::DisplayLost) {
        std::cerr << "beam_demo: the display went away; the tool ended"
                  << (stored ? " and stored its values in " + live.prefs : " but not all its values were stored")
                  << "\n";
        return kExitFailure;
    }
    if (!stored) {
        std::cerr << "beam_demo: the tool ended, but not all its values were stored in " << live.prefs << "\n";
        return kExitFailure;
    }
    std::cout << "The window was closed: the tool ended and stored\n"
              << "  panel (controls)  " << panelFile << "\n"
              << "  instance (values) " << instanceFile << "\n"
              << "Run again with the same output folder to start from these values.\n";
    return 0;
}

}  // namespace

int LiveMain(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(std::cout);
        return 0;
    }
    LiveArguments live;
    if (!Parse(args, live)) {
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    return RunReportingFailures([&] { return Run(live); });
}

}  // namespace BeamSample
