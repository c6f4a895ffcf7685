// A group panel folds and unfolds only by a left click that both begins and ends on its title
// bar, folded or not, wherever else the press or the release falls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/groupcontrols/GroupPanel.h"
#include "platform/testkit/ScriptedInput.h"

namespace {

namespace Forms = System::Windows::Forms;
namespace Groups = Corvane::UI::Controls::WinForms;
using Corvane::Testing::ScriptedInput;
using System::Drawing::Point;

// A group panel on its own in a window, taller than its title bar even when folded, so that a
// press can fall on the panel below the title.
class GroupTitleClicks : public ::testing::Test {
public:
    void SetUp() override {
        window.SetSize({240, 140});
        group->SetBounds(10, 10, 200, 100);
        group->SetTitle("Settings");
        window.GetControls().Add(group);
        window.Show();
    }
    Point Title() const { return user.PointOf(*group, {40, Groups::GroupPanel::TitleBarHeight / 2}); }
    Point Below() const { return user.PointOf(*group, {40, Groups::GroupPanel::TitleBarHeight + 30}); }
    Point Outside() const { return {225, 125}; }
    Point TitleRow(int y) const { return user.PointOf(*group, {40, y}); }

    Forms::Form window;
    std::shared_ptr<Groups::GroupPanel> group = std::make_shared<Groups::GroupPanel>();
    ScriptedInput user{window};
};

TEST_F(GroupTitleClicks, OnlyALeftClickBeginningAndEndingOnTheTitleToggles) {
    using State = Groups::GroupDisplayState;
    const struct {
        const char* name;
        std::function<void(GroupTitleClicks&, ScriptedInput&)> script;
        bool toggles;
    } cases[] = {
        {"ClickOnTheTitle", [](GroupTitleClicks& t, ScriptedInput& u) { u.Click(t.Title()); }, true},
        {"PressBelowReleaseOnTheTitle", [](GroupTitleClicks& t, ScriptedInput& u) { u.Drag(t.Below(), t.Title()); },
         false},
        {"PressOnTheTitleReleaseBelow", [](GroupTitleClicks& t, ScriptedInput& u) { u.Drag(t.Title(), t.Below()); },
         false},
        {"PressOnTheTitleReleaseOutside",
         [](GroupTitleClicks& t, ScriptedInput& u) { u.Drag(t.Title(), t.Outside()); }, false},
        {"PressOutsideReleaseOnTheTitle",
         [](GroupTitleClicks& t, ScriptedInput& u) { u.Drag(t.Outside(), t.Title()); }, false},
        {"RightClickOnTheTitle",
         [](GroupTitleClicks& t, ScriptedInput& u) { u.Click(t.Title(), Forms::MouseButtons::Right); }, false},
        {"ClickBelowTheTitle", [](GroupTitleClicks& t, ScriptedInput& u) { u.Click(t.Below()); }, false},
        {"PressOnTheTitleReleaseOutsideThenPressBelowReleaseOnTheTitle",
         [](GroupTitleClicks& t, ScriptedInput& u) {
             u.Drag(t.Title(), t.Outside());
             u.Drag(t.Below(), t.Title());
         },
         false},
        {"ClickOnTheTitlesFirstRow", [](GroupTitleClicks& t, ScriptedInput& u) { u.Click(t.TitleRow(0)); }, true},
        {"ClickOnTheTitlesLastRow",
         [](GroupTitleClicks& t, ScriptedInput& u) { u.Click(t.TitleRow(Groups::GroupPanel::TitleBarHeight - 1)); },
         true},
        {"ClickJustBelowTheTitle",
         [](GroupTitleClicks& t, ScriptedInput& u) { u.Click(t.TitleRow(Groups::GroupPanel::TitleBarHeight)); }, false},
        {"RightPressOnTheTitleLeftClickBelow",
         [](GroupTitleClicks& t, ScriptedInput& u) {
             u.MoveTo(t.Title());
             u.Press(Forms::MouseButtons::Right);
             u.Click(t.Below());
             u.MoveTo(t.Title());
             u.Release(Forms::MouseButtons::Right);
         },
         false},
    };
    for (State start : {State::Collapsed, State::Expanded}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (start == State::Collapsed ? " folded" : " open"));
            group->SetDisplayState(start);
            ASSERT_EQ(group->GetHeight(), 100) << "the panel keeps its size";
            c.script(*this, user);
            const State other = start == State::Collapsed ? State::Expanded : State::Collapsed;
            EXPECT_EQ(group->GetDisplayState(), c.toggles ? other : start);
            EXPECT_EQ(group->GetContentPanel()->GetVisible(), group->GetDisplayState() == State::Expanded);
        }
    }
}

}  // namespace
