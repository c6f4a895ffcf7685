// Texts quoted in messages: cut on a character boundary, always valid UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/Utf8.h"

namespace {

using System::Text::Utf8::IsValid;
using System::Text::Utf8::Shorten;

struct ShortenCase {
    const char* name;
    std::string text;
    size_t limit;
    std::string shown;
};

class ShortenTest : public testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenTest, CutsOnACharacterBoundaryAndGivesValidUtf8) {
    const auto& c = GetParam();
    const std::string shown = Shorten(c.text, c.limit);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(IsValid(shown));
}

const std::string kE = "\xC3\xA9";        // é, two bytes
const std::string kEuro = "\xE2\x82\xAC";  // €, three bytes
const std::string kClef = "\xF0\x9D\x84\x9E";  // U+1D11E, four bytes
const std::string kReplacement = "\xEF\xBF\xBD";

std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortenTest,
    testing::Values(
        ShortenCase{"ShortTextAsItIs", "abc", 40, "abc"},
        ShortenCase{"EmptyText", "", 5, ""},
        ShortenCase{"ExactlyTheLimitIsNotCut", "abcde", 5, "abcde"},
        ShortenCase{"OneOverTheLimitIsCut", "abcdef", 5, "abcde..."},
        ShortenCase{"TwoByteCharactersCountAsOne", "a" + Times(kE, 25), 40, "a" + Times(kE, 25)},
        ShortenCase{"TwoByteCharactersCutWhole", "a" + Times(kE, 25), 10, "a" + Times(kE, 9) + "..."},
        ShortenCase{"ThreeAndFourByteCharactersCutWhole", kEuro + kClef + kEuro + kClef, 3, kEuro + kClef + kEuro + "..."},
        ShortenCase{"ControlCharactersBecomeQuestionMarks", "a\tb\nc", 40, "a?b?c"},
        ShortenCase{"ACutSequenceBecomesTheReplacement", "ab\xC3", 40, "ab" + kReplacement},
        ShortenCase{"StrayBytesBecomeTheReplacement", "\x80" "a\xFF", 40, kReplacement + "a" + kReplacement},
        ShortenCase{"NoncharactersAreKept", "\xEF\xB7\x90", 40, "\xEF\xB7\x90"},
        ShortenCase{"ZeroLimitShowsOnlyTheMark", "abc", 0, "..."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
