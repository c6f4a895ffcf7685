// A panel file that cannot be read (not a file, too large, an error of the file system) never
// hangs the panel, never runs it out of memory, and is left where it is: it is no fault of the
// file's content, so nothing is set aside and nothing is lost.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sstream>

#include "tests/persistence/PersistenceTest.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "platform/system/RegularFileReader.h"
#include "tests/system/FileTestSupport.h"

namespace PersistenceTesting {
namespace {

using FileTesting::FaultyOps;
using FileTesting::RunWithMemoryBudget;
using FileTesting::Step;
using System::Diagnostics::DebugCapture;

bool Mentions(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

struct UnreadableCase {
    const char* name;
    // Puts what is to be read at the path.
    std::function<void(const fs::path&)> make;
    // The cause the one line names.
    std::string cause;
    Step fault = Step::None;
    int error = 0;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadablePanelFileTest : public PersistenceTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadablePanelFileTest, RestoresNothingSaysWhyOnceAndLeavesTheFile) {
    const fs::path path = PreferenceFile("Beam");
    GetParam().make(path);
    const auto kind = fs::symlink_status(path).type();
    const bool small = fs::is_regular_file(path) && fs::file_size(path) < 4096;
    const std::string bytes = small ? ReadBytes(path) : std::string();
    auto text = Named<Forms::TextBox>("t", "kept");

    DebugCapture capture;
    {
        FaultyOps ops;
        ops.failAt = GetParam().fault;
        ops.error = GetParam().error;
        System::IO::ScopedFileOps installed(ops);
        EXPECT_FALSE(Restore({text}));
    }
    EXPECT_EQ(text->GetText(), "kept");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(Mentions(capture.Lines()[0], "\"" + path.string() + "\"")) << capture.Lines()[0];
    EXPECT_TRUE(Mentions(capture.Lines()[0], GetParam().cause)) << capture.Lines()[0];
    EXPECT_TRUE(Mentions(capture.Lines()[0], "left as it is")) << capture.Lines()[0];
    EXPECT_EQ(fs::symlink_status(path).type(), kind);
    if (small) {
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    for (const auto& name : Files()) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePanelFileTest,
    testing::Values(
        UnreadableCase{"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "pipe"},
        UnreadableCase{"LinkToAnEndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                       "device"},
        UnreadableCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
        UnreadableCase{"LargerThan64MiB",
                       [](const fs::path& p) {
                           WriteBytes(p, "<Controls>");
                           ASSERT_EQ(::truncate(p.c_str(), (off_t(64) << 20) + 1), 0);
                       },
                       "larger than 64 MiB"},
        UnreadableCase{"NoPermission",
                       [](const fs::path& p) { WriteBytes(p, Document({R"(<Control Name="t" Text="v" />)"})); },
                       std::strerror(EACCES), Step::Open, EACCES},
        UnreadableCase{"ReadError",
                       [](const fs::path& p) { WriteBytes(p, Document({R"(<Control Name="t" Text="v" />)"})); },
                       std::strerror(EIO), Step::Read, EIO}),
    [](const auto& info) { return std::string(info.param.name); });

// A class name longer than the file system allows: restoring says so, as saving does.
TEST_F(PersistenceTest, ClassNameTooLongForTheFileSystemIsReportedOnRestoreAsOnSave) {
    const std::string className(300, 'B');
    auto text = Named<Forms::TextBox>("t", "kept");
    DebugCapture capture;
    EXPECT_FALSE(Restore({text}, className));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(Mentions(capture.Lines()[0], std::strerror(ENAMETOOLONG))) << capture.Lines()[0];
    try {
        static_cast<void>(m_serializer.Serialize({text}, className));
        ADD_FAILURE() << "the save reported success";
    } catch (const System::IOException& e) {
        EXPECT_TRUE(Mentions(e.Message(), std::strerror(ENAMETOOLONG))) << e.Message();
    }
}

// A panel file that was left in place because it could not be read is not replaced by a save
// either when it is no file: the next close fails with the reason and loses nothing.
TEST_F(PersistenceTest, SavingOverWhatIsNoFileFailsAndLeavesIt) {
    const fs::path path = PreferenceFile("Beam");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    auto text = Named<Forms::TextBox>("t", "v");
    EXPECT_THROW(static_cast<void>(m_serializer.Serialize({text}, "Beam")), System::IOException);
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo);
}

// A file left in place that cannot be moved aside when a value changed is never replaced: the
// save fails, naming the file, and the file stays byte for byte.
TEST_F(PersistenceTest, AFileLeftInPlaceThatCannotBeMovedAsideIsNeverReplaced) {
    struct NoMoving : System::IO::FileOps {
        int RenameNoReplace(const char*, const char*) override {
            errno = EACCES;
            return -1;
        }
    };
    const fs::path path = PreferenceFile("Beam");
    WriteBytes(path, Document({R"(<Control Name="t" Text="stored" />)"}));
    ASSERT_EQ(::truncate(path.c_str(), (off_t(64) << 20) + 1), 0);
    auto text = Named<Forms::TextBox>("t", "default");
    EXPECT_FALSE(m_serializer.Deserialize(ControlList{text}, "Beam"));
    text->SetText("changed");
    NoMoving ops;
    System::IO::ScopedFileOps installed(ops);
    try {
        static_cast<void>(m_serializer.Serialize(ControlList{text}, "Beam"));
        ADD_FAILURE() << "the save reported success";
    } catch (const System::IOException& e) {
        EXPECT_TRUE(Mentions(e.Message(), "\"" + path.string() + "\"")) << e.Message();
        EXPECT_TRUE(Mentions(e.Message(), "cannot be moved aside")) << e.Message();
    }
    EXPECT_EQ(fs::file_size(path), (std::uintmax_t(64) << 20) + 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"Beam.m.pref.xml"});
}

// --- memory ---------------------------------------------------------------------------------

// Tables were once sized from the count of "<" bytes: fifty million of them in a comment asked
// for gigabytes. What is allocated now follows what is really there.
TEST_F(PersistenceTest, ManyMarkupBytesInACommentCostOnlyTheFileItself) {
    constexpr std::size_t kMarks = 50u << 20;
    WriteBytes(PreferenceFile("Beam"), "<Controls><!-- " + std::string(kMarks, '<') +
                                           " --><Control Name=\"t\" Text=\"restored\" /></Controls>");
    const int outcome = RunWithMemoryBudget(kMarks + (96u << 20), [&] {
        auto text = Named<Forms::TextBox>("t", "kept");
        const bool restored = m_serializer.Deserialize(ControlList{text}, "Beam");
        return restored && text->GetText() == "restored" ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_TRUE(fs::exists(PreferenceFile("Beam")));
}

TEST_F(PersistenceTest, EndlessStreamIsRefusedAtTheLimit) {
    const int outcome = RunWithMemoryBudget(System::IO::RegularFileReader::DefaultLimit + (64u << 20), [&] {
        FileTesting::EndlessBuffer endless('<');
        std::istream in(&endless);
        System::Xml::XmlReader reader(in);
        auto text = Named<Forms::TextBox>("t", "kept");
        try {
            m_serializer.Deserialize(reader, ControlList{text});
        } catch (const System::IOException& e) {
            return Mentions(e.Message(), "larger than 64 MiB") && text->GetText() == "kept" ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(outcome, 0);
}

}  // namespace
}  // namespace PersistenceTesting
