// A bound window used as a person uses it: typed text to stored values and back, refusals shown
// at the control, units, other editors of the same plank.
#include <gtest/gtest.h>

#include "platform/forms/BalloonTip.h"
#include "platform/forms/Painting.h"
#include "tests/binding/BindingFixture.h"

namespace BindingTests {
namespace {

// Text typed over the length in a unit, and the metres stored.
struct TypedCase {
    const char* unit;
    const char* typed;
    double stored;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << "\"" << c.typed << "\" " << c.unit; }

class TypedLength : public BoundWindow, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedLength, IsStoredExactlyInMetresWithOneEventAKeystrokeAndLeftAsTyped) {
    const TypedCase& c = GetParam();
    user.ChooseItem(*units, c.unit);
    user.Click(*length);
    user.Press(Keys::Control | Keys::A);
    log.Clear();
    for (const char character : std::string(c.typed)) {
        const size_t before = Changes().size();
        user.Type(std::string(1, character));
        EXPECT_LE(Changes().size(), before + 1) << "after '" << character << "': " << testing::PrintToString(Changes());
    }
    EXPECT_EQ(Length(), c.stored) << "exactly, not a hair beside it";
    EXPECT_EQ(length->GetText(), c.typed) << "the text stays as typed";
    EXPECT_EQ(lengthBinding->GetError(), "");
    EXPECT_EQ(length->GetForeColor(), System::Drawing::Color::ControlText());
}

INSTANTIATE_TEST_SUITE_P(Units, TypedLength,
                         ::testing::Values(TypedCase{"cm", "725", 7.25}, TypedCase{"in", "100", 2.54},
                                           TypedCase{"m", " 8 ", 8}, TypedCase{"cm", "0.07", 0.0007},
                                           TypedCase{"cm", "7", 0.07}, TypedCase{"mm", "1", 0.001},
                                           TypedCase{"ft", "1", 0.3048}, TypedCase{"m", "7.0000004", 7},
                                           TypedCase{"m", "+7.5", 7.5}));

// Texts the length refuses, and why.
struct RefusedCase {
    const char* typed;
    const char* error;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << "\"" << c.typed << "\""; }

class RefusedLength : public BoundWindow, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLength, KeepsTheInstanceAndMarksTheTextWithTheReason) {
    const RefusedCase& c = GetParam();
    PasteOver(*length, c.typed);
    EXPECT_EQ(Length(), 6);
    EXPECT_EQ(length->GetText(), c.typed) << "the text stays for the user to mend";
    EXPECT_EQ(lengthBinding->GetError(), c.error);
    EXPECT_EQ(length->GetForeColor(), Forms::Painting::Theme::ErrorText());
    EXPECT_EQ(Changes(), Lines{});
    EXPECT_EQ(log.GetLines(), Lines{std::string("error Length: ") + c.error});

    user.Press(Keys::Escape);
    EXPECT_EQ(length->GetText(), "6") << "Escape shows the instance's value";
    EXPECT_EQ(lengthBinding->GetError(), "");
    EXPECT_EQ(length->GetForeColor(), System::Drawing::Color::ControlText());
    EXPECT_EQ(log.GetLines().back(), "error Length: ");
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedLength,
                         ::testing::Values(RefusedCase{"", "Enter a number."},
                                           RefusedCase{"abc", "\"abc\" is not a number."},
                                           RefusedCase{"7m", "\"7m\" is not a number."},
                                           RefusedCase{"0", "The value must be greater than 0."},
                                           RefusedCase{"-2", "The value must be greater than 0."},
                                           RefusedCase{"1e999", "\"1e999\" is out of range."},
                                           RefusedCase{"nan", "The value must be a finite number."},
                                           RefusedCase{"0.0000001", "The value must be greater than 0."}));

std::string PopupText(const Forms::Form& window) {
    auto tip = std::dynamic_pointer_cast<Forms::BalloonTip>(window.GetPopup());
    return tip ? tip->GetText() : "(no balloon)";
}

TEST_F(BoundWindow, EnterShowsTheReasonInABalloonAndLeavingShowsTheValue) {
    TypeOver(*length, "abc");
    EXPECT_EQ(PopupText(window), "(no balloon)") << "typing alone shows no balloon";
    user.Press(Keys::Enter);
    EXPECT_EQ(PopupText(window), "\"abc\" is not a number.");
    const auto below = length->RectangleToWindow(length->GetClientRectangle());
    EXPECT_GE(window.GetPopup()->GetTop(), below.Bottom()) << "at the control, below it";

    user.Click(*name);
    EXPECT_EQ(PopupText(window), "(no balloon)");
    EXPECT_EQ(length->GetText(), "6");
    EXPECT_EQ(lengthBinding->GetError(), "");

    TypeOver(*length, "9");
    user.Press(Keys::Enter);
    EXPECT_EQ(PopupText(window), "(no balloon)") << "no balloon without an error";
    EXPECT_EQ(Length(), 9);
}

TEST_F(BoundWindow, TheNextGoodEditClearsTheError) {
    TypeOver(*length, "7x");
    EXPECT_NE(lengthBinding->GetError(), "");
    user.Type("\b");
    EXPECT_EQ(lengthBinding->GetError(), "");
    EXPECT_EQ(Length(), 7);
    EXPECT_EQ(log.GetLines().back(), "error Length: ");
}

// An edit made elsewhere, and what the bound control then shows (the length in cm).
struct ElsewhereCase {
    const char* accessString;
    const char* text;
    std::string (*shown)(const BoundWindow&);
    const char* expected;
};

void PrintTo(const ElsewhereCase& c, std::ostream* out) { *out << c.accessString << " = " << c.text; }

class PaneEdit : public BoundWindow, public ::testing::WithParamInterface<ElsewhereCase> {};

TEST_P(PaneEdit, ShowsAtOnceInTheBoundControl) {
    const ElsewhereCase& c = GetParam();
    user.ChooseItem(*units, "cm");
    pane->EditValue(c.accessString, c.text);
    EXPECT_EQ(c.shown(*this), c.expected);
}

std::string KindShown(const BoundWindow& w) {
    return w.kind->GetText() + "/" + std::to_string(w.kind->GetSelectedIndex());
}

INSTANTIATE_TEST_SUITE_P(
    Values, PaneEdit,
    ::testing::Values(ElsewhereCase{"Length", "2.5", [](const BoundWindow& w) { return w.length->GetText(); }, "250"},
                      ElsewhereCase{"Kind", "Timber", &KindShown, "Timber/1"},
                      ElsewhereCase{"Kind", "Granite", &KindShown, "Granite/-1"},
                      ElsewhereCase{"Flag", "True",
                                    [](const BoundWindow& w) { return std::string(w.flag->GetChecked() ? "on" : "off"); },
                                    "on"},
                      ElsewhereCase{"Name", "B-7", [](const BoundWindow& w) { return w.name->GetText(); }, "B-7"}),
    [](const auto& info) { return std::string(info.param.accessString) + std::to_string(info.index); });

TEST_F(BoundWindow, AUnitChangeShowsTheValuesAnewAndWritesNothing) {
    log.Clear();
    for (const auto& [unit, shown] : {std::pair{"cm", "600"}, {"ft", "19.68504"}, {"mm", "6000"}, {"km", "0.006"},
                                      {"m", "6"}}) {
        user.ChooseItem(*units, unit);
        EXPECT_EQ(length->GetText(), shown) << unit;
        EXPECT_EQ(unitLabel->GetText(), unit);
    }
    EXPECT_EQ(Changes(), Lines{}) << "no value changed";
    EXPECT_EQ(Length(), 6);
}

TEST_F(BoundWindow, AShownLengthReadsBackToTheVeryValueStored) {
    for (const double metres : {19.685039, 0.1, 0.333333, 1234.567891, 1e-6}) {
        for (const char* unit : {"m", "cm", "in", "ft", "mi"}) {
            plank->SetValue("Length", metres);
            user.ChooseItem(*units, unit);
            const std::string shown = length->GetText();
            TypeOver(*length, shown);
            EXPECT_EQ(Length(), metres) << metres << " shown in " << unit << " as " << shown;
        }
    }
}

TEST_F(BoundWindow, TheOtherControlsWriteTheirValues) {
    user.ChooseItem(*kind, "Concrete");
    user.Click(*flag);
    TypeOver(*name, "Beam 2");
    EXPECT_EQ(log.GetLines(), (Lines{"Kind = Concrete", "Flag = True", "Name = B", "Name = Be", "Name = Bea", "Name = Beam",
                                     "Name = Beam ", "Name = Beam 2"}));
}

TEST_F(BoundWindow, AChoiceOrAFlagTheInstanceRefusesGoesBackAndSaysWhyInABalloon) {
    auto strict = std::make_shared<StrictPlank>(plank);
    bindings.SetInstance(strict);
    user.ChooseItem(*kind, "Concrete");
    EXPECT_EQ(kind->GetText(), "Steel");
    EXPECT_EQ(PopupText(window), "Not for this plank.");
    user.Click(*flag);
    EXPECT_FALSE(flag->GetChecked());
    EXPECT_EQ(PopupText(window), "Not for this plank.");
    EXPECT_EQ(Changes(), Lines{});
    user.ChooseItem(*kind, "Timber");
    EXPECT_EQ(Changes(), Lines{"Kind = Timber"});
}

TEST_F(BoundWindow, TwoControlsOnOnePropertyStayInStepWithoutALoop) {
    auto millimetres = std::make_shared<Forms::TextBox>();
    Place(millimetres, 10, 230, 100, 22);
    bindings.Bind(millimetres, "Length", {.shownIn = LengthUnit::Fixed("mm"), .storedIn = LengthUnit::Fixed("m")});
    EXPECT_EQ(millimetres->GetText(), "6000");
    log.Clear();
    TypeOver(*length, "7.5");
    EXPECT_EQ(millimetres->GetText(), "7500");
    EXPECT_EQ(Changes(), (Lines{"Length = 7", "Length = 7.5"})) << "\"7.\" means 7 too";
    log.Clear();
    TypeOver(*millimetres, "250");
    EXPECT_EQ(length->GetText(), "0.25");
    EXPECT_EQ(Changes(), (Lines{"Length = 0.002", "Length = 0.025", "Length = 0.25"}));
    EXPECT_EQ(millimetres->GetText(), "250");
}

}  // namespace
}  // namespace BindingTests
