#include "platform/zel/ZelInstanceXmlReader.h"

#include <pugixml.hpp>

#include <set>
#include <string>
#include <string_view>

#include "platform/system/Exception.h"
#include "platform/system/Utf8.h"
#include "platform/system/RegularFileReader.h"
#include "platform/system/XmlDocumentLoader.h"
#include "platform/system/XmlReader.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelXmlFormat.h"

namespace Corvane::ZelObjects {

namespace {

// Names from the document go into messages; keep those short and printable.
std::string Shown(std::string_view text) { return "'" + System::Text::Utf8::Shorten(text, 60) + "'"; }

bool HoldsNoContent(const char* data, std::size_t size) {
    std::string_view text(data, size);
    // A UTF-8 byte order mark is not content, so input of just the mark and blanks counts as
    // empty.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string ElementText(const pugi::xml_node& element) {
    // A comment or CDATA section splits the text into several nodes, so the pieces are joined;
    // text inside child elements is not taken.
    std::string text;
    for (const pugi::xml_node& child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

}  // namespace

// Sets the values of a new instance from their elements; read-only values too. A value that
// does not fit throws ZelXmlException before anything of it is set.
class ZelInstanceXmlReader::ValueReader {
public:
    // Both arguments are kept by reference and must outlive the reader.
    ValueReader(ZelInstance& instance, const std::string& className)
        : m_instance(instance), m_className(className) {}

    void ReadValue(const pugi::xml_node& element) {
        const pugi::xml_attribute accessAttribute = element.attribute(ZelXmlFormat::kAccessAttribute);
        if (!accessAttribute)
            throw ZelXmlException("A Value element of the instance has no Access attribute.");
        const std::string access = accessAttribute.value();
        const auto value = m_instance.FindValue(access);
        if (!value)
            throw UndefinedValue{"Class " + Shown(m_className) + " defines no value " + Shown(access) + "."};
        if (m_seen.count(access))
            throw ZelXmlException("Value " + Shown(access) + " appears more than once in the instance.");

        const ZelValueKind kind = value->GetKind();
        if (const pugi::xml_attribute kindAttribute = element.attribute(ZelXmlFormat::kKindAttribute)) {
            const auto fileKind = ParseZelValueKind(kindAttribute.value());
            if (!fileKind)
                throw ZelXmlException("Value " + Shown(access) + " has the unknown kind " +
                                      Shown(kindAttribute.value()) + ".");
            if (*fileKind != kind)
                throw ZelXmlException("Value " + Shown(access) + " is of kind " +
                                      std::string(ZelValueKindName(*fileKind)) + " in the file; class " +
                                      Shown(m_className) + " defines it as " +
                                      std::string(ZelValueKindName(kind)) + ".");
        }

        bool isNull = false;
        if (const pugi::xml_attribute nullAttribute = element.attribute(ZelXmlFormat::kIsNullAttribute))
            isNull = std::get<bool>(Parse(access, ZelValueKind::Boolean, nullAttribute.value(), "IsNull"));
        if (isNull) {
            value->Restore(ZelValue{});
            m_seen.insert(access);
            return;
        }

        std::string text = ElementText(element);
        if (const pugi::xml_attribute encoding = element.attribute(ZelXmlFormat::kEncodingAttribute)) {
            if (std::string_view(encoding.value()) != ZelXmlFormat::kBase64Encoding)
                throw ZelXmlException("Value " + Shown(access) + " has the unknown encoding " +
                                      Shown(encoding.value()) + ".");
            auto decoded = ZelXmlFormat::DecodeBase64(text);
            if (!decoded) throw ZelXmlException("Value " + Shown(access) + " is not valid base64.");
            text = std::move(*decoded);
        }
        value->Restore(Parse(access, kind, text, "text"));
        m_seen.insert(access);
    }

    // A value for a property the class does not define: ignored by a strict read, noted by a
    // read that goes as far as it can.
    struct UndefinedValue {
        std::string reason;
    };

private:
    static ZelValue Parse(const std::string& access, ZelValueKind kind, std::string_view text,
                          const char* what) {
        try {
            return ParseZelValue(kind, text);
        } catch (const System::ArgumentException& e) {
            // Read handles ZelXmlException value by value; without this translation, text that
            // does not parse would end a lenient read as well.
            throw ZelXmlException("The " + std::string(what) + " of value " + Shown(access) +
                                  " does not fit: " + e.Message());
        }
    }

public:
    const std::set<std::string>& Seen() const noexcept { return m_seen; }

private:
    ZelInstance& m_instance;
    const std::string& m_className;
    std::set<std::string> m_seen;
};

ZelInstanceXmlReader::ZelInstanceXmlReader(std::shared_ptr<IZelSchema> schema) : m_schema(std::move(schema)) {
    if (!m_schema) throw System::ArgumentNullException("schema");
}

std::shared_ptr<IZelInstance> ZelInstanceXmlReader::Deserialize(std::istream& bytes) const {
    const std::string data = System::Xml::XmlReader::Create(bytes)->ReadToEnd(System::IO::RegularFileReader::DefaultLimit);
    return Read(data.data(), data.size(), nullptr);
}

std::shared_ptr<IZelInstance> ZelInstanceXmlReader::Deserialize(const char* data, std::size_t size) const {
    return Read(data, size, nullptr);
}

std::shared_ptr<IZelInstance> ZelInstanceXmlReader::Deserialize(const char* data, std::size_t size,
                                                                std::vector<SkippedValue>& skipped) const {
    // Cleared before reading, so entries of an earlier call do not remain even if this one throws.
    skipped.clear();
    return Read(data, size, &skipped);
}

std::shared_ptr<IZelInstance> ZelInstanceXmlReader::Read(const char* data, std::size_t size,
                                                         std::vector<SkippedValue>* skipped) const {
    if (size == 0 || HoldsNoContent(data, size)) return nullptr;

    // Parsed in place, from a copy of the caller's bytes.
    std::string bytes(data, size), decoded, problem;
    pugi::xml_document document;
    // Whitespace-only text is kept: a string value may be nothing but blanks.
    switch (System::Xml::XmlDocumentLoader::Load(document, bytes.data(), bytes.size(), decoded,
                                                 pugi::parse_ws_pcdata, problem)) {
        case System::Xml::XmlDocumentLoader::Status::Loaded: break;
        case System::Xml::XmlDocumentLoader::Status::NotWellFormed:
            throw ZelXmlException("The instance document is not well-formed XML: " + problem + ".");
    }

    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != ZelXmlFormat::kInstanceElement)
        throw ZelXmlException("The document element is " + Shown(root.name()) +
                              "; an instance document has '" + ZelXmlFormat::kInstanceElement + "'.");

    const std::string schemaName = m_schema->GetName();
    if (const pugi::xml_attribute schemaAttribute = root.attribute(ZelXmlFormat::kSchemaAttribute);
        schemaAttribute && schemaName != schemaAttribute.value())
        throw ZelXmlException("The instance belongs to schema " + Shown(schemaAttribute.value()) +
                              ", not to " + Shown(schemaName) + ".");

    const std::string className = root.attribute(ZelXmlFormat::kClassAttribute).value();
    if (className.empty()) throw ZelXmlException("The instance does not name its class.");
    const auto cls = std::dynamic_pointer_cast<ZelClass>(m_schema->GetClass(className));
    if (!cls) {
        if (m_schema->GetClass(className))
            throw ZelXmlException("Class " + Shown(className) + " of schema " + Shown(schemaName) +
                                  " cannot make instances.");
        throw ZelXmlException("Class " + Shown(className) + " is not defined in schema " + Shown(schemaName) +
                              ".");
    }

    const auto instance = cls->CreateInstance();
    ValueReader reader(*instance, className);
    for (const pugi::xml_node& element : root.children(ZelXmlFormat::kValueElement)) {
        try {
            reader.ReadValue(element);
        } catch (const ValueReader::UndefinedValue& undefined) {
            if (skipped) skipped->push_back({element.attribute(ZelXmlFormat::kAccessAttribute).value(), undefined.reason});
        } catch (const ZelXmlException& error) {
            if (!skipped) throw;
            skipped->push_back({element.attribute(ZelXmlFormat::kAccessAttribute).value(), error.Message()});
        }
    }
    // The instance holds what the file holds: a value the file leaves out (the GUID a save
    // leaves out, above all) must not come back as its class default and overwrite a live one.
    for (const auto& value : instance->GetPropertyValues())
        if (value && !reader.Seen().count(value->GetAccessString())) instance->RemoveValue(value);
    return instance;
}

}  // namespace Corvane::ZelObjects
