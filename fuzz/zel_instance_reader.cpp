// Feeds arbitrary bytes to the instance XML reader. Only the reader's documented error may
// come out; an instance that is read must write and read back to the same values.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/system/XmlWriter.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelInstanceXmlReader.h"
#include "platform/zel/ZelInstanceXmlWriter.h"
#include "platform/zel/ZelSchema.h"

namespace {

using namespace Corvane::ZelObjects;

std::shared_ptr<ZelSchema> MakeSchema() {
    auto schema = ZelSchema::Create("Structural");
    schema->CreateClass("Beam")
        ->AddProperty("GUID", ZelValueKind::String, true, std::string("beam-0001"))
        .AddProperty("Label", ZelValueKind::String, false, std::string("B-1"))
        .AddProperty("Count", ZelValueKind::Integer, false, std::int32_t{3})
        .AddProperty("Width", ZelValueKind::Double, false, 0.25)
        .AddProperty("Mirror", ZelValueKind::Boolean, false, false)
        .AddProperty("Origin", ZelValueKind::Point, false, ZelPoint{1, 2, 3})
        .AddProperty("Note", ZelValueKind::String);
    schema->CreateClass("Column")->AddProperty("Height", ZelValueKind::Double, false, 3.0);
    return schema;
}

void CheckRoundTrip(const ZelInstanceXmlReader& reader, const IZelInstance& instance) {
    System::Xml::XmlWriter writer;
    ZelInstanceXmlWriter().Serialize(writer, instance);
    writer.Close();
    const std::string bytes = writer.GetString();
    const auto again = ZelInstanceXmlReader(reader.GetSchema()).Deserialize(bytes.data(), bytes.size());
    if (!again || again->GetClassDefinition() != instance.GetClassDefinition()) std::abort();
    for (const auto& value : instance.GetPropertyValues()) {
        const auto other = again->FindPropertyValue(value->GetAccessString());
        if (!other || !ZelValuesEqual(other->GetNativeValue(), value->GetNativeValue())) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::shared_ptr<ZelSchema> schema = MakeSchema();
    const ZelInstanceXmlReader reader(schema);
    try {
        const auto instance = reader.Deserialize(reinterpret_cast<const char*>(data), size);
        if (instance) CheckRoundTrip(reader, *instance);
    } catch (const ZelXmlException&) {
        // a refused document: the documented outcome for bad input
    }
    return 0;
}
