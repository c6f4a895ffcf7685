#include "platform/zel/ZelInstanceXmlWriter.h"

#include <optional>
#include <vector>

#include "platform/system/Exception.h"
#include "platform/system/XmlText.h"
#include "platform/zel/IZelSchema.h"
#include "platform/zel/ZelPropertyValue.h"
#include "platform/zel/ZelXmlFormat.h"

namespace Corvane::ZelObjects {

namespace {

struct ValueRecord {
    std::string access;
    std::optional<ZelValueKind> kind;
    bool isNull = false;
    bool base64 = false;
    std::string text;
};

void RequireText(const std::string& text, const char* what) {
    if (!System::Xml::XmlText::IsValid(text))
        throw System::ArgumentException(
            std::string("The ") + what + " holds characters that cannot be written to XML.", "instance");
}

}  // namespace

void ZelInstanceXmlWriter::Serialize(System::Xml::XmlWriter& writer, const IZelInstance& instance) {
    // Everything is checked before the first element, so a refused instance leaves no
    // partial element in the writer.
    const auto cls = instance.GetClassDefinition();
    if (!cls) throw System::ArgumentException("The instance has no class definition.", "instance");
    const std::string className = cls->GetName();
    RequireText(className, "class name");
    const auto schema = cls->GetSchema();
    const std::optional<std::string> schemaName = schema ? std::optional(schema->GetName()) : std::nullopt;
    if (schemaName) RequireText(*schemaName, "schema name");

    std::vector<ValueRecord> records;
    for (const auto& value : instance.GetPropertyValues()) {
        if (!value) continue;
        ValueRecord record;
        record.access = value->GetAccessString();
        RequireText(record.access, "access string of a value");
        const ZelValue native = value->GetNativeValue();
        if (const auto* own = dynamic_cast<const ZelPropertyValue*>(value.get()))
            record.kind = own->GetKind();
        else
            record.kind = KindOf(native);
        record.isNull = value->IsNull() || native.index() == 0;
        if (!record.isNull) {
            record.text = FormatZelValue(native);
            if (!System::Xml::XmlText::IsValid(record.text)) {
                record.text = ZelXmlFormat::EncodeBase64(record.text);
                record.base64 = true;
            }
        }
        records.push_back(std::move(record));
    }

    writer.WriteStartElement(ZelXmlFormat::kInstanceElement);
    if (schemaName) writer.WriteAttributeString(ZelXmlFormat::kSchemaAttribute, *schemaName);
    writer.WriteAttributeString(ZelXmlFormat::kClassAttribute, className);
    for (const ValueRecord& record : records) {
        writer.WriteStartElement(ZelXmlFormat::kValueElement);
        writer.WriteAttributeString(ZelXmlFormat::kAccessAttribute, record.access);
        if (record.kind)
            writer.WriteAttributeString(ZelXmlFormat::kKindAttribute,
                                        std::string(ZelValueKindName(*record.kind)));
        if (record.isNull) {
            writer.WriteAttributeString(ZelXmlFormat::kIsNullAttribute, "True");
            writer.WriteEndElement();
            continue;
        }
        if (record.base64)
            writer.WriteAttributeString(ZelXmlFormat::kEncodingAttribute, ZelXmlFormat::kBase64Encoding);
        writer.WriteString(record.text);
        writer.WriteFullEndElement();
    }
    writer.WriteEndElement();
}

}  // namespace Corvane::ZelObjects
