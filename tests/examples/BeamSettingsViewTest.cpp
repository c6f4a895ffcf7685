// The settings view between its controls and the instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/zel/ZelPropertyPane.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

// What a typed length does to the instance (in metres, working unit "m").
struct TypedCase {
    const char* typed;
    // Rejected texts expect "6", the length a new beam starts with.
    const char* length;  // the instance's Length afterwards
};

// The quotes keep the empty and the padded text visible in gtest's output.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << "\"" << c.typed << "\""; }

// Needs no host or tool: the test builds the schema, the beam and the view directly.
class BeamLengthText : public ::testing::TestWithParam<TypedCase> {};

TEST_P(BeamLengthText, OnlyAPositiveFiniteNumberBecomesTheLength) {
    auto schema = CreateBeamSchema();
    auto beam = NewBeam(*schema);
    BeamSettingsView view(beam);
    ASSERT_EQ(view.GetLengthBox()->GetText(), "6");
    view.GetLengthBox()->SetText(GetParam().typed);
    EXPECT_EQ(ValueText(*beam, Access::kLength), GetParam().length);
    EXPECT_EQ(view.GetLengthBox()->GetText(), GetParam().typed) << "the user's text is left as typed";
}

// Surrounding blanks are allowed, but the rest must be a number as a whole: "7." gives 7 while
// "7m" is refused. "1e999" is too large for a double, and "0.0000001" shows that being above zero
// is not enough.
INSTANTIATE_TEST_SUITE_P(Texts, BeamLengthText,
                         ::testing::Values(TypedCase{"7.5", "7.5"}, TypedCase{" 8 ", "8"}, TypedCase{"", "6"},
                                           TypedCase{"7.", "7"}, TypedCase{"abc", "6"}, TypedCase{"7m", "6"},
                                           TypedCase{"0", "6"}, TypedCase{"-2", "6"}, TypedCase{"1e999", "6"},
                                           TypedCase{"nan", "6"}, TypedCase{"0.0000001", "6"}));

TEST(BeamSettingsView, ChangingTheWorkingUnitShowsTheSameLengthInTheNewUnit) {
    auto schema = CreateBeamSchema();
    auto beam = NewBeam(*schema);
    BeamSettingsView view(beam);
    for (const auto& [unit, shown] :
         {std::pair{"cm", "600"}, {"ft", "19.68504"}, {"mm", "6000"}, {"m", "6"}}) {
        view.GetUnitsBox()->SetText(unit);
        EXPECT_EQ(view.GetLengthBox()->GetText(), shown) << unit;
        EXPECT_EQ(ValueText(*beam, Access::kLength), "6") << "the instance keeps metres";
    }
}

// A value edited in the property pane reaches the controls through the container's relay.
struct PaneCase {
    const char* accessString;
    const char* text;
    // Reads the control a case is about; lambdas without captures convert to this pointer, so one
    // test body serves different controls.
    std::string (*shown)(const BeamSettingsView&);
    const char* expected;
};

void PrintTo(const PaneCase& c, std::ostream* out) { *out << c.accessString << " = " << c.text; }

// Unlike the length tests, these need the host fixture, because the edit travels through the panel
// of a started tool.
class BeamPaneEdits : public BeamHostTest, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(BeamPaneEdits, ShowInTheSettingsControls) {
    const PaneCase& c = GetParam();
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    // Set before the edit, so a Length of 2.5 m has to appear converted, as 250.
    panel->GetSettingsView()->GetUnitsBox()->SetText("cm");
    panel->GetPropertyPane()->EditValue(c.accessString, c.text);
    EXPECT_EQ(c.shown(*panel->GetSettingsView()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BeamPaneEdits,
    ::testing::Values(PaneCase{Access::kMaterial, "Timber",
                               [](const BeamSettingsView& v) { return v.GetMaterialBox()->GetText(); },
                               "Timber"},
                      PaneCase{Access::kMaterial, "Granite",
                               [](const BeamSettingsView& v) {
                                   return v.GetMaterialBox()->GetText() + "/" +
                                          std::to_string(v.GetMaterialBox()->GetSelectedIndex());
                               },
                               "Granite/-1"},
                      PaneCase{Access::kMirror, "True",
                               [](const BeamSettingsView& v) {
                                   return std::string(v.GetMirrorBox()->GetChecked() ? "on" : "off");
                               },
                               "on"},
                      PaneCase{Access::kLength, "2.5",
                               [](const BeamSettingsView& v) { return v.GetLengthBox()->GetText(); }, "250"}),
    [](const auto& info) { return std::string(info.param.accessString) + std::to_string(info.index); });

}  // namespace
}  // namespace BeamTests
