#include "ui/tools/AbstractElementSetTool.h"

#include <exception>
#include <new>
#include <vector>

#include "platform/host/ConfigurationManager.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Debug.h"
#include "platform/system/DeferredError.h"
#include "platform/system/Exception.h"
#include "platform/system/RegularFileReader.h"
#include "platform/system/XmlWriter.h"
#include "platform/zel/ZelInstanceXmlReader.h"
#include "platform/zel/ZelInstanceXmlWriter.h"
#include "ui/persistence/PreferenceFiles.h"

namespace Corvane::Olvenor::UI {

namespace {

using System::Diagnostics::Debug;

using ZelInstancePtr = std::shared_ptr<ZelObjects::IZelInstance>;

const char* const kLoadPrefsPrefix = "AbstractElementSetTool::LoadPrefs: ";

// The tool's data instance, or none before Start: then there is nothing to load or save.
ZelInstancePtr DataInstance(const Interfaces::IVornZelInstance* vornObject) {
    return vornObject ? vornObject->GetZelInstance() : nullptr;
}

std::string MessageOf(const std::exception& error) {
    if (auto* systemError = dynamic_cast<const System::Exception*>(&error)) return systemError->Message();
    return error.what();
}

// Moves a file that is no instance file out of the way of the next save, so that the save does
// not destroy it, and says so in one line.
void SetAsideUnreadableFile(const std::string& fileName, const std::string& failure) {
    std::string line = kLoadPrefsPrefix + std::string("cannot read \"") + fileName + "\" (" + failure + "); ";
    try {
        line += "moved it to \"" + QuarantineFile(fileName) + "\"";
    } catch (const std::exception& error) {
        line += "could not move it aside: " + MessageOf(error);
    }
    Debug::WriteLine(line);
}

// The instance the file holds, with the values that did not fit noted in `skipped`; none when
// the file is missing or could not be read (the reason is then on the debug channel). Only a
// file whose content is no instance file is set aside: a failure to read it, or memory running
// short, is no fault of the file, which stays where it is.
ZelInstancePtr ReadInstanceFile(const std::string& fileName, const std::shared_ptr<ZelObjects::IZelSchema>& schema,
                                std::vector<ZelObjects::ZelInstanceXmlReader::SkippedValue>& skipped, bool& existed) {
    using Outcome = System::IO::RegularFileContent::Outcome;
    ZelObjects::ZelInstanceXmlReader reader(schema);
    const System::IO::RegularFileContent file = System::IO::RegularFileReader::ReadAll(fileName);
    existed = file.outcome != Outcome::Missing;
    if (file.outcome == Outcome::Missing) return nullptr;
    const std::string leftAlone = "; the file is left where it is";
    if (file.outcome == Outcome::Failed) {
        Debug::WriteLine(kLoadPrefsPrefix + file.problem + leftAlone);
        return nullptr;
    }
    try {
        auto loaded = reader.Deserialize(file.data.get(), file.size, skipped);
        if (!loaded) SetAsideUnreadableFile(fileName, "it holds no instance");
        return loaded;
    } catch (const ZelObjects::ZelXmlException& error) {
        SetAsideUnreadableFile(fileName, error.Message());
    } catch (const std::bad_alloc&) {
        Debug::WriteLine(std::string(kLoadPrefsPrefix) + "not enough memory to read \"" + fileName + "\"" + leftAlone);
    }
    return nullptr;
}

}  // namespace

AbstractElementSetTool::AbstractElementSetTool(int /*cmdNumber*/, int /*cmdName*/, int /*prompt*/) {
    m_creationCalled = false;
    m_propertyContainer = nullptr;
}

AbstractElementSetTool::AbstractElementSetTool(int /*cmdNumber*/) {}

AbstractElementSetTool::AbstractElementSetTool(const std::shared_ptr<AbstractElementSetTool>& /*baseTool*/) {}

AbstractElementSetTool::AbstractElementSetTool() = default;

bool AbstractElementSetTool::OnInstall() {
    DefineAndShowContainer(ContainerReadBack::ThroughProperty);
    return VornElementSetTool::OnInstall();
}

bool AbstractElementSetTool::OnResetButton(const VornPlatformNET::VornButtonEvent& /*ev*/) {
    // A panel whose values could not be stored still lets the tool save its instance and end;
    // the failure comes last.
    System::DeferredError failure("AbstractElementSetTool::OnResetButton");
    failure.Run([&] { CloseContainer(); });
    failure.Run([&] { Exit(); });
    failure.Rethrow();
    return true;
}

void AbstractElementSetTool::OnCleanup() {
    System::DeferredError failure("AbstractElementSetTool::OnCleanup");
    failure.Run([&] { CloseContainer(); });
    EndDynamics();
    failure.Rethrow();
}

std::string AbstractElementSetTool::GetZelPrefFileName(const std::string& className) const {
    using QrixPlatformNET::ConfigurationManager;
    return PreferencePrefix() +
           SanitizeFileNamePart(ConfigurationManager::GetVariable("_QRX_WORKSETNAME")) + "." +
           SanitizeFileNamePart(className) + ".Placement.Zelvals.xml";
}

void AbstractElementSetTool::LoadPrefs() {
    auto instance = DataInstance(GetVornZelObject().get());
    auto cls = instance ? instance->GetClassDefinition() : nullptr;
    if (!cls) return;
    const std::string className = cls->GetName();
    const std::string fileName = GetZelPrefFileName(className);

    std::vector<ZelObjects::ZelInstanceXmlReader::SkippedValue> skipped;
    bool existed = false;
    auto loaded = ReadInstanceFile(fileName, cls->GetSchema(), skipped, existed);
    if (!existed) return;

    auto loadedClass = loaded ? loaded->GetClassDefinition() : nullptr;
    if (loadedClass && loadedClass->GetName() == className) {
        // A value the file holds but could not give (its kind changed, its text no longer
        // parses, the class no longer defines it) is not applied, as one the instance refuses.
        for (const auto& value : skipped) Debug::WriteLine(kLoadPrefsPrefix + value.accessString + "\n" + value.reason);
        for (const auto& value : loaded->GetPropertyValues()) {
            if (!value || value->IsNull() || value->IsReadOnly() || !value->IsPrimitive()) continue;
            const std::string accessString = value->GetAccessString();
            try {
                auto target = instance->GetPropertyValue(accessString);
                if (!target) throw System::ArgumentException("No value " + accessString, "accessString");
                target->SetNativeValue(value->GetNativeValue());
            } catch (const std::exception& error) {
                Debug::WriteLine(kLoadPrefsPrefix + accessString + "\n" + MessageOf(error));
            }
        }
    }

    // The views show the instance as it now is, whatever the file held.
    if (auto container = GetPropertyViewsContainer()) container->RefreshPropertyViews();
}

void AbstractElementSetTool::SavePrefs() {
    auto instance = DataInstance(GetVornZelObject().get());
    auto cls = instance ? instance->GetClassDefinition() : nullptr;
    if (!cls) return;
    const std::string className = cls->GetName();

    // The copy leaves out the first identity value, so that a later tool does not take it over.
    auto copy = instance->Clone();
    for (const auto& value : instance->GetPropertyValues()) {
        if (!value) continue;
        const std::string accessString = value->GetAccessString();
        if (accessString != "GUID" && accessString != "Id") continue;
        if (auto copied = copy->FindPropertyValue(accessString)) copy->RemoveValue(copied);
        break;
    }

    const std::string fileName = GetZelPrefFileName(className);
    System::Xml::XmlWriterSettings settings;
    settings.Indent = false;
    settings.WriteByteOrderMark = true;
    System::Xml::XmlWriter writer(settings);
    ZelObjects::ZelInstanceXmlWriter().Serialize(writer, *copy);
    writer.Close();
    // Written in memory first and then replaced all at once: a failure leaves the earlier file.
    System::IO::AtomicFileWriter::WriteAll(fileName, writer.GetString());
}

void AbstractElementSetTool::Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
                                   std::shared_ptr<QrixPlatformNET::AddIn> addIn) {
    StoreAndInstall(baseObject, addIn);
    if (WantDynamics()) BeginDynamics();
    RaiseOnStartPlacementEvent(nullptr, nullptr);
    LoadPrefs();
}

void AbstractElementSetTool::Exit() {
    // A failed save must not leave the tool half-ended: the tool still ends, then the caller
    // learns of the failure.
    System::DeferredError failure("AbstractElementSetTool::Exit");
    failure.Run([&] { SavePrefs(); });
    EndDynamics();
    failure.Run([&] { ExitTool(); });
    failure.Run([&] { RaiseOnEndPlacementEvent(nullptr, nullptr); });
    failure.Rethrow();
}

void AbstractElementSetTool::EndPlacementEvent() { RaiseOnEndPlacementEvent(nullptr, nullptr); }

}  // namespace Corvane::Olvenor::UI
