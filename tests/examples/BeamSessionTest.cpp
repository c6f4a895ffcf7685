// The demo's story in process: the element-set tool opens the panel, the user edits, reset
// stores the controls and the values, and the next tool comes back with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <tuple>

#include "platform/host/MessageCenter.h"
#include "platform/system/Debug.h"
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
            ValueText(*beam, Access::kLength), ValueText(*beam, Access::kWidth)};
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
    const std::string firstGuid = ValueText(*panel->GetZelInstance(), Access::kGuid);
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
    EXPECT_STREQ(ValueEntry(values, Access::kLength).text().get(), "7.25");
    EXPECT_STREQ(ValueEntry(values, Access::kWidth).text().get(), "0.45");
    EXPECT_STREQ(ValueEntry(values, Access::kMaterial).text().get(), "Concrete");
    EXPECT_STREQ(ValueEntry(values, Access::kMirror).text().get(), "True");
    EXPECT_FALSE(ValueEntry(values, Access::kGuid)) << "the beam's identity is not stored";
    EXPECT_EQ(ReadFile(InstanceFile()).find(firstGuid), std::string::npos);

    auto second = Start<BeamSetTool>();
    panel = second->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownBy(*panel), edited);
    EXPECT_FALSE(panel->GetToolbarView()->applyBtn->GetEnabled()) << "restored values are nothing to apply";
    const std::string secondGuid = ValueText(*panel->GetZelInstance(), Access::kGuid);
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

// Files over the reader's limit, found at the start and left where they are: the end of the
// tool keeps them byte for byte when nothing changed, and moves them aside, never over an
// earlier copy, before it stores values that did change.
class BeamOverLargeFiles : public BeamSession, public ::testing::WithParamInterface<bool> {
protected:
    // A file of 64 MiB and one byte that begins as a file of its kind would.
    static void MakeOverLarge(const std::string& path, const std::string& start) {
        std::ofstream(path, std::ios::binary) << start;
        fs::resize_file(path, (std::uintmax_t{64} << 20) + 1);
    }
    // Whether the file is exactly what MakeOverLarge made of `start`, read a piece at a time.
    static bool IsOverLarge(const std::string& path, const std::string& start) {
        std::ifstream in(path, std::ios::binary);
        std::string piece(1 << 20, '\0');
        std::uintmax_t at = 0;
        while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
            for (std::streamsize i = 0; i < in.gcount(); ++i, ++at)
                if (piece[static_cast<size_t>(i)] != (at < start.size() ? start[at] : '\0')) return false;
        }
        return at == (std::uintmax_t{64} << 20) + 1;
    }
};

TEST_P(BeamOverLargeFiles, AreKeptUnlessAValueChangedAndThenSetAside) {
    const bool edit = GetParam();
    const std::string panelStart = "\xEF\xBB\xBF<Controls>", instanceStart = "<ZelInstance Class=\"Beam\">";
    MakeOverLarge(PanelFile(), panelStart);
    MakeOverLarge(InstanceFile(), instanceStart);
    std::ofstream(InstanceFile() + ".unread") << "an earlier copy";

    System::Diagnostics::DebugCapture debug;
    auto tool = Start<BeamSetTool>();
    ASSERT_NE(tool->GetPanel(), nullptr);
    if (edit) Edit(*tool->GetPanel());
    ASSERT_TRUE(SimulatedHost::PressReset());

    const auto said = [&](const std::string& path, const std::string& what) {
        return std::count_if(debug.Lines().begin(), debug.Lines().end(), [&](const std::string& line) {
            return line.find("\"" + path + "\" was left as it was found") != std::string::npos &&
                   line.find(what) != std::string::npos;
        });
    };
    if (!edit) {
        EXPECT_TRUE(IsOverLarge(PanelFile(), panelStart));
        EXPECT_TRUE(IsOverLarge(InstanceFile(), instanceStart));
        EXPECT_EQ(said(PanelFile(), "it is kept"), 1);
        EXPECT_EQ(said(InstanceFile(), "it is kept"), 1);
        EXPECT_FALSE(fs::exists(PanelFile() + ".unread"));
        EXPECT_EQ(ReadFile(InstanceFile() + ".unread"), "an earlier copy");
        return;
    }
    EXPECT_TRUE(IsOverLarge(PanelFile() + ".unread", panelStart));
    EXPECT_TRUE(IsOverLarge(InstanceFile() + ".unread.2", instanceStart));
    EXPECT_EQ(ReadFile(InstanceFile() + ".unread"), "an earlier copy") << "never overwritten";
    EXPECT_EQ(said(PanelFile(), "moved to \"" + PanelFile() + ".unread\""), 1);
    EXPECT_EQ(said(InstanceFile(), "moved to \"" + InstanceFile() + ".unread.2\""), 1);
    tool.reset();
    auto next = Start<BeamSetTool>();
    EXPECT_EQ(ShownBy(*next->GetPanel()), edited) << "the changed values were stored";
    EXPECT_TRUE(SimulatedHost::PressReset());
}

INSTANTIATE_TEST_SUITE_P(BeamSession, BeamOverLargeFiles, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Edited" : "Untouched"; });

// A value cleared in the property pane is stored cleared and comes back cleared, shown empty.
TEST_F(BeamSession, AValueClearedInThePropertyPaneComesBackCleared) {
    {
        auto first = Start<BeamSetTool>();
        first->GetPanel()->GetPropertyPane()->EditValue(Access::kWidth, "");
        ASSERT_TRUE(first->GetPanel()->GetZelInstance()->FindPropertyValue(Access::kWidth)->IsNull());
        ASSERT_TRUE(SimulatedHost::PressReset());
    }
    pugi::xml_document file;
    ASSERT_TRUE(file.load_file(InstanceFile().c_str()));
    EXPECT_STREQ(ValueEntry(file, Access::kWidth).attribute("IsNull").value(), "True");

    auto next = Start<BeamSetTool>();
    auto panel = next->GetPanel();
    EXPECT_TRUE(panel->GetZelInstance()->FindPropertyValue(Access::kWidth)->IsNull());
    const auto& rows = panel->GetPropertyPane()->GetRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.Name == Access::kWidth; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->ValueText, "");
    panel.reset();
    EXPECT_TRUE(SimulatedHost::PressReset());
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
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::kLength), c.metres);
    panel.reset();
    SimulatedHost::PressReset();

    panel = StartTool();
    ASSERT_NE(panel, nullptr);
    const auto& restored = *panel->GetSettingsView();
    EXPECT_EQ(restored.GetUnitsBox()->GetText(), c.unit);
    EXPECT_EQ(restored.GetLengthBox()->GetText(), c.typed);
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::kLength), c.metres);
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
    panel->GetPropertyPane()->EditValue(Access::kLength, "9");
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
