// Reading text strictly: UTF-8 taken by code point, and what an XML document may hold, its
// encodings and its references. What is not well-formed is refused, never read as something
// else.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/Exception.h"
#include "platform/system/Utf8.h"
#include "platform/system/XmlDocumentLoader.h"
#include "platform/system/XmlTextDecoder.h"
#include "platform/system/XmlWriter.h"

namespace {

using namespace std::string_view_literals;
using System::Xml::XmlTextDecoder;
namespace Utf8 = System::Text::Utf8;

// Both checks of UTF-8 agree on what is UTF-8; the XML one also refuses characters XML does
// not carry. Each case is also tried behind a block of plain ASCII, which the XML check skims.
TEST(TextDecoding, MalformedUtf8IsRefusedByEveryCheck) {
    const struct {
        const char* name;
        std::string_view bytes;
        bool utf8;
        bool xml;
    } cases[] = {
        {"Ascii", "abc", true, true},
        {"TwoBytes", "\xC3\xA9", true, true},
        {"ThreeBytes", "\xE2\x82\xAC", true, true},
        {"FourBytes", "\xF0\x9F\x99\x82", true, true},
        {"Highest", "\xF4\x8F\xBF\xBF", true, true},
        {"OverlongTwo", "\xC0\x81", false, false},
        {"OverlongThree", "\xE0\x81\x81", false, false},
        {"OverlongThreeOfATwoByteCharacter", "\xE0\x9F\xBF", false, false},
        {"LowestThree", "\xE0\xA0\x80", true, true},
        {"OverlongFour", "\xF0\x80\x81\x81", false, false},
        {"Surrogate", "\xED\xA0\x80", false, false},
        {"BeyondUnicode", "\xF4\x90\x80\x80", false, false},
        {"StrayContinuation", "a\x80", false, false},
        {"MissingContinuation", "\xC3" "a", false, false},
        {"CutShort", "\xE2\x82", false, false},
        {"FiveByteLead", "\xF8\x88\x80\x80\x80", false, false},
        {"ControlCharacter", "a\x01", true, false},
        {"NotACharacter", "\xEF\xBF\xBE", true, false},
    };
    for (const auto& c : cases) {
        for (const std::string& text : {std::string(c.bytes), std::string(64, 'x') + std::string(c.bytes)}) {
            SCOPED_TRACE(std::string(c.name) + (text.size() > 64 ? " after ASCII" : ""));
            EXPECT_EQ(Utf8::IsValid(text), c.utf8);
            EXPECT_EQ(System::Xml::XmlWriter::IsValidText(text), c.xml);
            if (c.utf8)
                EXPECT_NO_THROW(Utf8::Decode(text));
            else
                EXPECT_THROW(Utf8::Decode(text), System::ArgumentException);
        }
    }
}

TEST(TextDecoding, CodePointsEncodeAndDecodeBackAndSurrogatesAreRefused) {
    for (char32_t c : {U'\0', U'A', U'\u00E9', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        const std::string encoded = Utf8::Encode(c);
        EXPECT_EQ(Utf8::Decode(encoded), std::vector<char32_t>{c}) << static_cast<unsigned>(c);
    }
    for (char32_t c : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000)})
        EXPECT_THROW(Utf8::Encode(c), System::ArgumentException) << static_cast<unsigned>(c);
}

TEST(TextDecoding, StepsGoByWholeCodePoints) {
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82";  // a é € and a face: 0 1 3 6 10
    const struct {
        size_t offset, next, previous, floor;
    } cases[] = {{0, 1, 0, 0}, {1, 3, 0, 1}, {3, 6, 1, 3}, {6, 10, 3, 6}, {10, 10, 6, 10}, {99, 10, 6, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(Utf8::Next(text, c.offset), c.next);
        EXPECT_EQ(Utf8::Previous(text, c.offset), c.previous);
        EXPECT_EQ(Utf8::Floor(text, c.offset), c.floor);
    }
    // Inside a character, the floor is its start.
    for (const auto& [inside, start] : {std::pair<size_t, size_t>{2, 1}, {4, 3}, {5, 3}, {7, 6}, {9, 6}})
        EXPECT_EQ(Utf8::Floor(text, inside), start) << inside;
}

TEST(TextDecoding, ReferencesExpandOnlyToCharactersXmlAllows) {
    const struct {
        const char* raw;
        bool resolves;
        std::string resolved;  // or part of the problem
    } cases[] = {
        {"a&lt;b&gt;c&amp;d&apos;e&quot;", true, "a<b>c&d'e\""},
        {"&#65;&#x41;&#x0000041;&#00065;", true, "AAAA"},
        {"&#xE9;&#x20AC;&#x10FFFF;", true, "\xC3\xA9\xE2\x82\xAC\xF4\x8F\xBF\xBF"},
        {"&#x100000041;", false, "malformed"},
        {"&#4294967361;", false, "malformed"},
        {"&#x110000;", false, "malformed"},
        {"&#X41;", false, "malformed"},
        {"&#x;", false, "malformed"},
        {"&#12a;", false, "malformed"},
        {"&#0;", false, "does not allow"},
        {"&#xD800;", false, "does not allow"},
        {"&#xFFFE;", false, "does not allow"},
        {"&#1;", false, "does not allow"},
        {"&nbsp;", false, "not defined"},
        {"a & b", false, "starts no reference"},
        {"a &amp", false, "starts no reference"},
        {"&;", false, "starts no reference"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        std::string resolved, problem;
        EXPECT_EQ(XmlTextDecoder::ResolveReferences(c.raw, resolved, problem), c.resolves);
        if (c.resolves)
            EXPECT_EQ(resolved, c.resolved);
        else
            EXPECT_NE(problem.find(c.resolved), std::string::npos) << problem;
    }
}

TEST(TextDecoding, WideEncodingsAreDecodedStrictly) {
    using Encoding = XmlTextDecoder::Encoding;
    const struct {
        const char* name;
        std::string_view bytes;
        Encoding encoding;
        const char* utf8;  // nullptr: refused
    } cases[] = {
        {"Utf16Le", "\xFF\xFE" "A\0\xE9\0"sv, Encoding::Utf16Le, "A\xC3\xA9"},
        {"Utf16Be", "\xFE\xFF\0A\x20\xAC"sv, Encoding::Utf16Be, "A\xE2\x82\xAC"},
        {"Utf16Pair", "\xFF\xFE\x3D\xD8\x42\xDE"sv, Encoding::Utf16Le, "\xF0\x9F\x99\x82"},
        {"Utf32Le", "\xFF\xFE\0\0\x42\xF6\x01\0"sv, Encoding::Utf32Le, "\xF0\x9F\x99\x82"},
        {"Utf32Be", "\0\0\xFE\xFF\0\0\0A"sv, Encoding::Utf32Be, "A"},
        {"LoneHighSurrogate", "\xFF\xFE\x3D\xD8" "A\0"sv, Encoding::Utf16Le, nullptr},
        {"HighSurrogateAtTheEnd", "\xFF\xFE\x3D\xD8"sv, Encoding::Utf16Le, nullptr},
        {"ReversedPair", "\xFF\xFE\x42\xDE\x3D\xD8"sv, Encoding::Utf16Le, nullptr},
        {"TwoLowSurrogates", "\xFF\xFE\x00\xDC\x00\xDC"sv, Encoding::Utf16Le, nullptr},
        {"HalfAUnitLeft", "\xFF\xFE" "A\0B"sv, Encoding::Utf16Le, nullptr},
        {"Utf32BeyondUnicode", "\xFF\xFE\0\0\0\0\x11\0"sv, Encoding::Utf32Le, nullptr},
        {"Utf32Surrogate", "\xFF\xFE\0\0\0\xD8\0\0"sv, Encoding::Utf32Le, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlTextDecoder::DetectEncoding(c.bytes), c.encoding);
        std::string utf8, problem;
        EXPECT_EQ(XmlTextDecoder::ToUtf8(c.bytes, c.encoding, utf8, problem), c.utf8 != nullptr) << problem;
        if (c.utf8)
            EXPECT_EQ(utf8, c.utf8);
        else
            EXPECT_FALSE(problem.empty());
    }
}

// The document loader puts the pieces together: a document holding any of the faults above is
// not well-formed, whatever the parser would make of it.
TEST(TextDecoding, ADocumentWithMalformedTextIsNotWellFormed) {
    using Status = System::Xml::XmlDocumentLoader::Status;
    const struct {
        const char* name;
        std::string_view bytes;
        const char* value;  // the element's attribute v or else its text; nullptr: not well-formed
    } cases[] = {
        {"Plain", "<a>caf\xC3\xA9 &#x41;</a>"sv, "caf\xC3\xA9 A"},
        {"InAnAttribute", "<a v=\"&#x41;&lt;\"/>"sv, "A<"},
        {"Utf16", "\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0"sv, "\xC3\xA9"},
        {"OverlongUtf8", "<a>\xE0\x81\x81</a>"sv, nullptr},
        {"ReferenceBeyondUnicode", "<a>&#x100000041;</a>"sv, nullptr},
        {"ReferenceToNothing", "<a>x&#0;y</a>"sv, nullptr},
        {"UnknownEntity", "<a>&nbsp;</a>"sv, nullptr},
        {"LoneSurrogateInUtf16", "\xFF\xFE<\0a\0>\0\x00\xD8<\0/\0a\0>\0"sv, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes(c.bytes), decoded, problem;
        pugi::xml_document document;
        const Status status =
            System::Xml::XmlDocumentLoader::Load(document, bytes.data(), bytes.size(), decoded, 0, problem);
        EXPECT_EQ(status, c.value ? Status::Loaded : Status::NotWellFormed) << problem;
        const pugi::xml_node element = document.document_element();
        if (c.value)
            EXPECT_STREQ(element.attribute("v") ? element.attribute("v").value() : element.text().get(), c.value);
        else
            EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
