// Automatic scrolling: bars, the wheel, the keyboard and focus, through the input kit with the
// repaint check on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/testkit/ScriptedInput.h"

namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::ScriptedInput;
using Forms::Control;
using Forms::Keys;
using System::Drawing::Point;
using System::Drawing::Rectangle;

// A 200 x 200 window whose scrolling panel fills it and holds ten text boxes 30 pixels apart,
// 300 pixels in all, and one wide label that reaches 320 pixels to the right.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override {
        window.SetSize({200, 200});
        panel->SetDock(Forms::DockStyle::Fill);
        panel->SetAutoScroll(true);
        window.GetControls().Add(panel);
        for (int i = 0; i < 10; ++i) {
            boxes[i] = std::make_shared<Forms::TextBox>();
            boxes[i]->SetBounds(10, 10 + 30 * i, 120, 22);
            boxes[i]->SetText("box " + std::to_string(i));
            boxes[i]->SetTabIndex(i);
            panel->GetControls().Add(boxes[i]);
        }
        wide->SetBounds(140, 10, 180, 20);
        wide->SetText("a label wider than the view");
        panel->GetControls().Add(wide);
        window.Show();
        user.SetVerifyRepaint(true);
        user.Repaint();
    }

    // The part of a control the window shows, in window pixels.
    Rectangle Shown(const Control& c) const {
        const int b = c.GetBorderWidth();
        const Point at = c.PointToWindow({-b, -b});
        Rectangle view = panel->GetViewRectangle();
        const Point origin = panel->PointToWindow({0, 0});
        view.X += origin.X;
        view.Y += origin.Y;
        return Rectangle::Intersect({at.X, at.Y, c.GetWidth(), c.GetHeight()}, view);
    }

    Forms::Form window;
    std::shared_ptr<Forms::Panel> panel = std::make_shared<Forms::Panel>();
    std::shared_ptr<Forms::TextBox> boxes[10];
    std::shared_ptr<Forms::Label> wide = std::make_shared<Forms::Label>();
    ScriptedInput user{window};
};

TEST_F(Scrolling, ContentLargerThanTheViewShowsBothBarsAndTheirRoomIsTakenFromTheView) {
    EXPECT_TRUE(panel->GetVScrollVisible());
    EXPECT_TRUE(panel->GetHScrollVisible());
    const int bar = Control::ScrollBarSize;
    EXPECT_EQ(panel->GetViewRectangle(), (Rectangle{0, 0, 200 - bar, 200 - bar}));
    EXPECT_EQ(panel->GetVScrollBarRectangle(), (Rectangle{200 - bar, 0, bar, 200 - bar}));
    // Content that fits needs no bars.
    window.SetSize({400, 400});
    EXPECT_FALSE(panel->GetVScrollVisible());
    EXPECT_FALSE(panel->GetHScrollVisible());
    EXPECT_EQ(panel->GetScrollPosition(), (Point{0, 0}));
}

TEST_F(Scrolling, TheWheelOverAChildScrollsTheContainerAndHitTestingFollows) {
    user.MoveTo(user.PointOf(*boxes[1]));
    user.Wheel(-1);
    EXPECT_EQ(panel->GetScrollPosition(), (Point{0, Control::ScrollLine}));
    EXPECT_EQ(boxes[1]->GetTop(), 40 - Control::ScrollLine);
    // A click where box 3 now shows reaches it.
    user.Click(*boxes[3]);
    EXPECT_TRUE(boxes[3]->GetFocused());
    // Far past the end stops at the end; back up stops at the top.
    user.Wheel(-20);
    const int bottom = 300 + 2 - panel->GetViewRectangle().Height;
    EXPECT_EQ(panel->GetScrollPosition().Y, bottom);
    user.Wheel(20);
    EXPECT_EQ(panel->GetScrollPosition().Y, 0);
}

TEST_F(Scrolling, OneNotchPaintsOnlyTheUncoveredStripAndTheBar) {
    user.MoveTo(user.PointOf(*boxes[0]));
    window.Invalidate();
    user.SetVerifyRepaint(false);
    int whole = 0;
    for (const Rectangle& r : user.Repaint()) whole += r.Width * r.Height;
    user.Wheel(-1);
    int painted = 0;
    for (const Rectangle& r : window.GetDamagedRectangles()) painted += r.Width * r.Height;
    EXPECT_LT(painted * 3, whole);
    user.Repaint();
    // The moved pixels are those of a fresh picture.
    const auto fresh = window.RenderToBitmap();
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3) ASSERT_EQ(user.GetPicture().GetPixel(x, y), fresh->GetPixel(x, y)) << x << "," << y;
}

TEST_F(Scrolling, ManyScrollsBetweenPaintsStillPaintWhatAFreshPictureShows) {
    user.SetVerifyRepaint(false);
    user.MoveTo(user.PointOf(*boxes[0]));
    for (int i = 0; i < 40; ++i) {
        user.Wheel(i % 5 == 4 ? 2 : -1);
        if (i == 20) boxes[5]->SetText("changed between");
    }
    user.Repaint();
    const auto fresh = window.RenderToBitmap();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(user.GetPicture().GetPixel(x, y), fresh->GetPixel(x, y)) << x << "," << y;
}

TEST_F(Scrolling, TheBarsScrollByArrowPageAndThumb) {
    const Rectangle bar = panel->GetVScrollBarRectangle();
    const int line = Control::ScrollLine;
    const int page = panel->GetViewRectangle().Height - line;
    const int end = 302 - panel->GetViewRectangle().Height;
    struct Case {
        const char* what;
        Point offset;  // in the bar
        int expected;
    } cases[] = {
        {"the down arrow", {7, bar.Height - 5}, line},
        {"the track below the thumb", {7, bar.Height - 20}, std::min(end, page)},
        {"the up arrow", {7, 5}, 0},
    };
    for (const Case& c : cases) {
        panel->SetScrollPosition({0, 0});
        user.Click(*panel, {bar.X + c.offset.X, bar.Y + c.offset.Y});
        EXPECT_EQ(panel->GetScrollPosition().Y, c.expected) << c.what;
    }
    // The thumb dragged to the bottom scrolls to the end; the press focuses nothing.
    panel->SetScrollPosition({0, 0});
    window.SetActiveControl(nullptr);
    user.Drag(user.PointOf(*panel, {bar.X + 7, bar.Y + Control::ScrollBarSize + 4}),
              user.PointOf(*panel, {bar.X + 7, bar.Bottom() - 1}));
    EXPECT_EQ(panel->GetScrollPosition().Y, end);
    EXPECT_EQ(window.GetActiveControl(), nullptr);
    // The horizontal bar reaches the wide label's end.
    const Rectangle hbar = panel->GetHScrollBarRectangle();
    for (int i = 0; i < 10; ++i) user.Click(*panel, {hbar.Right() - 5, hbar.Y + 7});
    EXPECT_EQ(panel->GetScrollPosition().X, 320 - panel->GetViewRectangle().Width);
}

TEST_F(Scrolling, TabAndPageKeysBringTheFocusedControlIntoView) {
    user.Click(*boxes[0]);
    for (int i = 1; i < 10; ++i) {
        user.Press(Keys::Tab);
        ASSERT_TRUE(boxes[i]->GetFocused());
        EXPECT_EQ(Shown(*boxes[i]).Height, 22) << "box " << i << " is not wholly in view";
    }
    // Shift+Tab walks back up, scrolling back.
    for (int i = 8; i >= 0; --i) user.Press(Keys::Shift | Keys::Tab);
    EXPECT_EQ(Shown(*boxes[0]).Height, 22);
    panel->SetScrollPosition({0, 0});
    user.Press(Keys::PageDown);
    const int view = panel->GetViewRectangle().Height;
    EXPECT_EQ(panel->GetScrollPosition().Y, std::min(view - Control::ScrollLine, 302 - view));
    user.Press(Keys::PageUp);
    EXPECT_EQ(panel->GetScrollPosition().Y, 0);
}

TEST_F(Scrolling, AControlThatUsesTheWheelKeepsItAndTheContainerStays) {
    int turns = 0;
    boxes[0]->AddMouseWheel(System::Delegate<const Forms::MouseEventArgs&>::FromCallable(
        [&turns](System::Object*, const Forms::MouseEventArgs&) { ++turns; }, boxes[0].get()));
    user.MoveTo(user.PointOf(*boxes[0]));
    user.Wheel(-1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(panel->GetScrollPosition().Y, 0);
}

TEST_F(Scrolling, AMinimumSizeLaysDockedChildrenOutWiderThanTheView) {
    auto docked = std::make_shared<Forms::Panel>();
    docked->SetDock(Forms::DockStyle::Top);
    docked->SetHeight(30);
    panel->GetControls().Add(docked);
    panel->SetAutoScrollMinSize({500, 0});
    EXPECT_EQ(docked->GetWidth(), 500);
    panel->SetScrollPosition({100, 0});
    EXPECT_EQ(docked->GetLeft(), -100);
}

}  // namespace
