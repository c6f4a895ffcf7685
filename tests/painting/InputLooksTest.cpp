// What the controls look like as the user works them: the showcase window driven through the
// scripted input kit, its pixels checked and saved for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/BalloonTip.h"
#include "platform/forms/Painting.h"
#include "platform/testkit/ScriptedInput.h"
#include "tests/painting/Showcase.h"

using namespace ShowcaseWindow;

namespace {

namespace Theme = Forms::Painting::Theme;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;

// Pixels of exactly this colour inside r.
int CountOf(const Bitmap& bmp, Rectangle r, Color c) {
    // A match adds 1 and a mismatch 0. Right() and Bottom() are exclusive, so an empty rectangle
    // counts nothing.
    int n = 0;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x) n += bmp.GetPixel(x, y) == c;
    return n;
}

// Each test gets a window and an input kit of its own, so focus, pointer and folded groups do not
// carry over.
class InputLooks : public testing::Test {
protected:
    // The picture the kit repainted, which must be what a fresh one shows, saved under `name`.
    const Bitmap& Picture(const std::string& name) {
        // Repainting comes first, so the saved file and the returned picture both show the window
        // after the latest input.
        user.Repaint();
        user.GetPicture().SavePng(OutputPath(name));
        return user.GetPicture();
    }

    // Must stay above user, which is built from s.form; members are destroyed in reverse order, so
    // the window outlives the kit.
    Showcase s;
    ScriptedInput user{s.form};
};

TEST_F(InputLooks, AFocusedTextBoxShowsItsCaretAndSelection) {
    user.Click(*s.angle, {s.angle->GetWidth() - 8, 10});
    user.Hold(Keys::Shift);
    user.Press(Keys::Left);
    user.Press(Keys::Left);
    user.LetGo(Keys::Shift);
    const Bitmap& picture = Picture("input_text_selection.png");
    const Rectangle box = InWindow(*s.angle);
    EXPECT_GT(CountOf(picture, box, Theme::Highlight()), 20) << "the selected \".0\" is highlighted";
    user.Press(Keys::End);
    const Bitmap& caret = Picture("input_text_caret.png");
    EXPECT_EQ(CountOf(caret, box, Theme::Highlight()), 0);
    EXPECT_GT(CountOf(caret, box, Theme::FocusFrame()), 2 * box.Width) << "the focused field is outlined";
    const int x = box.X + s.angle->GetTextRectangle().X + Forms::TextRenderer::MeasureText("90.0").Width;
    EXPECT_LT(Darkest(caret, {x - 1, box.Y + 5, 3, 8}), 100) << "a caret after the text";
}

TEST_F(InputLooks, ACheckBoxShowsTheFocusAroundItsCaptionAndThePointerOnItsBox) {
    // One click sets up all that is checked below: it focuses the box, turns Mirror on from its
    // unchecked start and leaves the pointer there.
    user.Click(*s.mirror);
    const Bitmap& picture = Picture("input_check_focus.png");
    const Rectangle box = InWindow(*s.mirror);
    const Rectangle square = s.mirror->GetBoxRectangle();
    EXPECT_GT(CountOf(picture, box, Theme::FocusDots()), 20) << "a dotted rectangle";
    EXPECT_EQ(picture.GetPixel(box.X + square.X, box.Y + square.Y + 5), Theme::HotBorder()) << "hot";
    EXPECT_TRUE(s.mirror->GetChecked());
}

TEST_F(InputLooks, AnOpenComboListIsDrawnOverTheWindow) {
    const Rectangle arrow = s.cell->GetButtonRectangle();
    user.Click(*s.cell, {arrow.X + 5, arrow.Y + 5});
    // The list opens with row 0 selected, so one Down puts the highlight on row 1.
    user.Press(Keys::Down);
    const Bitmap& picture = Picture("input_combo_open.png");
    auto list = s.cell->GetDropDownList();
    ASSERT_NE(list, nullptr);
    const Rectangle over = list->GetBounds();
    // The list lies on the angle box and the check boxes below the combo.
    EXPECT_TRUE(over.IntersectsWith(InWindow(*s.angle)));
    const Rectangle second = list->RectangleToWindow(list->GetRowRectangle(1));
    EXPECT_GT(CountOf(picture, second, Theme::Highlight()), second.Width * second.Height / 2);
    EXPECT_EQ(picture.GetPixel(over.X, over.Y + 3), Color::FromArgb(100, 100, 100)) << "its outline";
    // The rectangle was copied while the list was open, so the same area can be read again once
    // Escape has closed it.
    user.Press(Keys::Escape);
    const Bitmap& closed = Picture("input_combo_closed.png");
    EXPECT_EQ(CountOf(closed, over, Theme::Highlight()), 0) << "the window shows again where the list was";
}

TEST_F(InputLooks, AToolbarButtonLightsUnderThePointerAndDarkensWhilePressed) {
    auto& button = *s.toolStrip->GetItems()[1];
    user.MoveTo(user.PointOf(button));
    const Rectangle r = button.GetBounds();
    const Rectangle inWindow{InWindow(*s.toolStrip).X + r.X, InWindow(*s.toolStrip).Y + r.Y, r.Width, r.Height};
    EXPECT_EQ(Picture("input_button_hot.png").GetPixel(inWindow.X + 1, inWindow.Y + 1), Theme::HotFill());
    // The second picture has to be taken between Press and Release, while the button is held down.
    user.Press();
    EXPECT_EQ(Picture("input_button_pressed.png").GetPixel(inWindow.X + 1, inWindow.Y + 1), Theme::PressedFill());
    user.Release();
}

TEST_F(InputLooks, ARefusedValueIsExplainedBelowItsCell) {
    // Rows follow the order in which the properties were added: GUID is 0, Label 1, Count 2.
    const auto cell = s.pane->GetValueCellRectangle(2);  // Count
    user.Click(*s.pane, {cell.X + 20, cell.Y + 10});
    // The newline ends the edit; the refusal then shows as a balloon that is the form's popup.
    user.Type("three\n");
    const Bitmap& picture = Picture("input_pane_refused.png");
    auto tip = std::dynamic_pointer_cast<Forms::BalloonTip>(s.form.GetPopup());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(), "Count: 'three' is not an integer.");
    const Rectangle at = tip->GetBounds();
    EXPECT_GE(at.Y, s.pane->RectangleToWindow(cell).Bottom()) << "below the cell";
    EXPECT_EQ(picture.GetPixel(at.X + 2, at.Y + 2), Theme::TipBack());
    EXPECT_GT(CountOf(picture, s.pane->RectangleToWindow(cell), Theme::ErrorText()), 10) << "the cell is marked";
}

TEST_F(InputLooks, ACollapsedGroupLetsTheOthersMoveUp) {
    // Taken before the fold, because properties lies below placement in the stack and moves with
    // its height.
    const int before = InWindow(*s.properties).Y;
    user.MoveTo(user.PointOf(*s.placement, {40, 8}));
    EXPECT_EQ(Picture("input_group_hot.png").GetPixel(InWindow(*s.placement).X + 30, InWindow(*s.placement).Y + 8),
              Theme::TitleBarHighlight());
    user.Click(user.PointOf(*s.placement, {40, 8}));
    Picture("input_group_folded.png");
    EXPECT_LT(InWindow(*s.properties).Y, before);
}

}  // namespace
