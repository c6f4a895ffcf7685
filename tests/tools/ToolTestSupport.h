#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/host/SimulatedHost.h"
#include "platform/host/VornPrimitiveTool.h"
#include "platform/system/Exception.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"
#include "ui/contracts/IPlacementTool.h"
#include "ui/contracts/IPropertyContainer.h"
#include "ui/contracts/VornZelInstance.h"

namespace ToolTests {

using Log = std::vector<std::string>;
namespace Interfaces = Corvane::Olvenor::Interfaces;
namespace Zel = Corvane::ZelObjects;
using Corvane::QrixPlatformNET::SimulatedHost;

// One chronological record of what the tool, the host and the container did. The host keeps
// its own tool-call log; every entry noted here first takes over the host entries made since,
// so the order across the three is kept.
class CallLog {
public:
    void Note(const std::string& call) {
        CatchUp();
        m_calls.push_back(call);
    }
    // Everything since the last Take.
    Log Take() {
        CatchUp();
        Log taken = std::move(m_calls);
        m_calls.clear();
        return taken;
    }

private:
    void CatchUp() {
        const auto& records = SimulatedHost::GetToolCallRecords();
        if (records.size() < m_seen) m_seen = 0;
        for (; m_seen < records.size(); ++m_seen) m_calls.push_back(records[m_seen].call);
    }

    std::size_t m_seen = 0;
    Log m_calls;
};

// A container that only records what the tool asks of it.
class RecordingContainer : public virtual Interfaces::IPropertyContainer {
public:
    explicit RecordingContainer(CallLog& log, std::string name = "") : m_log(log), m_name(std::move(name)) {}

    void ShowTool() override {
        ++shown;
        m_log.Note(m_name + "ShowTool");
    }
    // With failClose, CloseTool fails as a container does whose values cannot be stored: it
    // has closed its window, then reports the failure.
    void CloseTool() override {
        ++closed;
        m_log.Note(m_name + "CloseTool");
        if (failClose) throw System::IOException("Cannot write the panel file: No space left on device");
    }
    void RefreshPropertyViews() override {
        ++refreshed;
        m_log.Note(m_name + "RefreshPropertyViews");
    }

    int shown = 0, closed = 0, refreshed = 0;
    bool failClose = false;

private:
    CallLog& m_log;
    std::string m_name;
};

// What a test can reach of a probe tool, whichever tool base it derives from.
class IProbe {
public:
    virtual ~IProbe() = default;

    virtual Interfaces::IInteractiveTool& Tool() = 0;
    virtual Corvane::VornPlatformNET::VornPrimitiveTool& Host() = 0;
    // None for the modify tools, which have no placement events.
    virtual Interfaces::IPlacementTool* Placement() = 0;
    virtual bool CreationCalled() const = 0;
    virtual std::shared_ptr<Interfaces::IPropertyContainer> HeldContainer() const = 0;
    virtual void CallOnCleanup() = 0;

    CallLog* log = nullptr;
    // What DefinePropertyViews returns.
    std::shared_ptr<Interfaces::IPropertyContainer> defined;
    // When set, PropertyViewsContainer reads give this instead of the stored container.
    std::shared_ptr<Interfaces::IPropertyContainer> readInstead;
    // When set, Exit only notes "Exit": the tool stays active and the host calls no OnCleanup.
    bool exitStaysActive = false;
    mutable int containerReads = 0;
};

// A concrete tool of any of the bases, recording its subclass calls into the log.
template <class Base>
class Probe : public Base, public IProbe {
public:
    using Base::Base;

    std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() override {
        if (log) log->Note("DefinePropertyViews");
        return defined;
    }
    void Rebuild() override {}

    std::shared_ptr<Interfaces::IPropertyContainer> GetPropertyViewsContainer() const override {
        ++containerReads;
        return readInstead ? readInstead : Base::GetPropertyViewsContainer();
    }
    void Exit() override {
        if (!exitStaysActive) return Base::Exit();
        if (log) log->Note("Exit");
    }

    Interfaces::IInteractiveTool& Tool() override { return *this; }
    Corvane::VornPlatformNET::VornPrimitiveTool& Host() override { return *this; }
    Interfaces::IPlacementTool* Placement() override {
        if constexpr (std::is_base_of_v<Interfaces::IPlacementTool, Base>)
            return this;
        else
            return nullptr;
    }
    bool CreationCalled() const override { return this->m_creationCalled; }
    std::shared_ptr<Interfaces::IPropertyContainer> HeldContainer() const override {
        return this->m_propertyContainer;
    }
    void CallOnCleanup() override { this->OnCleanup(); }
};

// A beam class with one value of each kind the tools treat differently.
struct BeamSchema {
    std::shared_ptr<Zel::ZelSchema> schema = Zel::ZelSchema::Create("Structural");
    std::shared_ptr<Zel::ZelClass> beam;

    // Code is read-only unless asked otherwise (another build of the same schema).
    explicit BeamSchema(bool codeReadOnly = true) {
        beam = schema->CreateClass("Beam");
        beam->AddProperty("Label", Zel::ZelValueKind::String, false, std::string("B-0"))
            .AddProperty("Width", Zel::ZelValueKind::Double, false, 0.25)
            .AddProperty("Count", Zel::ZelValueKind::Integer, false, 1)
            .AddProperty("Origin", Zel::ZelValueKind::Point, false, Zel::ZelPoint{})
            .AddProperty("Code", Zel::ZelValueKind::String, codeReadOnly, std::string("C-0"));
    }

    std::shared_ptr<Interfaces::VornZelInstance> NewInstance() const {
        return std::make_shared<Interfaces::VornZelInstance>(Zel::ZelInstance::Create(beam));
    }
};

inline std::shared_ptr<Zel::ZelInstance> DataOf(
    const std::shared_ptr<Interfaces::IVornZelInstance>& instance) {
    return std::dynamic_pointer_cast<Zel::ZelInstance>(instance->GetZelInstance());
}

// Each test runs in an empty host session whose home-preferences folder is a fresh directory
// of its own, given with the trailing separator the tools expect, and whose workset is "Site".
class ToolTest : public testing::Test {
protected:
    void SetUp() override {
        SimulatedHost::Reset();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_prefsDir = std::filesystem::path(OLV_TEST_OUTPUT_DIR) / "tools" / name;
        std::filesystem::remove_all(m_prefsDir);
        std::filesystem::create_directories(m_prefsDir);
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", PrefsDir());
        SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Site");
    }
    void TearDown() override { SimulatedHost::Reset(); }

    // The home-preferences value: the folder with a trailing "/".
    std::string PrefsDir() const { return m_prefsDir.string() + "/"; }
    // The names of the files in the preference folder, sorted.
    std::vector<std::string> FilesInPrefsDir() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_prefsDir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    CallLog log;

private:
    std::filesystem::path m_prefsDir;
};

}  // namespace ToolTests
