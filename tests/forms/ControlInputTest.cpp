// Each control driven only through the scripted input kit: the events it raises, in order, and
// the state it ends in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/forms/InputWindow.h"

namespace InputTests {
namespace {

// Hands gtest the case's own name in place of an index, so a failure reads as
// Cases/TextBoxInput.RaisesItsEventsAndEndsAsTheUserLeftIt/TabSelectsAllAndTypingReplacesIt. gtest
// wants these names unique within a suite and made of letters, digits and underscores, so a case's
// name has to be written as one word.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// --- TextBox --------------------------------------------------------------------------------------

struct TextState {
    std::string text;
    // With a length of 0 this is the caret's position, counted in characters from the front: 11 in
    // "alpha betas" is behind the last letter.
    size_t selectionStart;
    size_t selectionLength;
    // Compares all three members, so a case fails when the text is right but the caret or the
    // selection is not.
    friend bool operator==(const TextState&, const TextState&) = default;
    // gtest prints a mismatch through this operator; without it the failure would show raw bytes.
    // {"X", 1, 0} prints as "X" selection 1+0.
    friend std::ostream& operator<<(std::ostream& out, const TextState& s) {
        return out << "\"" << s.text << "\" selection " << s.selectionStart << "+" << s.selectionLength;
    }
};

// InputWindow is the gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second ::testing::Test base and make the class ambiguous.
class TextBoxInput : public InputWindow, public ::testing::WithParamInterface<InputCase<TextState>> {};

// Runs one case in a fixed order: watch the box, play the script, then compare the log and the end
// state. The watch must come before the script, or the first GotFocus would be missed.
TEST_P(TextBoxInput, RaisesItsEventsAndEndsAsTheUserLeftIt) {
    log.Watch(*txt, "txt", {"GotFocus", "KeyDown", "KeyPress", "KeyUp", "TextChanged"});
    // The script gets the fixture as an InputWindow, which lets it reach the controls and the log
    // as well as the scripted user.
    GetParam().script(*this, user);
    ExpectRepaintMatchesAFreshPicture();
    // The whole log is compared, so an extra, missing or misplaced event fails the case. A script
    // that ends with log.Clear() expects an empty list and is judged by its end state and its own
    // checks.
    EXPECT_EQ(log.GetLines(), GetParam().events);
    // The outer parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ((TextState{txt->GetText(), txt->GetSelectionStart(), txt->GetSelectionLength()}), GetParam().state);
}

// A case gives its name, its script, the expected log lines and the end state, in that order. The
// box starts as "alpha beta", ten characters, with the caret at 0 and without the focus; the
// expected positions count from there.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBoxInput,
    ::testing::Values(
        InputCase<TextState>{"AClickPlacesTheCaretAndTypingInserts",
                             [](InputWindow& w, ScriptedInput& u) {
                                 // The click puts the caret at 10 and brings the focus, hence the
                                 // leading GotFocus.
                                 u.Click(w.EndOfText());
                                 // The text changes between the key's press and its release:
                                 // KeyDown, KeyPress, TextChanged, KeyUp. The caret moves from 10
                                 // to 11.
                                 u.Type("s");
                             },
                             {"txt GotFocus", "txt KeyDown S", "txt KeyPress 's'", "txt TextChanged", "txt KeyUp S"},
                             {"alpha betas", 11, 0}},
        InputCase<TextState>{"TabSelectsAllAndTypingReplacesIt",
                             [](InputWindow&, ScriptedInput& u) {
                                 // The focus moves while Tab goes down, so the box sees Tab's
                                 // KeyUp but not its KeyDown. Arriving by Tab selects the whole
                                 // text.
                                 u.Press(Keys::Tab);
                                 // Replaces the ten selected characters, leaving "X" with the
                                 // caret at 1. A capital is typed with Shift around it: Shift goes
                                 // down first and comes up last, and its own KeyUp no longer
                                 // carries the modifier.
                                 u.Type("X");
                             },
                             {"txt GotFocus", "txt KeyUp Tab", "txt KeyDown Shift+ShiftKey", "txt KeyDown Shift+X",
                              "txt KeyPress 'X'", "txt TextChanged", "txt KeyUp Shift+X", "txt KeyUp ShiftKey"},
                             {"X", 1, 0}},
        InputCase<TextState>{"BackspaceAndDeleteRemoveOneCharacterEach",
                             [](InputWindow& w, ScriptedInput& u) {
                                 u.Click(w.EndOfText());
                                 // Takes the last letter, leaving "alpha bet". TextChanged comes
                                 // before the KeyPress of U+0008 here, the reverse of a typed
                                 // letter.
                                 u.Press(Keys::Back);
                                 // Moves the caret to 0 for the Delete that follows. It yields no
                                 // character and changes no text, so KeyDown and KeyUp are its
                                 // whole trace.
                                 u.Press(Keys::Home);
                                 // Takes the character after the caret, leaving "lpha bet" with
                                 // the caret still at 0. Unlike Backspace, Delete raises no
                                 // KeyPress.
                                 u.Press(Keys::Delete);
                             },
                             {"txt GotFocus", "txt KeyDown Back", "txt TextChanged", "txt KeyPress U+0008",
                              "txt KeyUp Back", "txt KeyDown Home", "txt KeyUp Home", "txt KeyDown Delete",
                              "txt TextChanged", "txt KeyUp Delete"},
                             {"lpha bet", 0, 0}},
        InputCase<TextState>{"ShiftArrowsSelectAndTheClipboardCopiesAndPastes",
                             [](InputWindow& w, ScriptedInput& u) {
                                 u.Click(w.EndOfText());
                                 u.Hold(Keys::Shift);
                                 // From 10 the four steps bring the moving end to 6, which selects
                                 // "beta".
                                 for (int i = 0; i < 4; ++i) u.Press(Keys::Left);
                                 // Shift has to be up before the next keys, or they would arrive
                                 // as Ctrl+Shift+C and Shift+End.
                                 u.LetGo(Keys::Shift);
                                 u.Press(Keys::Control | Keys::C);
                                 // Drops the selection and puts the caret at 10. Without this the
                                 // paste would replace "beta" with itself and the text would stay
                                 // at ten characters instead of growing to 14.
                                 u.Press(Keys::End);
                                 u.Press(Keys::Control | Keys::V);
                                 w.log.Clear();
                             },
                             {},
                             {"alpha betabeta", 14, 0}},
        InputCase<TextState>{"SelectAllAndCutEmptiesTheBox",
                             [](InputWindow& w, ScriptedInput& u) {
                                 u.Click(*w.txt);
                                 // Selects everything, so it does not matter where the click
                                 // before it left the caret.
                                 u.Press(Keys::Control | Keys::A);
                                 u.Press(Keys::Control | Keys::X);
                                 // Checked inside the script because TextState has no room for the
                                 // clipboard.
                                 EXPECT_EQ(Forms::Clipboard::GetText(), "alpha beta");
                                 w.log.Clear();
                             },
                             {},
                             {"", 0, 0}},
        InputCase<TextState>{"EnterIsNotTypedIntoASingleLine",
                             [](InputWindow& w, ScriptedInput& u) {
                                 u.Click(w.EndOfText());
                                 // The key does raise a KeyPress, of U+000D, but the single-line
                                 // box inserts nothing: no TextChanged, and the caret stays at 10.
                                 u.Press(Keys::Enter);
                             },
                             {"txt GotFocus", "txt KeyDown Enter", "txt KeyPress U+000D", "txt KeyUp Enter"},
                             {"alpha beta", 10, 0}},
        InputCase<TextState>{"ADoubleClickSelectsAWord",
                             [](InputWindow& w, ScriptedInput& u) { u.DoubleClick(u.PointOf(*w.txt, {14, 11})); },
                             {"txt GotFocus"},
                             {"alpha beta", 0, 5}},
        InputCase<TextState>{"ADragSelects",
                             [](InputWindow& w, ScriptedInput& u) { u.Drag(u.PointOf(*w.txt, {4, 11}), w.EndOfText()); },
                             {"txt GotFocus"},
                             {"alpha beta", 0, 10}},
        InputCase<TextState>{"ADisabledBoxTakesNothing",
                             [](InputWindow& w, ScriptedInput& u) {
                                 // Disabled after the watch began, so anything the click or the
                                 // letters raised on the box would show up in the log. The
                                 // expected caret of 0 is the one the box started with.
                                 w.txt->SetEnabled(false);
                                 u.Click(*w.txt);
                                 u.Type("zz");
                             },
                             {},
                             {"alpha beta", 0, 0}}),
    CaseName<InputCase<TextState>>);

// --- CheckBox -------------------------------------------------------------------------------------

class CheckBoxInput : public InputWindow, public ::testing::WithParamInterface<InputCase<bool>> {};

// Follows the same steps as the text box test; the end state is just whether the box is checked.
TEST_P(CheckBoxInput, RaisesItsEventsAndEndsCheckedOrNot) {
    // KeyPress is not among the watched names, so the Space case lists none. Adding a name here
    // means extending the expected lists of the cases that raise it.
    log.Watch(*chk, "chk", {"GotFocus", "MouseDown", "MouseUp", "Click", "MouseClick", "KeyDown", "KeyUp", "CheckedChanged"});
    GetParam().script(*this, user);
    ExpectRepaintMatchesAFreshPicture();
    EXPECT_EQ(log.GetLines(), GetParam().events);
    EXPECT_EQ(chk->GetChecked(), GetParam().state);
}

// The box starts unchecked. In a click CheckedChanged comes before Click, so a Click handler
// already reads the new value, and MouseUp is raised last.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckBoxInput,
    ::testing::Values(
        InputCase<bool>{"AClickChecks",
                        [](InputWindow& w, ScriptedInput& u) { u.Click(*w.chk); },
                        {"chk GotFocus", "chk MouseDown Left", "chk CheckedChanged", "chk Click",
                         "chk MouseClick Left", "chk MouseUp Left"},
                        true},
        InputCase<bool>{"ADoubleClickIsTwoClicks",
                        [](InputWindow& w, ScriptedInput& u) {
                            // Both clicks toggle: unchecked, checked, unchecked.
                            u.DoubleClick(*w.chk);
                            w.log.Clear();
                        },
                        {},
                        false},
        InputCase<bool>{"SpaceTogglesOnItsRelease",
                        [](InputWindow& w, ScriptedInput& u) {
                            u.Press(Keys::Tab);
                            // The first Tab reaches the text box and the second the check box.
                            // Clearing the log next drops the GotFocus from getting there, which
                            // leaves the events of Space alone.
                            u.Press(Keys::Tab);
                            w.log.Clear();
                            // Sent as two halves because Press(Keys) does both at once and would
                            // leave no moment to look in between.
                            u.KeyDown(Keys::Space);
                            EXPECT_FALSE(w.chk->GetChecked()) << "not before the release";
                            u.KeyUp(Keys::Space);
                        },
                        {"chk KeyDown Space", "chk CheckedChanged", "chk Click", "chk KeyUp Space"},
                        true},
        InputCase<bool>{"AReleaseOutsideDoesNotToggle",
                        [](InputWindow& w, ScriptedInput& u) {
                            u.MoveTo(*w.chk);
                            // Press() without a key is the mouse button, at the place where the
                            // pointer was last moved.
                            u.Press();
                            // The button is still down as the pointer leaves. The check box gets
                            // the MouseUp although the release happens over the text box, but no
                            // CheckedChanged, Click or MouseClick follows.
                            u.MoveTo(*w.txt);
                            u.Release();
                        },
                        {"chk GotFocus", "chk MouseDown Left", "chk MouseUp Left"},
                        false},
        InputCase<bool>{"ADisabledBoxTakesNothing",
                        [](InputWindow& w, ScriptedInput& u) {
                            // Mouse and keyboard are both tried after this. The watch covers the
                            // check box alone, so what Tab and Space do to other controls is not
                            // logged.
                            w.chk->SetEnabled(false);
                            u.Click(*w.chk);
                            u.Press(Keys::Tab);
                            u.Press(Keys::Space);
                        },
                        {},
                        false}),
    CaseName<InputCase<bool>>);

// --- ComboBox -------------------------------------------------------------------------------------

struct ComboState {
    std::string box;  // "cmb" or "lst"
    std::string text;
    // Is -1 while the text equals no item, as for "Timbers" at the end of the typing case.
    int selectedIndex;
    bool droppedDown;
    friend bool operator==(const ComboState&, const ComboState&) = default;
    // Makes a mismatch readable in gtest's output, for example cmb "Steel" index 0 closed.
    friend std::ostream& operator<<(std::ostream& out, const ComboState& s) {
        return out << s.box << " \"" << s.text << "\" index " << s.selectedIndex
                   << (s.droppedDown ? " open" : " closed");
    }
};

class ComboBoxInput : public InputWindow, public ::testing::WithParamInterface<InputCase<ComboState>> {};

// Two boxes share this test: one whose text can be typed and one that only lets an item be chosen.
// The case's state says which of them is read at the end; both are watched throughout.
TEST_P(ComboBoxInput, RaisesItsEventsAndEndsOnTheItemChosen) {
    log.Watch(*cmb, "cmb", {"SelectedIndexChanged", "TextChanged"});
    log.Watch(*lst, "lst", {"SelectedIndexChanged"});
    // Watched to show that the click which closes an open list is used up by that: the text box
    // under the pointer gets neither the focus nor a MouseDown.
    log.Watch(*txt, "txt", {"GotFocus", "MouseDown"});
    GetParam().script(*this, user);
    ExpectRepaintMatchesAFreshPicture();
    EXPECT_EQ(log.GetLines(), GetParam().events);
    // Any name other than "lst" reads cmb.
    const auto& combo = GetParam().state.box == "lst" ? *lst : *cmb;
    // The box name is copied from the expected state, so it matches itself and the comparison
    // rests on the other three members.
    EXPECT_EQ((ComboState{GetParam().state.box, combo.GetText(), combo.GetSelectedIndex(), combo.GetDroppedDown()}),
              GetParam().state);
}

// The editable box starts closed on "Steel", item 0, followed by "Timber" at 1 and "Concrete" at
// 2. Choosing from its list or by arrow key raises TextChanged first and SelectedIndexChanged
// second; typing can raise them the other way round.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboBoxInput,
    ::testing::Values(
        InputCase<ComboState>{"TheArrowOpensAndAClickOnAnItemChooses",
                              [](InputWindow& w, ScriptedInput& u) {
                                  w.ClickArrow(*w.cmb);
                                  // Has to be checked in mid-script, since the list is closed
                                  // again when the state is read.
                                  EXPECT_TRUE(w.cmb->GetDroppedDown());
                                  // Rows count from 0, so row 2 is "Concrete".
                                  u.Click(u.PointOfListRow(2));
                              },
                              {"cmb TextChanged", "cmb SelectedIndexChanged"},
                              {"cmb", "Concrete", 2, false}},
        InputCase<ComboState>{"EscapeClosesWithoutAChange",
                              [](InputWindow& w, ScriptedInput& u) {
                                  w.ClickArrow(*w.cmb);
                                  // Moves the highlight to "Timber". Escape then discards it, so
                                  // the index stays 0 and no event is raised.
                                  u.Press(Keys::Down);
                                  u.Press(Keys::Escape);
                              },
                              {},
                              {"cmb", "Steel", 0, false}},
        InputCase<ComboState>{"ArrowsMoveInTheOpenListAndEnterChooses",
                              [](InputWindow& w, ScriptedInput& u) {
                                  w.ClickArrow(*w.cmb);
                                  u.Press(Keys::Down);
                                  u.Press(Keys::Down);
                                  // The two Downs went past "Timber" to "Concrete" without
                                  // choosing either, so Enter raises one pair of events, not two.
                                  EXPECT_EQ(w.cmb->GetSelectedIndex(), 0) << "only the highlight moved";
                                  u.Press(Keys::Enter);
                              },
                              {"cmb TextChanged", "cmb SelectedIndexChanged"},
                              {"cmb", "Concrete", 2, false}},
        InputCase<ComboState>{"TheWheelMovesTheHighlight",
                              [](InputWindow& w, ScriptedInput& u) {
                                  w.ClickArrow(*w.cmb);
                                  // One notch with a negative sign moves the highlight one row
                                  // down, from "Steel" to "Timber". Enter is still needed to
                                  // choose it.
                                  u.Wheel(-1);
                                  u.Press(Keys::Enter);
                              },
                              {"cmb TextChanged", "cmb SelectedIndexChanged"},
                              {"cmb", "Timber", 1, false}},
        InputCase<ComboState>{"AClickElsewhereOnlyClosesTheList",
                              [](InputWindow& w, ScriptedInput& u) {
                                  w.ClickArrow(*w.cmb);
                                  // Gives the closing click a highlight that differs from the
                                  // selection; the expected index of 0 shows that it was dropped.
                                  u.Press(Keys::Down);
                                  u.Click(*w.txt);
                              },
                              {},
                              {"cmb", "Steel", 0, false}},
        InputCase<ComboState>{"UpAndDownChooseAtOnceWhileClosed",
                              [](InputWindow& w, ScriptedInput& u) {
                                  // This point lies in the text part and not on the arrow, so the
                                  // box gets the focus and the list stays closed.
                                  u.Click(*w.cmb, {20, 11});
                                  // With the list closed each key chooses an item at once. The
                                  // index goes 0, 1, 2, 1, which makes three pairs of events.
                                  u.Press(Keys::Down);
                                  u.Press(Keys::Down);
                                  u.Press(Keys::Up);
                              },
                              {"cmb TextChanged", "cmb SelectedIndexChanged", "cmb TextChanged",
                               "cmb SelectedIndexChanged", "cmb TextChanged", "cmb SelectedIndexChanged"},
                              {"cmb", "Timber", 1, false}},
        InputCase<ComboState>{"TypedTextSelectsTheItemItEquals",
                              [](InputWindow& w, ScriptedInput& u) {
                                  u.Click(*w.cmb, {20, 11});
                                  // Selects "Steel" so that the "T" replaces it instead of being
                                  // added to it.
                                  u.Press(Keys::Control | Keys::A);
                                  // Six letters give six TextChanged. The index goes to -1 before
                                  // the first of them and to 1 after the last, when the text
                                  // equals the item.
                                  u.Type("Timber");
                                  // A marker in the log that parts the events of the first word
                                  // from those of the extra letter.
                                  w.log.Write("typed");
                                  // "Timbers" equals no item, so the selection goes first and the
                                  // text changes after it, as with the "T".
                                  u.Type("s");
                              },
                              // "T" leaves the item (the selection goes first), "Timber" is one.
                              {"cmb SelectedIndexChanged", "cmb TextChanged", "cmb TextChanged", "cmb TextChanged",
                               "cmb TextChanged", "cmb TextChanged", "cmb TextChanged", "cmb SelectedIndexChanged",
                               "typed", "cmb SelectedIndexChanged", "cmb TextChanged"},
                              {"cmb", "Timbers", -1, false}},
        InputCase<ComboState>{"AListOnlyBoxOpensAnywhereAndJumpsToATypedLetter",
                              [](InputWindow& w, ScriptedInput& u) {
                                  // The click is away from the arrow yet opens the list, unlike a
                                  // click in the text part of the editable box.
                                  u.Click(*w.lst, {10, 11});
                                  EXPECT_TRUE(w.lst->GetDroppedDown());
                                  u.Press(Keys::Escape);
                                  // The list is closed again by now, so the letter chooses "ft"
                                  // directly and raises a single event.
                                  u.Type("f");
                              },
                              {"lst SelectedIndexChanged"},
                              {"lst", "ft", 5, false}},
        InputCase<ComboState>{"ALongListScrollsToTheItemChosen",
                              [](InputWindow& w, ScriptedInput& u) { u.ChooseItem(*w.lst, "um"); },
                              {"lst SelectedIndexChanged"},
                              {"lst", "um", 9, false}},
        InputCase<ComboState>{"ADisabledBoxDoesNotOpen",
                              [](InputWindow& w, ScriptedInput& u) {
                                  // Neither the arrow click nor the key may open the list or move
                                  // the selection, which stays on item 0.
                                  w.cmb->SetEnabled(false);
                                  w.ClickArrow(*w.cmb);
                                  u.Press(Keys::Down);
                              },
                              {},
                              {"cmb", "Steel", 0, false}}),
    CaseName<InputCase<ComboState>>);

// --- SplitContainer -------------------------------------------------------------------------------

class SplitInput : public InputWindow, public ::testing::WithParamInterface<InputCase<int>> {};

// The case's state is the splitter distance, which is also the width of the left panel.
TEST_P(SplitInput, DragsTheBarWithinThePanelsLimits) {
    log.Watch(*split, "split", {"SplitterMoved"});
    GetParam().script(*this, user);
    ExpectRepaintMatchesAFreshPicture();
    EXPECT_EQ(log.GetLines(), GetParam().events);
    EXPECT_EQ(split->GetSplitterDistance(), GetParam().state);
    // A second reading of the same number: the panels must have been laid out again after the bar
    // moved, not just the distance stored.
    EXPECT_EQ(split->GetPanel1()->GetWidth(), GetParam().state) << "the panels follow";
}

// The bar starts at distance 100, so a drag's expected end is 100 plus its horizontal travel, held
// within the limits of both panels.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitInput,
    ::testing::Values(
        InputCase<int>{"ADragMovesTheBar",
                       [](InputWindow& w, ScriptedInput& u) {
                           // Read once before the drag, as the bar's place changes while it is
                           // dragged.
                           const auto from = w.Bar();
                           // The last argument splits the way into two moves, and each raises a
                           // SplitterMoved. The 30 downwards have no effect; the distance goes
                           // from 100 to 140.
                           u.Drag(from, {from.X + 40, from.Y + 30}, 2);
                       },
                       {"split SplitterMoved", "split SplitterMoved"},
                       140},
        InputCase<int>{"Panel2KeepsItsLeastWidth",
                       [](InputWindow& w, ScriptedInput& u) {
                           const auto from = w.Bar();
                           // Would put the bar at 500. It stops at 271, which leaves the right
                           // panel 25 after the 4 of the bar are taken from 300.
                           u.Drag(from, {from.X + 400, from.Y}, 1);
                       },
                       {"split SplitterMoved"},
                       300 - 4 - 25},
        InputCase<int>{"Panel1KeepsItsLeastWidth",
                       [](InputWindow& w, ScriptedInput& u) {
                           const auto from = w.Bar();
                           // Pulls towards the left edge, but the distance stops at 25 and does
                           // not reach 0.
                           u.Drag(from, {0, from.Y}, 1);
                       },
                       {"split SplitterMoved"},
                       25},
        InputCase<int>{"APressOnAPanelDragsNothing",
                       [](InputWindow& w, ScriptedInput& u) {
                           // The press lands on the panel beside the bar, so the 60 of travel
                           // raise nothing and the distance stays 100.
                           const auto from = u.PointOf(*w.split->GetPanel1());
                           u.Drag(from, {from.X + 60, from.Y});
                       },
                       {},
                       100}),
    CaseName<InputCase<int>>);

// --- ToolStripButton ------------------------------------------------------------------------------

struct ButtonLook {
    // True while the pointer rests on the button, whether or not the mouse button is down. After a
    // finished click it is still true and the pressed look is gone.
    bool saveSelected;
    bool savePressed;
    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
    // Prints "hot pressed" for a button held down and "cold" for one the pointer is not on.
    friend std::ostream& operator<<(std::ostream& out, const ButtonLook& s) {
        return out << (s.saveSelected ? "hot" : "cold") << (s.savePressed ? " pressed" : "");
    }
};

class ToolStripInput : public InputWindow, public ::testing::WithParamInterface<InputCase<ButtonLook>> {};

// Both buttons are watched, but the look is read from the save button alone. That is why the case
// which clicks the disabled button expects a cold look.
TEST_P(ToolStripInput, ClicksEnabledButtonsAndShowsHoverAndPress) {
    log.Watch(*save, "save");
    log.Watch(*off, "off");
    GetParam().script(*this, user);
    ExpectRepaintMatchesAFreshPicture();
    EXPECT_EQ(log.GetLines(), GetParam().events);
    EXPECT_EQ((ButtonLook{save->GetSelected(), save->GetPressed()}), GetParam().state);
    // Holds for the cases that press on the strip and also for the one that lets go over the text
    // box: the release does not hand the focus to it.
    EXPECT_EQ(window.GetActiveControl(), nullptr) << "a tool strip never takes the focus";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolStripInput,
    ::testing::Values(
        InputCase<ButtonLook>{"AClickRaisesClick",
                              [](InputWindow& w, ScriptedInput& u) { u.Click(*w.save); },
                              {"save Click"},
                              {true, false}},
        InputCase<ButtonLook>{"HeldDownItLooksPressed",
                              [](InputWindow& w, ScriptedInput& u) {
                                  // The pointer has to be on the button first, because Press()
                                  // acts where the pointer is. Without a release no Click is
                                  // raised and the button ends both hot and pressed.
                                  u.MoveTo(u.PointOf(*w.save));
                                  u.Press();
                              },
                              {},
                              {true, true}},
        InputCase<ButtonLook>{"AReleaseElsewhereDoesNotClick",
                              [](InputWindow& w, ScriptedInput& u) {
                                  u.MoveTo(u.PointOf(*w.save));
                                  u.Press();
                                  // Leaving with the button down takes away the hover and the
                                  // pressed look, and the release over the text box raises no
                                  // Click.
                                  u.MoveTo(*w.txt);
                                  u.Release();
                              },
                              {},
                              {false, false}},
        InputCase<ButtonLook>{"ADisabledButtonTakesNothing",
                              [](InputWindow& w, ScriptedInput& u) { u.Click(*w.off); },
                              {},
                              {false, false}},
        InputCase<ButtonLook>{"ThePointerLeavingTakesTheHoverAway",
                              [](InputWindow& w, ScriptedInput& u) {
                                  u.MoveTo(u.PointOf(*w.save));
                                  // The pointer leaves without entering another control, so the
                                  // hover must be cleared by the leaving itself.
                                  u.Leave();
                              },
                              {},
                              {false, false}}),
    CaseName<InputCase<ButtonLook>>);

}  // namespace
}  // namespace InputTests
