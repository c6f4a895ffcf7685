// Every writer of the user's files, failing at every step of a save: the panel file, the
// instance file, the cell library, a picture and a host window's picture. Each time the old file
// is byte for byte as it was, no temporary file is left, and the error names the file and the
// cause.
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/forms/Bitmap.h"
#include "platform/forms/TextBox.h"
#include "platform/host/native/ZvNative.h"
#include "platform/system/Exception.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"
#include "tests/persistence/PersistenceTest.h"
#include "tests/system/FileTestSupport.h"
#include "ui/contracts/VornZelInstance.h"
#include "ui/tools/AbstractElementSetTool.h"

namespace PersistenceTesting {
namespace {

using FileTesting::FaultyOps;
using FileTesting::Step;
namespace Zel = Corvane::ZelObjects;

class SetTool : public Corvane::Olvenor::UI::AbstractElementSetTool {
public:
    std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainer> DefinePropertyViews() override { return nullptr; }
    void Rebuild() override {}
};

// One writer: the file it writes (in the test's folder), what the file held before, and a save
// of new content, which throws System::IOException on failure.
struct Writer {
    const char* name;
    std::string file;
    std::string old;
    std::function<void(PersistenceTest&)> save;
};

void PrintTo(const Writer& writer, std::ostream* os) { FileTesting::PrintCaseName(writer, os); }

// The cell library writer reports through its status; the test turns that into the error.
void WriteLibrary(const std::string& path) {
    ZVFileP library = zevFile_create("lib");
    ZVElementDescr* line = zevElmdscr_createLine({0, 0, 0}, {1, 2, 3});
    zevFile_addCell(library, "NEW", line);
    zevElmdscr_freeAll(&line);
    const StatusInt status = zevCellLib_write(path.c_str(), library);
    const std::string error = zevCellLib_lastError();
    zevFile_destroy(library);
    if (status != ZV_SUCCESS) {
        EXPECT_EQ(status, ZV_ERROR_IO);
        throw System::IOException(error);
    }
}

// The host window's picture reports through its status too.
void WriteWindowPicture(const std::string& path) {
    ZVWindow* window = zevWindow_create(40, 30);
    zevWindow_clear(window, 0x1e64c8);
    const StatusInt status = zevWindow_savePng(window, path.c_str());
    const std::string error = zevWindow_lastError();
    zevWindow_destroy(window);
    if (status != ZV_SUCCESS) {
        EXPECT_EQ(status, ZV_ERROR_IO);
        throw System::IOException(error);
    }
}

class WriterFaultTest : public PersistenceTest, public testing::WithParamInterface<Writer> {
protected:
    std::string Path() const { return (m_directory / GetParam().file).string(); }
};

TEST_P(WriterFaultTest, FailureAtEveryStepKeepsTheOldFile) {
    const std::string& old = GetParam().old;
    // How many writes a save makes, a few bytes at a time.
    constexpr std::size_t kChunk = 16;
    int writes = 0;
    {
        FaultyOps counting;
        counting.chunk = kChunk;
        System::IO::ScopedFileOps installed(counting);
        GetParam().save(*this);
        writes = counting.writes;
    }
    ASSERT_GE(writes, 3);

    struct Fault {
        Step step;
        int nth;
        int error;
    };
    std::vector<Fault> faults = {{Step::CreateTemporary, 1, EACCES}};
    for (int k = 1; k <= writes; ++k) faults.push_back({Step::Write, k, ENOSPC});
    faults.push_back({Step::Fsync, 1, EIO});
    faults.push_back({Step::Close, 1, EDQUOT});
    faults.push_back({Step::SyncFolder, 1, EROFS});
    faults.push_back({Step::Rename, 1, EXDEV});

    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(FileTesting::StepName(fault.step)) + " " + std::to_string(fault.nth));
        WriteBytes(Path(), old);
        FaultyOps ops;
        ops.chunk = kChunk;
        ops.failAt = fault.step;
        ops.nth = fault.nth;
        ops.error = fault.error;
        System::IO::ScopedFileOps installed(ops);
        try {
            GetParam().save(*this);
            ADD_FAILURE() << "the save reported success";
        } catch (const System::IOException& e) {
            EXPECT_NE(e.Message().find("\"" + Path() + "\""), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(std::strerror(fault.error)), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadBytes(Path()), old);
        EXPECT_EQ(Files(), std::vector<std::string>{GetParam().file});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WriterFaultTest,
    testing::Values(
        Writer{"PanelFile", "Beam.m.pref.xml", "old content a failed save must not touch",
               [](PersistenceTest&) {
                   DefaultPropertyContainerSerialization serializer;
                   auto text = Named<Forms::TextBox>("txtLabel", std::string(300, 'n'));
                   static_cast<void>(serializer.Serialize(ControlList{text}, "Beam"));
               }},
        // The tool reads the old file when it starts: a file it can read, so it stays.
        Writer{"InstanceFile", "Site.Beam.Placement.Zelvals.xml",
               R"(<ZelInstance Schema="Structural" Class="Beam"><Value Access="Label">old</Value></ZelInstance>)",
               [](PersistenceTest&) {
                   Corvane::QrixPlatformNET::SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Site");
                   auto schema = Zel::ZelSchema::Create("Structural");
                   schema->CreateClass("Beam")->AddProperty("Label", Zel::ZelValueKind::String, false,
                                                            std::string(300, 'n'));
                   auto tool = std::make_shared<SetTool>();
                   auto beam = schema->FindClass("Beam")->CreateInstance();
                   tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(beam), nullptr);
                   beam->SetValue("Label", std::string(300, 'n'));
                   tool->SavePrefs();
               }},
        Writer{"CellLibrary", "lib.clib", "celllib 1\ncell OLD\nendcell\n",
               [](PersistenceTest& test) { WriteLibrary((test.Folder() / "lib.clib").string()); }},
        Writer{"Picture", "picture.png", "an older picture",
               [](PersistenceTest& test) {
                   System::Drawing::Bitmap picture(40, 30);
                   picture.Clear(System::Drawing::Color::FromArgb(255, 200, 30, 30));
                   picture.SavePng((test.Folder() / "picture.png").string());
               }},
        Writer{"WindowPicture", "preview.png", "an older preview",
               [](PersistenceTest& test) { WriteWindowPicture((test.Folder() / "preview.png").string()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace PersistenceTesting
