// The group controls driven through the scripted input kit: collapsing group panels by their
// title bar, the tree combo's drop-down, the working-units combo.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/groupcontrols/GroupPanel.h"
#include "platform/groupcontrols/GroupPanelContainer.h"
#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/testkit/EventLog.h"
#include "platform/testkit/ScriptedInput.h"

namespace {

namespace Forms = System::Windows::Forms;
namespace Groups = Corvane::UI::Controls::WinForms;
using Corvane::Testing::EventLog;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;
using Lines = std::vector<std::string>;

// A shown window: a stack of two group panels, each holding a check box, beside a tree combo of
//   Cells / Steel / IBeam.cel, Channel.cel ;  Cells / Timber ;  Other
// and a working-units combo.
class GroupWindow : public ::testing::Test {
public:
    // Builds the whole window before showing it. The groups join the stack in the order first,
    // second, which puts the second below the first. Cells is the one root with children, and
    // Steel the one child with children of its own, so the scripts have both leaves and folders to
    // walk.
    void SetUp() override {
        window.SetSize({400, 300});
        stack->SetBounds(0, 0, 200, 300);
        window.GetControls().Add(stack);
        for (auto* group : {&first, &second}) {
            (*group)->SetSize({200, 80});
            auto check = std::make_shared<Forms::CheckBox>();
            check->SetBounds(8, 8, 120, 24);
            (*group)->GetContentPanel()->GetControls().Add(check);
            stack->GetControls().Add(*group);
        }
        first->SetTitle("First");
        second->SetTitle("Second");
        tree->SetBounds(220, 10, 170, 22);
        auto cells = tree->GetNodes().Add("Cells");
        steel = cells->GetNodes().Add("Steel");
        beam = steel->GetNodes().Add("IBeam.cel");
        steel->GetNodes().Add("Channel.cel");
        timber = cells->GetNodes().Add("Timber");
        tree->GetNodes().Add("Other");
        window.GetControls().Add(tree);
        units->SetBounds(220, 40, 80, 22);
        window.GetControls().Add(units);
        window.Show();
        // Switched on after Show, with one Repaint before a test begins, so each script starts
        // from a window that is already painted.
        user.SetVerifyRepaint(true);
        user.Repaint();
    }

    // A spot on the title bar, 40 across and 10 down in the group's own coordinates, turned into
    // the window point that the input kit works with. It is worked out anew at each call, so it
    // follows a group that the stack has moved.
    System::Drawing::Point TitleOf(const Groups::GroupPanel& group) const { return user.PointOf(group, {40, 10}); }
    System::Drawing::Point GlyphOf(const Groups::GroupPanel& group) const {
        const auto glyph = group.GetGlyphRectangle();
        return user.PointOf(group, {glyph.X + glyph.Width / 2, glyph.Y + glyph.Height / 2});
    }
    // The row of the open tree showing a node's text.
    int RowOf(const std::string& text) const {
        // Needs the drop-down open, since the list is used without a null check. The first match
        // wins, which is enough while the node texts in the fixture differ.
        const auto& rows = tree->GetDropDownList()->GetRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].text == text) return static_cast<int>(i);
        // Records the failure without ending the test: the fatal assertions of GoogleTest need a
        // void function. The caller goes on with -1.
        ADD_FAILURE() << "no row " << text;
        return -1;
    }
    // The expander's rectangle is in the list's coordinates, so the list itself maps its centre to
    // the window. A row number holds until a node above it folds or unfolds, so take it from RowOf
    // just before the call.
    System::Drawing::Point GlyphOfRow(int row) const {
        const auto list = tree->GetDropDownList();
        const auto glyph = list->GetExpanderRectangle(row);
        return list->PointToWindow({glyph.X + glyph.Width / 2, glyph.Y + glyph.Height / 2});
    }

    Forms::Form window;
    std::shared_ptr<Groups::GroupPanelContainer> stack = std::make_shared<Groups::GroupPanelContainer>();
    std::shared_ptr<Groups::GroupPanel> first = std::make_shared<Groups::GroupPanel>();
    std::shared_ptr<Groups::GroupPanel> second = std::make_shared<Groups::GroupPanel>();
    std::shared_ptr<Groups::ComboBoxTree> tree = std::make_shared<Groups::ComboBoxTree>();
    std::shared_ptr<Corvane::Girdwell::UI::WorkingUnitsComboBox> units =
        std::make_shared<Corvane::Girdwell::UI::WorkingUnitsComboBox>();
    std::shared_ptr<Forms::TreeNode> steel, beam, timber;
    EventLog log;
    // Must be declared after window: members are initialised in the order of their declaration,
    // and this one is built from the window.
    ScriptedInput user{window};
};

// One scripted scenario: the input to play, the log lines it must leave, and the state it must end
// in. The scripts are free lambdas that receive the fixture as an argument, which is why the
// fixture's members are public. State differs per control and needs == and << for the comparison
// and its failure message.
template <class State>
struct GroupCase {
    const char* name;
    std::function<void(GroupWindow&, ScriptedInput&)> script;
    Lines events;
    State state;
    // Shows a case by its name in test listings; without it GoogleTest would fall back to dumping
    // the object's bytes.
    friend void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }
};

// Supplies the test name suffix, so a case name must be unique within its suite and hold nothing
// but letters, digits and underscores.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// --- GroupPanel -----------------------------------------------------------------------------------

struct Stack {
    // Cast to int in the output below, so a failure shows the numeric state of each group.
    Groups::GroupDisplayState first, second;
    int secondTop;  // where the stack put the second group
    friend bool operator==(const Stack&, const Stack&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Stack& s) {
        return out << static_cast<int>(s.first) << "," << static_cast<int>(s.second) << " second at " << s.secondTop;
    }
};

// Adds the parameter to the plain fixture through WithParamInterface, so the same window also
// serves the TEST_F tests that take no parameter.
class GroupPanelInput : public GroupWindow, public ::testing::WithParamInterface<GroupCase<Stack>> {};

// Watches the first group alone, and before the script runs, so the log holds just what the script
// caused. The second group's top is part of the state because it shows whether the stack closed or
// reopened the gap.
TEST_P(GroupPanelInput, CollapsesAndExpandsByItsTitleBarAndTheStackFollows) {
    log.Watch(*first, "first", {"MouseDown", "Click", "MouseUp"});
    GetParam().script(*this, user);
    EXPECT_EQ(log.GetLines(), GetParam().events);
    EXPECT_EQ((Stack{first->GetDisplayState(), second->GetDisplayState(), second->GetTop()}), GetParam().state);
}

constexpr auto kExpanded = Groups::GroupDisplayState::Expanded;
constexpr auto kCollapsed = Groups::GroupDisplayState::Collapsed;
constexpr int kTitle = Groups::GroupPanel::TitleBarHeight;
// An open first group: its title bar, then its check box at 8, 24 high with a margin of 3.
constexpr int kOpen = kTitle + 8 + 24 + 3;

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupPanelInput,
    ::testing::Values(
        GroupCase<Stack>{"AClickOnTheTitleCollapses",
                         [](GroupWindow& w, ScriptedInput& u) { u.Click(w.TitleOf(*w.first)); },
                         {"first MouseDown Left", "first Click", "first MouseUp Left"},
                         {kCollapsed, kExpanded, kTitle}},
        GroupCase<Stack>{"AClickOnTheGlyphCollapses",
                         [](GroupWindow& w, ScriptedInput& u) { u.Click(w.GlyphOf(*w.first)); },
                         {"first MouseDown Left", "first Click", "first MouseUp Left"},
                         {kCollapsed, kExpanded, kTitle}},
        GroupCase<Stack>{"ASecondClickExpandsAgain",
                         [](GroupWindow& w, ScriptedInput& u) {
                             u.Click(w.TitleOf(*w.first));
                             u.Click(w.TitleOf(*w.first));
                         },
                         {"first MouseDown Left", "first Click", "first MouseUp Left", "first MouseDown Left", "first Click", "first MouseUp Left"},
                         {kExpanded, kExpanded, kOpen}},
        GroupCase<Stack>{"AClickInTheContentDoesNotFold",
                         [](GroupWindow& w, ScriptedInput& u) {
                             u.Click(u.PointOf(*w.first->GetContentPanel(), {150, 20}));
                         },
                         {},
                         {kExpanded, kExpanded, kOpen}},
        GroupCase<Stack>{"APressOnTheTitleReleasedInTheContentDoesNotFold",
                         [](GroupWindow& w, ScriptedInput& u) {
                             u.Drag(w.TitleOf(*w.first), u.PointOf(*w.first->GetContentPanel(), {150, 20}));
                         },
                         {"first MouseDown Left", "first MouseUp Left"},
                         {kExpanded, kExpanded, kOpen}},
        GroupCase<Stack>{"ADisabledGroupDoesNotFold",
                         [](GroupWindow& w, ScriptedInput& u) {
                             w.first->SetEnabled(false);
                             u.Click(w.TitleOf(*w.first));
                         },
                         {},
                         {kExpanded, kExpanded, kOpen}}),
    CaseName<GroupCase<Stack>>);

TEST_F(GroupWindow, FoldingAGroupTakesTheFocusFromWhatItHides) {
    auto check = first->GetContentPanel()->GetControls()[0];
    user.Click(*check);
    // The premise of the test: without the focus inside the group first, the null check after
    // folding would prove nothing.
    ASSERT_TRUE(check->GetFocused());
    user.Click(TitleOf(*first));
    EXPECT_EQ(window.GetActiveControl(), nullptr);
    // With no active control, Tab looks for the next one to enter. The hidden check box must not
    // be a stop, so the focus lands in the second group.
    user.Press(Keys::Tab);
    EXPECT_EQ(window.GetActiveControl(), second->GetContentPanel()->GetControls()[0].get())
        << "Tab passes the folded group by";
}

// --- ComboBoxTree ---------------------------------------------------------------------------------

struct TreeState {
    std::string text;  // the selected node's path
    bool open;
    Lines rows;  // the open tree's rows, or none
    friend bool operator==(const TreeState&, const TreeState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TreeState& s) {
        out << "\"" << s.text << "\"" << (s.open ? " open:" : " closed");
        for (const auto& row : s.rows) out << " " << row;
        return out;
    }
};

class TreeInput : public GroupWindow, public ::testing::WithParamInterface<GroupCase<TreeState>> {};

TEST_P(TreeInput, ExpandsCollapsesAndSelectsNodes) {
    // Attached before the script, so a selection made in code by the script is logged just like
    // one made by input.
    tree->AddSelectedNodeChanged(log.Entry("tree SelectedNodeChanged"));
    GetParam().script(*this, user);
    EXPECT_EQ(log.GetLines(), GetParam().events);
    Lines rows;
    // The list may be null when the tree is closed; rows then stays empty, which is what the
    // closed cases expect.
    if (auto list = tree->GetDropDownList())
        for (const auto& row : list->GetRows()) rows.push_back(row.text);
    EXPECT_EQ((TreeState{tree->GetText(), tree->GetDroppedDown(), rows}), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeInput,
    ::testing::Values(
        GroupCase<TreeState>{"AClickOpensTheRootsFolded",
                             [](GroupWindow& w, ScriptedInput& u) { u.Click(*w.tree); },
                             {},
                             {"", true, {"Cells", "Other"}}},
        GroupCase<TreeState>{"TheGlyphExpandsAndTheNodeIsChosen",
                             [](GroupWindow& w, ScriptedInput& u) {
                                 u.Click(*w.tree);
                                 u.Click(w.GlyphOfRow(w.RowOf("Cells")));
                                 // Each step must look its row up after the one before it.
                                 // Unfolding Cells puts Steel at row 1 and Timber at 2; unfolding
                                 // Steel then puts IBeam.cel at 2 and Channel.cel at 3. The glyph
                                 // clicks choose nothing; the click on the row text raises the one
                                 // event and closes the list.
                                 u.Click(w.GlyphOfRow(w.RowOf("Steel")));
                                 u.Click(u.PointOfListRow(w.RowOf("Channel.cel")));
                             },
                             {"tree SelectedNodeChanged"},
                             {"Cells\\Steel\\Channel.cel", false, {}}},
        GroupCase<TreeState>{"TheGlyphCollapsesAgain",
                             [](GroupWindow& w, ScriptedInput& u) {
                                 u.Click(*w.tree);
                                 u.Click(w.GlyphOfRow(w.RowOf("Cells")));
                                 // Folding and unfolding by the glyph neither selects a node nor
                                 // closes the list, hence no event and an open tree at the end.
                                 u.Click(w.GlyphOfRow(w.RowOf("Cells")));
                             },
                             {},
                             {"", true, {"Cells", "Other"}}},
        GroupCase<TreeState>{"KeysWalkExpandAndChoose",
                             [](GroupWindow& w, ScriptedInput& u) {
                                 u.Click(*w.tree);
                                 // Nothing is highlighted at first, so Down goes to Cells. Right
                                 // unfolds it, and the next Right steps in to Steel. Down passes
                                 // to Timber, as Steel is still folded. Right does nothing on that
                                 // leaf, and Enter chooses it.
                                 for (Keys key : {Keys::Down, Keys::Right, Keys::Right, Keys::Down, Keys::Right,
                                                  Keys::Enter})
                                     u.Press(key);
                             },
                             {"tree SelectedNodeChanged"},
                             {"Cells\\Timber", false, {}}},
        GroupCase<TreeState>{"LeftCollapsesThenGoesToTheParent",
                             [](GroupWindow& w, ScriptedInput& u) {
                                 // This call raises the one event of the case; the keys below move
                                 // the highlight and leave the selection and its text alone.
                                 w.tree->SetSelectedNode(w.beam);
                                 u.Click(*w.tree);
                                 // The highlight starts on IBeam.cel, a leaf, so the first Left
                                 // goes to its parent Steel. The second folds Steel, and the third
                                 // goes up to Cells, which stays unfolded: hence four rows.
                                 u.Press(Keys::Left);
                                 u.Press(Keys::Left);
                                 u.Press(Keys::Left);
                             },
                             {"tree SelectedNodeChanged"},
                             {"Cells\\Steel\\IBeam.cel", true, {"Cells", "Steel", "Timber", "Other"}}},
        GroupCase<TreeState>{"OpeningShowsTheSelectedNode",
                             [](GroupWindow& w, ScriptedInput& u) {
                                 w.tree->SetSelectedNode(w.beam);
                                 u.Click(*w.tree);
                                 // Opening unfolds the ancestors of the selected node: Cells is
                                 // row 0, Steel 1 and IBeam.cel 2. This is checked inside the
                                 // script because the highlight is not part of TreeState.
                                 EXPECT_EQ(w.tree->GetDropDownList()->GetHighlightedIndex(), 2);
                             },
                             {"tree SelectedNodeChanged"},
                             {"Cells\\Steel\\IBeam.cel",
                              true,
                              {"Cells", "Steel", "IBeam.cel", "Channel.cel", "Timber", "Other"}}},
        GroupCase<TreeState>{"EscapeClosesWithoutAChange",
                             [](GroupWindow& w, ScriptedInput& u) {
                                 u.Click(*w.tree);
                                 // Moves the highlight to Cells, so there is a pending choice for
                                 // Escape to throw away.
                                 u.Press(Keys::Down);
                                 u.Press(Keys::Escape);
                             },
                             {},
                             {"", false, {}}},
        GroupCase<TreeState>{"UpAndDownSelectWhileClosed",
                             [](GroupWindow& w, ScriptedInput& u) {
                                 // Opening and closing again gives the combo the focus without
                                 // choosing anything. With the list closed, each Down then selects
                                 // at once: first Cells, then Other, since Cells is folded and its
                                 // children are passed over. That makes two events.
                                 u.Click(*w.tree);
                                 u.Press(Keys::Escape);
                                 u.Press(Keys::Down);
                                 u.Press(Keys::Down);
                             },
                             {"tree SelectedNodeChanged", "tree SelectedNodeChanged"},
                             {"Other", false, {}}}),
    CaseName<GroupCase<TreeState>>);

TEST_F(GroupWindow, TheTreeRaisesSelectedNodeChangedOncePerChoice) {
    tree->AddSelectedNodeChanged(log.Entry("tree SelectedNodeChanged"));
    user.Click(*tree);
    user.Press(Keys::Down);
    user.Press(Keys::Enter);
    // The list opens again with the chosen node highlighted, so Enter confirms the node that is
    // already selected.
    user.Click(*tree);
    user.Press(Keys::Enter);  // the same node again: no change
    EXPECT_EQ(log.GetLines(), Lines{"tree SelectedNodeChanged"});
}

TEST_F(GroupWindow, TheUnitsComboChoosesAUnitFromItsList) {
    units->AddSelectedIndexChanged(log.Entry("units SelectedIndexChanged"));
    // Goes through the list by input, unlike a SetText call, so it also proves that the choice
    // reaches the text and raises a single event.
    user.ChooseItem(*units, "ft");
    EXPECT_EQ(units->GetText(), "ft");
    EXPECT_EQ(log.GetLines(), Lines{"units SelectedIndexChanged"});
}

}  // namespace
