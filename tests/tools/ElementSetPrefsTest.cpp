#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "tests/system/FileTestSupport.h"
#include "tests/tools/ToolTestSupport.h"
#include "platform/system/FileOps.h"
#include "ui/tools/AbstractElementSetTool.h"

namespace ToolTests {
namespace {

using namespace Corvane::Olvenor::UI;
using System::Diagnostics::DebugCapture;
using System::IO::FileOps;
using System::IO::ScopedFileOps;
using ElementSetProbe = Probe<AbstractElementSetTool>;

// Reads in binary, so the byte-order mark and stray bytes come through unchanged. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is flushed and closed on return, so a tool started next sees the whole content.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

class ElementSetPrefs : public ToolTest {
protected:
    // The tool and its handlers point at the fixture's log, so they must not be used after the
    // fixture is gone. These two handlers are added before any that a test adds itself.
    std::shared_ptr<ElementSetProbe> NewTool(bool withContainer = true) {
        auto tool = std::make_shared<ElementSetProbe>();
        tool->log = &log;
        if (withContainer) tool->defined = std::make_shared<RecordingContainer>(log);
        tool->AddOnStartPlacementEvent(Interfaces::PlacementEventDelegate::FromCallable(
            [this](System::Object*, Interfaces::PlacementEventArgs*) { log.Note("StartEvent"); }));
        tool->AddOnEndPlacementEvent(Interfaces::PlacementEventDelegate::FromCallable(
            [this](System::Object*, Interfaces::PlacementEventArgs*) { log.Note("EndEvent"); }));
        return tool;
    }

    // Starts a tool on a new beam, sets its values, exits it: the file then holds them.
    void SaveBeam(const std::function<void(Zel::ZelInstance&)>& set, const BeamSchema& schema) {
        // The values are set after the start, so nothing loaded from an earlier file can replace
        // them before the exit writes them. The helper returns void because ASSERT_TRUE needs
        // that; when it fails, it leaves only this helper and not the calling test.
        auto tool = NewTool();
        auto instance = schema.NewInstance();
        tool->Start(instance, nullptr);
        set(*DataOf(instance));
        tool->Exit();
        ASSERT_TRUE(Exists(PrefFile()));
    }

    // Spelled out by hand and not asked of the tool, so a change in the tool's naming shows up as
    // a failure. The folder's text must end in a separator, since the name is appended as it is.
    std::string PrefFile(const std::string& className = "Beam") const {
        return PrefsDir() + "Site." + className + ".Placement.Zelvals.xml";
    }

    BeamSchema beams;
};

TEST_F(ElementSetPrefs, ValuesSavedOnExitAreWhereTheNextToolForTheClassStarts) {
    // The first tool finds no file and leaves one behind; the second must start from it. Between
    // the two, the only link is the file, as each has a new instance.
    auto first = NewTool();
    auto firstInstance = beams.NewInstance();
    first->Start(firstInstance, nullptr);
    EXPECT_EQ(log.Take(), (Log{"InstallTool", "OnInstall", "DefinePropertyViews", "ShowTool",
                               "VornElementSetTool::OnInstall", "BeginDynamics", "StartEvent"}))
        << "no file yet: nothing applied and nothing refreshed";
    EXPECT_FALSE(Exists(PrefFile()));

    auto& data = *DataOf(firstInstance);
    data.SetValue("Label", std::string("B-7"));
    data.SetValue("Width", 0.5);
    data.SetValue("Count", 3);
    // Ends the tool by a reset, where other tests call Exit, so both ways are shown to save.
    Corvane::QrixPlatformNET::SimulatedHost::PressReset();
    ASSERT_TRUE(Exists(PrefFile()));
    EXPECT_EQ(FilesInPrefsDir(), std::vector<std::string>{"Site.Beam.Placement.Zelvals.xml"});
    const std::string content = ReadFile(PrefFile());
    // These three bytes are the UTF-8 byte-order mark.
    EXPECT_EQ(content.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(content.find('\n'), std::string::npos) << "written without indentation";

    auto second = NewTool();
    auto secondInstance = beams.NewInstance();
    std::string labelSeenByStartHandler;
    // Captures the label at the very moment of the start event. It must still be the class default
    // "B-0" there, while after Start it is the stored "B-7".
    second->AddOnStartPlacementEvent(Interfaces::PlacementEventDelegate::FromCallable(
        [&](System::Object*, Interfaces::PlacementEventArgs*) {
            labelSeenByStartHandler = DataOf(secondInstance)->GetString("Label");
        }));
    // Throws away what the first tool logged, so that `started` holds this start only.
    log.Take();
    second->Start(secondInstance, nullptr);
    const Log started = log.Take();
    // Only the last two entries matter here: the views are refreshed once the stored values are
    // in, after the start event.
    EXPECT_EQ(Log(started.end() - 2, started.end()), (Log{"StartEvent", "RefreshPropertyViews"}));
    EXPECT_EQ(labelSeenByStartHandler, "B-0") << "the start event comes before the stored values";
    EXPECT_EQ(DataOf(secondInstance)->GetString("Label"), "B-7");
    EXPECT_EQ(DataOf(secondInstance)->GetDouble("Width"), 0.5);
    EXPECT_EQ(DataOf(secondInstance)->GetInteger("Count"), 3);
}

TEST_F(ElementSetPrefs, ToolWithoutContainerAppliesTheValuesWithoutRefreshing) {
    // Leaves a file with a Count of 4, so the start below has something to apply.
    SaveBeam([](Zel::ZelInstance& data) { data.SetValue("Count", 4); }, beams);
    auto tool = NewTool(/*withContainer=*/false);
    auto instance = beams.NewInstance();
    tool->Start(instance, nullptr);
    EXPECT_EQ(DataOf(instance)->GetInteger("Count"), 4);
    const Log started = log.Take();
    // The container is what refreshing works on. Without one the step is skipped, but the values
    // still have to arrive.
    EXPECT_EQ(std::count(started.begin(), started.end(), "RefreshPropertyViews"), 0);
}

// A class with identity values in a given order. They have a default, so the case also shows that
// a value the file leaves out is not applied as its class default over the live one.
struct IdentityCase {
    const char* name;
    // The order in which the class gets the properties, which decides which of two identity values
    // is left out.
    std::vector<std::string> order;
    // The access string expected to be absent from the file, so the second tool keeps its own
    // value for it.
    const char* leftOut;
    const char* carried;  // the other identity value, carried over like any other; may be none
};
// Prints the case by its name in gtest's messages, which would otherwise show its raw bytes.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

// Takes only the parameter interface, because the fixture already derives from testing::Test;
// TestWithParam would bring in a second such base.
class IdentityValues : public ElementSetPrefs, public testing::WithParamInterface<IdentityCase> {};

// With GUID before Id, the first tool ends with "GUID-first" and "Id-first" and the second starts
// with "GUID-second" and "Id-second". After the start the second holds "GUID-second", which the
// file did not carry, and "Id-first", which it did. Names are compared with case, so "guid" is an
// ordinary value and Id is the one left out.
TEST_P(IdentityValues, OnlyTheFirstGuidOrIdValueIsLeftOutOfTheFile) {
    auto schema = Zel::ZelSchema::Create("Structural");
    auto tagged = schema->CreateClass("Tagged");
    for (const auto& access : GetParam().order)
        tagged->AddProperty(access, Zel::ZelValueKind::String, false, std::string("default"));
    tagged->AddProperty("Label", Zel::ZelValueKind::String);

    auto first = NewTool();
    auto firstData = Zel::ZelInstance::Create(tagged);
    first->Start(std::make_shared<Interfaces::VornZelInstance>(firstData), nullptr);
    for (const auto& access : GetParam().order) firstData->SetValue(access, access + "-first");
    firstData->SetValue("Label", std::string("L-first"));
    // Writes the file. The checks after it make sure that leaving a value out of the file does not
    // remove it from the live instance.
    first->Exit();
    // The tool's own instance keeps every value.
    for (const auto& access : GetParam().order) EXPECT_EQ(firstData->GetString(access), access + "-first");

    auto second = NewTool();
    auto secondData = Zel::ZelInstance::Create(tagged);
    // Set before the start, unlike for the first tool, so a value that still ends in "-second"
    // afterwards was not touched by loading.
    for (const auto& access : GetParam().order) secondData->SetValue(access, access + "-second");
    second->Start(std::make_shared<Interfaces::VornZelInstance>(secondData), nullptr);

    const std::string leftOut = GetParam().leftOut;
    EXPECT_EQ(secondData->GetString(leftOut), leftOut + "-second");
    // With a single identity value there is no other to be carried over, and the pointer is null.
    if (GetParam().carried) {
        const std::string carried = GetParam().carried;
        EXPECT_EQ(secondData->GetString(carried), carried + "-first");
    }
    EXPECT_EQ(secondData->GetString("Label"), "L-first");
}

INSTANTIATE_TEST_SUITE_P(ElementSetPrefs, IdentityValues,
                         testing::Values(IdentityCase{"GuidOnly", {"GUID"}, "GUID", nullptr},
                                         IdentityCase{"IdOnly", {"Id"}, "Id", nullptr},
                                         IdentityCase{"GuidBeforeId", {"GUID", "Id"}, "GUID", "Id"},
                                         IdentityCase{"IdBeforeGuid", {"Id", "GUID"}, "Id", "GUID"},
                                         IdentityCase{"CaseMatters", {"guid", "Id"}, "Id", "guid"}),
                         [](const testing::TestParamInfo<IdentityCase>& info) {
                             // gtest makes this part of the test's name, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A null value in the file is one the user cleared, and clears the value; read-only and
// non-primitive ones are never applied.
TEST_F(ElementSetPrefs, ReadOnlyAndNonPrimitiveValuesAreNeverAppliedAndANullOneClears) {
    // Another build of the same schema in which Code can be written, so the file holds a Code
    // that differs from the read-only one of the tool's class.
    BeamSchema writable(/*codeReadOnly=*/false);
    SaveBeam(
        [](Zel::ZelInstance& data) {
            data.SetValue("Label", Zel::ZelValue{});
            data.SetValue("Width", 0.75);
            data.SetValue("Origin", Zel::ZelPoint{1, 2, 3});
            data.SetValue("Code", std::string("X"));
        },
        writable);

    auto tool = NewTool();
    auto instance = beams.NewInstance();
    DataOf(instance)->SetValue("Label", std::string("mine"));
    DataOf(instance)->SetValue("Origin", Zel::ZelPoint{5, 5, 5});
    DebugCapture debug;
    tool->Start(instance, nullptr);

    EXPECT_EQ(DataOf(instance)->GetDouble("Width"), 0.75) << "the file was applied";
    EXPECT_TRUE(DataOf(instance)->FindPropertyValue("Label")->IsNull()) << "cleared, as it was stored";
    EXPECT_EQ(DataOf(instance)->GetPoint("Origin"), (Zel::ZelPoint{5, 5, 5}));
    EXPECT_EQ(DataOf(instance)->GetString("Code"), "C-0");
    EXPECT_EQ(debug.Lines(), std::vector<std::string>{});
}

// A value that refuses whatever is set, around a real one.
class RefusingValue : public Zel::IZelPropertyValue {
public:
    // Shares the inner value, so everything read through the wrapper is that of the real one.
    explicit RefusingValue(std::shared_ptr<Zel::IZelPropertyValue> inner) : m_inner(std::move(inner)) {}
    std::string GetAccessString() const override { return m_inner->GetAccessString(); }
    bool IsNull() const override { return m_inner->IsNull(); }
    bool IsReadOnly() const override { return m_inner->IsReadOnly(); }
    bool IsPrimitive() const override { return m_inner->IsPrimitive(); }
    Zel::ZelValue GetNativeValue() const override { return m_inner->GetNativeValue(); }
    // The sole member that does not forward. For Width the text becomes "Width is locked.", which
    // the case below expects in the diagnostic.
    void SetNativeValue(const Zel::ZelValue&) override {
        throw System::ArgumentException(GetAccessString() + " is locked.", "value");
    }
    Zel::IZelInstance* GetInstance() const override { return m_inner->GetInstance(); }

private:
    std::shared_ptr<Zel::IZelPropertyValue> m_inner;
};

// An instance whose value under one access string refuses every value.
class RefusingInstance : public Zel::IZelInstance {
public:
    // Keeps a share of the inner instance, so the test can go on reading the data through its own
    // pointer after the tool has taken the wrapper.
    RefusingInstance(std::shared_ptr<Zel::ZelInstance> inner, std::string refused)
        : m_inner(std::move(inner)), m_refused(std::move(refused)) {}
    std::shared_ptr<Zel::IZelClass> GetClassDefinition() const override {
        return m_inner->GetClassDefinition();
    }
    // The copy is one of the inner instance and refuses nothing.
    std::shared_ptr<Zel::IZelInstance> Clone() const override { return m_inner->Clone(); }
    std::vector<std::shared_ptr<Zel::IZelPropertyValue>> GetPropertyValues() const override {
        return m_inner->GetPropertyValues();
    }
    // Wraps only the value under the refused access string, afresh for each call; other values are
    // handed out as they are.
    std::shared_ptr<Zel::IZelPropertyValue> GetPropertyValue(const std::string& accessString) const override {
        auto value = m_inner->GetPropertyValue(accessString);
        return accessString == m_refused ? std::make_shared<RefusingValue>(value) : value;
    }
    // Not wrapped, so a refusal is met only by code that gets the value through GetPropertyValue.
    std::shared_ptr<Zel::IZelPropertyValue> FindPropertyValue(
        const std::string& accessString) const override {
        return m_inner->FindPropertyValue(accessString);
    }
    void RemoveValue(const std::shared_ptr<Zel::IZelPropertyValue>& value) override {
        m_inner->RemoveValue(value);
    }
    void AddZelPropertyValueChanged(const Zel::ZelPropertyValueChangedHandler& handler) override {
        m_inner->AddZelPropertyValueChanged(handler);
    }
    void RemoveZelPropertyValueChanged(const Zel::ZelPropertyValueChangedHandler& handler) override {
        m_inner->RemoveZelPropertyValueChanged(handler);
    }

private:
    std::shared_ptr<Zel::ZelInstance> m_inner;
    std::string m_refused;
};

struct RejectionCase {
    // Names the case in test listings and failure messages.
    const char* name;
    // Makes the tool's instance around its data, so that it cannot take Width; gives the
    // message of the error that taking it raises.
    std::function<std::shared_ptr<Zel::IZelInstance>(const std::shared_ptr<Zel::ZelInstance>&, std::string&)>
        prepare;
};
void PrintTo(const RejectionCase& c, std::ostream* os) { *os << c.name; }

// Adds the case table to the shared fixture without a second testing::Test base.
class RejectedValues : public ElementSetPrefs, public testing::WithParamInterface<RejectionCase> {};

TEST_P(RejectedValues, OneDiagnosticPerRejectedValueAndTheOthersApplied) {
    // The file holds three good values. Width is the one the next instance cannot take, while
    // Label and Count show that loading goes on past it.
    SaveBeam(
        [](Zel::ZelInstance& data) {
            data.SetValue("Label", std::string("B-9"));
            data.SetValue("Width", 0.75);
            data.SetValue("Count", 5);
        },
        beams);

    auto data = Zel::ZelInstance::Create(beams.beam);
    std::string message;
    // The call to `prepare` also fills `message`, so it has to come before the comparison below.
    auto instance = std::make_shared<Interfaces::VornZelInstance>(GetParam().prepare(data, message));
    auto tool = NewTool();
    DebugCapture debug;
    tool->Start(instance, nullptr);

    // Exactly one line: where it happened and the access string, a line break, then the text of
    // the error itself.
    EXPECT_EQ(debug.Lines(),
              std::vector<std::string>{"AbstractElementSetTool::LoadPrefs: Width\n" + message});
    EXPECT_EQ(data->GetString("Label"), "B-9");
    EXPECT_EQ(data->GetInteger("Count"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    ElementSetPrefs, RejectedValues,
    testing::Values(RejectionCase{"ValueMissingFromTheToolsInstance",
                                  [](const std::shared_ptr<Zel::ZelInstance>& data, std::string& message) {
                                      // Takes Width out of the instance and then asks for it, to
                                      // learn the text of the very error that the tool will meet.
                                      // The wording is thus not repeated here, and the check that
                                      // it is not empty makes sure that an error was raised at
                                      // all.
                                      data->RemoveValue(data->FindPropertyValue("Width"));
                                      try {
                                          data->GetPropertyValue("Width");
                                      } catch (const System::ArgumentException& error) {
                                          message = error.Message();
                                      }
                                      EXPECT_FALSE(message.empty());
                                      return std::shared_ptr<Zel::IZelInstance>(data);
                                  }},
                    RejectionCase{"ValueRefusedByTheToolsInstance",
                                  [](const std::shared_ptr<Zel::ZelInstance>& data, std::string& message) {
                                      message = "Width is locked.";
                                      return std::shared_ptr<Zel::IZelInstance>(
                                          std::make_shared<RefusingInstance>(data, "Width"));
                                  }}),
    [](const testing::TestParamInfo<RejectionCase>& info) { return std::string(info.param.name); });

// The file is sound but names Column while the tool places a Beam. Both classes have a Label, so
// matching by access string alone would wrongly bring in "K-1".
TEST_F(ElementSetPrefs, FileOfAnotherClassAppliesNothingAndStillRefreshes) {
    auto column = beams.schema->CreateClass("Column");
    column->AddProperty("Label", Zel::ZelValueKind::String, false, std::string("K-0"));
    auto columnTool = NewTool();
    auto columnData = Zel::ZelInstance::Create(column);
    columnTool->Start(std::make_shared<Interfaces::VornZelInstance>(columnData), nullptr);
    columnData->SetValue("Label", std::string("K-1"));
    columnTool->Exit();
    // Puts the Column file under the name at which a Beam tool looks.
    std::filesystem::copy_file(PrefFile("Column"), PrefFile("Beam"));

    auto tool = NewTool();
    auto instance = beams.NewInstance();
    DebugCapture debug;
    log.Take();
    tool->Start(instance, nullptr);

    EXPECT_EQ(DataOf(instance)->GetString("Label"), "B-0");
    const Log started = log.Take();
    // Having read a file is enough for the refresh, even when no value of it was applied.
    EXPECT_EQ(started.back(), "RefreshPropertyViews");
    EXPECT_EQ(debug.Lines(), std::vector<std::string>{});
    EXPECT_TRUE(Exists(PrefFile("Beam"))) << "a readable file is no corrupt file";
}

TEST_F(ElementSetPrefs, EndPlacementEventOnlyRaisesTheEndEvent) {
    auto tool = NewTool();
    tool->Start(beams.NewInstance(), nullptr);
    log.Take();
    // Raises the event and nothing more: no file is written, and the tool stays active and in
    // dynamics.
    tool->EndPlacementEvent();
    EXPECT_EQ(log.Take(), Log{"EndEvent"});
    EXPECT_FALSE(Exists(PrefFile()));
    EXPECT_TRUE(tool->IsActive());
    EXPECT_TRUE(tool->IsInDynamics());
}

TEST_F(ElementSetPrefs, WithoutWantedDynamicsStartBeginsNoneButTheEndStillEndsThem) {
    auto tool = NewTool();
    tool->SetWantDynamics(false);
    tool->Start(beams.NewInstance(), nullptr);
    EXPECT_EQ(log.Take(), (Log{"InstallTool", "OnInstall", "DefinePropertyViews", "ShowTool",
                               "VornElementSetTool::OnInstall", "StartEvent"}));
    // EndDynamics is logged twice, as part of closing and again at cleanup, although dynamics
    // never began. Ending them therefore must not depend on a matching begin.
    Corvane::QrixPlatformNET::SimulatedHost::PressReset();
    EXPECT_EQ(log.Take(), (Log{"OnResetButton", "CloseTool", "EndDynamics", "ExitTool", "OnCleanup",
                               "EndDynamics", "EndEvent"}));
}

// --- File names -------------------------------------------------------------------------------

struct FileNameCase {
    const char* name;
    // Null and empty differ: null removes the variable, so the name stands without a folder, while
    // an empty text means the preference folder itself.
    const char* homePrefs;  // none: undefined
    std::string workset;    // empty: undefined
    std::string className;
    std::string expected;  // after the home-preferences value
};
void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.name; }

class PrefFileNames : public ElementSetPrefs, public testing::WithParamInterface<FileNameCase> {};

// The home value is put in front as it is, with no separator added. With "user." the name becomes
// the folder followed by "user.Site.Beam.Placement.Zelvals.xml".
TEST_P(PrefFileNames, NameIsHomePrefsWorksetClassAndSuffix) {
    const auto& c = GetParam();
    const std::string home = c.homePrefs ? PrefsDir() + c.homePrefs : "";
    if (c.homePrefs)
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", home);
    else
        SimulatedHost::RemoveVariable("_QRX_HOMEPREFS");
    if (c.workset.empty())
        SimulatedHost::RemoveVariable("_QRX_WORKSETNAME");
    else
        SimulatedHost::SetVariable("_QRX_WORKSETNAME", c.workset);
    // Made only after the variables are set, so the case holds whether the tool reads them when it
    // is built or when it is asked.
    auto tool = NewTool();
    EXPECT_EQ(tool->GetZelPrefFileName(c.className), home + c.expected);
}

// Slashes, backslashes and NUL each turn into one underscore, and the other characters of these
// cases stay. For class "..\Beam" the result is "Site", the joining dot and ".._Beam", thus
// "Site..._Beam" with three dots. The NUL case passes its length of 5, since a plain literal would
// end at "Be".
INSTANTIATE_TEST_SUITE_P(
    ElementSetPrefs, PrefFileNames,
    testing::Values(
        FileNameCase{"Plain", "", "Site", "Beam", "Site.Beam.Placement.Zelvals.xml"},
        FileNameCase{"NoWorkset", "", "", "Beam", ".Beam.Placement.Zelvals.xml"},
        FileNameCase{"NoHomePrefs", nullptr, "Site", "Beam", "Site.Beam.Placement.Zelvals.xml"},
        FileNameCase{"HomePrefsIsAPlainPrefix", "user.", "Site", "Beam", "Site.Beam.Placement.Zelvals.xml"},
        FileNameCase{"OrdinaryNamesByteForByte", "", "Bau Süd 2", "Träger.v2 (alt)",
                     "Bau Süd 2.Träger.v2 (alt).Placement.Zelvals.xml"},
        FileNameCase{"SlashInWorkset", "", "../outside", "Beam", ".._outside.Beam.Placement.Zelvals.xml"},
        FileNameCase{"BackslashInClass", "", "Site", "..\\Beam", "Site..._Beam.Placement.Zelvals.xml"},
        FileNameCase{"NulInClass", "", "Site", std::string("Be\0am", 5), "Site.Be_am.Placement.Zelvals.xml"},
        FileNameCase{"SlashInClass", "", "Site", "/etc/Beam", "Site._etc_Beam.Placement.Zelvals.xml"}),
    [](const testing::TestParamInfo<FileNameCase>& info) { return std::string(info.param.name); });

TEST_F(ElementSetPrefs, WorksetWithPathSeparatorsStillSavesInsideThePreferenceFolder) {
    // Taken literally, this would place the file in the parent of the preference folder.
    SimulatedHost::SetVariable("_QRX_WORKSETNAME", "../outside");
    auto tool = NewTool();
    auto instance = beams.NewInstance();
    tool->Start(instance, nullptr);
    DataOf(instance)->SetValue("Count", 8);
    tool->Exit();
    EXPECT_EQ(FilesInPrefsDir(), std::vector<std::string>{".._outside.Beam.Placement.Zelvals.xml"});

    auto next = beams.NewInstance();
    NewTool()->Start(next, nullptr);
    // The second tool finds the value again, so loading cleans the name in the same way as saving.
    EXPECT_EQ(DataOf(next)->GetInteger("Count"), 8);
}

// --- Failed saves -----------------------------------------------------------------------------

// File operations of which one fails as a full disk would.
class FailingFileOps : public FileOps {
public:
    // A smaller set than FileTesting::Step. Here every call of the chosen step fails, not just the
    // nth.
    enum class Step { Write, Fsync, Rename };
    explicit FailingFileOps(Step step) : m_step(step) {}

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (m_step == Step::Write) return Fail();
        return FileOps::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        if (m_step == Step::Fsync) return Fail();
        return FileOps::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        if (m_step == Step::Rename) return Fail();
        return FileOps::Rename(from, to);
    }
    // Belongs to the Rename step too, so that step fails whichever of the two ways of renaming the
    // caller uses.
    int RenameNoReplace(const char* from, const char* to) override {
        if (m_step == Step::Rename) return Fail();
        return FileOps::RenameNoReplace(from, to);
    }

private:
    // Fails as a system call does, with errno set and -1 returned. ENOSPC is the error of a full
    // disk.
    static int Fail() {
        errno = ENOSPC;
        return -1;
    }
    Step m_step;
};

std::string StepName(FailingFileOps::Step step) {
    switch (step) {
        case FailingFileOps::Step::Write:
            return "Write";
        case FailingFileOps::Step::Fsync:
            return "Fsync";
        case FailingFileOps::Step::Rename:
            return "Rename";
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new step is not named here.
    return "";
}

// Found by argument-dependent lookup, because the enumeration belongs to a class of this
// namespace.
void PrintTo(FailingFileOps::Step step, std::ostream* os) { *os << StepName(step); }

class FailedSave : public ElementSetPrefs, public testing::WithParamInterface<FailingFileOps::Step> {};

TEST_P(FailedSave, LeavesThePreviousFileIntactAndNoTemporaryFile) {
    SaveBeam([](Zel::ZelInstance& data) { data.SetValue("Label", std::string("old")); }, beams);
    // Taken as raw bytes before the failure, so the comparison at the end catches even a partly
    // overwritten file.
    const std::string before = ReadFile(PrefFile());

    auto tool = NewTool();
    auto instance = beams.NewInstance();
    tool->Start(instance, nullptr);
    DataOf(instance)->SetValue("Label", std::string("new"));
    {
        // The inner braces limit the fault to this one save, and the checks after them run on
        // ordinary file operations.
        FailingFileOps failing(GetParam());
        ScopedFileOps installed(failing);
        EXPECT_THROW(tool->SavePrefs(), System::IOException);
    }
    EXPECT_EQ(ReadFile(PrefFile()), before);
    // A temporary file left behind would appear as a second name.
    EXPECT_EQ(FilesInPrefsDir(), std::vector<std::string>{"Site.Beam.Placement.Zelvals.xml"});
}

INSTANTIATE_TEST_SUITE_P(ElementSetPrefs, FailedSave,
                         testing::Values(FailingFileOps::Step::Write, FailingFileOps::Step::Fsync,
                                         FailingFileOps::Step::Rename),
                         [](const testing::TestParamInfo<FailingFileOps::Step>& info) {
                             return StepName(info.param);
                         });

struct EndingCase {
    const char* name;
    // Ends the tool in one of two ways. The reset goes through the host to its active tool and so
    // ignores the argument.
    std::function<void(AbstractElementSetTool&)> end;
    Log expected;
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class FailedSaveOnEnd : public ElementSetPrefs, public testing::WithParamInterface<EndingCase> {};

TEST_P(FailedSaveOnEnd, StillEndsTheToolThenReportsTheFailure) {
    auto tool = NewTool();
    // Fetched now with its concrete type, so that its count of closings can be read once the tool
    // has ended.
    auto container = std::dynamic_pointer_cast<RecordingContainer>(tool->defined);
    tool->Start(beams.NewInstance(), nullptr);
    // The folder is gone by the time the tool ends.
    SimulatedHost::SetVariable("_QRX_HOMEPREFS", PrefsDir() + "missing/");
    log.Take();

    // The log below is complete although the call throws, so the failure is held back until every
    // ending step has run.
    EXPECT_THROW(GetParam().end(*tool), System::IOException);
    EXPECT_EQ(log.Take(), GetParam().expected);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_FALSE(tool->IsInDynamics());
    EXPECT_EQ(container->closed, 1);
    EXPECT_EQ(FilesInPrefsDir(), std::vector<std::string>{});
}

// Both ways raise the end event last but differ before it: Exit cleans up before it closes the
// views, while a reset closes them first.
INSTANTIATE_TEST_SUITE_P(
    ElementSetPrefs, FailedSaveOnEnd,
    testing::Values(EndingCase{"Exit",
                               [](AbstractElementSetTool& tool) { tool.Exit(); },
                               {"EndDynamics", "ExitTool", "OnCleanup", "CloseTool", "EndDynamics",
                                "EndEvent"}},
                    EndingCase{"Reset",
                               [](AbstractElementSetTool&) { SimulatedHost::PressReset(); },
                               {"OnResetButton", "CloseTool", "EndDynamics", "ExitTool", "OnCleanup",
                                "EndDynamics", "EndEvent"}}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(ElementSetPrefs, FailedSaveOutranksAFailingEndHandler) {
    auto tool = NewTool();
    // Two things now go wrong in one exit: the save and this handler.
    tool->AddOnEndPlacementEvent(Interfaces::PlacementEventDelegate::FromCallable(
        [](System::Object*, Interfaces::PlacementEventArgs*) {
            throw std::runtime_error("handler failed");
        }));
    tool->Start(beams.NewInstance(), nullptr);
    SimulatedHost::SetVariable("_QRX_HOMEPREFS", PrefsDir() + "missing/");
    DebugCapture debug;

    // Only one exception can leave the call, and it is that of the save, as lost values matter to
    // the caller. The handler's error is not dropped either: it becomes the single diagnostic
    // line.
    EXPECT_THROW(tool->Exit(), System::IOException);
    ASSERT_EQ(debug.Lines().size(), 1u);
    EXPECT_NE(debug.Lines()[0].find("handler failed"), std::string::npos) << debug.Lines()[0];
    EXPECT_FALSE(tool->IsActive());
}

// --- Unreadable files -------------------------------------------------------------------------

struct UnreadableCase {
    const char* name;
    // The bad content, made from a good file's content.
    std::function<std::string(const std::string& good)> content;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// Brings the table of bad contents to the shared fixture.
class UnreadableFile : public ElementSetPrefs, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, IsMovedAsideUnderANameOfItsOwnWithOneLineAndTheToolStarts) {
    SaveBeam([](Zel::ZelInstance& data) { data.SetValue("Label", std::string("saved")); }, beams);
    // Built from a file the tool has really written, so the truncated and doubled cases differ
    // from a good file only in the intended way.
    const std::string bad = GetParam().content(ReadFile(PrefFile()));
    WriteFile(PrefFile(), bad);
    // Occupies the first name for files moved aside. The bad file must go to ".corrupt.2", and the
    // older one must keep its content.
    WriteFile(PrefFile() + ".corrupt", "an older corrupt file");

    auto tool = NewTool();
    auto instance = beams.NewInstance();
    DebugCapture debug;
    log.Take();
    EXPECT_NO_THROW(tool->Start(instance, nullptr));

    EXPECT_EQ(DataOf(instance)->GetString("Label"), "B-0") << "nothing applied";
    const Log started = log.Take();
    EXPECT_EQ(Log(started.end() - 2, started.end()), (Log{"StartEvent", "RefreshPropertyViews"}));
    ASSERT_EQ(debug.Lines().size(), 1u);
    const std::string& line = debug.Lines()[0];
    // Searching backwards from position 0 can match only at the start, so this reads as "begins
    // with".
    EXPECT_EQ(line.rfind("AbstractElementSetTool::LoadPrefs: ", 0), 0u) << line;
    EXPECT_NE(line.find("\"" + PrefFile() + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"" + PrefFile() + ".corrupt.2\""), std::string::npos) << line;
    EXPECT_FALSE(Exists(PrefFile()));
    EXPECT_EQ(ReadFile(PrefFile() + ".corrupt.2"), bad);
    EXPECT_EQ(ReadFile(PrefFile() + ".corrupt"), "an older corrupt file");

    // The tool goes on as after a first start: its exit writes a good file beside the bad ones.
    tool->Exit();
    EXPECT_EQ(FilesInPrefsDir(), (std::vector<std::string>{"Site.Beam.Placement.Zelvals.xml",
                                                           "Site.Beam.Placement.Zelvals.xml.corrupt",
                                                           "Site.Beam.Placement.Zelvals.xml.corrupt.2"}));
}

TEST_F(ElementSetPrefs, UnreadableFileThatCannotBeMovedAsideStillLetsTheToolStart) {
    WriteFile(PrefFile(), "garbage");
    auto tool = NewTool();
    DebugCapture debug;
    {
        // Lets the file be read as usual but makes the move aside fail. The tool then has to start
        // all the same, with the content still under its original name and a single line that
        // tells of both.
        FailingFileOps failing(FailingFileOps::Step::Rename);
        ScopedFileOps installed(failing);
        EXPECT_NO_THROW(tool->Start(beams.NewInstance(), nullptr));
    }
    ASSERT_EQ(debug.Lines().size(), 1u);
    EXPECT_NE(debug.Lines()[0].find("could not move it aside"), std::string::npos) << debug.Lines()[0];
    EXPECT_EQ(ReadFile(PrefFile()), "garbage");
    EXPECT_TRUE(tool->IsActive());
}

// The cases range from bytes that are no XML to sound XML with the wrong meaning, such as another
// root element. A second root element counts as bad too, since XML allows one per document.
INSTANTIATE_TEST_SUITE_P(
    ElementSetPrefs, UnreadableFile,
    testing::Values(
        UnreadableCase{"Garbage",
                       [](const std::string&) { return std::string("\x01\x02\xff not xml at all"); }},
        UnreadableCase{"Empty", [](const std::string&) { return std::string(); }},
        UnreadableCase{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        UnreadableCase{"AnotherDocument", [](const std::string&) { return std::string("<Controls />"); }},
        UnreadableCase{"TwoDocumentElements",
                       [](const std::string& good) { return good + "<ZelInstance Class=\"Beam\" />"; }},
        UnreadableCase{"UndefinedEntity",
                       [](const std::string&) {
                           // XML itself predefines only five entities, and "nbsp" is not among
                           // them, so without a declaration the document is not well formed.
                           return std::string(
                               "<ZelInstance Schema=\"Structural\" Class=\"Beam\">"
                               "<Value Access=\"Label\" Kind=\"String\">&nbsp;</Value></ZelInstance>");
                       }},
        UnreadableCase{"ClassNotInTheSchema",
                       [](const std::string&) {
                           // Well-formed XML, but its class is unknown to the schema. Unlike a
                           // file of another known class, it is treated as corrupt and moved
                           // aside.
                           return std::string("<ZelInstance Schema=\"Structural\" Class=\"Girder\" />");
                       }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// --- Files that cannot be read ----------------------------------------------------------------

// A file that is there but cannot be read is no fault of its content: one line, the file left
// where it is, nothing applied, and the tool starts.
struct LeftAloneCase {
    const char* name;
    // Puts the obstacle at the path. It runs before any fault is installed.
    std::function<void(const std::string& path)> make;
    // A part of the diagnostic line that names the reason.
    std::string cause;
    FileTesting::Step fault = FileTesting::Step::None;
    int error = 0;
};

void PrintTo(const LeftAloneCase& c, std::ostream* os) { *os << c.name; }

// A valid file whose label "saved" differs from the default "B-0", so the test would notice if it
// were applied after all.
const char* const kSavedBeam =
    R"(<ZelInstance Schema="Structural" Class="Beam"><Value Access="Label" Kind="String">saved</Value></ZelInstance>)";

class UnreadableInstanceFile : public ElementSetPrefs, public testing::WithParamInterface<LeftAloneCase> {};

TEST_P(UnreadableInstanceFile, IsLeftWhereItIsWithOneLineAndTheToolStarts) {
    GetParam().make(PrefFile());
    // Looks at the link itself and not at its target, so a link replaced by something else would
    // be noticed.
    const auto kind = std::filesystem::symlink_status(PrefFile()).type();
    auto tool = NewTool();
    auto instance = beams.NewInstance();
    DebugCapture debug;
    {
        FileTesting::FaultyOps ops;
        ops.failAt = GetParam().fault;
        ops.error = GetParam().error;
        ScopedFileOps installed(ops);
        EXPECT_NO_THROW(tool->Start(instance, nullptr));
    }
    EXPECT_TRUE(tool->IsActive());
    EXPECT_EQ(DataOf(instance)->GetString("Label"), "B-0") << "nothing applied";
    // One line must carry the path in quotes, the cause and the remark that the file stays.
    ASSERT_EQ(debug.Lines().size(), 1u);
    const std::string& line = debug.Lines()[0];
    EXPECT_EQ(line.rfind("AbstractElementSetTool::LoadPrefs: ", 0), 0u) << line;
    EXPECT_NE(line.find("\"" + PrefFile() + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().cause), std::string::npos) << line;
    EXPECT_NE(line.find("left where it is"), std::string::npos) << line;
    EXPECT_EQ(std::filesystem::symlink_status(PrefFile()).type(), kind);
    EXPECT_EQ(FilesInPrefsDir(), std::vector<std::string>{"Site.Beam.Placement.Zelvals.xml"});
    // Only the cases with a planted fault have a plain file holding just this text. Reading the
    // pipe here would block, and reading the device would never end.
    if (GetParam().fault != FileTesting::Step::None) {
        EXPECT_EQ(ReadFile(PrefFile()), kSavedBeam);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ElementSetPrefs, UnreadableInstanceFile,
    testing::Values(
        LeftAloneCase{"Pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "pipe"},
        LeftAloneCase{"LinkToAnEndlessDevice",
                      [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, "device"},
        LeftAloneCase{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "folder"},
        LeftAloneCase{"LargerThan64MiB",
                      [](const std::string& p) {
                          WriteFile(p, kSavedBeam);
                          // (64 << 20) + 1 is 67,108,865 bytes, one over the limit. The file
                          // begins with a valid document, so its size alone must rule it out.
                          ASSERT_EQ(::truncate(p.c_str(), (off_t(64) << 20) + 1), 0);
                      },
                      "larger than 64 MiB"},
        LeftAloneCase{"NoPermission", [](const std::string& p) { WriteFile(p, kSavedBeam); }, std::strerror(EACCES),
                      FileTesting::Step::Open, EACCES},
        LeftAloneCase{"ReadError", [](const std::string& p) { WriteFile(p, kSavedBeam); }, std::strerror(EIO),
                      FileTesting::Step::Read, EIO}),
    [](const testing::TestParamInfo<LeftAloneCase>& info) { return std::string(info.param.name); });

// A valid file read while memory runs short stays where it is. (Under AddressSanitizer, which
// reserves far more address space than any limit, allocations cannot be made to fail.)
TEST_F(ElementSetPrefs, FileReadWhileMemoryRunsShortStaysWhereItIs) {
#ifdef OLV_TEST_UNDER_ASAN
    GTEST_SKIP() << "allocations cannot be made to fail under AddressSanitizer";
#endif
    // The label alone is 40 MiB, which stays under the 64 MiB limit, so size cannot be the reason
    // for leaving the file.
    WriteFile(PrefFile(), std::string(R"(<ZelInstance Schema="Structural" Class="Beam"><Value Access="Label" Kind="String">)") +
                              std::string(40u << 20, 'x') + "</Value></ZelInstance>");
    // The budget of 48 MiB has room for the 40 MiB of text once but not twice. The body runs in a
    // forked child, where a failed expectation would be lost to this process, so it reports
    // through its result: 0 for success, 1 otherwise. A crash would come back as 100 plus the
    // signal.
    const int outcome = FileTesting::RunWithMemoryBudget(48u << 20, [&] {
        auto tool = NewTool();
        DebugCapture debug;
        tool->Start(beams.NewInstance(), nullptr);
        const bool said = debug.Lines().size() == 1 && debug.Lines()[0].find("not enough memory") != std::string::npos;
        // The conditional binds more loosely than "&&", so 0 needs both the line and an active
        // tool.
        return said && tool->IsActive() ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    // The file system is shared with the child, so a file it had moved would be seen here.
    EXPECT_EQ(FilesInPrefsDir(), std::vector<std::string>{"Site.Beam.Placement.Zelvals.xml"});
}

// --- Stale values -----------------------------------------------------------------------------

// One value the file can no longer give (the class changed since it was saved) costs that value
// only: its own diagnostic line, every other value applied, and the file stays where it is.
struct StaleCase {
    const char* name;
    // Inserted into the file between the elements of Label and Count.
    std::string value;   // the Value element of Width in the file
    std::string access;  // the access string the line names
    double width = 0.25;  // the tool's Width afterwards: the live value, unless the file gave one
};

void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

class StaleValues : public ElementSetPrefs, public testing::WithParamInterface<StaleCase> {};

TEST_P(StaleValues, AreSkippedOneByOneAndTheRestApplied) {
    // The doubtful element stands between two good ones. Label shows that earlier values are kept,
    // Count that reading goes on after the bad one.
    const std::string file = R"(<ZelInstance Schema="Structural" Class="Beam">)"
                             R"(<Value Access="Label" Kind="String">B-9</Value>)" +
                             GetParam().value + R"(<Value Access="Count" Kind="Integer">5</Value></ZelInstance>)";
    WriteFile(PrefFile(), file);
    auto tool = NewTool();
    auto instance = beams.NewInstance();
    DebugCapture debug;
    tool->Start(instance, nullptr);

    EXPECT_EQ(DataOf(instance)->GetString("Label"), "B-9");
    EXPECT_EQ(DataOf(instance)->GetInteger("Count"), 5);
    EXPECT_EQ(DataOf(instance)->GetDouble("Width"), GetParam().width);
    ASSERT_EQ(debug.Lines().size(), 1u);
    // The line break right after the access string keeps a longer name from matching. The text of
    // the reason is left open, as long as there is one.
    const std::string prefix = "AbstractElementSetTool::LoadPrefs: " + GetParam().access + "\n";
    EXPECT_EQ(debug.Lines()[0].rfind(prefix, 0), 0u) << debug.Lines()[0];
    EXPECT_GT(debug.Lines()[0].size(), prefix.size()) << "the reason follows";
    // Compared byte for byte: a stale value is no reason to rewrite the file or move it aside.
    EXPECT_EQ(ReadFile(PrefFile()), file);
    EXPECT_EQ(FilesInPrefsDir(), std::vector<std::string>{"Site.Beam.Placement.Zelvals.xml"});
}

// Each case spoils one element: "0,75" has a decimal comma, and "!!" lies outside the base64
// alphabet. With two elements for Width the first one counts, so the tool ends at 0.75 and the
// second costs the line; in the other cases Width stays at 0.25.
INSTANTIATE_TEST_SUITE_P(
    ElementSetPrefs, StaleValues,
    testing::Values(
        StaleCase{"KindChanged", R"(<Value Access="Width" Kind="String">wide</Value>)", "Width"},
        StaleCase{"TextNoLongerParses", R"(<Value Access="Width" Kind="Double">0,75</Value>)", "Width"},
        StaleCase{"UnknownKind", R"(<Value Access="Width" Kind="Decimal">0.75</Value>)", "Width"},
        StaleCase{"NullFlagNoBoolean", R"(<Value Access="Width" IsNull="maybe" />)", "Width"},
        StaleCase{"BrokenBase64", R"(<Value Access="Width" Encoding="base64">!!</Value>)", "Width"},
        StaleCase{"PropertyNoLongerDefined", R"(<Value Access="Height" Kind="Double">3</Value>)", "Height"},
        StaleCase{"SecondValueOfOneName",
                  R"(<Value Access="Width" Kind="Double">0.75</Value><Value Access="Width" Kind="Double">0.5</Value>)",
                  "Width", 0.75}),
    [](const testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ToolTests
