// Edges of the input layer that a small slip breaks without any other test noticing: the tab
// order's TabStop, the press that closes a drop-down, editing at a multi-byte character, the
// line break of a paste, stepping and type-ahead in a combo box, and the keys a check box takes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/system/Utf8.h"
#include "tests/forms/InputWindow.h"

namespace InputTests {
namespace {

using InputFaults = InputWindow;

TEST_F(InputFaults, TabPassesBySelectableControlsWhoseTabStopIsOff) {
    chk->SetTabStop(false);
    ASSERT_TRUE(txt->Focus());
    user.Press(Keys::Tab);
    EXPECT_EQ(window.GetActiveControl(), cmb.get()) << "the check box is skipped going forward";
    user.Press(Keys::Shift | Keys::Tab);
    EXPECT_EQ(window.GetActiveControl(), txt.get()) << "and going back";
    // Out of the tab order, it still takes the focus when clicked.
    user.Click(*chk);
    EXPECT_EQ(window.GetActiveControl(), chk.get());
    chk->SetTabStop(true);
    ASSERT_TRUE(txt->Focus());
    user.Press(Keys::Tab);
    EXPECT_EQ(window.GetActiveControl(), chk.get()) << "back in the order once its TabStop is on";
}

TEST_F(InputFaults, ThePressThatClosesADropDownReachesNothingBelowButTheNextOneDoes) {
    log.Watch(*txt, "txt", {"GotFocus", "MouseDown", "Click", "MouseUp"});
    ClickArrow(*cmb);
    ASSERT_TRUE(cmb->GetDroppedDown());
    user.Click(*txt);
    EXPECT_FALSE(cmb->GetDroppedDown());
    EXPECT_EQ(log.GetLines(), Lines{}) << "neither the press nor its release";
    EXPECT_EQ(window.GetActiveControl(), cmb.get());
    user.Click(*txt);
    EXPECT_EQ(log.GetLines(), (Lines{"txt GotFocus", "txt MouseDown Left", "txt Click", "txt MouseUp Left"}));
}

// --- text at a character of more than one byte ----------------------------------------------------

struct EditCase {
    const char* name;
    std::string text;
    size_t caret;  // in bytes, where a click would put it
    Keys key;
    std::string after;
    size_t caretAfter;
    friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }
};

class MultiByteEditing : public InputWindow, public ::testing::WithParamInterface<EditCase> {};

TEST_P(MultiByteEditing, TakesTheWholeCharacterAndLeavesValidUtf8) {
    const auto& c = GetParam();
    txt->SetText(c.text);
    ASSERT_TRUE(txt->Focus());
    txt->SetSelection(c.caret, 0);
    user.Press(c.key);
    EXPECT_EQ(txt->GetText(), c.after);
    EXPECT_TRUE(System::Text::Utf8::IsValid(txt->GetText()));
    EXPECT_EQ(txt->GetSelectionStart(), c.caretAfter);
    EXPECT_EQ(txt->GetSelectionLength(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiByteEditing,
    ::testing::Values(EditCase{"BackspaceAfterATwoByteCharacter", "caf\xC3\xA9", 5, Keys::Back, "caf", 3},
                      EditCase{"BackspaceAfterAThreeByteCharacter", "a\xE2\x82\xAC", 4, Keys::Back, "a", 1},
                      EditCase{"BackspaceAfterAFourByteCharacter", "\xF0\x9F\x99\x82z", 4, Keys::Back, "z", 0},
                      EditCase{"DeleteBeforeATwoByteCharacter", "\xC3\xA9t\xC3\xA9", 3, Keys::Delete, "\xC3\xA9t", 3},
                      EditCase{"LeftStepsOverTheWholeCharacter", "caf\xC3\xA9", 5, Keys::Left, "caf\xC3\xA9", 3},
                      EditCase{"RightStepsOverTheWholeCharacter", "\xE2\x82\xAC!", 0, Keys::Right, "\xE2\x82\xAC!", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFaults, AnArrowWithoutShiftEndsASelectionAtItsSide) {
    const struct {
        Keys key;
        size_t caret;
    } cases[] = {{Keys::Right, 10}, {Keys::Left, 6}, {Keys::Home, 0}, {Keys::End, 10}};
    ASSERT_TRUE(txt->Focus());
    for (const auto& c : cases) {
        SCOPED_TRACE(Forms::ToString(c.key));
        txt->SetSelection(6, 4);  // "beta"
        user.Press(c.key);
        EXPECT_EQ(txt->GetSelectionStart(), c.caret);
        EXPECT_EQ(txt->GetSelectionLength(), 0u);
    }
}

// --- a paste is one line, whatever breaks it ------------------------------------------------------

struct PasteCase {
    const char* name;
    std::string clipboard;
    friend void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }
};

class PasteOneLine : public InputWindow, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteOneLine, InsertsOnlyTheFirstLine) {
    Forms::Clipboard::SetText(GetParam().clipboard);
    user.Click(EndOfText());
    user.Press(Keys::Control | Keys::V);
    EXPECT_EQ(txt->GetText(), "alpha betaone");
    EXPECT_EQ(txt->GetSelectionStart(), 13u);
}

INSTANTIATE_TEST_SUITE_P(Breaks, PasteOneLine,
                         ::testing::Values(PasteCase{"LineFeed", "one\ntwo"}, PasteCase{"CarriageReturn", "one\rtwo"},
                                           PasteCase{"Both", "one\r\ntwo"}, PasteCase{"NoBreak", "one"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- combo boxes ------------------------------------------------------------------------------

TEST_F(InputFaults, UpAndDownFromNoSelectionTakeTheFirstOrLastItemAndStopAtTheEnds) {
    const struct {
        int from;
        Keys key;
        int to;
    } cases[] = {{-1, Keys::Down, 0}, {-1, Keys::Up, 2}, {0, Keys::Up, 0}, {2, Keys::Down, 2}, {1, Keys::Down, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + Forms::ToString(c.key));
        ASSERT_TRUE(cmb->Focus());
        cmb->SetSelectedIndex(c.from);
        user.Press(c.key);
        EXPECT_EQ(cmb->GetSelectedIndex(), c.to);
        EXPECT_FALSE(cmb->GetDroppedDown());
    }
}

TEST_F(InputFaults, ALetterTypedInAListOnlyBoxFindsTheNextItemStartingWithItInAnyCase) {
    lst->GetItems().Clear();
    for (const char* item : {"Steel", "Timber", "Concrete", "stone"}) lst->GetItems().Add(std::string(item));
    lst->SetSelectedIndex(-1);
    ASSERT_TRUE(lst->Focus());
    const struct {
        const char* typed;
        const char* selected;
    } steps[] = {{"s", "Steel"}, {"s", "stone"}, {"S", "Steel"}, {"c", "Concrete"}, {"T", "Timber"}, {"x", "Timber"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        user.Type(step.typed);
        EXPECT_EQ(lst->GetText(), step.selected);
    }
    // With the list open the letter moves the highlight only.
    user.Press(Keys::F4);
    ASSERT_TRUE(lst->GetDroppedDown());
    user.Type("c");
    EXPECT_EQ(lst->GetDropDownList()->GetHighlightedIndex(), 2);
    EXPECT_EQ(lst->GetText(), "Timber");
}

// --- check box keys -------------------------------------------------------------------------------

TEST_F(InputFaults, OnlyAPlainSpaceTogglesACheckBox) {
    const struct {
        Keys key;
        bool checked;
    } presses[] = {{Keys::Control | Keys::Space, false}, {Keys::Shift | Keys::Space, false},
                   {Keys::Enter, false}, {Keys::Space, true}, {Keys::Control | Keys::Space, true}, {Keys::Space, false}};
    ASSERT_TRUE(chk->Focus());
    for (const auto& press : presses) {
        SCOPED_TRACE(Forms::ToString(press.key));
        user.Press(press.key);
        EXPECT_EQ(chk->GetChecked(), press.checked);
    }
}

// A Space pushed before the focus went away does not click when it comes back and the key is let go.
TEST_F(InputFaults, ASpaceHeldWhileTheFocusLeavesDoesNotToggle) {
    ASSERT_TRUE(chk->Focus());
    user.KeyDown(Keys::Space);
    ASSERT_TRUE(txt->Focus());
    ASSERT_TRUE(chk->Focus());
    user.KeyUp(Keys::Space);
    EXPECT_FALSE(chk->GetChecked());
}

}  // namespace
}  // namespace InputTests
