#include "ui/tools/AbstractElementSetTool.h"

#include <exception>
#include <new>
#include <optional>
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
// not destroy it, and says so in one line; false when it could not be moved.
bool SetAsideUnreadableFile(const std::string& fileName, const std::string& failure) {
    std::string line = kLoadPrefsPrefix + std::string("cannot read \"") + fileName + "\" (" + failure + "); ";
    bool moved = false;
    try {
        line += "moved it to \"" + QuarantineFile(fileName) + "\"";
        moved = true;
    } catch (const std::exception& error) {
        line += "could not move it aside: " + MessageOf(error);
    }
    Debug::WriteLine(line);
    return moved;
}

// How reading the instance file went.
struct InstanceFile {
    ZelInstancePtr loaded;
    bool existed = false;
    // Why a file that is there was left where it is, if it was.
    std::optional<LeftInPlaceFiles::Reason> leftInPlace;
};

// The instance the file holds, with the values that did not fit noted in `skipped`; none when
// the file is missing or could not be read (the reason is then on the debug channel). Only a
// file whose content is no instance file is set aside: a failure to read it, or memory running
// short, is no fault of the file, which stays where it is.
InstanceFile ReadInstanceFile(const std::string& fileName, const std::shared_ptr<ZelObjects::IZelSchema>& schema,
                              std::vector<ZelObjects::ZelInstanceXmlReader::SkippedValue>& skipped) {
    using Outcome = System::IO::RegularFileContent::Outcome;
    using Reason = LeftInPlaceFiles::Reason;
    ZelObjects::ZelInstanceXmlReader reader(schema);
    const System::IO::RegularFileContent file = System::IO::RegularFileReader::ReadAll(fileName);
    InstanceFile result;
    result.existed = file.outcome != Outcome::Missing;
    if (file.outcome == Outcome::Missing) return result;
    const std::string leftAlone = "; the file is left where it is";
    if (file.outcome == Outcome::Failed) {
        Debug::WriteLine(kLoadPrefsPrefix + file.problem + leftAlone);
        result.leftInPlace = Reason::NotRead;
        return result;
    }
    try {
        result.loaded = reader.Deserialize(file.data.get(), file.size, skipped);
        if (!result.loaded && !SetAsideUnreadableFile(fileName, "it holds no instance"))
            result.leftInPlace = Reason::NotWellFormed;
    } catch (const ZelObjects::ZelXmlException& error) {
        if (!SetAsideUnreadableFile(fileName, error.Message())) result.leftInPlace = Reason::NotWellFormed;
    } catch (const std::bad_alloc&) {
        Debug::WriteLine(std::string(kLoadPrefsPrefix) + "not enough memory to read \"" + fileName + "\"" + leftAlone);
        result.leftInPlace = Reason::NotRead;
    }
    return result;
}

// What SavePrefs writes: the instance less its first identity value, so that a later tool does
// not take it over, in memory.
std::string InstanceFileBytes(const ZelObjects::IZelInstance& instance) {
    auto copy = instance.Clone();
    for (const auto& value : instance.GetPropertyValues()) {
        if (!value) continue;
        const std::string accessString = value->GetAccessString();
        if (accessString != "GUID" && accessString != "Id") continue;
        if (auto copied = copy->FindPropertyValue(accessString)) copy->RemoveValue(copied);
        break;
    }
    System::Xml::XmlWriterSettings settings;
    settings.Indent = false;
    settings.WriteByteOrderMark = true;
    System::Xml::XmlWriter writer(settings);
    ZelObjects::ZelInstanceXmlWriter().Serialize(writer, *copy);
    writer.Close();
    return writer.GetString();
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
    const InstanceFile file = ReadInstanceFile(fileName, cls->GetSchema(), skipped);
    if (!file.leftInPlace) m_leftInPlace.Forget(fileName);
    if (!file.existed) return;
    const auto& loaded = file.loaded;

    auto loadedClass = loaded ? loaded->GetClassDefinition() : nullptr;
    if (loadedClass && loadedClass->GetName() == className) {
        // A value the file holds but could not give (its kind changed, its text no longer
        // parses, the class no longer defines it) is not applied, as one the instance refuses.
        for (const auto& value : skipped) Debug::WriteLine(kLoadPrefsPrefix + value.accessString + "\n" + value.reason);
        for (const auto& value : loaded->GetPropertyValues()) {
            // A null value is one the user cleared: it comes back cleared.
            if (!value || value->IsReadOnly() || !value->IsPrimitive()) continue;
            const std::string accessString = value->GetAccessString();
            try {
                auto target = instance->GetPropertyValue(accessString);
                if (!target) throw System::ArgumentException("No value " + accessString, "accessString");
                target->SetNativeValue(value->IsNull() ? ZelObjects::ZelValue{} : value->GetNativeValue());
            } catch (const std::exception& error) {
                Debug::WriteLine(kLoadPrefsPrefix + accessString + "\n" + MessageOf(error));
            }
        }
    }

    // The views show the instance as it now is, whatever the file held.
    if (auto container = GetPropertyViewsContainer()) container->RefreshPropertyViews();

    // A file left where it is stays so until the values differ from what they are now.
    if (file.leftInPlace) {
        std::optional<std::string> bytesNow;
        try {
            bytesNow = InstanceFileBytes(*instance);
        } catch (const std::exception&) {
            // Without them the next save moves the file aside first, whatever changed.
        }
        m_leftInPlace.Remember(fileName, *file.leftInPlace, std::move(bytesNow));
    }
}

void AbstractElementSetTool::SavePrefs() {
    auto instance = DataInstance(GetVornZelObject().get());
    auto cls = instance ? instance->GetClassDefinition() : nullptr;
    if (!cls) return;
    const std::string fileName = GetZelPrefFileName(cls->GetName());
    const std::string bytes = InstanceFileBytes(*instance);
    // A file left where it was found is not replaced by values the user never changed.
    if (m_leftInPlace.BeforeSave(fileName, bytes, "AbstractElementSetTool::SavePrefs: ") ==
        LeftInPlaceFiles::Verdict::Keep)
        return;
    // Written in memory first and then replaced all at once: a failure leaves the earlier file.
    System::IO::AtomicFileWriter::WriteAll(fileName, bytes);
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
