#include "ui/tools/AbstractElementSetTool.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/host/ConfigurationManager.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "platform/system/XmlWriter.h"
#include "platform/zel/ZelInstanceXmlReader.h"
#include "platform/zel/ZelInstanceXmlWriter.h"
#include "ui/persistence/AtomicFileWriter.h"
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

// Reads the instance that the file holds. A file that cannot be read gives none, and its
// reason in `failure`; a missing schema is the caller's problem and passes on as an error.
ZelInstancePtr ReadInstanceFile(const std::string& fileName,
                                const std::shared_ptr<ZelObjects::IZelSchema>& schema, std::string& failure) {
    ZelObjects::ZelInstanceXmlReader reader(schema);
    try {
        std::ifstream in(fileName, std::ios::binary);
        if (!in) {
            failure = "it cannot be opened";
            return nullptr;
        }
        auto loaded = reader.Deserialize(in);
        if (!loaded) failure = "it holds no instance";
        return loaded;
    } catch (const std::exception& error) {
        failure = MessageOf(error);
        return nullptr;
    }
}

// Moves an unreadable file out of the way of the next save, so that the save does not destroy
// it, and says so in one line.
void SetAsideUnreadableFile(const std::string& fileName, const std::string& failure) {
    std::string line = kLoadPrefsPrefix + std::string("cannot read \"") + fileName + "\" (" + failure + "); ";
    try {
        line += "moved it to \"" + QuarantineFile(fileName) + "\"";
    } catch (const std::exception& error) {
        line += "could not move it aside: " + MessageOf(error);
    }
    Debug::WriteLine(line);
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
    CloseContainer();
    Exit();
    return true;
}

void AbstractElementSetTool::OnCleanup() {
    CloseContainer();
    EndDynamics();
}

std::string AbstractElementSetTool::GetZelPrefFileName(const std::string& className) const {
    using QrixPlatformNET::ConfigurationManager;
    return ConfigurationManager::GetVariable("_QRX_HOMEPREFS") +
           SanitizeFileNamePart(ConfigurationManager::GetVariable("_QRX_WORKSETNAME")) + "." +
           SanitizeFileNamePart(className) + ".Placement.Zelvals.xml";
}

void AbstractElementSetTool::LoadPrefs() {
    auto instance = DataInstance(GetVornZelObject().get());
    auto cls = instance ? instance->GetClassDefinition() : nullptr;
    if (!cls) return;
    const std::string className = cls->GetName();
    const std::string fileName = GetZelPrefFileName(className);
    std::error_code ignored;
    if (!std::filesystem::exists(fileName, ignored)) return;

    std::string failure;
    auto loaded = ReadInstanceFile(fileName, cls->GetSchema(), failure);
    if (!loaded) SetAsideUnreadableFile(fileName, failure);

    auto loadedClass = loaded ? loaded->GetClassDefinition() : nullptr;
    if (loadedClass && loadedClass->GetName() == className) {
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
    AtomicFileWriter::WriteAll(fileName, writer.GetString());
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
    std::exception_ptr saveFailure;
    try {
        SavePrefs();
    } catch (...) {
        saveFailure = std::current_exception();
    }
    EndDynamics();
    ExitTool();
    if (!saveFailure) {
        RaiseOnEndPlacementEvent(nullptr, nullptr);
        return;
    }
    // Only one error can reach the caller; the save failure, which loses the user's values,
    // goes there, and a handler's error after it goes to the diagnostic output.
    try {
        RaiseOnEndPlacementEvent(nullptr, nullptr);
    } catch (const std::exception& error) {
        Debug::WriteLine("AbstractElementSetTool::Exit: end event handler failed after a failed save: " +
                         MessageOf(error));
    } catch (...) {
        Debug::WriteLine("AbstractElementSetTool::Exit: end event handler failed after a failed save");
    }
    std::rethrow_exception(saveFailure);
}

void AbstractElementSetTool::EndPlacementEvent() { RaiseOnEndPlacementEvent(nullptr, nullptr); }

}  // namespace Corvane::Olvenor::UI
