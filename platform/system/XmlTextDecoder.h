#pragma once

#include <string>
#include <string_view>

namespace System::Xml {

/// The parts of reading XML text that a document parser may leave out: the encoding a document
/// declares by its byte-order mark, decoded strictly, and entity and character references,
/// expanded only where XML allows them. What does not fit makes the document not well-formed;
/// the functions then return false and say why in `problem`.
class XmlTextDecoder {
public:
    XmlTextDecoder() = delete;

    enum class Encoding { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

    /// From the byte-order mark; UTF-8 without one.
    static Encoding DetectEncoding(std::string_view bytes) noexcept;

    /// The UTF-16 or UTF-32 bytes (byte-order mark first) as UTF-8 without a mark. A lone or
    /// reversed surrogate, a value beyond U+10FFFF or a truncated last unit is refused.
    static bool ToUtf8(std::string_view bytes, Encoding encoding, std::string& utf8, std::string& problem);

    /// Expands the five predefined entities (&lt; &gt; &amp; &apos; &quot;) and character
    /// references (&#65; &#x41;) of a text or attribute value. Any other entity, an "&" that
    /// starts no reference, and a reference to a character XML cannot carry (&#0; above all)
    /// are refused.
    static bool ResolveReferences(std::string_view raw, std::string& resolved, std::string& problem);
};

}  // namespace System::Xml
