/*
 * Writes instances to XML and reads them back against a schema. The root element names the schema
 * and the class, and each Value element carries one property by its access string, with the class
 * deciding which kind its text is converted to. Most tests go through the Write, Read and Doc
 * helpers; others use streams on real files. Strict reading throws ZelXmlException on a value that
 * does not fit, while the overload taking a list of skipped values leaves such a value out and
 * goes on. Null, absent and empty are three different states throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/system/Exception.h"
#include "platform/system/XmlWriter.h"
#include "platform/zel/ZelInstanceXmlReader.h"
#include "platform/zel/ZelInstanceXmlWriter.h"
#include "tests/system/FileTestSupport.h"
#include "tests/zel/TestSchema.h"

namespace {

using namespace Corvane::ZelObjects;
using System::Xml::XmlWriter;
using System::Xml::XmlWriterSettings;
using ZelTest::TestSchema;

class ZelInstanceXml : public testing::Test {
protected:
    std::string Write(const IZelInstance& instance, bool indent = false) {
        XmlWriterSettings settings;
        settings.Indent = indent;
        // Leaves out only the XML declaration; the three bytes of the UTF-8 byte order mark are
        // still written, so expected texts have to start with them.
        settings.OmitXmlDeclaration = true;
        XmlWriter writer(settings);
        ZelInstanceXmlWriter().Serialize(writer, instance);
        writer.Flush();
        return writer.GetString();
    }

    // Gives null when the reader finds no instance, so tests check the result before using it.
    // Exceptions from the reader pass through.
    std::shared_ptr<ZelInstance> Read(const std::string& bytes) {
        std::istringstream in(bytes);
        return std::dynamic_pointer_cast<ZelInstance>(ZelInstanceXmlReader(model.schema).Deserialize(in));
    }

    // Wraps the given Value elements in a root for the test schema. The texts are inserted as they
    // are, without escaping, so a test can also pass broken markup.
    static std::string Doc(const std::string& values, const std::string& cls = "Beam") {
        return "<ZelInstance Schema=\"Structural\" Class=\"" + cls + "\">" + values + "</ZelInstance>";
    }

    TestSchema model;
};

TEST_F(ZelInstanceXml, WritesTheDocumentedForm) {
    auto beam = model.NewBeam();
    beam->SetValue("Label", std::string("A&1"));
    // A removed value leaves no element behind. Note, which is present but null, is still written,
    // with IsNull="True", so that a reader can tell the two apart.
    beam->RemoveValue(beam->GetPropertyValue("GUID"));
    EXPECT_EQ(Write(*beam, true),
              "\xEF\xBB\xBF<ZelInstance Schema=\"Structural\" Class=\"Beam\">\n"
              "  <Value Access=\"Label\" Kind=\"String\">A&amp;1</Value>\n"
              "  <Value Access=\"Count\" Kind=\"Integer\">3</Value>\n"
              "  <Value Access=\"Width\" Kind=\"Double\">0.25</Value>\n"
              "  <Value Access=\"Mirror\" Kind=\"Boolean\">False</Value>\n"
              "  <Value Access=\"Origin\" Kind=\"Point\">1,2,3</Value>\n"
              "  <Value Access=\"Note\" Kind=\"String\" IsNull=\"True\" />\n"
              "</ZelInstance>");
}

struct RoundTripCase {
    const char* access;
    ZelValue value;
};

// The strings are ones XML tends to alter or cannot hold: parsers turn CR LF into LF, and control
// characters such as 0x07 or nul are not allowed even as references. The nul string passes its
// length because the constructor would otherwise stop at the nul. The literal with 0x9F is split
// because the following "e" would be read as another hex digit. The smallest integer is written as
// a difference since 2147483648 does not fit an int, and 0.1 + 0.2 needs 17 significant digits to
// come back exactly.
const RoundTripCase kRoundTrips[] = {
    {"Label", std::string("")},
    {"Label", std::string("  ")},
    {"Label", std::string("line\r\nbreak\ttab <&>\"'")},
    {"Label", std::string("Gr\xC3\xB6\xC3\x9F"
                          "e \xF0\x9F\x98\x80")},
    {"Label", std::string("bell\x07 and nul \0 inside", 21)},
    {"Label", std::string("broken \xC3 utf-8")},
    {"Label", ZelValue{}},
    {"Count", std::int32_t{-2147483647 - 1}},
    {"Count", ZelValue{}},
    {"Width", 0.1 + 0.2},
    {"Width", -0.0},
    {"Width", std::numeric_limits<double>::denorm_min()},
    {"Width", -std::numeric_limits<double>::infinity()},
    {"Width", std::nan("")},
    {"Width", ZelValue{}},
    {"Mirror", true},
    {"Mirror", ZelValue{}},
    {"Origin", ZelPoint{-1e-9, 1e20, 0.5}},
    {"Origin", ZelValue{}},
    {"Note", std::string("set")},
};

TEST_F(ZelInstanceXml, RoundTripsEveryKindAndNull) {
    // Both layouts are tried because the line breaks and blanks put between elements must not leak
    // into a value, nor cost the text of two blanks its content.
    for (const bool indent : {false, true}) {
        for (const RoundTripCase& c : kRoundTrips) {
            SCOPED_TRACE(std::string(c.access) + (indent ? " indented" : ""));
            auto beam = model.NewBeam();
            beam->SetValue(c.access, c.value);
            const auto back = Read(Write(*beam, indent));
            ASSERT_TRUE(back);
            // The same definition object is expected, not an equal one, because the reader looks
            // the class up in the schema it was given.
            EXPECT_EQ(back->GetClassDefinition(), model.beam);
            // Without this check a value present only in the result would go unnoticed, as the
            // loop walks just the values that were written.
            ASSERT_EQ(back->GetPropertyValues().size(), beam->GetPropertyValues().size());
            for (const auto& value : beam->GetPropertyValues()) {
                const auto read = back->GetPropertyValue(value->GetAccessString());
                // A plain == would fail for the NaN case, as NaN differs from itself.
                EXPECT_TRUE(ZelValuesEqual(read->GetNativeValue(), value->GetNativeValue()))
                    << value->GetAccessString() << ": " << FormatZelValue(read->GetNativeValue());
                EXPECT_EQ(read->IsNull(), value->IsNull());
            }
        }
    }
}

TEST_F(ZelInstanceXml, ReadOnlyValuesAreRestoredAndStayReadOnly) {
    // Setting GUID through SetNativeValue would throw, so the reader has to store it in another
    // way. The document says nothing about read-only or primitive; both come from the class.
    const auto back = Read(Doc(R"(<Value Access="GUID" Kind="String">beam-0042</Value>)"
                               R"(<Value Access="Origin" Kind="Point">1,2,3</Value>)"));
    EXPECT_EQ(back->GetString("GUID"), "beam-0042");
    EXPECT_TRUE(back->GetPropertyValue("GUID")->IsReadOnly());
    EXPECT_FALSE(back->GetPropertyValue("Origin")->IsPrimitive());
}

TEST_F(ZelInstanceXml, LeftOutValuesAreAbsentAndUnknownOnesAreIgnored) {
    // Depth is unknown to Beam and is passed over. The Other element is too, so its Access="Count"
    // neither sets 9 nor makes the later Count a duplicate. That one has no Kind, and the class
    // supplies Integer; its Extra attribute has no effect.
    const auto back = Read("\xEF\xBB\xBF" + Doc(R"(<Value Access="Depth" Kind="Double">1</Value>)"
                                                R"(<Other Access="Count">9</Other>)"
                                                R"(<Value Access="Count" Extra="x">12</Value>)"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetInteger("Count"), 12);
    EXPECT_EQ(back->FindPropertyValue("Label"), nullptr) << "a class default is no stored value";
    EXPECT_EQ(back->FindPropertyValue("Depth"), nullptr);
    EXPECT_EQ(back->FindPropertyValue("Note"), nullptr);
}

TEST_F(ZelInstanceXml, YieldsAnInstanceOfWhicheverClassTheFileNames) {
    // The caller passes only the schema; the class is picked from the root's Class attribute.
    const auto column = Read(Doc(R"(<Value Access="Height" Kind="Double">4.5</Value>)", "Column"));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->GetClassDefinition()->GetName(), "Column");
    EXPECT_EQ(column->GetDouble("Height"), 4.5);
}

TEST_F(ZelInstanceXml, NoContentHoldsNoInstance) {
    // Nothing, a byte order mark, blanks, or a mark followed by blanks count as no content and
    // give null. Any other text without an element is an error, as the "text only" case below
    // shows.
    for (const std::string bytes : {"", "\xEF\xBB\xBF", " \r\n\t", "\xEF\xBB\xBF\n"})
        EXPECT_EQ(Read(bytes), nullptr);
}

TEST_F(ZelInstanceXml, ReadsAFileWrittenThroughAFileStream) {
    const auto dir = std::filesystem::path(OLV_TEST_OUTPUT_DIR) / "zel";
    std::filesystem::create_directories(dir);
    const auto path = dir / "Site.Beam.Placement.Zelvals.xml";
    auto beam = model.NewBeam();
    beam->SetValue("Width", 7.75);
    {
        // Binary mode keeps the bytes as written, without translating line ends. The writer has
        // default settings here, so unlike in Write() the file begins with a declaration. The
        // inner block closes the stream before the file is opened for reading.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        XmlWriter writer(out);
        ZelInstanceXmlWriter().Serialize(writer, *beam);
        writer.Close();
    }
    std::ifstream in(path, std::ios::binary);
    const auto back = ZelInstanceXmlReader(model.schema).Deserialize(in);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPropertyValue("Width")->GetNativeValue(), ZelValue(7.75));
}

TEST_F(ZelInstanceXml, ReadsTheStoredSample) {
    std::ifstream in(std::string(OLV_TEST_DATA_DIR) + "/zel/beam.Zelvals.xml", std::ios::binary);
    ASSERT_TRUE(in);
    const auto back =
        std::dynamic_pointer_cast<ZelInstance>(ZelInstanceXmlReader(model.schema).Deserialize(in));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetString("Label"), "Sample");
    EXPECT_EQ(back->GetPoint("Origin"), (ZelPoint{10, 20, 0}));
    // The stored null wins over the class default of 0.25.
    EXPECT_TRUE(back->GetPropertyValue("Width")->IsNull());
}

struct BadDocument {
    const char* name;
    // A std::string rather than a plain pointer, because one case contains nul bytes.
    std::string bytes;
    const char* messagePart;
};

TEST_F(ZelInstanceXml, BadDocumentsThrowSayingWhy) {
    // The root's start tag from Doc is 46 characters long, so cutting at 50 ends the "truncated"
    // case within "<Val". An integer with empty text is an error and not null, because only IsNull
    // makes a null. The last case is UTF-16, low byte first: the mark FF FE, "<" as 3C 00, then 00
    // D8, which is the unit D800 without its second half; its length of 6 is given because of the
    // nul bytes.
    const BadDocument cases[] = {
        {"garbage", "\x01\x02 not xml", "not well-formed XML"},
        {"text only", "just words", "not well-formed XML"},
        {"truncated", Doc(R"(<Value Access="Count">1</Value>)").substr(0, 50), "not well-formed XML"},
        {"wrong root", "<Controls><Control Name=\"a\" /></Controls>", "document element is 'Controls'"},
        {"other schema", "<ZelInstance Schema=\"Civil\" Class=\"Beam\" />",
         "schema 'Civil', not to 'Structural'"},
        {"no class", "<ZelInstance Schema=\"Structural\" />", "does not name its class"},
        {"unknown class", Doc("", "Girder"), "Class 'Girder' is not defined in schema 'Structural'"},
        {"no access", Doc(R"(<Value Kind="Integer">1</Value>)"), "no Access attribute"},
        {"twice", Doc(R"(<Value Access="Count">1</Value><Value Access="Count">2</Value>)"),
         "'Count' appears more than once"},
        {"bad number", Doc(R"(<Value Access="Count" Kind="Integer">twelve</Value>)"),
         "value 'Count' does not fit: 'twelve' is not an integer."},
        {"number out of range", Doc(R"(<Value Access="Count">99999999999</Value>)"), "outside the range"},
        {"bad double", Doc(R"(<Value Access="Width">1.5.2</Value>)"), "'1.5.2' is not a number."},
        {"bad point", Doc(R"(<Value Access="Origin">1,2</Value>)"), "is not a point"},
        {"bad boolean", Doc(R"(<Value Access="Mirror">maybe</Value>)"), "is not a Boolean value"},
        {"empty integer", Doc(R"(<Value Access="Count" Kind="Integer"></Value>)"), "is not an integer"},
        {"wrong kind", Doc(R"(<Value Access="Width" Kind="Integer">1</Value>)"),
         "is of kind Integer in the file; class 'Beam' defines it as Double"},
        {"unknown kind", Doc(R"(<Value Access="Width" Kind="Float">1</Value>)"), "unknown kind 'Float'"},
        {"bad null flag", Doc(R"(<Value Access="Width" IsNull="perhaps" />)"), "IsNull of value 'Width'"},
        {"unknown encoding", Doc(R"(<Value Access="Label" Encoding="hex">41</Value>)"),
         "unknown encoding 'hex'"},
        {"bad base64", Doc(R"(<Value Access="Label" Encoding="base64">QQ=x</Value>)"), "not valid base64"},
        // What the parser takes silently, though XML does not allow it: a value cut short at
        // "&#0;", an entity kept as it stands, a second document.
        {"nul reference", Doc(R"(<Value Access="Label">a&#0;b</Value>)"), "character XML does not allow"},
        {"unknown entity", Doc(R"(<Value Access="Label">&nbsp;</Value>)"), "is not defined"},
        {"bare ampersand", Doc(R"(<Value Access="Label">Fish & Chips</Value>)"), "starts no reference"},
        {"two documents", Doc("") + Doc(""), "more than one document element"},
        {"text outside", Doc("") + "junk", "text outside the document element"},
        {"lone surrogate", std::string("\xFF\xFE<\0\x00\xD8", 6), "lone UTF-16 surrogate"},
    };
    for (const BadDocument& c : cases) {
        SCOPED_TRACE(c.name);
        // Only ZelXmlException is caught, so a conversion error that left the reader as another
        // type would fail the test.
        try {
            Read(c.bytes);
            ADD_FAILURE() << "read without error";
        } catch (const ZelXmlException& e) {
            EXPECT_NE(e.Message().find(c.messagePart), std::string::npos) << e.Message();
        }
    }
}

TEST_F(ZelInstanceXml, WriterRefusesNamesXmlCannotCarryBeforeWriting) {
    auto schema = ZelSchema::Create("S");
    auto cls = schema->CreateClass("C");
    // The schema accepts this name, but XML allows the character 0x01 in no form, so the refusal
    // falls to the writer.
    cls->AddProperty("bad\x01name", ZelValueKind::Integer, false, std::int32_t{1});
    XmlWriter writer;
    // An element is opened first to show that the refusal comes before any output: had a part of
    // the instance been written, Outer would not close as an empty element.
    writer.WriteStartElement("Outer");
    EXPECT_THROW(ZelInstanceXmlWriter().Serialize(writer, *cls->CreateInstance()), System::ArgumentException);
    writer.WriteEndElement();
    // Skips the three bytes of the byte order mark.
    EXPECT_EQ(writer.GetString().substr(3), "<?xml version=\"1.0\" encoding=\"utf-8\"?><Outer />");
}

TEST_F(ZelInstanceXml, ReferencesAreExpandedInTextsAndAttributes) {
    // Covers the five named references and both numeric forms: &#x9; is a tab, &#65; is "A", and
    // &#x54; completes the flag to "True".
    auto beam = Read(Doc(R"(<Value Access="Label">&lt;A&amp;B&gt; &#x9;&#65;&quot;&apos;</Value>)"
                         R"(<Value Access="Note" IsNull="&#x54;rue" />)"));
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->GetString("Label"), "<A&B> \tA\"'");
    EXPECT_TRUE(beam->GetPropertyValue("Note")->IsNull());
}

// Read as far as it goes: a value that does not fit is left out and noted, the rest is read.
TEST_F(ZelInstanceXml, ReadingAsFarAsItGoesNotesEachValueLeftOut) {
    // Four of the six values do not fit: Width has the wrong kind, Count is no number, Height
    // belongs to another class, and the second Label is a duplicate. Mirror stands last to show
    // that reading goes on after them.
    const std::string bytes = Doc(R"(<Value Access="Label">kept</Value>)"
                                  R"(<Value Access="Width" Kind="Integer">1</Value>)"
                                  R"(<Value Access="Count" Kind="Integer">twelve</Value>)"
                                  R"(<Value Access="Height">3</Value>)"
                                  R"(<Value Access="Label">again</Value>)"
                                  R"(<Value Access="Mirror">True</Value>)");
    std::vector<ZelInstanceXmlReader::SkippedValue> skipped;
    auto beam = ZelInstanceXmlReader(model.schema).Deserialize(bytes.data(), bytes.size(), skipped);
    ASSERT_TRUE(beam);
    // The first of two values with the same name stays; the later one is noted.
    EXPECT_EQ(beam->FindPropertyValue("Label")->GetNativeValue(), ZelValue(std::string("kept")));
    EXPECT_EQ(beam->FindPropertyValue("Mirror")->GetNativeValue(), ZelValue(true));
    EXPECT_FALSE(beam->FindPropertyValue("Width")) << "a value left out is not in the instance";
    EXPECT_FALSE(beam->FindPropertyValue("Count"));
    ASSERT_EQ(skipped.size(), 4u);
    // Entries are expected in document order. Height is among them, although strict reading passes
    // over an unknown value without a word.
    const char* names[] = {"Width", "Count", "Height", "Label"};
    const char* reasons[] = {"is of kind Integer in the file", "is not an integer", "defines no value 'Height'",
                             "appears more than once"};
    for (size_t i = 0; i < skipped.size(); ++i) {
        EXPECT_EQ(skipped[i].accessString, names[i]);
        EXPECT_NE(skipped[i].reason.find(reasons[i]), std::string::npos) << skipped[i].reason;
    }
    // What is no instance document at all still throws.
    const std::string notAnInstance = "<Controls />";
    EXPECT_THROW(ZelInstanceXmlReader(model.schema).Deserialize(notAnInstance.data(), notAnInstance.size(), skipped),
                 ZelXmlException);
}

TEST_F(ZelInstanceXml, EndlessStreamIsRefusedAtTheLimit) {
    // The reader has to stop by itself at its size limit. This is reported as an IOException, not
    // as the ZelXmlException used for bad content.
    FileTesting::EndlessBuffer endless;
    std::istream in(&endless);
    try {
        ZelInstanceXmlReader(model.schema).Deserialize(in);
        ADD_FAILURE() << "read without error";
    } catch (const System::IOException& e) {
        EXPECT_NE(e.Message().find("larger than 64 MiB"), std::string::npos) << e.Message();
    }
}

TEST_F(ZelInstanceXml, ReaderNeedsASchema) {
    // A missing schema is refused on construction, before there is any input.
    EXPECT_THROW(ZelInstanceXmlReader(nullptr), System::ArgumentNullException);
}

}  // namespace
