#include "examples/beam/BeamInstanceFile.h"

#include <new>

#include "examples/beam/BeamSchema.h"
#include "platform/host/ConfigurationManager.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Exception.h"
#include "platform/system/RegularFileReader.h"
#include "platform/system/XmlWriter.h"
#include "platform/zel/ZelInstanceXmlReader.h"
#include "platform/zel/ZelInstanceXmlWriter.h"

namespace BeamSample {

namespace Zel = Corvane::ZelObjects;

std::string BeamInstanceFile::GetFileName() {
    // Joined without a separator, so the variable must end in a slash.
    return Corvane::QrixPlatformNET::ConfigurationManager::GetVariable("_QRX_HOMEPREFS") + "Beam.saved.xml";
}

void BeamInstanceFile::Save(const Zel::IZelInstance& beam, const std::string& fileName) {
    auto copy = beam.Clone();
    if (auto guid = copy->FindPropertyValue(Access::kGuid)) copy->RemoveValue(guid);
    System::Xml::XmlWriterSettings settings;
    settings.Indent = true;
    System::Xml::XmlWriter writer(settings);
    Zel::ZelInstanceXmlWriter().Serialize(writer, *copy);
    writer.Close();
    System::IO::AtomicFileWriter::WriteAll(fileName, writer.GetString());
}

bool BeamInstanceFile::Load(Zel::IZelInstance& beam, const std::string& fileName) {
    auto cls = beam.GetClassDefinition();
    if (!cls) return false;
    // Read in full before anything is applied, so that a bad file changes nothing; only a regular
    // file of a sane size is read.
    const auto file = System::IO::RegularFileReader::ReadAll(fileName);
    if (file.outcome == System::IO::RegularFileContent::Outcome::Missing) return false;
    if (file.outcome == System::IO::RegularFileContent::Outcome::Failed) throw System::IOException(file.problem);
    std::shared_ptr<Zel::IZelInstance> loaded;
    try {
        loaded = Zel::ZelInstanceXmlReader(cls->GetSchema()).Deserialize(file.data.get(), file.size);
    } catch (const std::bad_alloc&) {
        throw System::IOException("not enough memory to read \"" + fileName + "\"");
    }
    if (!loaded || !loaded->GetClassDefinition() || loaded->GetClassDefinition()->GetName() != cls->GetName())
        throw Zel::ZelXmlException("\"" + fileName + "\" holds no " + cls->GetName());
    for (const auto& value : loaded->GetPropertyValues()) {
        if (!value || value->IsNull() || value->IsReadOnly() || !value->IsPrimitive()) continue;
        if (value->GetAccessString() == Access::kGuid) continue;
        if (auto target = beam.FindPropertyValue(value->GetAccessString()))
            target->SetNativeValue(value->GetNativeValue());
    }
    return true;
}

}  // namespace BeamSample
