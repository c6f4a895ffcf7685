/*
 * Writes XML forward only, as UTF-8, and refuses invalid names, invalid characters and calls out
 * of order with an exception. A stack of open elements and a few flags hold the state, and a start
 * tag keeps its ">" back until content or an end arrives, so that attributes can still be added.
 * Output passes through Put into a buffer and from there through PushBuffer to the stream.
 * Attributes must directly follow their start tag, and Close ends whatever is still open and
 * flushes. The loading code uses the same character rules through IsValidText.
 */
#include "platform/system/XmlWriter.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

#include "platform/system/Exception.h"

namespace System::Xml {

namespace {

// The size at which the buffer is handed to the stream, not a cap: a piece is appended whole
// before the size is tested.
constexpr size_t BufferLimit = 8192;

struct Decoded {
    char32_t codePoint = 0;
    size_t length = 0;  // 0: not valid UTF-8
};

// Decodes the character at i, which must be below s.size(). The lead byte gives the length and the
// top bits, and each continuation byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC. A length of
// 0 reports any malformed or cut-off sequence, so a caller must test it before advancing by it, or
// its loop would not end.
Decoded DecodeUtf8(std::string_view s, size_t i) noexcept {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) return {c, 1};
    // C0 and C1 could only start overlong forms. Leaving them out here is why two-byte sequences
    // need no check after decoding.
    if (c >= 0xC2 && c <= 0xDF) {
        cp = c & 0x1Fu;
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        cp = c & 0x0Fu;
        len = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
        cp = c & 0x07u;
        len = 4;
    } else {
        return {};
    }
    if (i + len > s.size()) return {};
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0u) != 0x80u) return {};
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (len == 3 && cp < 0x800) return {};                       // overlong
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return {};  // overlong or beyond Unicode
    if (cp >= 0xD800 && cp <= 0xDFFF) return {};                 // surrogates are not characters
    return {cp, len};
}

bool IsXmlChar(char32_t cp) noexcept {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

bool IsNameStartChar(char32_t cp) noexcept {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '_' || cp == ':' ||
           (cp >= 0xC0 && cp <= 0xD6) || (cp >= 0xD8 && cp <= 0xF6) || (cp >= 0xF8 && cp <= 0x2FF) ||
           (cp >= 0x370 && cp <= 0x37D) || (cp >= 0x37F && cp <= 0x1FFF) || (cp >= 0x200C && cp <= 0x200D) ||
           (cp >= 0x2070 && cp <= 0x218F) || (cp >= 0x2C00 && cp <= 0x2FEF) ||
           (cp >= 0x3001 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFDCF) ||
           (cp >= 0xFDF0 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0xEFFFF);
}

bool IsNameChar(char32_t cp) noexcept {
    return IsNameStartChar(cp) || cp == '-' || cp == '.' || (cp >= '0' && cp <= '9') || cp == 0xB7 ||
           (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x203F && cp <= 0x2040);
}

// codePoint has a meaning only when invalidUtf8 is false; for broken bytes there is no character
// to name.
struct TextProblem {
    size_t offset;
    bool invalidUtf8;
    char32_t codePoint;
};

std::optional<TextProblem> FindProblem(std::string_view text) noexcept {
    for (size_t i = 0; i < text.size();) {
        const Decoded d = DecodeUtf8(text, i);
        if (d.length == 0) return TextProblem{i, true, 0};
        if (!IsXmlChar(d.codePoint)) return TextProblem{i, false, d.codePoint};
        i += d.length;
    }
    return std::nullopt;
}

// Returns quietly for valid text. The message gives the byte offset and the code point instead of
// quoting the text, which may not be printable.
void CheckText(std::string_view text, const std::string& where, const char* paramName) {
    const auto problem = FindProblem(text);
    if (!problem) return;
    char detail[96];
    if (problem->invalidUtf8)
        std::snprintf(detail, sizeof detail, "is not valid UTF-8 (at byte %zu)", problem->offset);
    else
        std::snprintf(detail, sizeof detail, "holds U+%04X at byte %zu, a character XML cannot carry",
                      static_cast<unsigned>(problem->codePoint), problem->offset);
    throw ArgumentException("The " + where + " " + detail + ".", paramName);
}

void CheckName(const std::string& name, const char* what) {
    if (!XmlWriter::IsValidName(name)) {
        // A name is quoted only if it is valid text, so that broken bytes do not end up in the
        // message.
        std::string shown = XmlWriter::IsValidText(name) ? "'" + name + "'" : "given";
        throw ArgumentException(std::string("The ") + what + " name " + shown + " is not a valid XML name.",
                                "name");
    }
}

// Works byte by byte: the characters it replaces are ASCII, and no byte of a multi-byte UTF-8
// sequence is below 0x80. It does not check the text, so callers validate first. Escaping ">"
// everywhere also keeps "]]>" out of element text, where XML forbids it.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // A parser turns raw CR into LF and, in attributes, tab and LF into spaces.
            case '\r':
                out += "&#xD;";
                break;
            case '"':
                if (attribute)
                    out += "&quot;";
                else
                    out += ch;
                break;
            case '\n':
                if (attribute)
                    out += "&#xA;";
                else
                    out += ch;
                break;
            case '\t':
                if (attribute)
                    out += "&#x9;";
                else
                    out += ch;
                break;
            default:
                out += ch;
        }
    }
}

}  // namespace

// Keeps only a pointer to the stream, which must outlive the writer because the destructor still
// writes to it.
XmlWriter::XmlWriter(std::ostream& out, XmlWriterSettings settings)
    : m_out(&out), m_settings(std::move(settings)) {}

// m_out is taken from m_owned, so m_owned has to be declared before m_out in the class: members
// are initialized in the order of their declaration, not of this list.
XmlWriter::XmlWriter(XmlWriterSettings settings)
    : m_owned(std::make_unique<std::ostringstream>(std::ios::out | std::ios::binary)),
      m_out(m_owned.get()),
      m_settings(std::move(settings)) {}

// Hands over what is buffered but ends no open elements; a document is completed only by
// WriteEndDocument, by Close or by ending each element.
XmlWriter::~XmlWriter() {
    if (m_closed) return;
    try {
        PushBuffer();
        m_out->flush();
    } catch (...) {
        // A destructor cannot report; callers who care call Flush or Close.
    }
}

std::shared_ptr<XmlWriter> XmlWriter::Create(std::ostream& out, const XmlWriterSettings& settings) {
    return std::make_shared<XmlWriter>(out, settings);
}

std::shared_ptr<XmlWriter> XmlWriter::Create(const XmlWriterSettings& settings) {
    return std::make_shared<XmlWriter>(settings);
}

namespace {

constexpr size_t AsciiBlock = 64;

// Whether each of the AsciiBlock bytes is printable ASCII, tab, LF or CR. Written as byte masks,
// without branches, so that the compiler turns it into vector instructions; taken as signed,
// the bytes from 0x80 up fall below 0x20 with the control characters, so one comparison finds
// both.
bool IsPlainAsciiBlock(const unsigned char* bytes) noexcept {
    unsigned char bad = 0;
    for (size_t i = 0; i < AsciiBlock; ++i) {
        const auto c = static_cast<signed char>(bytes[i]);
        const unsigned char low = c < 0x20 ? 0xFF : 0;
        const unsigned char space = c == '\t' || c == '\n' || c == '\r' ? 0xFF : 0;
        bad |= low & ~space;
    }
    return bad == 0;
}

}  // namespace

// Plain ASCII, nearly all of the documents read and written here, is settled a block at a time.
bool XmlWriter::IsValidText(std::string_view text) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        // The length is tested first, so a block is never read past the end. A tail shorter than
        // 64 bytes goes through the character loop.
        if (i + AsciiBlock <= text.size() && IsPlainAsciiBlock(bytes + i)) {
            i += AsciiBlock;
            continue;
        }
        // The rest of this block one character at a time, so that text in other scripts is not
        // tried again as a block at every byte.
        const size_t blockEnd = std::min(i + AsciiBlock, text.size());
        // The last character may reach up to three bytes past blockEnd. That is fine: i still
        // lands on the start of a character, and the next block begins there.
        while (i < blockEnd) {
            const Decoded d = DecodeUtf8(text, i);
            if (d.length == 0 || !IsXmlChar(d.codePoint)) return false;
            i += d.length;
        }
    }
    return true;
}

// Drops characters XML does not allow whole, but broken UTF-8 one byte at a time, so that a good
// character right after it survives: 61 C3 62 becomes "ab".
std::string XmlWriter::StripInvalidText(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Decoded d = DecodeUtf8(text, i);
        if (d.length == 0) {
            ++i;
            continue;
        }
        if (IsXmlChar(d.codePoint)) kept.append(text.substr(i, d.length));
        i += d.length;
    }
    return kept;
}

// The first character follows a stricter rule than the rest: "a-1" is a name, "-a" and "1a" are
// not. A colon is accepted at any position, with no check of namespace prefixes.
bool XmlWriter::IsValidName(std::string_view name) noexcept {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size();) {
        const Decoded d = DecodeUtf8(name, i);
        if (d.length == 0) return false;
        if (i == 0 ? !IsNameStartChar(d.codePoint) : !IsNameChar(d.codePoint)) return false;
        i += d.length;
    }
    return true;
}

void XmlWriter::CheckOpen(const char* operation) const {
    if (m_closed)
        throw InvalidOperationException(std::string(operation) + " was called on a closed XML writer.");
}

// Runs its work once, on WriteStartDocument or else on the first start element, so calling
// WriteStartDocument is optional and repeating it before the root adds nothing.
void XmlWriter::EnsurePrologue() {
    if (m_prologueDone) return;
    m_prologueDone = true;
    // The mark alone does not set m_anythingWritten; otherwise an indented document without a
    // declaration would begin with an empty line.
    if (m_settings.WriteByteOrderMark) Put("\xEF\xBB\xBF");
    if (!m_settings.OmitXmlDeclaration) {
        Put("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
        m_anythingWritten = true;
    }
}

void XmlWriter::WriteStartDocument() {
    CheckOpen("WriteStartDocument");
    if (m_rootWritten)
        throw InvalidOperationException("WriteStartDocument must come before the root element.");
    EnsurePrologue();
}

// Ends elements from the innermost outwards. One whose start tag is still open gets the short form
// " />".
void XmlWriter::WriteEndDocument() {
    CheckOpen("WriteEndDocument");
    while (!m_stack.empty()) EndElement(false);
}

// Looks at every open element, not just the innermost: inside mixed content, added line breaks
// would become part of the text at any depth below it.
bool XmlWriter::IndentSuppressed() const {
    for (const OpenElement& e : m_stack)
        if (e.hasText) return true;
    return false;
}

void XmlWriter::WriteNewLineAndIndent(size_t depth) {
    Put(m_settings.NewLineChars);
    for (size_t i = 0; i < depth; ++i) Put(m_settings.IndentChars);
}

void XmlWriter::CloseStartTag() {
    if (!m_startTagOpen) return;
    Put(">");
    m_startTagOpen = false;
}

// All checks come before the first output, so a refused call leaves both the document and the
// state as they were.
void XmlWriter::WriteStartElement(const std::string& name) {
    CheckOpen("WriteStartElement");
    CheckName(name, "element");
    if (m_stack.empty() && m_rootWritten)
        throw InvalidOperationException("An XML document has one root element; '" + name +
                                        "' would be a second one.");
    EnsurePrologue();
    CloseStartTag();
    // Must happen before the push below, while back() is still the parent.
    if (!m_stack.empty()) {
        m_stack.back().hasContent = true;
        m_stack.back().hasChildElements = true;
    }
    // The stack does not hold the new element yet, so its size is the right depth: 0 for the root,
    // 1 for its children.
    if (m_settings.Indent && !IndentSuppressed() && m_anythingWritten) WriteNewLineAndIndent(m_stack.size());
    Put("<");
    Put(name);
    m_stack.push_back(OpenElement{name, false, false, false, {}});
    m_startTagOpen = true;
    m_rootWritten = true;
    m_anythingWritten = true;
}

void XmlWriter::WriteAttributeString(const std::string& name, const std::string& value) {
    CheckOpen("WriteAttributeString");
    if (!m_startTagOpen)
        throw InvalidOperationException(
            "An attribute can be written only before the content of its element.");
    CheckName(name, "attribute");
    // An open start tag implies a non-empty stack, so back() is valid here.
    OpenElement& element = m_stack.back();
    // The message is only put together for a text that fails.
    if (!IsValidText(value)) CheckText(value, "value of attribute '" + name + "'", "value");
    // Names are compared byte for byte, since XML allows an attribute name only once in a tag.
    for (const std::string& existing : element.attributes)
        if (existing == name)
            throw InvalidOperationException("'" + name + "' is already an attribute of element '" +
                                            element.name + "'.");
    element.attributes.push_back(name);
    std::string text;
    // The 4 covers the space, the equals sign and two quotes; escapes can make the string grow
    // beyond this.
    text.reserve(name.size() + value.size() + 4);
    text += ' ';
    text += name;
    text += "=\"";
    AppendEscaped(text, value, true);
    text += '"';
    Put(text);
}

// Empty text still closes the start tag, so the element ends as "<a></a>" and not "<a />", but it
// does not count as text and leaves indenting on. Text of blanks alone does count and turns
// indenting off.
void XmlWriter::WriteString(const std::string& text) {
    CheckOpen("WriteString");
    if (m_stack.empty()) throw InvalidOperationException("Text can be written only inside an element.");
    if (!IsValidText(text)) CheckText(text, "text of element '" + m_stack.back().name + "'", "text");
    CloseStartTag();
    OpenElement& element = m_stack.back();
    element.hasContent = true;
    if (!text.empty()) element.hasText = true;
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text, false);
    Put(escaped);
}

void XmlWriter::WriteEndElement() {
    CheckOpen("WriteEndElement");
    EndElement(false);
}

void XmlWriter::WriteFullEndElement() {
    CheckOpen("WriteFullEndElement");
    EndElement(true);
}

void XmlWriter::WriteElementString(const std::string& name, const std::string& text) {
    // Checked before the element is started; WriteString would find the same problem only after
    // the start tag had been written and pushed.
    if (!IsValidText(text)) CheckText(text, "text of element '" + name + "'", "text");
    WriteStartElement(name);
    WriteString(text);
    WriteEndElement();
}

// With full false, an element without content ends as "<a />"; with full true it ends as
// "<a></a>". Once the start tag has been closed, both write the end tag.
void XmlWriter::EndElement(bool full) {
    if (m_stack.empty()) throw InvalidOperationException("There is no open element to end.");
    const OpenElement& element = m_stack.back();
    if (m_startTagOpen && !full) {
        Put(" />");
        m_startTagOpen = false;
    } else {
        CloseStartTag();
        // The element is still on the stack, so its own text suppresses the line break too, and
        // its depth is the size less one.
        if (m_settings.Indent && element.hasChildElements && !IndentSuppressed())
            WriteNewLineAndIndent(m_stack.size() - 1);
        std::string tag = "</" + element.name + ">";
        Put(tag);
    }
    // Comes last because `element` refers into the stack.
    m_stack.pop_back();
}

void XmlWriter::Flush() {
    CheckOpen("Flush");
    PushBuffer();
    m_out->flush();
    if (!*m_out) throw IOException("Flushing the XML output failed.");
}

// m_closed is set last, since WriteEndDocument and Flush both refuse a closed writer. If either
// throws, the writer stays open. A second Close does nothing.
void XmlWriter::Close() {
    if (m_closed) return;
    WriteEndDocument();
    Flush();
    m_closed = true;
}

// Has no check for a closed writer, so it works after Close. Called earlier, it returns the
// document so far, possibly with a start tag still lacking its ">".
std::string XmlWriter::GetString() {
    if (!m_owned) throw InvalidOperationException("This XML writer writes to a stream, not to a string.");
    PushBuffer();
    return m_owned->str();
}

void XmlWriter::Put(std::string_view bytes) {
    m_buffer.append(bytes);
    if (m_buffer.size() >= BufferLimit) PushBuffer();
}

void XmlWriter::PushBuffer() {
    // Tested before the empty check, so a failed stream is reported even when nothing is waiting.
    if (!*m_out) {
        m_buffer.clear();
        throw IOException("The XML output stream is in a failed state.");
    }
    if (m_buffer.empty()) return;
    m_out->write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    // Cleared before the result is tested: after a failed write the same bytes are not sent a
    // second time.
    m_buffer.clear();
    if (!*m_out) throw IOException("Writing the XML output failed.");
}

}  // namespace System::Xml
