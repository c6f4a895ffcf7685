// The demo's story in process: the element-set tool opens the panel, the user edits, reset
// stores the controls and the values, and the next tool comes back with them.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <tuple>

#include "platform/host/MessageCenter.h"
#include "platform/system/Exception.h"
#include "platform/zel/ZelPropertyPane.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

// What the user sees and changes, read from a panel.
struct Shown {
    std::string material, unit, lengthText;
    bool mirror = false;
    std::string length, width;  // the instance's values, as text
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.material << ", " << s.unit << ", \"" << s.lengthText << "\", "
               << (s.mirror ? "mirrored" : "not mirrored") << ", Length " << s.length << ", Width " << s.width
               << "}";
}

Shown ShownBy(const BeamPanel& panel) {
    const auto& view = *panel.GetSettingsView();
    const auto beam = panel.GetZelInstance();
    return {view.GetMaterialBox()->GetText(), view.GetUnitsBox()->GetText(),
            view.GetLengthBox()->GetText(),   view.GetMirrorBox()->GetChecked(),
            ValueText(*beam, Access::Length), ValueText(*beam, Access::Width)};
}

// The "Control" element of the panel file named `name`.
pugi::xml_node ControlEntry(const pugi::xml_document& file, const std::string& name) {
    return file.child("Controls").find_child_by_attribute("Control", "Name", name.c_str());
}

// The text of the instance file's value for `accessString`, or none.
pugi::xml_node ValueEntry(const pugi::xml_document& file, const std::string& accessString) {
    return file.child("ZelInstance").find_child_by_attribute("Value", "Access", accessString.c_str());
}

class BeamSession : public BeamHostTest {
protected:
    // The user's edits of the demo: a combo selection, a working unit, a typed length, the check
    // box, and one value through the property pane.
    void Edit(BeamPanel& panel) { EditThroughProperties(panel); }
    const Shown edited{"Concrete", "cm", "725", true, "7.25", "0.45"};
};

TEST_F(BeamSession, EditedValuesAreStoredOnResetAndComeBackInTheNextTool) {
    auto first = Start<BeamSetTool>();
    auto panel = first->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownBy(*panel), (Shown{"Steel", "m", "6", false, "6", "0.3"}))
        << "a first run shows the defaults";
    EXPECT_FALSE(panel->GetToolbarView()->applyBtn->GetEnabled()) << "nothing to apply yet";

    Edit(*panel);
    EXPECT_EQ(ShownBy(*panel), edited);
    EXPECT_TRUE(panel->GetToolbarView()->applyBtn->GetEnabled()) << "the instance changed";
    const std::string firstGuid = ValueText(*panel->GetZelInstance(), Access::Guid);
    panel.reset();

    EXPECT_TRUE(SimulatedHost::PressReset());
    EXPECT_EQ(first->GetPanel(), nullptr) << "reset closed the panel";
    ASSERT_TRUE(fs::exists(PanelFile()));
    ASSERT_TRUE(fs::exists(InstanceFile()));

    pugi::xml_document controls;
    ASSERT_TRUE(controls.load_file(PanelFile().c_str()));
    EXPECT_STREQ(ControlEntry(controls, "cmbMaterial").attribute("Text").value(), "Concrete");
    EXPECT_STREQ(ControlEntry(controls, "cmbMaterial").attribute("SelectedIndex").value(), "2");
    EXPECT_STREQ(ControlEntry(controls, "cmbUnits").attribute("Text").value(), "cm");
    EXPECT_STREQ(ControlEntry(controls, "txtLength").attribute("Text").value(), "725");
    EXPECT_STREQ(ControlEntry(controls, "chkMirror").attribute("Checked").value(), "True");

    pugi::xml_document values;
    ASSERT_TRUE(values.load_file(InstanceFile().c_str()));
    EXPECT_STREQ(values.child("ZelInstance").attribute("Class").value(), "Beam");
    EXPECT_STREQ(ValueEntry(values, Access::Length).text().get(), "7.25");
    EXPECT_STREQ(ValueEntry(values, Access::Width).text().get(), "0.45");
    EXPECT_STREQ(ValueEntry(values, Access::Material).text().get(), "Concrete");
    EXPECT_STREQ(ValueEntry(values, Access::Mirror).text().get(), "True");
    EXPECT_FALSE(ValueEntry(values, Access::Guid)) << "the beam's identity is not stored";
    EXPECT_EQ(ReadFile(InstanceFile()).find(firstGuid), std::string::npos);

    auto second = Start<BeamSetTool>();
    panel = second->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownBy(*panel), edited);
    EXPECT_FALSE(panel->GetToolbarView()->applyBtn->GetEnabled()) << "restored values are nothing to apply";
    const std::string secondGuid = ValueText(*panel->GetZelInstance(), Access::Guid);
    EXPECT_NE(secondGuid, firstGuid);
    EXPECT_FALSE(secondGuid.empty()) << "the new beam keeps its own identity";
}

// The placement tool's panel brings its controls back, and with them what the settings view
// writes into the beam; a value edited only in the property pane is the instance's own and comes
// back only with the element-set tool, which keeps the instance's values too.
TEST_F(BeamSession, PlacementToolRemembersTheControlsOnlyTheElementSetToolAlsoTheInstance) {
    {
        auto first = Start<BeamPlacementTool>();
        Edit(*first->GetPanel());
        ASSERT_TRUE(SimulatedHost::PressReset());
    }
    auto placement = Start<BeamPlacementTool>();
    EXPECT_EQ(ShownBy(*placement->GetPanel()), (Shown{"Concrete", "cm", "725", true, "7.25", "0.3"}))
        << "the pane's Width starts from the class default again";
    EXPECT_FALSE(fs::exists(InstanceFile()));
    ASSERT_TRUE(SimulatedHost::PressReset());
    placement.reset();

    {
        auto first = Start<BeamSetTool>();
        Edit(*first->GetPanel());
        ASSERT_TRUE(SimulatedHost::PressReset());
    }
    auto set = Start<BeamSetTool>();
    EXPECT_EQ(ShownBy(*set->GetPanel()), edited);
}

TEST_F(BeamSession, ValuesComeBackInANewHostSessionAsInASecondRunOfTheDemo) {
    auto first = Start<BeamSetTool>();
    Edit(*first->GetPanel());
    SimulatedHost::PressReset();
    first.reset();
    const std::string panelFile = ReadFile(PanelFile()), instanceFile = ReadFile(InstanceFile());

    // The second run: a new process, a new host, a new schema; only the folder is the same.
    SetUpHost();
    schema = CreateBeamSchema();
    auto second = Start<BeamSetTool>();
    ASSERT_NE(second->GetPanel(), nullptr);
    EXPECT_EQ(ShownBy(*second->GetPanel()), edited);
    // Restored and stored again without an edit: not a byte of either file changes.
    SimulatedHost::PressReset();
    EXPECT_EQ(ReadFile(PanelFile()), panelFile);
    EXPECT_EQ(ReadFile(InstanceFile()), instanceFile);
}

TEST_F(BeamSession, ResetWithAnUnwritableFolderEndsTheToolAndReportsTheLostValues) {
    SimulatedHost::SetVariable("_QRX_HOMEPREFS", prefs + "missing/");
    auto tool = Start<BeamSetTool>();
    Edit(*tool->GetPanel());
    // The panel says it could not store its controls and closes; the tool's own save fails
    // after the tool has ended, and that error reaches the host.
    EXPECT_THROW(SimulatedHost::PressReset(), System::IOException);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr) << "the tool ended all the same";
    EXPECT_EQ(tool->GetPanel(), nullptr) << "the panel closed";
    EXPECT_EQ(Corvane::QrixPlatformNET::MessageCenter::GetInstance().GetStatusPrompt().rfind(
                  "Cannot store the panel settings: ", 0),
              0u);
    EXPECT_FALSE(fs::exists(prefs + "missing"));
}

// A length typed in a working unit is stored in metres and shown again, after a restart, in
// the same unit as it was typed. The placement tool brings back only the panel's controls, so
// there the length comes from the restored text alone.
struct UnitCase {
    const char* unit;
    const char* typed;
    const char* metres;
};

void PrintTo(const UnitCase& c, std::ostream* out) { *out << "\"" << c.typed << "\" " << c.unit; }

class BeamWorkingUnits : public BeamHostTest,
                         public ::testing::WithParamInterface<std::tuple<UnitCase, bool>> {
protected:
    // Starts the tool of the case and returns its panel.
    std::shared_ptr<BeamPanel> StartTool() {
        if (std::get<1>(GetParam())) {
            auto tool = Start<BeamPlacementTool>();
            return tool->GetPanel();
        }
        auto tool = Start<BeamSetTool>();
        return tool->GetPanel();
    }
};

TEST_P(BeamWorkingUnits, TypedLengthIsStoredInMetresAndRestoredAsTyped) {
    const UnitCase& c = std::get<0>(GetParam());
    auto panel = StartTool();
    ASSERT_NE(panel, nullptr);
    auto& view = *panel->GetSettingsView();
    view.GetUnitsBox()->SetText(c.unit);
    view.GetLengthBox()->SetText(c.typed);
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::Length), c.metres);
    panel.reset();
    SimulatedHost::PressReset();

    panel = StartTool();
    ASSERT_NE(panel, nullptr);
    const auto& restored = *panel->GetSettingsView();
    EXPECT_EQ(restored.GetUnitsBox()->GetText(), c.unit);
    EXPECT_EQ(restored.GetLengthBox()->GetText(), c.typed);
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::Length), c.metres);
}

INSTANTIATE_TEST_SUITE_P(
    Units, BeamWorkingUnits,
    ::testing::Combine(::testing::Values(UnitCase{"m", "7.25", "7.25"}, UnitCase{"cm", "725", "7.25"},
                                         UnitCase{"mm", "7250", "7.25"}, UnitCase{"in", "100", "2.54"},
                                         UnitCase{"ft", "12.5", "3.81"}, UnitCase{"km", "0.0125", "12.5"}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).unit) +
               (std::get<1>(info.param) ? "_PlacementTool" : "_ElementSetTool");
    });

TEST_F(BeamSession, ToolbarSavesLoadsAndAppliesTheInstance) {
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    auto& toolbar = *panel->GetToolbarView();
    auto& prompt = Corvane::QrixPlatformNET::MessageCenter::GetInstance();

    panel->GetSettingsView()->GetMaterialBox()->SetSelectedIndex(1);
    toolbar.saveInstanceBtn->PerformClick();
    EXPECT_EQ(prompt.GetStatusPrompt(), "Beam values saved");
    ASSERT_TRUE(fs::exists(InstanceFile())) << "save writes the instance file at once";

    panel->GetSettingsView()->GetMaterialBox()->SetSelectedIndex(2);
    panel->GetPropertyPane()->EditValue(Access::Length, "9");
    toolbar.loadInstanceBtn->PerformClick();
    EXPECT_EQ(prompt.GetStatusPrompt(), "Beam values loaded");
    EXPECT_EQ(ShownBy(*panel), (Shown{"Timber", "m", "6", false, "6", "0.3"}))
        << "load goes back to the saved values";
    EXPECT_FALSE(toolbar.applyBtn->GetEnabled());

    panel->GetSettingsView()->GetMirrorBox()->SetChecked(true);
    ASSERT_TRUE(toolbar.applyBtn->GetEnabled());
    toolbar.applyBtn->PerformClick();
    EXPECT_EQ(prompt.GetStatusPrompt(), "Beam 6 m x 0.3 m, Timber, mirrored");
    EXPECT_FALSE(toolbar.applyBtn->GetEnabled()) << "applied: nothing left to apply";
}

}  // namespace
}  // namespace BeamTests
