// cellpreview --window: the cell browser in a real window, driven with the keyboard.
#ifdef OLV_CELLPREVIEW

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "examples/cellpreview/CellBrowser.h"
#include "platform/host/SimulatedHost.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace DesktopTests {
namespace {

using CellPreview::CellBrowser;
using CellPreview::RenderMode;
using CellPreview::ViewRotation;
using Corvane::QrixPlatformNET::SimulatedHost;

const std::string kLibrary = std::string(OLV_EXAMPLES_DATA_DIR) + "/sample.clib";

TEST(CellBrowserWindow, KeysTurnTheCellsAndTheWindowShowsIt) {
    OLV_REQUIRE_SESSION(display, session);
    SimulatedHost::Reset();
    std::string path, error;
    ZVFileP library = CellPreview::OpenCellLibrary(kLibrary, path, error);
    ASSERT_NE(library, nullptr) << error;
    auto browser = std::make_shared<CellBrowser>(library, "sample.clib", std::vector<std::string>{"Box", "IBeam", "Flange"},
                                                 ViewRotation::ISO, RenderMode::ILLUSTRATION,
                                                 System::Drawing::Size{300, 200});
    System::Windows::Forms::Desktop::DesktopWindowOptions options;
    options.scale = 1;
    auto window = session->Show(browser, options);
    const auto screenShowsBrowser = [&] {
        std::string difference;
        const bool same = WaitUntil(
            [&] {
                auto shot = display->Screenshot(window->GetNativeHandle());
                difference = shot ? FirstDifference(*browser->RenderToBitmap(), *shot) : "no screenshot";
                return difference.empty();
            },
            [&] { Pump(*session); });
        EXPECT_TRUE(same) << difference;
    };
    screenShowsBrowser();

    display->Xdotool({"windowfocus", "--sync", std::to_string(window->GetNativeHandle())});
    display->Xdotool({"key", "Right", "v", "shift+m"});
    EXPECT_TRUE(WaitUntil([&] { return browser->GetMode() == RenderMode::HIDDENLINE; }, [&] { Pump(*session); }));
    EXPECT_EQ(browser->GetCellName(), "IBeam");
    EXPECT_EQ(browser->GetView(), ViewRotation::BOTTOM);
    screenShowsBrowser();

    // A larger window: the preview fills it and is drawn again, fitted to the new size.
    display->Xdotool({"windowsize", std::to_string(window->GetNativeHandle()), "420", "300"});
    EXPECT_TRUE(WaitUntil([&] { return browser->GetWidth() == 420; }, [&] { Pump(*session); }));
    EXPECT_EQ(browser->GetPreview()->GetSize(), (System::Drawing::Size{420, 300 - CellBrowser::kStatusHeight}));
    screenShowsBrowser();

    display->Xdotool({"key", "Escape"});
    EXPECT_TRUE(WaitUntil([&] { return !window->IsOpen(); }, [&] { Pump(*session); }));
    browser->Dispose();
    SimulatedHost::Reset();
}

TEST(CellBrowserWindow, TheProgramRunsUntilTheWindowIsClosed) {
    OLV_REQUIRE_DISPLAY(display);
    const std::string folder = FreshFolder();
    // The program runs in a process of its own, so nothing is pumped here. WAYLAND_DISPLAY is
    // unset to keep it on the virtual X display, and print_suppressions=0 keeps the leak checker's
    // summary out of the error output, which must be empty.
    ChildProcess browser({OLV_CELLPREVIEW, kLibrary, "--window", "--cell", "Pipe", "--view", "TOP"},
                         {{"DISPLAY", display->Name()},
                          {"WAYLAND_DISPLAY", std::nullopt},
                          {"LSAN_OPTIONS", "suppressions=" OLV_LSAN_SUPPRESSIONS ":print_suppressions=0"}},
                         folder);
    const auto ids = display->WaitForWindow("^Cells of sample.clib$");
    ASSERT_EQ(ids.size(), 1u) << browser.Stdout() << browser.Stderr();
    display->RequestClose(ids.front());
    ASSERT_TRUE(browser.WaitForExit());
    EXPECT_EQ(browser.ExitCode(), 0) << browser.Stderr();
    EXPECT_EQ(browser.Stderr(), "");
    // rfind from position 0 gives 0 just when the output starts with this text; more may follow
    // it.
    EXPECT_EQ(browser.Stdout().rfind("Browsing " + kLibrary + " (6 cells)", 0), 0u) << browser.Stdout();
}

// SDL_VIDEODRIVER is unset as well, since it could select a driver that needs no display. The
// error output is compared whole, so a second line would fail the test.
TEST(CellBrowserWindow, WithoutADisplayItSaysSoInOneLine) {
    const RunResult run =
        RunProgram({OLV_CELLPREVIEW, kLibrary, "--window"},
                   {{"DISPLAY", std::nullopt},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"SDL_VIDEODRIVER", std::nullopt},
                    {"LSAN_OPTIONS", "suppressions=" OLV_LSAN_SUPPRESSIONS ":print_suppressions=0"}});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "cellpreview: cannot open the window: No display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n");
}

}  // namespace
}  // namespace DesktopTests

#endif  // OLV_CELLPREVIEW
