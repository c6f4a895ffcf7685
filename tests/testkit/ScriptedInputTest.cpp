// The scripted input kit itself: what each call sends to the window, and the errors that stop
// a script that lost its way.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Exception.h"
#include "platform/testkit/EventLog.h"
#include "platform/testkit/ScriptedInput.h"

namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::EventLog;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;
using Lines = std::vector<std::string>;

// A shown window with a text box, and a panel that shows only the top of a second text box.
class Kit : public ::testing::Test {
protected:
    // The panel is 30 high and `cut` starts at its row 20 with a height of 22, so only the top ten
    // rows of `cut` show. The log watches the four named events of `box` alone, so focus changes
    // and the other controls add no lines.
    void SetUp() override {
        window.SetSize({300, 200});
        box->SetName("box");
        box->SetBounds(10, 10, 120, 22);
        window.GetControls().Add(box);
        clipper->SetBounds(10, 60, 200, 30);
        window.GetControls().Add(clipper);
        cut->SetName("cut");
        cut->SetBounds(0, 20, 100, 22);
        clipper->GetControls().Add(cut);
        window.Show();
        log.Watch(*box, "box", {"KeyDown", "KeyPress", "KeyUp", "TextChanged"});
    }

    // Members are built in this order, and `user` takes the window, so the window has to come
    // before it.
    Forms::Form window;
    std::shared_ptr<Forms::TextBox> box = std::make_shared<Forms::TextBox>();
    std::shared_ptr<Forms::Panel> clipper = std::make_shared<Forms::Panel>();
    std::shared_ptr<Forms::TextBox> cut = std::make_shared<Forms::TextBox>();
    EventLog log;
    ScriptedInput user{window};
};

TEST_F(Kit, TypesEachCharacterAsItsKeyItsTextAndTheKeyUp) {
    user.Click(*box);
    // The capital needs Shift pressed around it, which adds two key-downs and two key-ups. The
    // last character is two UTF-8 bytes but one character, and it arrives as text only, without a
    // key.
    user.Type("aB\xC3\xA9");  // "aBé"
    EXPECT_EQ(log.GetLines(),
              (Lines{"box KeyDown A", "box KeyPress 'a'", "box TextChanged", "box KeyUp A", "box KeyDown Shift+ShiftKey",
                     "box KeyDown Shift+B", "box KeyPress 'B'", "box TextChanged", "box KeyUp Shift+B", "box KeyUp ShiftKey",
                     "box KeyPress U+00E9", "box TextChanged"}));
    EXPECT_EQ(box->GetText(), "aB\xC3\xA9");
}

TEST_F(Kit, TypesLineBreaksTabsAndBackspacesAsTheirKeys) {
    user.Click(*box);
    // The backspace takes the "b" away and the line break adds nothing to this box, which leaves
    // "a".
    user.Type("ab\b\n");
    log.Clear();
    user.Type("\t");
    EXPECT_EQ(box->GetText(), "a");
    EXPECT_FALSE(box->GetFocused()) << "Tab moved on";
}

TEST_F(Kit, PressesModifiersAroundTheKeyAndHeldOnesStayDown) {
    user.Click(*box);
    // Modifiers go down as Control, then Shift, and come up in reverse. A released modifier no
    // longer counts in its own key-up, hence "Control+ShiftKey" and then plain "ControlKey".
    user.Press(Keys::Control | Keys::Shift | Keys::Home);
    EXPECT_EQ(log.GetLines(), (Lines{"box KeyDown Control+ControlKey", "box KeyDown Control+Shift+ShiftKey",
                                     "box KeyDown Control+Shift+Home", "box KeyUp Control+Shift+Home",
                                     "box KeyUp Control+ShiftKey", "box KeyUp ControlKey"}));
    log.Clear();
    user.Hold(Keys::Control);
    user.Type("a");  // Control+A: only keys go, no text
    EXPECT_EQ(log.GetLines(), (Lines{"box KeyDown Control+ControlKey", "box KeyDown Control+A", "box KeyUp Control+A"}));
    EXPECT_EQ(user.GetHeldModifiers(), Keys::Control);
    user.LetGo(Keys::Control);
    EXPECT_EQ(user.GetHeldModifiers(), Keys::None);
}

TEST_F(Kit, AimingAtWhatIsNotShownStopsTheScriptNamingTheControl) {
    auto stray = std::make_shared<Forms::TextBox>();
    stray->SetName("stray");
    // Turns the error of a step into its text, so that each case is one comparison. A step that
    // raises nothing gives "(no error)", and an exception of another type passes through and fails
    // the test.
    const auto message = [&](auto&& step) {
        try {
            step();
        } catch (const System::InvalidOperationException& e) {
            return e.Message();
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(message([&] { user.Click(*stray); }), "'stray' (System.Windows.Forms.TextBox) is not in the window.");
    box->SetVisible(false);
    EXPECT_EQ(message([&] { user.Click(*box); }), "'box' (System.Windows.Forms.TextBox) is not shown.");
    EXPECT_EQ(message([&] { user.Click(*cut); }),
              "'cut' (System.Windows.Forms.TextBox) is hidden there by a System.Windows.Forms.Panel.");
    // Points count from the control's own corner. Row 5 of `cut` is row 25 of the panel and shows;
    // row 30 is beyond its height of 22, so it counts as outside and not as hidden.
    EXPECT_NO_THROW(user.Click(*cut, {50, 5})) << "its top shows";
    EXPECT_EQ(message([&] { user.Click(*cut, {50, 30}); }),
              "The point 50,30 lies outside 'cut' (System.Windows.Forms.TextBox).");
    // Comes last, because the steps above need a shown window to reach their own errors.
    window.Hide();
    EXPECT_EQ(message([&] { user.Click({5, 5}); }), "The window the script plays on is not shown: it takes no input.");
}

TEST_F(Kit, InputToAWindowThatIsGoneIsAnError) {
    auto other = std::make_unique<Forms::Form>();
    other->Show();
    ScriptedInput lost(*other);
    // The script object outlives its window here and has to notice that by itself when it is next
    // used.
    other.reset();
    EXPECT_THROW(lost.Press(Keys::A), System::InvalidOperationException);
}

TEST_F(Kit, RepaintPaintsEverythingFirstThenOnlyWhatChanged) {
    // The first repaint covers the whole 300 by 200 window. The second has nothing to paint, and
    // after the click only the bounds of the box are due.
    EXPECT_EQ(user.Repaint(), std::vector<System::Drawing::Rectangle>{(System::Drawing::Rectangle{0, 0, 300, 200})});
    EXPECT_TRUE(user.Repaint().empty());
    user.Click(*box);
    EXPECT_EQ(user.Repaint(), std::vector<System::Drawing::Rectangle>{(System::Drawing::Rectangle{10, 10, 120, 22})})
        << "the box took the focus and shows its caret";
}

// Points at the far ends of the int range: each step of the drag lies between them, and the
// window is told of them as far as a mouse message carries (16 bits a coordinate).
TEST_F(Kit, DragsBetweenPointsFarApartWithoutWrappingRound) {
    std::vector<System::Drawing::Point> moves;
    box->AddMouseMove(Forms::MouseEventHandler::FromCallable(
        [&](System::Object*, const Forms::MouseEventArgs& e) { moves.push_back(e.GetLocation()); }));
    const int far = std::numeric_limits<int>::max();
    user.Drag({20, 20}, {far, 100 - far}, 4);
    ASSERT_EQ(moves.size(), 5u) << "the move to the start, then four with the button held";
    EXPECT_EQ(moves.front(), box->PointFromWindow({20, 20}));
    for (size_t i = 1; i < moves.size(); ++i) EXPECT_EQ(moves[i], (System::Drawing::Point{32767, -32768})) << i;
}

// A window of no size has nothing to paint: no rectangles, no error.
TEST_F(Kit, RepaintingAWindowOfNoSizePaintsNothing) {
    window.SetSize({0, 0});
    window.Invalidate();
    EXPECT_TRUE(user.Repaint().empty());
    System::Drawing::Bitmap none(0, 0);
    EXPECT_TRUE(window.PaintDamaged(none).empty());
    EXPECT_TRUE(window.PaintDamaged(nullptr, 0, 0, 0).empty());
    EXPECT_THROW(window.PaintDamaged(nullptr, -1, 0, 0), System::ArgumentException);
    window.SetSize({300, 200});
    EXPECT_EQ(user.Repaint(), std::vector<System::Drawing::Rectangle>{(System::Drawing::Rectangle{0, 0, 300, 200})})
        << "the window paints again once it has a size";
}

TEST_F(Kit, ChoosingAnItemThatIsNotThereIsAnError) {
    auto combo = std::make_shared<Forms::ComboBox>();
    combo->GetItems().Add(std::string("m"));
    combo->SetBounds(150, 10, 80, 22);
    window.GetControls().Add(combo);
    // The list holds only "m". The item is looked for before the list is opened, which is why the
    // combo must still be closed afterwards.
    EXPECT_THROW(user.ChooseItem(*combo, "ft"), System::ArgumentException);
    EXPECT_FALSE(combo->GetDroppedDown()) << "nothing was clicked";
}

}  // namespace
