#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>

namespace System::Xml {

/// Loads an XML document as strictly as XML asks, closing the gaps the parser leaves: the text
/// is decoded strictly by its byte-order mark (UTF-8 without one) and must be valid UTF-8 made
/// of characters XML allows; the document holds exactly one document element and no text beside
/// it; entity and character references are expanded here, so that one the parser would cut a
/// value short at ("&#0;") or keep as it stands (an unknown entity) makes the document not
/// well-formed. Comments, processing instructions and the declaration are dropped.
class XmlDocumentLoader {
public:
    XmlDocumentLoader() = delete;

    /// How the bytes were taken.
    enum class Status { Loaded, NotWellFormed };

    /// Parses the bytes in place: they must live as long as the document. A document in UTF-16
    /// or UTF-32 is decoded into `decoded`, which must then live as long instead. `options` are
    /// added to the parser's default ones (pugi::parse_ws_pcdata, say). NotWellFormed comes with
    /// the reason in `problem`. Throws only std::bad_alloc, when the document does not fit in
    /// memory (the parser's own report of it included); the document is then empty.
    static Status Load(pugi::xml_document& document, char* bytes, std::size_t size, std::string& decoded,
                       unsigned options, std::string& problem);

    /// Moves to the node after this one in document order; false past the last one. A loop, so
    /// no nesting depth can exhaust the stack; it ends at the document node, which has neither a
    /// sibling nor a parent. Inline: walks call it once per node.
    static bool NextInDocumentOrder(pugi::xml_node& node) {
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            return true;
        }
        for (;;) {
            if (pugi::xml_node sibling = node.next_sibling()) {
                node = sibling;
                return true;
            }
            node = node.parent();
            if (!node) return false;
        }
    }
};

}  // namespace System::Xml
