#include "platform/system/XmlDocumentLoader.h"

#include <cstring>
#include <new>
#include <string_view>

#include "platform/system/XmlTextDecoder.h"
#include "platform/system/XmlText.h"

namespace System::Xml {

namespace {

// Raised inside Load for a document that is not well-formed; never leaves it.
struct NotWellFormed {
    std::string problem;
};

bool IsBlank(const char* text) { return text[std::strspn(text, " \t\r\n")] == '\0'; }

// Parsed as a fragment, so that text or a second element beside the document element is kept
// and can be refused; references are left to ResolveReferences.
constexpr unsigned kBaseOptions = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_fragment;

void CheckDocumentElement(const pugi::xml_document& document) {
    std::size_t elements = 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            if (++elements > 1) throw NotWellFormed{"more than one document element"};
        } else if ((node.type() == pugi::node_pcdata && !IsBlank(node.value())) || node.type() == pugi::node_cdata) {
            throw NotWellFormed{"text outside the document element"};
        }
    }
    if (elements == 0) throw NotWellFormed{"no document element"};
}

// Expands the references of every value and text, in place of the parser.
void ResolveReferences(pugi::xml_document& document) {
    std::string resolved, problem;
    auto resolve = [&](const char* raw, auto store, auto where) {
        if (!std::strchr(raw, '&')) return;
        if (!XmlTextDecoder::ResolveReferences(raw, resolved, problem)) throw NotWellFormed{problem + " " + where()};
        if (!store(resolved.c_str())) throw std::bad_alloc();
    };
    pugi::xml_node node = document.first_child();
    for (bool more = !node.empty(); more; more = XmlDocumentLoader::NextInDocumentOrder(node)) {
        if (node.type() == pugi::node_pcdata) {
            resolve(node.value(), [&](const char* v) { return node.set_value(v); },
                    [] { return std::string("in a text"); });
            continue;
        }
        for (pugi::xml_attribute attribute : node.attributes())
            resolve(attribute.value(), [&](const char* v) { return attribute.set_value(v); },
                    [&] { return "in the attribute \"" + std::string(attribute.name()) + "\""; });
    }
}

}  // namespace

XmlDocumentLoader::Status XmlDocumentLoader::Load(pugi::xml_document& document, char* bytes, std::size_t size,
                                                  std::string& decoded, unsigned options,
                                                  std::string& problem) {
    try {
        std::string_view text(bytes, size);
        // The parser would take a lone surrogate of a UTF-16 document for nothing; such a
        // document is decoded here, strictly, and parsed as UTF-8.
        if (const auto encoding = XmlTextDecoder::DetectEncoding(text); encoding != XmlTextDecoder::Encoding::Utf8) {
            if (!XmlTextDecoder::ToUtf8(text, encoding, decoded, problem)) return Status::NotWellFormed;
            bytes = decoded.data();
            size = decoded.size();
            text = decoded;
        }
        // The parser lets invalid UTF-8 and control characters through.
        if (!XmlText::IsValid(text)) {
            problem = "invalid UTF-8 or a character XML does not allow";
            return Status::NotWellFormed;
        }
        const bool references = text.find('&') != std::string_view::npos;
        const pugi::xml_parse_result result =
            document.load_buffer_inplace(bytes, size, kBaseOptions | options, pugi::encoding_utf8);
        // The parser reports running out of memory by value; it leaves here as std::bad_alloc.
        if (result.status == pugi::status_out_of_memory) throw std::bad_alloc();
        if (!result) {
            problem = std::string(result.description()) + " at byte " + std::to_string(result.offset);
            return Status::NotWellFormed;
        }
        CheckDocumentElement(document);
        if (references) ResolveReferences(document);
        return Status::Loaded;
    } catch (NotWellFormed& e) {
        document.reset();
        problem.swap(e.problem);
        return Status::NotWellFormed;
    } catch (const std::bad_alloc&) {
        document.reset();
        throw;
    }
}

}  // namespace System::Xml
