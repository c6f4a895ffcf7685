// The live sample, beam_demo --live, run as a user runs it: a real window on a virtual X server,
// driven with real input events (xdotool), checked against X's own screenshot and against the
// same input played headless on a panel of the test's own.
#ifdef OLV_BEAM_DEMO

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "examples/beam/BeamDemoHost.h"
#include "examples/beam/BeamPanel.h"
#include "examples/beam/BeamSchema.h"
#include "examples/beam/BeamSetTool.h"
#include "platform/forms/Message.h"
#include "platform/host/AddIn.h"
#include "platform/host/SimulatedHost.h"
#include "platform/testkit/ScriptedInput.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "ui/contracts/VornZelInstance.h"

namespace DesktopTests {
namespace {

namespace fs = std::filesystem;
namespace Forms = System::Windows::Forms;
using namespace BeamSample;
using Corvane::QrixPlatformNET::SimulatedHost;
using Corvane::Testing::ScriptedInput;
using System::Drawing::Point;

const std::string kCells = std::string(OLV_EXAMPLES_DATA_DIR) + "/";

// What a user does, recorded as it is played on a headless panel, so that the same clicks at
// the same pixels and the same keys can be played on the live window.
class Script {
public:
    explicit Script(Forms::Form& headless) : m_user(headless) {}
    ScriptedInput& User() { return m_user; }

    void Click(Point at) {
        m_steps.push_back({"mousemove", std::to_string(at.X), std::to_string(at.Y), "click", "1"});
        m_user.Click(at);
    }
    // One notch of the wheel away from the user, at a point.
    void WheelAway(Point at) {
        m_steps.push_back({"mousemove", std::to_string(at.X), std::to_string(at.Y), "click", "4"});
        m_user.MoveTo(at);
        m_user.Wheel(1);
    }
    // `keys` in the toolkit's terms, `xdotoolKeys` the same for xdotool ("ctrl+a").
    void Press(Forms::Keys keys, const std::string& xdotoolKeys) {
        m_steps.push_back({"key", xdotoolKeys});
        m_user.Press(keys);
    }
    void Type(const std::string& text) {
        m_steps.push_back({"type", "--delay", "10", text});
        m_user.Type(text);
    }
    // Plays the script on the live window, whose top-left corner is at `origin` on the screen.
    void PlayOn(const VirtualDisplay& display, Point origin) const {
        for (auto step : m_steps) {
            if (step.front() == "mousemove") {
                step[1] = std::to_string(origin.X + std::stoi(step[1]));
                step[2] = std::to_string(origin.Y + std::stoi(step[2]));
            }
            display.Xdotool(step);
        }
    }

private:
    ScriptedInput m_user;
    std::vector<std::vector<std::string>> m_steps;
};

// beam_demo --live in a process of its own, on a virtual display.
class LiveRun {
public:
    // `wrapper` is a command line the program is started through, if any.
    LiveRun(const VirtualDisplay& display, const std::string& prefs, const std::string& folder,
            std::vector<std::string> wrapper = {})
        : m_display(display),
          m_process(Concatenated(std::move(wrapper), {OLV_BEAM_DEMO, "--live", prefs, kCells, "--scale", "1"}),
                    {{"DISPLAY", display.Name()},
                     {"WAYLAND_DISPLAY", std::nullopt},
                     {"LSAN_OPTIONS", "suppressions=" OLV_LSAN_SUPPRESSIONS ":print_suppressions=0"}},
                    folder) {}

    // Waits for the window; false (with the program's output in `why`) when none came.
    bool WaitForWindow(std::string& why) {
        const bool found = WaitUntil(
            [&] {
                const auto ids = m_display.FindWindows("^Beam$");
                if (!ids.empty()) m_window = ids.front();
                return m_window != 0 || !m_process.Running();
            },
            [] {});
        why = "no window; the program said: " + m_process.Stdout() + m_process.Stderr();
        return found && m_window != 0;
    }
    std::uint64_t Window() const { return m_window; }
    // Where the window's top-left corner is on the screen.
    Point Origin() const {
        const std::string geometry = m_display.Xdotool({"getwindowgeometry", std::to_string(m_window)});
        std::smatch at;
        if (!std::regex_search(geometry, at, std::regex("Position: (-?[0-9]+),(-?[0-9]+)"))) {
            ADD_FAILURE() << "no position in: " << geometry;
            return {};
        }
        return {std::stoi(at[1]), std::stoi(at[2])};
    }
    // The GUID of the beam the program works on, as it says at its start.
    std::string Guid() {
        std::smatch found;
        std::string out;
        WaitUntil([&] {
            out = m_process.Stdout();
            return std::regex_search(out, found, std::regex("GUID ([0-9a-f-]+)"));
        }, [] {});
        return found.size() > 1 ? found[1].str() : "";
    }
    ChildProcess& Process() { return m_process; }

private:
    static std::vector<std::string> Concatenated(std::vector<std::string> first, const std::vector<std::string>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    }

    const VirtualDisplay& m_display;
    ChildProcess m_process;
    std::uint64_t m_window = 0;
};

std::string ControlAttribute(const std::string& panelFile, const char* name, const char* attribute) {
    pugi::xml_document file;
    if (!file.load_file(panelFile.c_str())) return "(unreadable)";
    return file.child("Controls").find_child_by_attribute("Control", "Name", name).attribute(attribute).value();
}

class BeamLive : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshFolder();
        prefs = folder + "prefs/";
        headlessPrefs = folder + "headless/";
        fs::create_directories(headlessPrefs);
    }
    void TearDown() override {
        if (tool) SimulatedHost::Reset();
    }

    // Starts the sample tool here, headless, on a beam with the live one's GUID, so that the two
    // panels show the same; preferences from `from`.
    std::shared_ptr<BeamPanel> StartHeadless(const std::string& from, const std::string& guid) {
        addIn = std::make_shared<Corvane::QrixPlatformNET::AddIn>("BeamSample");
        SetUpDemoHost(from, kCells, addIn);
        auto beam = NewBeam(*schema);
        beam->SetValue(Access::kGuid, guid);
        tool = std::make_shared<BeamSetTool>();
        tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(beam), addIn);
        return tool->GetPanel();
    }

    // The window, as X shows it, is the headless panel's painting, pixel for pixel.
    void ExpectWindowShows(const VirtualDisplay& display, LiveRun& live, BeamPanel& panel) {
        std::string difference;
        const auto expected = panel.RenderToBitmap();
        const bool same = WaitUntil(
            [&] {
                auto shot = display.Screenshot(live.Window());
                difference = shot ? FirstDifference(*expected, *shot) : "no screenshot";
                return difference.empty() || !live.Process().Running();
            },
            [] {});
        EXPECT_TRUE(same && difference.empty()) << difference;
        // Kept for a look when they differ.
        if (!difference.empty()) {
            panel.SavePng(folder + "expected.png");
            if (auto shot = display.Screenshot(live.Window())) shot->SavePng(folder + "window.png");
        }
    }

    std::string folder, prefs, headlessPrefs;
    std::shared_ptr<Corvane::ZelObjects::ZelSchema> schema = CreateBeamSchema();
    std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn;
    std::shared_ptr<BeamSetTool> tool;
};

TEST_F(BeamLive, ValuesSetByHandAreStoredOnCloseAndComeBackAtTheNextStart) {
    OLV_REQUIRE_DISPLAY(display);
    display->Xdotool({"mousemove", "0", "0"});  // out of the window's way
    LiveRun live(*display, prefs, folder);
    std::string why;
    ASSERT_TRUE(live.WaitForWindow(why)) << why;
    const std::string guid = live.Guid();
    ASSERT_FALSE(guid.empty()) << live.Process().Stdout();

    // The same steps on a headless panel of the same beam, recorded for the live window: click
    // the mirror check box, type a length, pick a material, turn the preview.
    auto panel = StartHeadless(headlessPrefs, guid);
    ASSERT_NE(panel, nullptr);
    ExpectWindowShows(*display, live, *panel);
    auto& settings = *panel->GetSettingsView();
    Script script(*panel);
    script.Click(script.User().PointOf(*settings.GetMirrorBox()));
    script.Click(script.User().PointOf(*settings.GetLengthBox()));
    script.Press(Forms::Keys::Control | Forms::Keys::A, "ctrl+a");
    script.Type("7.25");
    const auto arrow = settings.GetMaterialBox()->GetButtonRectangle();
    script.Click(script.User().PointOf(*settings.GetMaterialBox(),
                                       {arrow.X + arrow.Width / 2, arrow.Y + arrow.Height / 2}));
    ASSERT_TRUE(settings.GetMaterialBox()->GetDroppedDown());
    script.Click(script.User().PointOfListRow(2));
    ASSERT_EQ(settings.GetMaterialBox()->GetText(), "Concrete");
    ASSERT_TRUE(settings.GetMirrorBox()->GetChecked());
    ASSERT_EQ(settings.GetLengthBox()->GetText(), "7.25");
    script.WheelAway(script.User().PointOf(*panel->GetPreviewView()->GetInnerControl()));
    ASSERT_EQ(panel->GetPreviewView()->GetViewByName(), "FRONT");

    display->Xdotool({"windowfocus", "--sync", std::to_string(live.Window())});
    script.PlayOn(*display, live.Origin());
    ExpectWindowShows(*display, live, *panel);

    // Closing the window ends the tool; the headless one ends the same way.
    display->RequestClose(live.Window());
    ASSERT_TRUE(live.Process().WaitForExit()) << "the program did not end when its window was closed";
    EXPECT_EQ(live.Process().ExitCode(), 0) << live.Process().Stderr();
    EXPECT_EQ(live.Process().Stderr(), "");
    EXPECT_NE(live.Process().Stdout().find("The window was closed: the tool ended and stored"), std::string::npos);
    panel->SendMessage(Forms::WindowMessages::WM_CLOSE);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    panel.reset();

    const std::string panelFile = prefs + "Beam.m.pref.xml";
    const std::string instanceFile = prefs + "Demo.Beam.Placement.Zelvals.xml";
    EXPECT_EQ(ControlAttribute(panelFile, "chkMirror", "Checked"), "True");
    EXPECT_EQ(ControlAttribute(panelFile, "txtLength", "Text"), "7.25");
    EXPECT_EQ(ControlAttribute(panelFile, "cmbMaterial", "Text"), "Concrete");
    EXPECT_EQ(ControlAttribute(panelFile, "cmbUnits", "Text"), "m");
    // Exactly what the same input stores headless, byte for byte.
    EXPECT_EQ(ReadFile(panelFile), ReadFile(headlessPrefs + "Beam.m.pref.xml"));
    EXPECT_EQ(ReadFile(instanceFile), ReadFile(headlessPrefs + "Demo.Beam.Placement.Zelvals.xml"));

    // The next start shows them again, as a headless start over the same files does.
    LiveRun again(*display, prefs, folder + "again-");
    ASSERT_TRUE(again.WaitForWindow(why)) << why;
    auto restored = StartHeadless(prefs, again.Guid());
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->GetSettingsView()->GetMirrorBox()->GetChecked());
    EXPECT_EQ(restored->GetSettingsView()->GetLengthBox()->GetText(), "7.25");
    EXPECT_EQ(restored->GetSettingsView()->GetMaterialBox()->GetText(), "Concrete");
    ExpectWindowShows(*display, again, *restored);
    display->RequestClose(again.Window());
    ASSERT_TRUE(again.Process().WaitForExit());
    EXPECT_EQ(again.Process().ExitCode(), 0) << again.Process().Stderr();
}

// Ctrl+C, SIGTERM, the terminal closing (SIGHUP) and SIGQUIT all end the program as the
// window's close button does: the values are stored and it exits with 0.
TEST_F(BeamLive, EndingSignalsCloseTheWindowAsItsCloseButtonDoes) {
    OLV_REQUIRE_DISPLAY(display);
    display->Xdotool({"mousemove", "0", "0"});
    const struct {
        const char* name;
        int signal;
    } cases[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string caseFolder = folder + c.name + "/";
        const std::string casePrefs = caseFolder + "prefs/";
        fs::create_directories(casePrefs);
        LiveRun live(*display, casePrefs, caseFolder);
        std::string why;
        ASSERT_TRUE(live.WaitForWindow(why)) << why;
        auto panel = StartHeadless(headlessPrefs, live.Guid());
        Script script(*panel);
        script.Click(script.User().PointOf(*panel->GetSettingsView()->GetMirrorBox()));
        script.PlayOn(*display, live.Origin());
        ExpectWindowShows(*display, live, *panel);
        panel.reset();
        SimulatedHost::Reset();
        tool.reset();

        live.Process().Send(c.signal);
        ASSERT_TRUE(live.Process().WaitForExit());
        EXPECT_EQ(live.Process().Signal(), 0) << "ended by the signal itself";
        EXPECT_EQ(live.Process().ExitCode(), 0) << live.Process().Stderr();
        EXPECT_EQ(ControlAttribute(casePrefs + "Beam.m.pref.xml", "chkMirror", "Checked"), "True");
        EXPECT_NE(ReadFile(casePrefs + "Demo.Beam.Placement.Zelvals.xml").find("Mirror"), std::string::npos);
    }
}

// On a full disk every value that could not be stored is told in a line of its own, the panel
// file's too, and the program ends with 1. The folder is a small file system of the program's
// own, filled before it starts (a mount namespace of its own, where the system allows one).
TEST_F(BeamLive, OnAFullDiskEachFileNotStoredIsToldAndTheExitCodeSaysSo) {
    OLV_REQUIRE_DISPLAY(display);
    const std::vector<std::string> fullFolder = {
        "unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
        "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 99; cat /dev/zero > \"$1/filler\" 2>/dev/null; shift; "
        "exec \"$@\"",
        "sh", prefs};
    fs::create_directories(prefs);
    if (RunProgram({"unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                    "mount -t tmpfs -o size=64k tmpfs \"$1\"", "sh", prefs})
            .code != 0)
        GTEST_SKIP() << "no mount namespace of its own for a small file system here";
    display->Xdotool({"mousemove", "0", "0"});
    LiveRun live(*display, prefs, folder, fullFolder);
    std::string why;
    ASSERT_TRUE(live.WaitForWindow(why)) << why;
    display->RequestClose(live.Window());
    ASSERT_TRUE(live.Process().WaitForExit());
    EXPECT_EQ(live.Process().ExitCode(), 1);
    const std::string err = live.Process().Stderr();
    const std::string full = std::strerror(ENOSPC);
    for (const char* file : {"Beam.m.pref.xml", "Demo.Beam.Placement.Zelvals.xml"}) {
        const auto at = err.find(prefs + file);
        ASSERT_NE(at, std::string::npos) << file << " in:\n" << err;
        const auto lineEnd = err.find('\n', at);
        EXPECT_NE(err.substr(at, lineEnd - at).find(full), std::string::npos) << err;
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << "one line a file and one that sums up:\n" << err;
    EXPECT_EQ(live.Process().Stdout().find("stored"), std::string::npos) << live.Process().Stdout();
    EXPECT_TRUE(fs::is_empty(prefs)) << "the small file system went with the program";
}

TEST_F(BeamLive, ADisplayThatGoesAwayLosesNothing) {
    VirtualDisplay display;  // its own: this test ends it
    if (!display.Running()) GTEST_SKIP() << "no virtual display: " << display.Problem();
    display.Xdotool({"mousemove", "0", "0"});
    LiveRun live(display, prefs, folder);
    std::string why;
    ASSERT_TRUE(live.WaitForWindow(why)) << why;
    auto panel = StartHeadless(headlessPrefs, live.Guid());
    Script script(*panel);
    script.Click(script.User().PointOf(*panel->GetSettingsView()->GetMirrorBox()));
    script.PlayOn(display, live.Origin());
    // Once the window shows the box checked, the program has taken the click.
    ExpectWindowShows(display, live, *panel);

    display.Stop();
    ASSERT_TRUE(live.Process().WaitForExit()) << "the program did not end when its display went away";
    EXPECT_EQ(live.Process().Signal(), 0) << "ended by a signal";
    EXPECT_EQ(live.Process().ExitCode(), 1);
    const std::string err = live.Process().Stderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("the display went away; the tool ended and stored its values"), std::string::npos) << err;
    EXPECT_EQ(ControlAttribute(prefs + "Beam.m.pref.xml", "chkMirror", "Checked"), "True");
    EXPECT_NE(ReadFile(prefs + "Demo.Beam.Placement.Zelvals.xml").find("Mirror"), std::string::npos);
}

TEST_F(BeamLive, WithoutADisplayItSaysSoInOneLine) {
    // A display number far above the ones servers pick for themselves, with no server behind it.
    std::string unreachable;
    for (int number = 64999; number > 60000 && unreachable.empty(); --number)
        if (!DisplayAnswers(":" + std::to_string(number))) unreachable = ":" + std::to_string(number);
    const struct {
        const char* name;
        std::map<std::string, std::optional<std::string>> environment;
        const char* says;
    } cases[] = {
        {"none named", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
         "beam_demo: cannot show the live panel: No display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"},
        {"one that does not answer",
         {{"DISPLAY", unreachable}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
         "beam_demo: cannot show the live panel: Cannot open the display \""},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.environment["LSAN_OPTIONS"] = "suppressions=" OLV_LSAN_SUPPRESSIONS ":print_suppressions=0";
        const RunResult run = RunProgram({OLV_BEAM_DEMO, "--live", prefs, kCells}, c.environment);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(fs::exists(prefs)) << "nothing is written without a display";
    }
}

}  // namespace
}  // namespace DesktopTests

#endif  // OLV_BEAM_DEMO
