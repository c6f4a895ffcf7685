// Tool tips: the pointer at rest over a tool strip item or a control, on the kit's clock.
#include "platform/forms/BalloonTip.h"
#include "tests/forms/InputWindow.h"

namespace InputTests {
namespace {

using Forms::Form;

class ToolTips : public InputWindow {
protected:
    // The tip shown, or "" when none is.
    std::string Tip() const {
        auto tip = std::dynamic_pointer_cast<Forms::BalloonTip>(window.GetPopup());
        return tip ? tip->GetText() : "";
    }
};

TEST_F(ToolTips, ARestingPointerShowsTheTipAfterTheDelayInsideTheWindow) {
    save->SetToolTipText("Save the values");
    txt->SetToolTipText("The angle, in degrees");
    struct Case {
        const char* what;
        std::function<void()> hover;
        std::string tip;
    } cases[] = {
        {"an item with a tip of its own", [&] { user.Hover(*save, Form::ToolTipDelay); }, "Save the values"},
        {"a disabled item: its text", [&] { user.Hover(*off, Form::ToolTipDelay); }, "Off"},
        {"a control's tip", [&] { user.Hover(*txt, Form::ToolTipDelay); }, "The angle, in degrees"},
        {"a control without one", [&] { user.Hover(*chk, 3 * Form::ToolTipDelay); }, ""},
    };
    for (const Case& c : cases) {
        user.MoveTo({1, 299});
        user.Wait(Form::ToolTipDelay);
        c.hover();
        EXPECT_EQ(Tip(), c.tip) << c.what;
        if (auto popup = window.GetPopup()) {
            const auto at = popup->GetBounds();
            EXPECT_TRUE(System::Drawing::Rectangle::Intersect(at, {0, 0, 360, 300}) == at) << c.what;
            EXPECT_GT(at.Y, user.GetPointer().Y) << c.what << ": below the pointer";
        }
    }
    // Less than the delay shows nothing, however often the time is told.
    user.MoveTo({1, 299});
    user.MoveTo(user.PointOf(*save));
    for (int i = 0; i < 4; ++i) user.Wait(Form::ToolTipDelay / 5);
    EXPECT_EQ(Tip(), "");
    user.Wait(Form::ToolTipDelay / 5);
    EXPECT_EQ(Tip(), "Save the values");
}

TEST_F(ToolTips, APressAKeyLeavingOrTimeHideTheTip) {
    txt->SetToolTipText("The angle");
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a press", [&] { user.Press(MouseButtons::Left), user.Release(MouseButtons::Left); }},
        {"a key", [&] { user.Press(Keys::End); }},
        {"the pointer leaving the window", [&] { user.Leave(); }},
        {"a move to a place without a tip", [&] { user.MoveTo(user.PointOf(*chk)); }},
        {"its time running out", [&] { user.Wait(Form::ToolTipDuration); }},
    };
    for (const Case& c : cases) {
        user.MoveTo({1, 299});
        user.Hover(*txt, Form::ToolTipDelay);
        ASSERT_EQ(Tip(), "The angle") << c.what;
        c.act();
        EXPECT_EQ(Tip(), "") << c.what;
        // Not back until the pointer moves again.
        user.Wait(2 * Form::ToolTipDelay);
        EXPECT_EQ(Tip(), "") << c.what;
    }
    // A small move over the same control keeps a shown tip.
    user.MoveTo({1, 299});
    user.Hover(*txt, Form::ToolTipDelay);
    user.MoveTo({user.GetPointer().X + 3, user.GetPointer().Y});
    EXPECT_EQ(Tip(), "The angle");
}

TEST_F(ToolTips, MovingToAnotherItemTradesTheTipForItsOwnAfterTheDelay) {
    save->SetToolTipText("Save");
    off->SetToolTipText("Switched off");
    user.Hover(*save, Form::ToolTipDelay);
    ASSERT_EQ(Tip(), "Save");
    user.MoveTo(user.PointOf(*off));
    EXPECT_EQ(Tip(), "");
    user.Wait(Form::ToolTipDelay);
    EXPECT_EQ(Tip(), "Switched off");
}

TEST_F(ToolTips, AMessageShownForAControlOutlivesThePointerLeavingButNotAPress) {
    auto note = std::make_shared<Forms::BalloonTip>();
    note->SetText("Saved");
    window.ShowPopup(note, *txt, {10, 70}, Forms::PopupKind::ToolTip);
    user.MoveTo(user.PointOf(*chk));
    user.Leave();
    user.Wait(Form::ToolTipDuration);
    EXPECT_EQ(Tip(), "Saved");
    user.Click(*chk);
    EXPECT_EQ(Tip(), "");
}

}  // namespace
}  // namespace InputTests
