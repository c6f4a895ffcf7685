// The placement tool: the same panel, its own small file for save and load.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "examples/beam/BeamInstanceFile.h"
#include "platform/host/MessageCenter.h"
#include "platform/zel/ZelPropertyPane.h"
#include "tests/examples/BeamTestSupport.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"

namespace BeamTests {
namespace {

using Corvane::QrixPlatformNET::MessageCenter;

// Drives a running placement tool through its panel and judges the result by the status prompt,
// the instance's values and the files in the prefs folder. SetUp starts the tool once the base
// fixture is up, and TearDown lets go of panel and tool before the base goes down. The tests click
// the toolbar buttons: save writes Beam.saved.xml, load reads it back, and apply reports the beam
// in the prompt. The load cases put that file in place before the click, and the last test points
// the prefs variable at a folder that does not exist.
class BeamPlacement : public BeamHostTest {
protected:
    void SetUp() override {
        BeamHostTest::SetUp();
        tool = Start<BeamPlacementTool>();
        panel = tool->GetPanel();
        // A fatal failure here makes gtest skip the test body, so the tests use the panel without
        // checking it again.
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        panel.reset();
        tool.reset();
        BeamHostTest::TearDown();
    }
    // The prompt keeps its last message, so an unchanged prompt after a click shows that the click
    // reported nothing.
    std::string Prompt() const { return MessageCenter::GetInstance().GetStatusPrompt(); }
    std::string Value(const char* accessString) const {
        return ValueText(*panel->GetZelInstance(), accessString);
    }
    void Click(const std::shared_ptr<System::Windows::Forms::ToolStripButton>& button) {
        button->PerformClick();
    }

    std::shared_ptr<BeamPlacementTool> tool;
    std::shared_ptr<BeamPanel> panel;
};

TEST_F(BeamPlacement, OpensTheBeamPanelWithTheDefaultSerializerAndStoresOnlyTheControlsOnReset) {
    EXPECT_NE(std::dynamic_pointer_cast<Corvane::Olvenor::UI::DefaultPropertyContainerSerialization>(
                  panel->GetSerialization()),
              nullptr);
    EXPECT_TRUE(SimulatedHost::IsAttached(panel.get()));
    // With an edited value in the beam, a missing instance file cannot be put down to an untouched
    // beam.
    panel->GetSettingsView()->GetMirrorBox()->SetChecked(true);
    SimulatedHost::PressReset();
    // The fixture still shares ownership of the panel, so its pointer remains valid after the
    // reset.
    EXPECT_FALSE(SimulatedHost::IsAttached(panel.get()));
    EXPECT_TRUE(fs::exists(PanelFile()));
    EXPECT_FALSE(fs::exists(InstanceFile())) << "a placement tool keeps no instance file of the base";
}

TEST_F(BeamPlacement, SaveAndLoadGoThroughTheToolsOwnFile) {
    auto& toolbar = *panel->GetToolbarView();
    panel->GetPropertyPane()->EditValue(Access::kLength, "4.5");
    panel->GetSettingsView()->GetMaterialBox()->SetSelectedIndex(1);
    const std::string guid = Value(Access::kGuid);
    Click(toolbar.saveInstanceBtn);
    EXPECT_EQ(Prompt(), "Beam values saved");
    ASSERT_TRUE(fs::exists(prefs + "Beam.saved.xml"));
    EXPECT_EQ(ReadFile(prefs + "Beam.saved.xml").find(guid), std::string::npos) << "the GUID is not saved";

    panel->GetPropertyPane()->EditValue(Access::kLength, "9");
    panel->GetSettingsView()->GetMaterialBox()->SetSelectedIndex(2);
    Click(toolbar.loadInstanceBtn);
    EXPECT_EQ(Prompt(), "Beam values loaded");
    EXPECT_EQ(Value(Access::kLength), "4.5");
    EXPECT_EQ(Value(Access::kMaterial), "Timber");
    EXPECT_EQ(Value(Access::kGuid), guid) << "the beam keeps its identity";
    EXPECT_EQ(panel->GetSettingsView()->GetMaterialBox()->GetText(), "Timber")
        << "the panel shows what was loaded";
    EXPECT_FALSE(toolbar.applyBtn->GetEnabled());
    Click(toolbar.applyBtn);
    EXPECT_EQ(Prompt(), "Beam values loaded") << "a disabled apply does nothing";

    panel->GetSettingsView()->GetMirrorBox()->SetChecked(true);
    Click(toolbar.applyBtn);
    EXPECT_EQ(Prompt(), "Beam 4.5 m x 0.3 m, Timber, mirrored");
}

// A load that cannot be done says why and leaves the beam as it was.
struct LoadCase {
    const char* name;
    // Null and "" are different cases: the first creates no file, the second an empty one, and
    // their prompts differ.
    const char* content;  // none: no file
    const char* prompt;   // the start of the status prompt
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class BeamPlacementLoad : public BeamPlacement, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(BeamPlacementLoad, LeavesTheBeamUnchanged) {
    const LoadCase& c = GetParam();
    if (c.content) std::ofstream(prefs + "Beam.saved.xml", std::ios::binary) << c.content;
    panel->GetPropertyPane()->EditValue(Access::kWidth, "0.5");
    Click(panel->GetToolbarView()->loadInstanceBtn);
    EXPECT_EQ(Prompt().rfind(c.prompt, 0), 0u) << Prompt();
    EXPECT_EQ(Value(Access::kWidth), "0.5");
    EXPECT_EQ(Value(Access::kLength), "6");
}

// BadValue has a good Length of 7 ahead of the unreadable Width. The test still expects 6, so
// values read before the error must not reach the beam.
INSTANTIATE_TEST_SUITE_P(
    Files, BeamPlacementLoad,
    ::testing::Values(
        LoadCase{"NoFile", nullptr, "No saved beam values yet"},
        LoadCase{"NotXml", "<ZelInstance Schema=", "Cannot load the beam values: "},
        LoadCase{"Empty", "", "Cannot load the beam values: "},
        LoadCase{"OtherSchema", "<ZelInstance Schema=\"Other\" Class=\"Beam\"/>",
                 "Cannot load the beam values: "},
        LoadCase{
            "BadValue",
            "<ZelInstance Schema=\"BeamSample\" Class=\"Beam\"><Value Access=\"Length\" "
            "Kind=\"Double\">7</Value><Value Access=\"Width\" Kind=\"Double\">wide</Value></ZelInstance>",
            "Cannot load the beam values: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamPlacement, SaveIntoAMissingFolderSaysSoAndKeepsTheToolRunning) {
    // Changed after the tool has started, so the save has to look the folder up when clicked.
    SimulatedHost::SetVariable("_QRX_HOMEPREFS", prefs + "missing/");
    Click(panel->GetToolbarView()->saveInstanceBtn);
    EXPECT_EQ(Prompt().rfind("Cannot save the beam values: ", 0), 0u) << Prompt();
    EXPECT_EQ(SimulatedHost::GetActiveTool(), tool.get());
}

}  // namespace
}  // namespace BeamTests
