#pragma once

#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Object.h"

namespace System::Xml {

/// How an XmlWriter lays out what it writes.
struct XmlWriterSettings {
    /// Each element on a line of its own, indented (off by default).
    bool Indent = false;
    /// What one level of indentation is (two spaces by default).
    std::string IndentChars = "  ";
    /// What ends a line when indenting (a line feed by default).
    std::string NewLineChars = "\n";
    /// Leaves out the XML declaration (off by default: it is written).
    bool OmitXmlDeclaration = false;
    /// The UTF-8 byte-order mark, written before anything else.
    bool WriteByteOrderMark = true;
};

/// A forward-only XML writer producing UTF-8.
///
/// The XML declaration is written before the first element unless OmitXmlDeclaration is set;
/// WriteStartDocument only forces it early. An element without content ends as " />". With
/// Indent, every element starts on a new line indented by IndentChars per depth, and the end
/// tag of an element that holds child elements gets a line of its own; inside an element that
/// holds text nothing is indented, so the text stays as written. Nothing follows the last end
/// tag.
///
/// Texts must be valid UTF-8 made of characters XML 1.0 can carry (control characters other
/// than tab, CR and LF cannot); anything else throws System::ArgumentException before a byte of
/// it is written. Calls out of order (an attribute after content, a second root element, an
/// end tag with no open element) throw System::InvalidOperationException. A failing stream
/// throws System::IOException. Output is buffered until Flush, Close or a full buffer.
class XmlWriter : public virtual System::Object {
public:
    /// Writes into the stream (borrowed: it must outlive the writer), with the settings given.
    XmlWriter(std::ostream& out, XmlWriterSettings settings = {});
    /// Writes into a string of its own, read with GetString().
    explicit XmlWriter(XmlWriterSettings settings = {});
    ~XmlWriter() override;
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    ///@{
    /// Shared-pointer forms of the constructors.
    static std::shared_ptr<XmlWriter> Create(std::ostream& out, const XmlWriterSettings& settings = {});
    static std::shared_ptr<XmlWriter> Create(const XmlWriterSettings& settings = {});
    ///@}

    /// The settings the writer was made with.
    const XmlWriterSettings& GetSettings() const noexcept { return m_settings; }

    /// Writes the XML declaration now (unless OmitXmlDeclaration); after the root element it throws
    /// InvalidOperationException, as on a closed writer.
    void WriteStartDocument();
    /// Ends every open element.
    void WriteEndDocument();
    /// Open an element, give the open element an attribute (only before its content), write escaped
    /// text into it. A name that is no XML name, or a text XML cannot carry, throws
    /// ArgumentException; a call out of order InvalidOperationException.
    ///@{
    void WriteStartElement(const std::string& name);
    void WriteAttributeString(const std::string& name, const std::string& value);
    void WriteString(const std::string& text);
    ///@}
    /// Ends the innermost open element, as " />" when it has no content.
    void WriteEndElement();
    /// Ends the innermost open element with an end tag even when it has no content.
    void WriteFullEndElement();
    /// An element holding only the text: start, text, end.
    void WriteElementString(const std::string& name, const std::string& text);

    /// Passes the buffered output to the stream (System::IOException when it fails).
    void Flush();
    /// Ends every open element and flushes; later writes throw InvalidOperationException.
    void Close();
    /// Whether Close was called.
    bool IsClosed() const noexcept { return m_closed; }

    /// Everything written so far (after Flush); only for a writer made without a stream.
    std::string GetString();

    /// Whether the text is valid UTF-8 made only of characters XML 1.0 allows.
    static bool IsValidText(std::string_view text) noexcept;
    /// The text without what XML cannot carry: bytes that are not valid UTF-8 and characters
    /// XML 1.0 does not allow are left out, everything else is kept in order.
    static std::string StripInvalidText(std::string_view text);
    /// Whether the text is a valid XML name.
    static bool IsValidName(std::string_view name) noexcept;

private:
    struct OpenElement {
        std::string name;
        bool hasContent = false;
        bool hasChildElements = false;
        bool hasText = false;
        std::vector<std::string> attributes;
    };

    void CheckOpen(const char* operation) const;
    void EnsurePrologue();
    void CloseStartTag();
    void WriteNewLineAndIndent(size_t depth);
    bool IndentSuppressed() const;
    void EndElement(bool full);
    void Put(std::string_view bytes);
    void PushBuffer();

    std::unique_ptr<std::ostringstream> m_owned;
    std::ostream* m_out;
    XmlWriterSettings m_settings;
    std::string m_buffer;
    std::vector<OpenElement> m_stack;
    bool m_startTagOpen = false;
    bool m_prologueDone = false;
    bool m_rootWritten = false;
    bool m_closed = false;
    bool m_anythingWritten = false;
};

}  // namespace System::Xml
