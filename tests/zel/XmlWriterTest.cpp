/*
 * Checks an XML writer and a small stream reader by comparing exact bytes. The writer takes start,
 * attribute, text and end calls in document order, and sends its result either to a stream or to a
 * string of its own. Bad names and text are refused as argument errors, calls in the wrong order
 * as invalid operations, and stream failures as I/O errors. Output to a stream is buffered, so the
 * tests close or flush a writer before they look at the stream.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "platform/system/Exception.h"
#include "platform/system/XmlReader.h"
#include "platform/system/XmlWriter.h"

namespace {

using System::Xml::XmlReader;
using System::Xml::XmlWriter;
using System::Xml::XmlWriterSettings;

// The UTF-8 byte order mark, spelled as bytes so that it does not depend on the source file's
// encoding.
const std::string kBom = "\xEF\xBB\xBF";
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// Neither Control gets any content, so each must come out in the short form, as in <Control
// Name="a" />.
void TwoControls(XmlWriter& w) {
    w.WriteStartElement("Controls");
    for (const char* name : {"a", "b"}) {
        w.WriteStartElement("Control");
        w.WriteAttributeString("Name", name);
        w.WriteEndElement();
    }
    w.WriteEndElement();
}

void NoControls(XmlWriter& w) {
    w.WriteStartElement("Controls");
    w.WriteEndElement();
}

// Covers both kinds of content: Group holds just an element and is indented, while Mixed has text
// before its child. Whitespace added inside Mixed would become part of its text, so it must stay
// on one line.
void Nested(XmlWriter& w) {
    w.WriteStartElement("Root");
    w.WriteStartElement("Group");
    w.WriteStartElement("Leaf");
    w.WriteEndElement();
    w.WriteEndElement();
    w.WriteElementString("Text", "t");
    w.WriteStartElement("Mixed");
    w.WriteString("x");
    w.WriteStartElement("In");
    w.WriteEndElement();
    w.WriteEndElement();
    w.WriteEndElement();
}

// Mind the last two flags, which work in opposite directions: true for omitDecl removes the
// declaration, true for bom adds the mark.
XmlWriterSettings Settings(bool indent, std::string indentChars, std::string newLine, bool omitDecl,
                           bool bom) {
    XmlWriterSettings s;
    s.Indent = indent;
    s.IndentChars = std::move(indentChars);
    s.NewLineChars = std::move(newLine);
    s.OmitXmlDeclaration = omitDecl;
    s.WriteByteOrderMark = bom;
    return s;
}

struct LayoutCase {
    const char* name;
    XmlWriterSettings settings;
    std::function<void(XmlWriter&)> script;
    std::string expected;
};

// The expected strings also fix the edges of the layout: the line break after the declaration
// appears when indenting and not otherwise, and no line break follows the root.
TEST(XmlWriter, LayoutFollowsTheSettings) {
    const LayoutCase cases[] = {
        {"plain", Settings(false, "  ", "\n", false, true), TwoControls,
         kBom + kDecl + R"(<Controls><Control Name="a" /><Control Name="b" /></Controls>)"},
        {"preference file", Settings(true, "    ", "\n", true, true), TwoControls,
         kBom + "<Controls>\n    <Control Name=\"a\" />\n    <Control Name=\"b\" />\n</Controls>"},
        {"empty list", Settings(true, "    ", "\n", true, true), NoControls, kBom + "<Controls />"},
        {"declaration, tabs, CRLF, no mark", Settings(true, "\t", "\r\n", false, false), TwoControls,
         kDecl + "\r\n<Controls>\r\n\t<Control Name=\"a\" />\r\n\t<Control Name=\"b\" />\r\n</Controls>"},
        {"nested and mixed content", Settings(true, "  ", "\n", true, false), Nested,
         "<Root>\n  <Group>\n    <Leaf />\n  </Group>\n  <Text>t</Text>\n  <Mixed>x<In /></Mixed>\n</Root>"},
        {"nested, not indented", Settings(false, "  ", "\n", true, false), Nested,
         "<Root><Group><Leaf /></Group><Text>t</Text><Mixed>x<In /></Mixed></Root>"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        XmlWriter writer(out, c.settings);
        c.script(writer);
        // Ends the document and passes on what is still buffered; without it the stream could be
        // read too early.
        writer.Close();
        EXPECT_EQ(out.str(), c.expected);
    }
}

TEST(XmlWriter, EscapesSoThatAParserReadsTheSameText) {
    // A parser turns a raw tab or line break in an attribute into a space, so these must be
    // written as references such as &#x9;. In text just the carriage return needs this, because a
    // raw CR LF pair would be read as a single LF.
    const std::string attribute = "a&b<c>\"d'\te\nf\rg";
    const std::string text = "a&b<c>\"d'\te\nf\r\ng";
    // Constructed without a stream, the writer collects its output in its own string, which
    // GetString returns.
    XmlWriter writer(Settings(false, "", "\n", true, false));
    writer.WriteStartElement("E");
    writer.WriteAttributeString("A", attribute);
    writer.WriteString(text);
    writer.WriteEndElement();
    const std::string xml = writer.GetString();
    EXPECT_EQ(xml,
              "<E A=\"a&amp;b&lt;c&gt;&quot;d'&#x9;e&#xA;f&#xD;g\">a&amp;b&lt;c&gt;\"d'\te\nf&#xD;\ng</E>");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    EXPECT_EQ(doc.child("E").attribute("A").value(), attribute);
    EXPECT_EQ(std::string(doc.child("E").text().get()), text);
}

TEST(XmlWriter, WritesAnyUnicodeTextUnchanged) {
    // Characters of two, three and four bytes. The literal is split before the "e" because a hex
    // escape takes in all hex digits that follow, so \x9F and the letter would merge.
    const std::string text =
        "Gr\xC3\xB6\xC3\x9F"
        "e \xE2\x98\x83 \xF0\x9F\x98\x80";
    XmlWriter writer(Settings(false, "", "\n", true, false));
    writer.WriteElementString("E", text);
    EXPECT_EQ(writer.GetString(), "<E>" + text + "</E>");
}

// Offsets in the messages are byte positions counted from 0: in "ab\xC3\x28" the broken sequence
// starts at byte 2. The NUL case passes its length explicitly, since the text would otherwise end
// at the NUL.
TEST(XmlWriter, RefusesTextXmlCannotCarryBeforeWritingIt) {
    const struct {
        const char* name;
        std::string text;
        const char* messagePart;
    } cases[] = {
        {"control character", "a\x01z", "U+0001 at byte 1"},
        {"NUL", std::string("a\0z", 3), "U+0000 at byte 1"},
        {"U+FFFE", "\xEF\xBF\xBE", "U+FFFE"},
        {"broken sequence", "ab\xC3\x28", "not valid UTF-8 (at byte 2)"},
        {"lone continuation", "\x80", "not valid UTF-8"},
        {"overlong slash", "\xC0\xAF", "not valid UTF-8"},
        {"encoded surrogate", "\xED\xA0\x80", "not valid UTF-8"},
        {"beyond Unicode", "\xF4\x90\x80\x80", "not valid UTF-8"},
        {"cut short", "\xE2\x98", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlWriter writer(Settings(false, "", "\n", true, false));
        writer.WriteStartElement("E");
        try {
            writer.WriteAttributeString("A", c.text);
            ADD_FAILURE() << "attribute accepted";
        } catch (const System::ArgumentException& e) {
            EXPECT_NE(e.Message().find(c.messagePart), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("attribute 'A'"), std::string::npos) << e.Message();
        }
        EXPECT_THROW(writer.WriteString(c.text), System::ArgumentException);
        writer.WriteEndElement();
        // Both refusals must leave the output untouched. Had the writer emitted the attribute's
        // name, or closed the start tag before checking the text, this would not be the short form
        // <E />.
        EXPECT_EQ(writer.GetString(), "<E />");
        EXPECT_FALSE(XmlWriter::IsValidText(c.text));
    }
}

TEST(XmlWriter, RefusesInvalidNames) {
    for (const std::string name : {"", "1a", "a b", "a<", "-a", "a\x01"}) {
        SCOPED_TRACE(name);
        XmlWriter writer;
        EXPECT_THROW(writer.WriteStartElement(name), System::ArgumentException);
        // The refused name must not have opened an element or used up the root, so a valid root
        // can still be started.
        writer.WriteStartElement("E");
        EXPECT_THROW(writer.WriteAttributeString(name, "v"), System::ArgumentException);
    }
    for (const std::string name : {"a", "_a.b-c:d", "x1", "\xC3\xA9t\xC3\xA9"})
        EXPECT_TRUE(XmlWriter::IsValidName(name));
}

// Each script ends with the call that has to be refused. The expectation covers the whole script,
// so the calls before the last one must be legal, or the case would pass for another reason.
TEST(XmlWriter, RefusesCallsOutOfOrder) {
    const struct {
        const char* name;
        std::function<void(XmlWriter&)> script;
    } cases[] = {
        {"attribute after content",
         [](XmlWriter& w) {
             w.WriteStartElement("E");
             w.WriteString("x");
             w.WriteAttributeString("A", "v");
         }},
        {"attribute after a child",
         [](XmlWriter& w) {
             w.WriteStartElement("E");
             w.WriteStartElement("F");
             w.WriteEndElement();
             w.WriteAttributeString("A", "v");
         }},
        {"duplicate attribute",
         [](XmlWriter& w) {
             w.WriteStartElement("E");
             w.WriteAttributeString("A", "1");
             // Two attributes with the same name would make the document ill-formed, even with
             // different values.
             w.WriteAttributeString("A", "2");
         }},
        {"second root",
         [](XmlWriter& w) {
             w.WriteStartElement("E");
             w.WriteEndElement();
             // The first root is complete at this point, and an XML document has exactly one.
             w.WriteStartElement("F");
         }},
        {"end without element", [](XmlWriter& w) { w.WriteEndElement(); }},
        {"text outside the root", [](XmlWriter& w) { w.WriteString("x"); }},
        {"attribute outside an element", [](XmlWriter& w) { w.WriteAttributeString("A", "v"); }},
        {"start document after the root",
         [](XmlWriter& w) {
             w.WriteStartElement("E");
             w.WriteStartDocument();
         }},
        {"write after close",
         [](XmlWriter& w) {
             w.WriteStartElement("E");
             w.Close();
             // Close has already ended E, so nothing may be added even though the script never
             // ended E itself.
             w.WriteStartElement("F");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlWriter writer;
        EXPECT_THROW(c.script(writer), System::InvalidOperationException);
    }
}

TEST(XmlWriter, CloseEndsOpenElementsAndStartDocumentWritesTheDeclarationOnce) {
    XmlWriter writer(Settings(false, "", "\n", false, false));
    writer.WriteStartDocument();
    writer.WriteStartElement("A");
    writer.WriteStartElement("B");
    // Even an empty text counts as content: B is written as <B></B> and not as <B />.
    writer.WriteString("");
    writer.Close();
    // Closing again must change nothing; the end tags appear once in the result.
    writer.Close();
    EXPECT_TRUE(writer.IsClosed());
    EXPECT_EQ(writer.GetString(), kDecl + "<A><B></B></A>");
}

TEST(XmlWriter, FlushSendsBufferedOutputToTheStream) {
    std::ostringstream out;
    XmlWriter writer(out, Settings(false, "", "\n", true, true));
    writer.WriteStartElement("A");
    writer.WriteString("x");
    writer.Flush();
    // Flushing sends what has been written so far without ending anything, so A is still open in
    // the stream.
    EXPECT_EQ(out.str(), kBom + "<A>x");
}

// A stream buffer that refuses every byte, as a full disk does.
class RefusingBuffer : public std::streambuf {
protected:
    // Returning eof is how a stream buffer reports that a byte was not accepted, which the stream
    // turns into badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(XmlWriter, StreamFailureIsAnIOError) {
    RefusingBuffer buffer;
    std::ostream out(&buffer);
    XmlWriter writer(out);
    // Must not throw yet: the output is still in the writer's buffer, and the failure shows at the
    // flush.
    writer.WriteStartElement("A");
    EXPECT_THROW(writer.Flush(), System::IOException);

    std::ostream broken(nullptr);  // badbit from the start
    XmlWriter second(broken);
    // Both calls are inside the expectation, so it does not matter which of them reports the
    // broken stream, as long as the error is not lost by the time of closing.
    EXPECT_THROW(
        {
            second.WriteStartElement("A");
            second.Close();
        },
        System::IOException);
}

TEST(XmlWriter, GetStringNeedsAnOwnedString) {
    std::ostringstream out;
    XmlWriter writer(out);
    // A writer on a stream has no string to return, and throwing makes this distinct from an empty
    // document.
    EXPECT_THROW(writer.GetString(), System::InvalidOperationException);
}

TEST(XmlReader, ReadsEveryByteFromThePosition) {
    // The 20000 characters make it likely that the reader needs more than one chunk.
    std::string bytes = kBom + "<A>" + std::string(20000, 'x') + "</A>";
    // Built with an explicit length, because appending the literal "\0" would add nothing. The
    // reader must not stop at this byte or drop it.
    bytes += std::string(1, '\0');
    std::istringstream in(bytes);
    EXPECT_EQ(XmlReader::Create(in)->ReadToEnd(), bytes);
    // The first reader has used up the shared stream. Reaching the end is a normal result and
    // gives an empty string, not an error.
    EXPECT_EQ(XmlReader(in).ReadToEnd(), "");  // at the end already
}

// A stream buffer whose device fails while reading.
class FailingReadBuffer : public std::streambuf {
protected:
    // The read functions of std::istream catch such an exception and set badbit, so a reader may
    // see the failure only in the stream's state and has to tell it from a normal end.
    int_type underflow() override { throw std::runtime_error("device error"); }
};

TEST(XmlReader, StreamFailureIsAnIOError) {
    // Opening fails and sets failbit, so reading must report an error instead of returning an
    // empty text as for an empty file.
    std::ifstream missing("no-such-directory/no-such-file.xml", std::ios::binary);
    EXPECT_THROW(XmlReader(missing).ReadToEnd(), System::IOException);
    FailingReadBuffer buffer;
    std::istream failing(&buffer);
    EXPECT_THROW(XmlReader(failing).ReadToEnd(), System::IOException);
}

}  // namespace
