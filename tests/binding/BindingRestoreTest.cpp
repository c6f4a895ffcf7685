// Restoring bound controls, settling them before they are stored, edits committed on Enter or
// leaving, and the other kinds of control.
#include <gtest/gtest.h>

#include "platform/forms/BalloonTip.h"
#include "platform/host/SimulatedHost.h"
#include "platform/system/Debug.h"
#include "tests/binding/BindingFixture.h"

namespace BindingTests {
namespace {

using Restore = BoundWindow;

TEST_F(Restore, EndTakesTheUnitsFirstThenTheValuesInBindOrder) {
    bindings.BeginRestore();
    // A serializer restores in child order: here the length comes before its unit.
    length->SetText("725");
    kind->SetText("Concrete");
    units->SetText("cm");
    EXPECT_EQ(Changes(), Lines{}) << "nothing is written while restoring";
    bindings.EndRestore();
    EXPECT_EQ(Changes(), (Lines{"Length = 7.25", "Kind = Concrete"}));
    EXPECT_EQ(length->GetText(), "725");
    EXPECT_EQ(unitLabel->GetText(), "cm");
}

TEST_F(Restore, RestoresNestAndOnlyTheOutermostEndTakesTheValues) {
    bindings.BeginRestore();
    bindings.BeginRestore();
    length->SetText("7");
    bindings.EndRestore();
    EXPECT_EQ(Changes(), Lines{});
    bindings.EndRestore();
    EXPECT_EQ(Changes(), Lines{"Length = 7"});
    bindings.EndRestore();
    EXPECT_EQ(Changes(), Lines{"Length = 7"}) << "an end too many does nothing";
}

TEST_F(Restore, AControlTheRestoreLeftAloneShowsTheInstanceInTheRestoredUnit) {
    bindings.BeginRestore();
    units->SetText("mm");
    bindings.EndRestore();
    EXPECT_EQ(length->GetText(), "6000");
    EXPECT_EQ(Changes(), Lines{});
}

// A restored length text and why it is not taken.
struct RestoredCase {
    const char* text;
    const char* reason;
};

void PrintTo(const RestoredCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class RefusedRestore : public BoundWindow, public ::testing::WithParamInterface<RestoredCase> {};

TEST_P(RefusedRestore, ShowsTheInstancesValueWithOneDebugLineAndNoBalloon) {
    System::Diagnostics::DebugCapture debug;
    bindings.BeginRestore();
    units->SetText("cm");
    length->SetText(GetParam().text);
    kind->SetText("Granite");
    bindings.EndRestore();
    EXPECT_EQ(length->GetText(), "600");
    EXPECT_EQ(kind->GetText(), "Steel");
    EXPECT_EQ(lengthBinding->GetError(), "");
    EXPECT_EQ(Changes(), Lines{});
    EXPECT_EQ(window.GetPopup(), nullptr);
    ASSERT_EQ(debug.Lines().size(), 2u);
    EXPECT_EQ(debug.Lines()[0], std::string("ControlBindings: the restored value \"") + GetParam().text +
                                    "\" of control \"txtLength\" was not taken for Length (" + GetParam().reason +
                                    "); the control shows the instance's value.");
    EXPECT_EQ(debug.Lines()[1], "ControlBindings: the restored value \"Granite\" of control \"\" was not taken for "
                                "Kind (\"Granite\" is none of the choices.); the control shows the instance's value.");
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedRestore,
                         ::testing::Values(RestoredCase{"abc", "\"abc\" is not a number."},
                                           RestoredCase{"-2", "The value must be greater than 0."},
                                           RestoredCase{"", "Enter a number."}));

TEST_F(Restore, SettleReplacesRefusedTextByTheInstancesValue) {
    PasteOver(*length, "abc");
    bindings.Settle();
    EXPECT_EQ(length->GetText(), "6");
    EXPECT_EQ(lengthBinding->GetError(), "");
}

// A text box that commits on Enter and on leaving it.
class CommitLater : public BoundWindow {
public:
    void SetUp() override {
        BoundWindow::SetUp();
        auto options = LengthOptions();
        options.commit = TextCommit::OnEnterOrLeave;
        lengthBinding = bindings.Bind(length, "Length", std::move(options));
        log.Clear();
    }
};

TEST_F(CommitLater, TypingWritesNothingUntilEnterOrLeaving) {
    TypeOver(*length, "725");
    EXPECT_EQ(Changes(), Lines{});
    user.Press(Keys::Enter);
    EXPECT_EQ(Changes(), Lines{"Length = 725"});
    TypeOver(*length, "8");
    user.Click(*name);
    EXPECT_EQ(Changes(), (Lines{"Length = 725", "Length = 8"}));
}

TEST_F(CommitLater, ARefusedTextIsMarkedWhileTypedAndEnterSaysWhy) {
    TypeOver(*length, "-1");
    EXPECT_EQ(lengthBinding->GetError(), "The value must be greater than 0.");
    user.Press(Keys::Enter);
    auto tip = std::dynamic_pointer_cast<Forms::BalloonTip>(window.GetPopup());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(), "The value must be greater than 0.");
    user.Click(*name);
    EXPECT_EQ(length->GetText(), "6");
    EXPECT_EQ(Changes(), Lines{});
}

TEST_F(CommitLater, EscapeDropsAnEditNotYetCommittedAndSettleCommitsOne) {
    TypeOver(*length, "9");
    user.Press(Keys::Escape);
    EXPECT_EQ(length->GetText(), "6");
    TypeOver(*length, "9");
    bindings.Settle();
    EXPECT_EQ(Changes(), Lines{"Length = 9"});
}

TEST_F(BoundWindow, ABoundsRuleSpeaksInTheShownUnit) {
    lengthBinding = bindings.Bind(length, "Length",
                                  {.shownIn = LengthUnit::Chosen(units), .storedIn = LengthUnit::Fixed("m"),
                                   .rules = {Between(0.5, 20)}});
    user.ChooseItem(*units, "cm");
    PasteOver(*length, "10");
    EXPECT_EQ(lengthBinding->GetError(), "The value must be between 50 cm and 2000 cm.");
    PasteOver(*length, "50");
    EXPECT_EQ(Length(), 0.5);
}

TEST_F(BoundWindow, ARuleOfTheAddInsOwnRefusesWithItsText) {
    const auto shortName = [](const std::string& text) -> std::optional<std::string> {
        if (text.size() > 3) return "At most 3 letters.";
        return std::nullopt;
    };
    auto binding = bindings.Bind(name, "Name", {.rules = {shortName}});
    PasteOver(*name, "ABCD");
    EXPECT_EQ(binding->GetError(), "At most 3 letters.");
    EXPECT_EQ(plank->GetString("Name"), "A");
}

TEST_F(BoundWindow, AComboBoxHoldsAWholeNumberAsTheChosenIndexAndATreeComboAPath) {
    auto schema2 = Zel::ZelSchema::Create("More");
    schema2->CreateClass("Item")
        ->AddProperty("Grade", Zel::ZelValueKind::Integer, false, std::int32_t{1})
        .AddProperty("Path", Zel::ZelValueKind::String, false, std::string("Steel\\S355"));
    auto item = schema2->FindClass("Item")->CreateInstance();
    auto grades = std::make_shared<Forms::ComboBox>();
    for (const char* grade : {"low", "mid", "high"}) grades->GetItems().Add(std::string(grade));
    auto tree = std::make_shared<Corvane::UI::Controls::WinForms::ComboBoxTree>();
    auto steel = tree->GetNodes().Add("Steel");
    steel->GetNodes().Add("S235");
    steel->GetNodes().Add("S355");
    Place(grades, 10, 230, 80, 22);
    Place(tree, 100, 230, 120, 22);
    ControlBindings more;
    more.SetInstance(item);
    more.Bind(grades, "Grade");
    more.Bind(tree, "Path");
    EXPECT_EQ(grades->GetText(), "mid");
    ASSERT_NE(tree->GetSelectedNode(), nullptr);
    EXPECT_EQ(tree->GetSelectedNode()->GetText(), "S355");

    user.ChooseItem(*grades, "high");
    EXPECT_EQ(item->GetInteger("Grade"), 2);
    tree->SetSelectedNode(steel->GetNodes()[0]);
    EXPECT_EQ(item->GetString("Path"), "Steel\\S235");
    item->SetValue("Grade", std::int32_t{0});
    EXPECT_EQ(grades->GetText(), "low");
}

// The other ways of naming a unit: the model's master unit, a factor, a fixed label.
TEST_F(BoundWindow, TheMasterUnitAFactorAndAFixedUnitShowTheLengthInTheirScale) {
    using Corvane::QrixPlatformNET::SimulatedHost;
    SimulatedHost::Reset();
    SimulatedHost::SetActiveModel("Plan", "mm");
    auto master = std::make_shared<Forms::Label>();
    Place(master, 250, 12, 40, 20);
    bindings.ShowUnit(master, LengthUnit::MasterUnit());
    EXPECT_EQ(master->GetText(), "mm");
    for (const auto& [unit, shown] : {std::pair{LengthUnit::MasterUnit(), "6000"}, {LengthUnit::Factor(100, 1), "600"},
                                      {LengthUnit::Factor(1, 2), "3"}, {LengthUnit::Fixed("yd"), "6.56168"},
                                      {LengthUnit::Fixed("furlong"), "6"}, {LengthUnit(), "6"}}) {
        bindings.Bind(length, "Length", {.shownIn = unit});
        EXPECT_EQ(length->GetText(), shown) << unit.GetLabel();
    }
    EXPECT_EQ(LengthUnit::Fixed("furlong").GetLabel(), "m") << "a label outside the table counts as metres";
    EXPECT_THROW(LengthUnit::Factor(0, 1), System::ArgumentOutOfRangeException);
    SimulatedHost::Reset();
}

}  // namespace
}  // namespace BindingTests
