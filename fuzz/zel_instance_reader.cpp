// Arbitrary bytes as an instance document: through the reader's stream overload, and as the
// instance preference file of a live element-set tool, through AbstractElementSetTool::LoadPrefs.
// Only the reader's documented error may come out of the reader; an instance that is read must
// write and read back to the same values. LoadPrefs raises nothing, changes only values the file
// holds and the tool may take, and never loses the file: it stays where it was or a set-aside
// copy holds it whole.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/host/SimulatedHost.h"
#include "platform/system/XmlWriter.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelInstanceXmlReader.h"
#include "platform/zel/ZelInstanceXmlWriter.h"
#include "platform/zel/ZelSchema.h"
#include "ui/contracts/VornZelInstance.h"
#include "ui/tools/AbstractElementSetTool.h"

namespace {

namespace fs = std::filesystem;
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

const std::shared_ptr<ZelSchema>& TheSchema() {
    static const std::shared_ptr<ZelSchema> schema = MakeSchema();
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

class FuzzTool : public Corvane::Olvenor::UI::AbstractElementSetTool {
public:
    std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainer> DefinePropertyViews() override {
        return nullptr;
    }
    void Rebuild() override {}
};

// A started element-set tool on a beam, in a host session whose preference folder is a folder
// of its own (on a memory file system where there is one).
struct LiveTool {
    FuzzFolder folder{"olv-fuzz-zel"};
    std::string file = folder.Path() + "/Fuzz.Beam.Placement.Zelvals.xml";
    std::shared_ptr<ZelInstance> beam = ZelInstance::Create(TheSchema()->FindClass("Beam"));
    std::shared_ptr<FuzzTool> tool = std::make_shared<FuzzTool>();

    LiveTool() {
        using Corvane::QrixPlatformNET::SimulatedHost;
        SimulatedHost::Reset();
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", folder.Path() + "/");
        SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Fuzz");
        tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(beam), nullptr);
    }
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ZelInstanceXmlReader reader(TheSchema());
    bool readable = false;
    try {
        std::istringstream in(bytes);
        const auto instance = reader.Deserialize(in);
        readable = instance != nullptr;
        if (instance) CheckRoundTrip(reader, *instance);
    } catch (const ZelXmlException&) {
        // a refused document: the documented outcome for bad input
    }

    static LiveTool live;
    {
        std::ofstream out(live.file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The identity value is the tool's own: no file may change it.
    const std::string guid = live.beam->GetString("GUID");
    live.tool->LoadPrefs();
    if (live.beam->GetString("GUID") != guid) std::abort();
    const std::string corrupt = live.file + ".corrupt";
    if (fs::exists(live.file)) {
        // Read as far as it goes: a file the strict reader takes is never set aside.
        if (ReadFile(live.file) != bytes) std::abort();
    } else {
        if (readable || ReadFile(corrupt) != bytes) std::abort();
        fs::remove(corrupt);
    }
    return 0;
}
