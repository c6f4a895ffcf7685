// Saving replaces a preference file whole or not at all.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "PersistenceTest.h"
#include "platform/system/Exception.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/FileOps.h"
#include "ui/persistence/PreferenceFiles.h"

namespace PersistenceTesting {
namespace {

using System::IO::AtomicFileWriter;
using System::IO::FileOps;
using System::IO::ScopedFileOps;

// The file operation at which a FaultyOps object reports its failure; None lets all of them
// through.
enum class Step { None, Write, Fsync, Close, Rename };

// Real file-system calls, with short writes, interruptions and one chosen failure.
class FaultyOps : public FileOps {
public:
    Step failAt = Step::None;
    // Consulted while failAt is Write, and ignored for the other steps.
    int failingWrite = 1;  // which Write call fails, counted from 1
    // The most bytes one call may write. The default is larger than any request, so writes are not
    // cut short.
    size_t chunk = SIZE_MAX;
    bool interrupt = false;
    // writes counts every call, including failed ones. The other two advance only while their step
    // is the chosen one, because the check before the increment short-circuits.
    int writes = 0, fsyncs = 0, closes = 0;

    ssize_t Write(int fd, const void* data, size_t size) override {
        ++writes;
        // Odd calls are interrupted and even ones go through, so a caller that repeats an
        // interrupted write succeeds at its second attempt. This check comes before the chosen
        // failure, so with both in use failingWrite has to be even.
        if (interrupt && writes % 2 == 1) return Fail(EINTR);
        if (failAt == Step::Write && writes == failingWrite) return Fail(ENOSPC);
        // Writes a part at most and returns the real count, which forces the caller to go on from
        // where the write stopped.
        return FileOps::Write(fd, data, std::min(size, chunk));
    }
    int Fsync(int fd) override {
        // The first call fails and later ones reach the real file system.
        if (failAt == Step::Fsync && ++fsyncs == 1) return Fail(EIO);
        return FileOps::Fsync(fd);
    }
    int Close(int fd) override {
        // The descriptor is really closed before the failure is reported, so the test does not
        // leak it and a caller must not depend on closing it again.
        int result = FileOps::Close(fd);
        if (failAt == Step::Close && ++closes == 1) return Fail(EDQUOT);
        return result;
    }
    int Rename(const char* from, const char* to) override {
        // Nothing is moved, so the target keeps its old content and the temporary file is still
        // there for the writer to remove.
        if (failAt == Step::Rename) return Fail(EXDEV);
        return FileOps::Rename(from, to);
    }

private:
    // Fails the way a system call does, with -1 and the cause in errno, from which the error text
    // is later made.
    static int Fail(int error) {
        errno = error;
        return -1;
    }
};

// Saving m_text must produce exactly m_new, while m_old stands for the file of an earlier save.
// The two differ in length and text, so a mixture of both would match neither.
class AtomicSaveTest : public PersistenceTest {
protected:
    const std::string m_old = Document({R"(<Control Name="t" Type="System.Windows.Forms.TextBox" Text="old" />)"});
    const std::string m_new = Document({R"(<Control Name="t" Type="System.Windows.Forms.TextBox" Text="new value" />)"});
    std::shared_ptr<Forms::TextBox> m_text = Named<Forms::TextBox>("t", "new value");
};

TEST_F(AtomicSaveTest, ShortAndInterruptedWritesStillWriteEverything) {
    WriteBytes(PreferenceFile("Beam"), m_old);
    FaultyOps ops;
    ops.chunk = 7;
    ops.interrupt = true;
    ScopedFileOps installed(ops);
    EXPECT_TRUE(m_serializer.Serialize({m_text}, "Beam"));
    EXPECT_EQ(ReadBytes(PreferenceFile("Beam")), m_new);
    // The folder holds the one file and nothing else, so no temporary file is left behind.
    EXPECT_EQ(Files(), std::vector<std::string>{"Beam.m.pref.xml"});
    // Each chunk of 7 bytes costs an interrupted call and a successful one. For 100 bytes that is
    // 15 + 15 = 30 calls, well above 100 / 7 = 14, which proves that the writes really were split.
    EXPECT_GT(ops.writes, static_cast<int>(m_new.size() / 7));
}

// A save that fails at any step leaves the previous file as it was, no temporary file, and an
// error naming the file and the cause.
TEST_F(AtomicSaveTest, FailureAtEachStepKeepsThePreviousFile) {
    const size_t chunk = 16;
    struct Fault {
        Step step;
        int write;
        int error;
    };
    std::vector<Fault> faults;
    const int writeCalls = static_cast<int>((m_new.size() + chunk - 1) / chunk);
    ASSERT_GT(writeCalls, 3);
    for (int k = 1; k <= writeCalls; ++k) faults.push_back({Step::Write, k, ENOSPC});
    faults.push_back({Step::Fsync, 0, EIO});
    faults.push_back({Step::Close, 0, EDQUOT});
    faults.push_back({Step::Rename, 0, EXDEV});

    for (const auto& fault : faults) {
        SCOPED_TRACE("step " + std::to_string(static_cast<int>(fault.step)) + " write " + std::to_string(fault.write));
        WriteBytes(PreferenceFile("Beam"), m_old);
        FaultyOps ops;
        ops.chunk = chunk;
        ops.failAt = fault.step;
        ops.failingWrite = fault.write;
        ScopedFileOps installed(ops);
        try {
            static_cast<void>(m_serializer.Serialize({m_text}, "Beam"));
            ADD_FAILURE() << "the save reported success";
        } catch (const System::IOException& e) {
            EXPECT_NE(e.Message().find(PreferenceFile("Beam").string()), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(std::strerror(fault.error)), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadBytes(PreferenceFile("Beam")), m_old);
        EXPECT_EQ(Files(), std::vector<std::string>{"Beam.m.pref.xml"});
    }
}

TEST_F(AtomicSaveTest, FailedFirstSaveLeavesNoFile) {
    // failingWrite keeps its default, so the write case fails at the very first call. There is no
    // earlier file here that could be left in place.
    for (Step step : {Step::Write, Step::Fsync, Step::Close, Step::Rename}) {
        FaultyOps ops;
        ops.failAt = step;
        ScopedFileOps installed(ops);
        EXPECT_THROW(AtomicFileWriter::WriteAll(PreferenceFile("Beam").string(), m_new), System::IOException);
        EXPECT_TRUE(Files().empty());
    }
}

TEST_F(AtomicSaveTest, MissingFolderFailsWithTheFileSystemsError) {
    const auto missing = m_directory / "missing";
    Corvane::QrixPlatformNET::SimulatedHost::SetVariable("_QRX_HOMEPREFS", missing.string() + "/");
    try {
        static_cast<void>(m_serializer.Serialize({m_text}, "Beam"));
        ADD_FAILURE() << "the save reported success";
    } catch (const System::IOException& e) {
        EXPECT_NE(e.Message().find((missing / "Beam.m.pref.xml").string()), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find(std::strerror(ENOENT)), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(AtomicSaveTest, ReplacementKeepsThePermissionsOfTheOldFile) {
    const auto path = PreferenceFile("Beam");
    WriteBytes(path, m_old);
    ::chmod(path.c_str(), 0640);
    // The old file was given 0640, which differs from the 0644 a new file gets under a common
    // mask, so the mode must have been taken over from it.
    AtomicFileWriter::WriteAll(path.string(), m_new);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode carries as well.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(path), m_new);
}

TEST_F(AtomicSaveTest, NewFileGetsTheUsualPermissions) {
    // The mask belongs to the whole process, so it is fixed for this one save and put back before
    // any check can leave the test. A file asked for with 0666 gets 0666 & ~022 = 0644.
    mode_t mask = ::umask(022);
    const auto path = PreferenceFile("Beam");
    AtomicFileWriter::WriteAll(path.string(), m_new);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// The first copy is named ".corrupt" and later ones are numbered from 2. Each call moves the file
// away, so the next WriteBytes creates a new one.
TEST_F(PersistenceTest, QuarantineNeverReplacesAnOlderCopy) {
    const auto path = m_directory / "Beam.m.pref.xml";
    WriteBytes(path.string() + ".corrupt", "first bad");
    WriteBytes(path, "second bad");
    EXPECT_EQ(Corvane::Olvenor::UI::QuarantineFile(path.string()), path.string() + ".corrupt.2");
    WriteBytes(path, "third bad");
    EXPECT_EQ(Corvane::Olvenor::UI::QuarantineFile(path.string()), path.string() + ".corrupt.3");
    EXPECT_EQ(ReadBytes(path.string() + ".corrupt"), "first bad");
    EXPECT_EQ(ReadBytes(path.string() + ".corrupt.2"), "second bad");
    EXPECT_EQ(ReadBytes(path.string() + ".corrupt.3"), "third bad");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Beam.m.pref.xml.corrupt", "Beam.m.pref.xml.corrupt.2",
                                                 "Beam.m.pref.xml.corrupt.3"}));
}

TEST_F(PersistenceTest, QuarantineFailureNamesBothFiles) {
    const auto path = (m_directory / "absent.pref.xml").string();
    try {
        Corvane::Olvenor::UI::QuarantineFile(path);
        ADD_FAILURE() << "no error";
    } catch (const System::IOException& e) {
        // The closing quote is part of the search, so the longer ".corrupt" name cannot satisfy
        // the check for the plain one.
        EXPECT_NE(e.Message().find("\"" + path + "\""), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("\"" + path + ".corrupt\""), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find(std::strerror(ENOENT)), std::string::npos) << e.Message();
    }
}

TEST(SanitizeFileNamePartTest, ReplacesOnlySeparatorsAndNul) {
    // Slash, backslash and NUL each become one underscore. Dots, spaces, UTF-8 bytes and other
    // punctuation stay. The NUL case gives its length of 3, since a plain literal would end at the
    // NUL.
    struct Case {
        std::string in, out;
    } cases[] = {{"Beam", "Beam"},
                 {"", ""},
                 {"m", "m"},
                 {"Steel Beam (v2).x", "Steel Beam (v2).x"},
                 {"Tr\xC3\xA4ger", "Tr\xC3\xA4ger"},
                 {"..", ".."},
                 {"a/b\\c", "a_b_c"},
                 {"/abs", "_abs"},
                 {std::string("x\0y", 3), "x_y"},
                 {":*?\"<>|", ":*?\"<>|"}};
    for (const auto& c : cases) EXPECT_EQ(Corvane::Olvenor::UI::SanitizeFileNamePart(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace PersistenceTesting
