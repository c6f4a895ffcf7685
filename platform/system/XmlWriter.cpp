#include "platform/system/XmlWriter.h"

#include <cstdio>
#include <ostream>

#include "platform/system/Exception.h"
#include "platform/system/XmlText.h"

namespace System::Xml {

namespace {

constexpr size_t kBufferLimit = 8192;

void CheckText(std::string_view text, const std::string& where, const char* paramName) {
    const auto problem = XmlText::FindProblem(text);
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
    if (!XmlText::IsValidName(name)) {
        std::string shown = XmlText::IsValid(name) ? "'" + name + "'" : "given";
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

bool XmlWriter::IsValidText(std::string_view text) noexcept { return XmlText::IsValid(text); }

std::string XmlWriter::StripInvalidText(std::string_view text) { return XmlText::StripInvalid(text); }

bool XmlWriter::IsValidName(std::string_view name) noexcept { return XmlText::IsValidName(name); }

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
    OpenElement& element = m_stack.back();
    // The message is only put together for a text that fails.
    if (!XmlText::IsValid(value)) CheckText(value, "value of attribute '" + name + "'", "value");
    for (const std::string& existing : element.attributes)
        if (existing == name)
            throw InvalidOperationException("'" + name + "' is already an attribute of element '" +
                                            element.name + "'.");
    element.attributes.push_back(name);
    std::string text;
    text.reserve(name.size() + value.size() + 4);
    text += ' ';
    text += name;
    text += "=\"";
    AppendEscaped(text, value, true);
    text += '"';
    Put(text);
}

void XmlWriter::WriteString(const std::string& text) {
    CheckOpen("WriteString");
    if (m_stack.empty()) throw InvalidOperationException("Text can be written only inside an element.");
    if (!XmlText::IsValid(text)) CheckText(text, "text of element '" + m_stack.back().name + "'", "text");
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
    if (!XmlText::IsValid(text)) CheckText(text, "text of element '" + name + "'", "text");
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
    if (m_buffer.size() >= kBufferLimit) PushBuffer();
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
