/*
 * Checks the text form of the ZEL values: formatting, strict and lenient reading, error messages
 * and kind names. Two tables drive the main tests, one of values paired with their exact text and
 * one of texts that must be refused with a given reason. The value type behaves as a variant, so a
 * read value is checked for the alternative it holds as well as for its content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/system/Exception.h"
#include "platform/zel/ZelValueKind.h"

namespace {

using namespace Corvane::ZelObjects;

struct TextCase {
    ZelValueKind kind;
    ZelValue value;
    const char* text;
};

// Each value formats to its text and the text reads back to the same value.
const TextCase kTexts[] = {
    {ZelValueKind::String, std::string(" padded <&> "), " padded <&> "},
    {ZelValueKind::String, std::string(""), ""},
    {ZelValueKind::Integer, std::int32_t{-2147483647 - 1}, "-2147483648"},
    {ZelValueKind::Integer, std::int32_t{2147483647}, "2147483647"},
    {ZelValueKind::Double, 0.1, "0.1"},
    {ZelValueKind::Double, -0.0, "-0"},
    {ZelValueKind::Double, 1e300, "1e+300"},
    {ZelValueKind::Double, 5e-324, "5e-324"},
    {ZelValueKind::Double, std::numeric_limits<double>::infinity(), "inf"},
    {ZelValueKind::Double, -std::numeric_limits<double>::infinity(), "-inf"},
    {ZelValueKind::Boolean, true, "True"},
    {ZelValueKind::Boolean, false, "False"},
    {ZelValueKind::Point, ZelPoint{1, -2.5, 0.30000000000000004}, "1,-2.5,0.30000000000000004"},
};

// Goes through each row in both directions: the value must give exactly the text, and the text,
// read with the row's kind, must give the value. The kind has to be passed in because the text
// alone is ambiguous: "1" could be a string, an integer or a double.
TEST(ZelValueText, FormatsAndReadsBackEveryKind) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatZelValue(c.value), c.text);
        const ZelValue back = ParseZelValue(c.kind, c.text);
        EXPECT_TRUE(ZelValuesEqual(back, c.value));
        // -0.0 == 0.0 holds in C++, so a comparison by value can miss a lost minus sign. The sign
        // bit tells "-0" from "0".
        if (const double* d = std::get_if<double>(&back)) {
            EXPECT_EQ(std::signbit(*d), std::signbit(std::get<double>(c.value)));
        }
    }
    // NaN is unequal to itself under ==, so it is tested with isnan instead of having a row in the
    // table.
    EXPECT_TRUE(
        std::isnan(std::get<double>(ParseZelValue(ZelValueKind::Double, FormatZelValue(std::nan(""))))));
    // A value that holds nothing formats like the empty string.
    EXPECT_EQ(FormatZelValue(ZelValue{}), "");
}

TEST(ZelValueText, ReadsLenientForms) {
    // The surrounding blank, the plus sign and the line break are all accepted here, while "++1"
    // is refused below.
    EXPECT_EQ(ParseZelValue(ZelValueKind::Integer, " +42\n"), ZelValue(std::int32_t{42}));
    EXPECT_EQ(ParseZelValue(ZelValueKind::Double, "\t2.5E3 "), ZelValue(2500.0));
    EXPECT_EQ(ParseZelValue(ZelValueKind::Boolean, "true"), ZelValue(true));
    EXPECT_EQ(ParseZelValue(ZelValueKind::Boolean, "0"), ZelValue(false));
    EXPECT_EQ(ParseZelValue(ZelValueKind::Point, " 1 , 2,3 "), ZelValue(ZelPoint{1, 2, 3}));
}

struct BadText {
    ZelValueKind kind;
    const char* text;
    const char* reason;
};

// 2147483648 is one above the largest 32-bit integer, so it is reported as out of range, not as
// malformed; 1e999 does the same for a double.
const BadText kBadTexts[] = {
    {ZelValueKind::Integer, "", "is not an integer."},
    {ZelValueKind::Integer, "12abc", "is not an integer."},
    {ZelValueKind::Integer, "1.5", "is not an integer."},
    {ZelValueKind::Integer, "2147483648", "is outside the range of a 32-bit integer."},
    {ZelValueKind::Integer, "++1", "is not an integer."},
    {ZelValueKind::Double, "", "is not a number."},
    {ZelValueKind::Double, "1,5", "is not a number."},
    {ZelValueKind::Double, "0x10", "is not a number."},
    {ZelValueKind::Double, "1e999", "is outside the range of a double."},
    {ZelValueKind::Boolean, "yes", "is not a Boolean value (True or False)."},
    {ZelValueKind::Point, "1,2", "is not a point (x,y,z)."},
    {ZelValueKind::Point, "1,2,3,4", "is not a point (x,y,z)."},
    {ZelValueKind::Point, "1,,3", "is not a point (x,y,z): '' is not a number."},
};

TEST(ZelValueText, RefusesTextsThatAreNoValueOfTheKind) {
    for (const BadText& c : kBadTexts) {
        SCOPED_TRACE(c.text);
        try {
            ParseZelValue(c.kind, c.text);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const System::ArgumentException& e) {
            // The message quotes the text as given and then the reason, for example '12abc' is not
            // an integer.
            EXPECT_EQ(e.Message(), "'" + std::string(c.text) + "' " + c.reason);
        }
    }
}

TEST(ZelValueText, KindNamesReadBack) {
    for (auto kind : {ZelValueKind::String, ZelValueKind::Integer, ZelValueKind::Double,
                      ZelValueKind::Boolean, ZelValueKind::Point})
        EXPECT_EQ(ParseZelValueKind(ZelValueKindName(kind)), kind);
    // Kind names are matched by case, unlike the Boolean texts, where both "True" and "true" are
    // read.
    EXPECT_EQ(ParseZelValueKind("string"), std::nullopt);
    EXPECT_EQ(KindOf(ZelValue{}), std::nullopt);
}

}  // namespace
