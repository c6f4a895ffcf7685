#include "examples/beam/BeamInstanceFile.h"

#include <filesystem>
#include <fstream>

#include "examples/beam/BeamSchema.h"
#include "platform/host/ConfigurationManager.h"
#include "platform/system/XmlWriter.h"
#include "platform/zel/ZelInstanceXmlReader.h"
#include "platform/zel/ZelInstanceXmlWriter.h"
#include "ui/persistence/AtomicFileWriter.h"

namespace BeamSample {

namespace Zel = Corvane::ZelObjects;

std::string BeamInstanceFile::GetFileName() {
    return Corvane::QrixPlatformNET::ConfigurationManager::GetVariable("_QRX_HOMEPREFS") + "Beam.saved.xml";
}

void BeamInstanceFile::Save(const Zel::IZelInstance& beam, const std::string& fileName) {
    auto copy = beam.Clone();
    if (auto guid = copy->FindPropertyValue(Access::Guid)) copy->RemoveValue(guid);
    System::Xml::XmlWriterSettings settings;
    settings.Indent = true;
    System::Xml::XmlWriter writer(settings);
    Zel::ZelInstanceXmlWriter().Serialize(writer, *copy);
    writer.Close();
    Corvane::Olvenor::UI::AtomicFileWriter::WriteAll(fileName, writer.GetString());
}

bool BeamInstanceFile::Load(Zel::IZelInstance& beam, const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return false;
    auto cls = beam.GetClassDefinition();
    if (!cls) return false;
    std::ifstream in(fileName, std::ios::binary);
    // Read in full before anything is applied, so that a bad file changes nothing.
    auto loaded = Zel::ZelInstanceXmlReader(cls->GetSchema()).Deserialize(in);
    if (!loaded || !loaded->GetClassDefinition() || loaded->GetClassDefinition()->GetName() != cls->GetName())
        throw Zel::ZelXmlException("\"" + fileName + "\" holds no " + cls->GetName());
    for (const auto& value : loaded->GetPropertyValues()) {
        if (!value || value->IsNull() || value->IsReadOnly() || !value->IsPrimitive()) continue;
        if (value->GetAccessString() == Access::Guid) continue;
        if (auto target = beam.FindPropertyValue(value->GetAccessString()))
            target->SetNativeValue(value->GetNativeValue());
    }
    return true;
}

}  // namespace BeamSample
