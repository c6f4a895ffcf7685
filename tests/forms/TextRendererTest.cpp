// Text the renderer is handed, whatever its bytes: drawn and measured as the replacement
// character where Cairo or the font refuses it, and never a failure that outlives the text.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/TextRenderer.h"

namespace {

namespace Forms = System::Windows::Forms;
using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;
using Forms::TextRenderer;

// Each text drawn on one line of its own, one after another on the same Cairo context.
std::unique_ptr<Bitmap> Draw(const std::vector<std::string>& lines, const std::vector<Forms::TextAlign>& aligns = {},
                             int width = 300) {
    auto bitmap = std::make_unique<Bitmap>(width, 24 * static_cast<int>(lines.size()));
    bitmap->Clear(Color::White());
    cairo_t* cr = cairo_create(bitmap->Surface());
    for (size_t i = 0; i < lines.size(); ++i)
        TextRenderer::DrawText(cr, lines[i], {4, 24 * static_cast<int>(i), width - 8, 24}, Color::Black(),
                               i < aligns.size() ? aligns[i] : Forms::TextAlign::Left);
    cairo_destroy(cr);
    bitmap->MarkDirty();
    return bitmap;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.Data(), b.Data(), static_cast<size_t>(a.Stride() * a.GetHeight())) == 0;
}

int Inked(const Bitmap& bitmap, Rectangle area) {
    int count = 0;
    for (int y = area.Y; y < area.Bottom(); ++y)
        for (int x = area.X; x < area.Right(); ++x)
            if (bitmap.GetPixel(x, y) != Color::White()) ++count;
    return count;
}

const std::string kReplacement = "\xEF\xBF\xBD";

struct BadTextCase {
    const char* name;
    std::string text;
    std::string shownAs;  // valid text that looks and measures the same
};

class BadText : public testing::TestWithParam<BadTextCase> {};

TEST_P(BadText, IsShownAsTheReplacementAndLeavesTheNextTextWhole) {
    if (!TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    const auto& c = GetParam();
    const auto helloBefore = TextRenderer::MeasureText("Hello");
    EXPECT_EQ(TextRenderer::MeasureText(c.text), TextRenderer::MeasureText(c.shownAs));
    EXPECT_EQ(TextRenderer::GetCaretOffsets(c.text), TextRenderer::GetCaretOffsets(c.shownAs));
    // The text after it on the same context, and the next measuring, come out as ever.
    const auto bad = Draw({c.text, "Hello"});
    const auto good = Draw({c.shownAs, "Hello"});
    EXPECT_TRUE(SamePixels(*bad, *good));
    EXPECT_GT(Inked(*bad, {0, 0, 300, 24}), 20) << "the replacement glyph is drawn";
    EXPECT_GT(Inked(*bad, {0, 24, 300, 24}), 20) << "the next text is drawn";
    EXPECT_EQ(TextRenderer::MeasureText("Hello"), helloBefore);
    EXPECT_GT(helloBefore.Width, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadText,
    testing::Values(BadTextCase{"ACutSequence", "a\xC3" "b", "a" + kReplacement + "b"},
                    BadTextCase{"StrayContinuationBytes", "a\x80\x80" "b", kReplacement + "b"},  // one caret stop
                    BadTextCase{"AnInvalidLeadByte", "a\xFF" "b", "a" + kReplacement + "b"},
                    BadTextCase{"AnOverlongForm", "a\xC0\xAF" "b", "a" + kReplacement + "b"},
                    BadTextCase{"AnEncodedSurrogate", "a\xED\xA0\x80" "b", "a" + kReplacement + "b"},
                    BadTextCase{"TheNoncharacterFDD0", "a\xEF\xB7\x90" "b", "a" + kReplacement + "b"},
                    BadTextCase{"TheNoncharacterFFFF", "a\xEF\xBF\xBF" "b", "a" + kReplacement + "b"},
                    BadTextCase{"TheNoncharacter1FFFE", "a\xF0\x9F\xBF\xBE" "b", "a" + kReplacement + "b"},
                    BadTextCase{"ANulCharacter", std::string("a\0b", 3), "a" + kReplacement + "b"},
                    BadTextCase{"OnlyBadBytes", "\xC3", kReplacement}),
    [](const auto& info) { return std::string(info.param.name); });

// A long text is drawn glyph by glyph where it can be seen; the pixels are those of the whole
// text laid out at once (a right-aligned text starting at the same pixel takes that path).
TEST(LongText, DrawnWhereSeenHasThePixelsOfTheWholeText) {
    if (!TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    std::string text;
    while (text.size() < 400) text += "Träger élément \xEF\xB7\x90 beam ";
    const double width = TextRenderer::GetCaretOffsets(text).back();
    const int start = -300;  // most of it off to the left, as in a scrolled text box
    const int right = start + static_cast<int>(std::lround(width));
    ASSERT_EQ(std::lround(right - width), start) << "both start on the same pixel";
    // Drawn with the text's caret stops measured (as a text box has them) and without.
    for (const bool measured : {true, false})
    for (const int visibleFrom : {0, 500, 1200}) {
        TextRenderer::GetCaretStops(measured ? text : std::string("other"));
        auto draw = [&](Forms::TextAlign align, Rectangle bounds) {
            auto bitmap = std::make_unique<Bitmap>(300, 24);
            bitmap->Clear(Color::White());
            cairo_t* cr = cairo_create(bitmap->Surface());
            cairo_translate(cr, -visibleFrom, 0);
            cairo_rectangle(cr, visibleFrom, 0, 300, 24);
            cairo_clip(cr);
            TextRenderer::DrawText(cr, text, bounds, Color::Black(), align);
            cairo_destroy(cr);
            bitmap->MarkDirty();
            return bitmap;
        };
        const auto seen = draw(Forms::TextAlign::Left, {start, 0, 3000, 24});
        const auto whole = draw(Forms::TextAlign::Right, {start, 0, right - start, 24});
        EXPECT_TRUE(SamePixels(*seen, *whole)) << "visible from " << visibleFrom << (measured ? ", measured" : "");
        EXPECT_GT(Inked(*seen, {0, 0, 300, 24}), 100) << "visible from " << visibleFrom;
    }
}

// The stops of a text measured after another text are those of the text measured alone, however
// the two differ: the part they share is taken over only up to the last whole character.
struct EditCase {
    const char* name;
    std::string before;
    std::string after;
};

class CaretStopsAfterAnEdit : public testing::TestWithParam<EditCase> {};

TEST_P(CaretStopsAfterAnEdit, AreThoseOfTheTextMeasuredAlone) {
    const auto& c = GetParam();
    TextRenderer::GetCaretStops("\x01 unrelated");
    const auto alone = TextRenderer::GetCaretStops(c.after);
    const std::vector<double> x = alone->x;
    const std::vector<size_t> at = alone->at;
    TextRenderer::GetCaretStops(c.before);
    const auto edited = TextRenderer::GetCaretStops(c.after);
    EXPECT_EQ(edited->x, x);
    EXPECT_EQ(edited->at, at);
    EXPECT_EQ(edited->text, c.after);
}

const std::string kLong = "Träger élément beam poutre viga Träger élément beam poutre viga";

INSTANTIATE_TEST_SUITE_P(
    Table, CaretStopsAfterAnEdit,
    testing::Values(EditCase{"TypedAtTheEnd", kLong, kLong + "x"},
                    EditCase{"DeletedAtTheEnd", kLong + "x", kLong},
                    EditCase{"TypedInTheMiddle", kLong, kLong.substr(0, 20) + "\xC3\xA9" + kLong.substr(20)},
                    EditCase{"DeletedInTheMiddle", kLong, kLong.substr(0, 20) + kLong.substr(22)},
                    EditCase{"AContinuationByteJoinsTheLastCharacter", "x\xC3\xA9", "x\xC3\xA9\xA9"},
                    EditCase{"ACutSequenceCompleted", "ab\xC3", "ab\xC3\xA9"},
                    EditCase{"ANoncharacterTyped", kLong, kLong + "\xEF\xB7\x90"},
                    EditCase{"EverythingReplaced", kLong, "other"},
                    EditCase{"Emptied", kLong, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
