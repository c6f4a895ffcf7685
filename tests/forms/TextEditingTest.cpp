// Undo and redo, word and whole-text selection in a text box, through the input kit.
#include "tests/forms/InputWindow.h"

namespace InputTests {
namespace {

class TextEditing : public InputWindow {
public:
    void TypeAtEnd(const std::string& typed) {
        user.Click(EndOfText());
        user.Type(typed);
    }
};

TEST_F(TextEditing, UndoTakesBackARunAtATimeAndRedoDoesItAgain) {
    struct Case {
        const char* name;
        std::function<void(TextEditing&)> edit;
        std::vector<std::string> undone;  // the text after each Control+Z, in turn
    } cases[] = {
        {"a typed run is one step", [](TextEditing& t) { t.TypeAtEnd("12"); }, {"alpha beta"}},
        {"a space ends a run", [](TextEditing& t) { t.TypeAtEnd("x y"); }, {"alpha betax ", "alpha betax", "alpha beta"}},
        {"a move ends a run",
         [](TextEditing& t) {
             t.TypeAtEnd("1");
             t.user.Press(Keys::Home);
             t.user.Type("2");
         },
         {"alpha beta1", "alpha beta"}},
        {"backspaces in a row are one step",
         [](TextEditing& t) {
             t.user.Click(t.EndOfText());
             for (int i = 0; i < 3; ++i) t.user.Press(Keys::Back);
         },
         {"alpha beta"}},
        {"a paste and a cut are a step each",
         [](TextEditing& t) {
             Forms::Clipboard::SetText("!");
             t.user.Click(t.EndOfText());
             t.user.Press(Keys::Control | Keys::V);
             t.user.Press(Keys::Control | Keys::A);
             t.user.Press(Keys::Control | Keys::X);
         },
         {"alpha beta!", "alpha beta"}},
    };
    for (const Case& c : cases) {
        txt->SetText("alpha beta");
        c.edit(*this);
        const std::string edited = txt->GetText();
        for (const std::string& expected : c.undone) {
            user.Press(Keys::Control | Keys::Z);
            EXPECT_EQ(txt->GetText(), expected) << c.name;
        }
        // Nothing more to undo; redo walks forward to the edited text, by either key.
        user.Press(Keys::Control | Keys::Z);
        EXPECT_EQ(txt->GetText(), "alpha beta") << c.name;
        for (size_t i = 0; i < c.undone.size(); ++i)
            user.Press(i % 2 == 0 ? Keys::Control | Keys::Y : Keys::Control | Keys::Shift | Keys::Z);
        EXPECT_EQ(txt->GetText(), edited) << c.name;
    }
}

TEST_F(TextEditing, ATextSetByTheProgramStartsTheHistoryAfresh) {
    TypeAtEnd("1");
    txt->SetText("set");
    user.Press(Keys::Control | Keys::Z);
    EXPECT_EQ(txt->GetText(), "set");
    // An undo raises TextChanged like any edit.
    TypeAtEnd("2");
    int changes = 0;
    txt->AddTextChanged(System::Delegate<const System::EventArgs&>::FromCallable(
        [&changes](System::Object*, const System::EventArgs&) { ++changes; }, txt.get()));
    user.Press(Keys::Control | Keys::Z);
    EXPECT_EQ(txt->GetText(), "set");
    EXPECT_EQ(changes, 1);
}

TEST_F(TextEditing, ADoubleClickSelectsTheWordANumberWithItsPointTripleClickAll) {
    struct Case {
        const char* text;
        int x;  // where in the text area, from its left; -1: past the end
        const char* selected;
    } cases[] = {
        {"1.19", 3, "1.19"},
        {"3,5 m", 3, "3,5"},
        {"alpha beta", 5, "alpha"},
        {"alpha beta", -1, "beta"},
        {"length 6.25  ", -1, "6.25"},
        {"end.", -1, "end"},
    };
    for (const Case& c : cases) {
        txt->SetText(c.text);
        const int x = c.x < 0 ? txt->GetWidth() - 6 : txt->GetTextRectangle().X + c.x;
        user.DoubleClick(user.PointOf(*txt, {x, 11}));
        EXPECT_EQ(txt->GetSelectedText(), c.selected) << c.text;
    }
    txt->SetText("alpha beta");
    user.TripleClick(user.PointOf(*txt, {txt->GetTextRectangle().X + 3, 11}));
    EXPECT_EQ(txt->GetSelectedText(), "alpha beta");
}

}  // namespace
}  // namespace InputTests
