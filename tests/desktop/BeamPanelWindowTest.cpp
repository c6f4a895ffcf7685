// The sample panel in a desktop window of this program: resizing the window lays the panel out
// again, as the same size given headless does, and the window shows it; its close button ends
// the tool.
#ifdef OLV_BEAM_DEMO

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "examples/beam/BeamDemoHost.h"
#include "examples/beam/BeamPanel.h"
#include "examples/beam/BeamSchema.h"
#include "examples/beam/BeamSetTool.h"
#include "platform/forms/ControlTreeDump.h"
#include "platform/host/AddIn.h"
#include "platform/host/SimulatedHost.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "ui/contracts/VornZelInstance.h"
#include "ui/containers/PropertyContainerBase.h"

namespace DesktopTests {
namespace {

namespace Forms = System::Windows::Forms;
using namespace BeamSample;
using Corvane::Olvenor::Interfaces::VornZelInstance;
using Corvane::QrixPlatformNET::SimulatedHost;
using System::Drawing::Size;

TEST(BeamPanelWindow, ResizingTheWindowLaysThePanelOutAgain) {
    OLV_REQUIRE_SESSION(display, session);
    auto addIn = std::make_shared<Corvane::QrixPlatformNET::AddIn>("BeamSample");
    SetUpDemoHost(FreshFolder(), std::string(OLV_EXAMPLES_DATA_DIR) + "/", addIn);
    auto schema = CreateBeamSchema();
    auto tool = std::make_shared<BeamSetTool>();
    tool->Start(std::make_shared<VornZelInstance>(NewBeam(*schema)), addIn);
    auto panel = tool->GetPanel();
    ASSERT_NE(panel, nullptr);
    Forms::Desktop::DesktopWindowOptions options;
    options.scale = 1;
    options.location = System::Drawing::Point{10, 10};
    auto window = session->Show(panel, options);
    const auto settingsBefore = panel->GetSettingsView()->GetControl()->GetBounds();

    display->Xdotool({"windowsize", std::to_string(window->GetNativeHandle()), "520", "720"});
    ASSERT_TRUE(WaitUntil([&] { return panel->GetSize() == Size{520, 720}; }, [&] { Pump(*session); }));
    // The group panels stretch with the window.
    const auto settingsAfter = panel->GetSettingsView()->GetControl()->GetBounds();
    EXPECT_EQ(settingsAfter.Width - settingsBefore.Width, 520 - 380);

    // The same tree a panel of that size lays out headless.
    auto twin = Corvane::Olvenor::UI::PropertyContainerBase::Create<BeamPanel>(
        std::make_shared<VornZelInstance>(NewBeam(*schema)), addIn, nullptr);
    twin->ShowTool();
    twin->SetSize({520, 720});
    EXPECT_EQ(Forms::DumpControlTree(*panel), Forms::DumpControlTree(*twin));
    twin->CloseTool();

    std::string difference;
    EXPECT_TRUE(WaitUntil(
        [&] {
            auto shot = display->Screenshot(window->GetNativeHandle());
            difference = shot ? FirstDifference(*panel->RenderToBitmap(), *shot) : "no screenshot";
            return difference.empty();
        },
        [&] { Pump(*session); }))
        << difference;

    // The close button ends the tool, which closes its panel and with it the window.
    display->RequestClose(window->GetNativeHandle());
    EXPECT_TRUE(WaitUntil([&] { return !window->IsOpen(); }, [&] { Pump(*session); }));
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_EQ(tool->GetPanel(), nullptr);
    SimulatedHost::Reset();
}

}  // namespace
}  // namespace DesktopTests

#endif  // OLV_BEAM_DEMO
