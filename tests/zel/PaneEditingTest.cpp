// Editing values in the property pane as a user does, through the scripted input kit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/BalloonTip.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/testkit/EventLog.h"
#include "platform/testkit/ScriptedInput.h"
#include "platform/zel/PropertyManager.h"
#include "platform/zel/ZelPropertyPane.h"
#include "platform/zel/ZelValueKind.h"
#include "tests/zel/TestSchema.h"

namespace {

namespace Forms = System::Windows::Forms;
using namespace Corvane::ZelObjects;
using Corvane::Testing::EventLog;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;
using Lines = std::vector<std::string>;

// A shown window with a pane over a test beam (rows GUID read-only, Label, Count, Width, Mirror,
// Origin, Note) and a text box beside it to click away to.
class PaneWindow : public ::testing::Test {
public:
    // Builds the data from the inside out, instance, list, set and then pane, and shows the window
    // last, so that scripts start with the controls placed and painted. Members are public because
    // the case scripts are lambdas outside the class.
    void SetUp() override {
        auto list = std::make_shared<ZelInstanceList>();
        list->Add(beam);
        auto set = std::make_shared<ZelInstanceListSet>();
        set->Add(list);
        const auto& manager = Corvane::Properties::PropertyManager::GetInstance();
        pane = std::make_shared<ZelPropertyPane>(set, manager.GetPropertyFilters(), manager.GetMenuProviders(),
                                                 "pane", true, true, true, std::nullopt, 120);
        pane->SetBounds(0, 0, 260, 160);
        window.SetSize({400, 220});
        window.GetControls().Add(pane);
        other->SetBounds(280, 10, 100, 22);
        window.GetControls().Add(other);
        // Listens on the instance and not on the pane, so the log proves that an edit reached the
        // data. A cancelled or refused edit leaves it empty.
        beam->AddZelPropertyValueChanged(ZelPropertyValueChangedHandler::FromCallable(
            [this](System::Object*, const ZelPropertyValueChangedEventArgs& e) {
                log.Write(e.GetPropertyValue()->GetAccessString() + " changed");
            },
            &log));
        window.Show();
        user.SetVerifyRepaint(true);
        user.Repaint();
    }

    // Looks the row up by name at each call, so scripts do not depend on row numbers. A fatal
    // assertion cannot be used in a function that returns a value, so an unknown name records a
    // failure and falls back to row 0.
    int RowOf(const std::string& access) const {
        const auto& rows = pane->GetRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Name == access) return static_cast<int>(i);
        ADD_FAILURE() << "no row " << access;
        return 0;
    }
    // A point 20 pixels inside the value cell at mid-height, converted from pane to input
    // coordinates. Clicking it opens the cell unless the value is read-only.
    System::Drawing::Point ValueOf(const std::string& access) const {
        const auto cell = pane->GetValueCellRectangle(static_cast<size_t>(RowOf(access)));
        return user.PointOf(*pane, {cell.X + 20, cell.Y + cell.Height / 2});
    }
    // The same height but 20 pixels from the pane's left edge, over the name. Clicking there
    // selects the row, after which a key can move on or open it.
    System::Drawing::Point NameOf(const std::string& access) const {
        const auto row = pane->GetRowRectangle(static_cast<size_t>(RowOf(access)));
        return user.PointOf(*pane, {20, row.Y + row.Height / 2});
    }
    // Reads from the beam and bypasses the pane, so text that is still being edited does not show
    // up here.
    std::string Value(const std::string& access) const { return FormatZelValue(beam->GetValue(access)); }

    ZelTest::TestSchema schema;
    // Uses schema in its initialiser and so must stay declared below it.
    std::shared_ptr<ZelInstance> beam = schema.NewBeam();
    std::shared_ptr<ZelPropertyPane> pane;
    std::shared_ptr<Forms::TextBox> other = std::make_shared<Forms::TextBox>();
    Forms::Form window;
    EventLog log;
    // Bound to the window by reference, so it has to follow it in the declaration order.
    ScriptedInput user{window};
};

// What a script leaves behind, gathered in one value so that a single comparison covers it. The
// stream operator makes a mismatch readable in the test output.
struct PaneState {
    Lines values;         // Label, Count, Width, Note, as the instance holds them
    std::string editing;  // the open cell's row, "" for none
    std::string error;
    friend bool operator==(const PaneState&, const PaneState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const PaneState& s) {
        for (const auto& v : s.values) out << "\"" << v << "\" ";
        return out << "editing '" << s.editing << "' error '" << s.error << "'";
    }
};

// One scripted session with the change events and the final state it must produce. Events are
// compared in order and in full, so an extra change fails the case too.
struct PaneCase {
    const char* name;
    std::function<void(PaneWindow&, ScriptedInput&)> script;
    Lines events;
    PaneState state;
    friend void PrintTo(const PaneCase& c, std::ostream* out) { *out << c.name; }
};

class PaneInput : public PaneWindow, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(PaneInput, EditsThroughTheInstance) {
    // A fatal assertion inside a script leaves just that lambda; the comparisons below still run.
    GetParam().script(*this, user);
    EXPECT_EQ(log.GetLines(), GetParam().events);
    // Negative when no cell is open, so it must be tested before it is used as an index.
    const int editing = pane->GetEditingRow();
    EXPECT_EQ((PaneState{{Value("Label"), Value("Count"), Value("Width"), Value("Note")},
                         editing < 0 ? "" : pane->GetRows()[static_cast<size_t>(editing)].Name,
                         pane->GetEditError()}),
              GetParam().state);
}

// The defaults of a fresh beam in the order of PaneState::values. Note has no default and reads as
// an empty text. It is defined above the cases because they copy it.
const Lines kStart{"B-1", "3", "0.25", ""};

INSTANTIATE_TEST_SUITE_P(
    Cases, PaneInput,
    ::testing::Values(
        PaneCase{"AClickOpensTypingReplacesEnterCommits",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Width"));
                     EXPECT_EQ(w.pane->GetEditText(), "0.25");
                     u.Type("0.5\n");
                 },
                 {"Width changed"},
                 {{"B-1", "3", "0.5", ""}, "", ""}},
        PaneCase{"EscapeCancels",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Width"));
                     u.Type("9");
                     u.Press(Keys::Escape);
                 },
                 {},
                 {kStart, "", ""}},
        PaneCase{"ARefusedTextKeepsTheOldValueAndSaysWhy",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Count"));
                     u.Type("many\n");
                     auto tip = std::dynamic_pointer_cast<Forms::BalloonTip>(w.window.GetPopup());
                     ASSERT_NE(tip, nullptr) << "the reason is shown over the window";
                     EXPECT_EQ(tip->GetText(), w.pane->GetEditError());
                     EXPECT_EQ(w.pane->GetEditText(), "many") << "what was typed stays to be mended";
                 },
                 {},
                 {kStart, "Count", "Count: 'many' is not an integer."}},
        PaneCase{"AMendedTextGoesThroughAfterARefusal",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Count"));
                     u.Type("many\n");
                     u.Type("12\n");
                     EXPECT_EQ(w.window.GetPopup(), nullptr) << "the reason went with the next key";
                 },
                 {"Count changed"},
                 {{"B-1", "12", "0.25", ""}, "", ""}},
        PaneCase{"AReadOnlyValueDoesNotOpen",
                 [](PaneWindow& w, ScriptedInput& u) { u.Click(w.ValueOf("GUID")); },
                 {},
                 {kStart, "", ""}},
        PaneCase{"UpAndDownMoveAndTypingOpensTheSelectedRow",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.NameOf("Label"));
                     u.Press(Keys::Down);
                     u.Type("7\n");
                 },
                 {"Count changed"},
                 {{"B-1", "7", "0.25", ""}, "", ""}},
        PaneCase{"F2OpensTheSelectedRow",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.NameOf("Note"));
                     u.Press(Keys::F2);
                     u.Type("draft\n");
                 },
                 {"Note changed"},
                 {{"B-1", "3", "0.25", "draft"}, "", ""}},
        PaneCase{"LeavingThePaneCommits",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Width"));
                     u.Type("0.75");
                     u.Click(*w.other);
                 },
                 {"Width changed"},
                 {{"B-1", "3", "0.75", ""}, "", ""}},
        PaneCase{"LeavingThePaneWithARefusedTextKeepsTheReasonShown",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Count"));
                     u.Type("many");
                     u.Click(*w.other);
                     auto tip = std::dynamic_pointer_cast<Forms::BalloonTip>(w.window.GetPopup());
                     ASSERT_NE(tip, nullptr) << "the reason is still shown";
                     EXPECT_EQ(tip->GetText(), "Count: 'many' is not an integer.");
                     EXPECT_TRUE(w.other->GetFocused());
                 },
                 {},
                 {kStart, "", "Count: 'many' is not an integer."}},
        PaneCase{"AClickOnAnotherRowAfterARefusalStaysOnTheRefusedText",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Count"));
                     u.Type("many\n");
                     u.Click(w.ValueOf("Width"));
                     EXPECT_EQ(w.pane->GetEditText(), "many");
                 },
                 {},
                 {kStart, "Count", "Count: 'many' is not an integer."}},
        PaneCase{"EscapeAfterARefusalDropsTheTextAndTheReason",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Count"));
                     u.Type("many\n");
                     u.Press(Keys::Escape);
                     EXPECT_EQ(w.window.GetPopup(), nullptr);
                 },
                 {},
                 {kStart, "", ""}},
        PaneCase{"EndSelectsTheLastRow",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.NameOf("Label"));
                     u.Press(Keys::End);
                     u.Type("x\n");
                 },
                 {"Note changed"},
                 {{"B-1", "3", "0.25", "x"}, "", ""}},
        PaneCase{"UpStopsAtTheFirstRow",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.NameOf("Label"));
                     u.Press(Keys::Up);
                     u.Press(Keys::Up);
                     u.Press(Keys::Down);
                     u.Type("Q\n");
                 },
                 {"Label changed"},
                 {{"Q", "3", "0.25", ""}, "", ""}},
        PaneCase{"AClickOnAnotherCellCommitsAndOpensIt",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Width"));
                     u.Type("1");
                     u.Click(w.ValueOf("Label"));
                 },
                 {"Width changed"},
                 {{"B-1", "3", "1", ""}, "Label", ""}},
        PaneCase{"TheOpenCellEditsAsATextBox",
                 [](PaneWindow& w, ScriptedInput& u) {
                     u.Click(w.ValueOf("Label"));
                     u.Press(Keys::End);
                     u.Press(Keys::Back);
                     u.Type("2");
                     u.Press(Keys::Home);
                     u.Type("X");
                     u.Press(Keys::Enter);
                 },
                 {"Label changed"},
                 {{"XB-2", "3", "0.25", ""}, "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
