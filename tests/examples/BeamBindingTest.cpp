// The sample panel's settings on their bindings: the faults its hand-written sync code had,
// and the order of restoring, reloading and storing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/ThreadExceptionEventArgs.h"
#include "platform/system/Debug.h"
#include "platform/testkit/ScriptedInput.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;

class BeamBinding : public BeamHostTest {
protected:
    // While a panel of the class is open another one restores nothing, and an earlier test in
    // the same program may have left one open without closing it: a tool ended here closes it.
    void SetUp() override {
        BeamHostTest::SetUp();
        Start<BeamSetTool>();
        SimulatedHost::PressReset();
        fs::remove(PanelFile());
        fs::remove(InstanceFile());
    }
    // The tool still running ends, so that the next panel of the class restores its controls.
    void TearDown() override {
        SimulatedHost::PressReset();
        BeamHostTest::TearDown();
    }

    // A panel file as the panel writes it, with the working unit and the length text given.
    void WritePanelFile(const std::string& unit, const std::string& lengthText) const {
        const std::string index = std::to_string(Corvane::Girdwell::UI::WorkingUnitsComboBox::FindUnit(unit) -
                                                 Corvane::Girdwell::UI::WorkingUnitsComboBox::GetUnits().data());
        std::ofstream(PanelFile(), std::ios::binary)
            << "<Controls>\n"
            << "    <Control Name=\"cmbUnits\" Type=\"Corvane.Girdwell.UI.WorkingUnitsComboBox\" Text=\"" << unit
            << "\" Values=\"m;cm;mm;km;in;ft;yd;mi;\" SelectedIndex=\"" << index << "\" />\n"
            << "    <Control Name=\"txtLength\" Type=\"System.Windows.Forms.TextBox\" Text=\"" << lengthText << "\" />\n"
            << "</Controls>\n";
    }

    // Types over the length box as a user does.
    static void TypeLength(BeamPanel& panel, const std::string& text) {
        ScriptedInput user(panel);
        user.Click(*panel.GetSettingsView()->GetLengthBox());
        user.Press(Keys::Control | Keys::A);
        user.Type(text);
    }

    static std::string Shown(const BeamPanel& panel) {
        const auto& view = *panel.GetSettingsView();
        return view.GetLengthBox()->GetText() + " " + view.GetUnitsBox()->GetText();
    }
};

// A stored length the beam cannot take opens as the beam's own length, said once on the debug
// channel and not in a balloon (the hand-written view showed the stored text over a beam of 6 m).
class BeamStoredLength : public BeamBinding, public ::testing::WithParamInterface<const char*> {};

TEST_P(BeamStoredLength, ThatIsRefusedOpensAsTheInstancesValue) {
    WritePanelFile("cm", GetParam());
    System::Diagnostics::DebugCapture debug;
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    EXPECT_EQ(Shown(*panel), "600 cm");
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::kLength), "6");
    int lines = 0;
    for (const auto& line : debug.Lines()) lines += line.find("txtLength") != std::string::npos;
    EXPECT_EQ(lines, 1) << testing::PrintToString(debug.Lines());
    EXPECT_EQ(panel->GetPopup(), nullptr) << "no balloon";
    EXPECT_EQ(panel->GetSettingsView()->GetBindings().GetBindingList()[1]->GetError(), "");
}

INSTANTIATE_TEST_SUITE_P(Texts, BeamStoredLength, ::testing::Values("abc", "-2", "0", "7m", ""));

// A handler of the beam's changes that throws something else than a System::Exception (the
// hand-written view's guard flag then stayed set, and the controls stopped following the beam).
class BeamThrowingHandler : public BeamBinding, public ::testing::WithParamInterface<int> {};

TEST_P(BeamThrowingHandler, LeavesTheControlsFollowingTheInstance) {
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    auto beam = panel->GetZelInstance();
    std::vector<std::string> reported;
    const auto report = Forms::ThreadExceptionEventHandler::FromCallable(
        [&](System::Object*, const Forms::ThreadExceptionEventArgs& e) { reported.push_back(e.GetMessage()); });
    Forms::Application::AddThreadException(report);
    const int kind = GetParam();
    bool thrown = false;
    beam->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler::FromCallable(
        [&](System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) {
            if (std::exchange(thrown, true)) return;
            if (kind == 0) throw std::runtime_error("add-in handler failed");
            throw 42;
        }));
    TypeLength(*panel, "9");
    Forms::Application::RemoveThreadException(report);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(ValueText(*beam, Access::kLength), "9");

    panel->GetPropertyPane()->EditValue(Access::kLength, "2.5");
    panel->GetPropertyPane()->EditValue(Access::kMirror, "True");
    const auto& view = *panel->GetSettingsView();
    EXPECT_EQ(view.GetLengthBox()->GetText(), "2.5");
    EXPECT_TRUE(view.GetMirrorBox()->GetChecked());
    TypeLength(*panel, "4");
    EXPECT_EQ(ValueText(*beam, Access::kLength), "4") << "and the controls still write it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BeamThrowingHandler, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "StdException" : "Int"; });

// Centimetres stored as the metres they mean, and the typed text left alone (the obvious
// conversion stored "0.07" cm as 0.0007000000000000001 m and turned a typed "7" into
// "7.000000000000001").
TEST_F(BeamBinding, CentimetresAreStoredExactlyAndTheTypedTextStays) {
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    auto beam = std::dynamic_pointer_cast<Zel::ZelInstance>(panel->GetZelInstance());
    ScriptedInput(*panel).ChooseItem(*panel->GetSettingsView()->GetUnitsBox(), "cm");
    for (const auto& [typed, metres] : {std::pair{"0.07", 0.0007}, {"7", 0.07}, {"725", 7.25}, {"33.3", 0.333}}) {
        TypeLength(*panel, typed);
        EXPECT_EQ(beam->GetDouble(Access::kLength), metres) << typed;
        EXPECT_EQ(panel->GetSettingsView()->GetLengthBox()->GetText(), typed);
    }
}

TEST_F(BeamBinding, TheToolsStoredValuesWinOverTheRestoredControlsAndShow) {
    WritePanelFile("cm", "725");
    {
        auto tool = Start<BeamSetTool>();
        auto panel = tool->GetPanel();
        EXPECT_EQ(Shown(*panel), "725 cm") << "no instance file: the restored text is the beam's";
        EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::kLength), "7.25");
        panel->GetPropertyPane()->EditValue(Access::kLength, "8");
        EXPECT_TRUE(SimulatedHost::PressReset());
    }
    WritePanelFile("cm", "725");
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    EXPECT_EQ(ValueText(*panel->GetZelInstance(), Access::kLength), "8");
    EXPECT_EQ(Shown(*panel), "800 cm");
    EXPECT_EQ(panel->GetSettingsView()->GetSettingsPanel()->GetControls()[6]->GetText(), "cm") << "the unit label";
}

TEST_F(BeamBinding, ClosingWhileARefusedTextIsTypedStoresTheValidValue) {
    {
        auto tool = Start<BeamSetTool>();
        auto panel = tool->GetPanel();
        TypeLength(*panel, "7");
        TypeLength(*panel, "-");
        ASSERT_NE(panel->GetSettingsView()->GetBindings().GetBindingList()[1]->GetError(), "");
        EXPECT_TRUE(SimulatedHost::PressReset());
    }
    EXPECT_NE(ReadFile(PanelFile()).find("Name=\"txtLength\" Type=\"System.Windows.Forms.TextBox\" Text=\"7\""),
              std::string::npos)
        << ReadFile(PanelFile());
    auto tool = Start<BeamSetTool>();
    EXPECT_EQ(Shown(*tool->GetPanel()), "7 m");
    EXPECT_EQ(ValueText(*tool->GetPanel()->GetZelInstance(), Access::kLength), "7");
}

TEST_F(BeamBinding, ReloadedValuesReplaceARefusedTextEvenWhereNothingChanged) {
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    const auto& toolbar = *panel->GetToolbarView();
    toolbar.saveInstanceBtn->PerformClick();
    TypeLength(*panel, "abc");
    toolbar.loadInstanceBtn->PerformClick();
    EXPECT_EQ(Shown(*panel), "6 m") << "the base RefreshPropertyViews refreshed the bindings";
    EXPECT_EQ(panel->GetSettingsView()->GetBindings().GetBindingList()[1]->GetError(), "");
}

TEST_F(BeamBinding, AReboundInstanceShowsAndTakesTheEdits) {
    auto vorn = std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(NewBeam(*schema));
    auto tool = std::make_shared<BeamSetTool>();
    tool->Start(vorn, addIn);
    auto panel = tool->GetPanel();
    auto first = panel->GetZelInstance();
    auto second = NewBeam(*schema);
    second->SetValue(Access::kLength, 3.0);
    second->SetValue(Access::kMaterial, std::string("Timber"));
    vorn->SetZelInstance(second);
    panel->ResetZelInstance();
    const auto& view = *panel->GetSettingsView();
    EXPECT_EQ(view.GetLengthBox()->GetText(), "3");
    EXPECT_EQ(view.GetMaterialBox()->GetText(), "Timber");
    TypeLength(*panel, "5");
    EXPECT_EQ(ValueText(*second, Access::kLength), "5");
    EXPECT_EQ(ValueText(*first, Access::kLength), "6") << "the earlier beam is no longer written";
    first->GetPropertyValue(Access::kLength)->SetNativeValue(1.0);
    EXPECT_EQ(view.GetLengthBox()->GetText(), "5") << "nor shown";
}

}  // namespace
}  // namespace BeamTests
