// The cases of the user's files that only a file system in a bad moment produces: a descriptor
// that is not what the path said, a file that grows while it is read, a close interrupted after
// the data is safe, and what lies beside a file under a temporary file's name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Exception.h"
#include "platform/system/RegularFileReader.h"
#include "tests/system/FileTestSupport.h"

namespace FileTesting {
namespace {

using System::IO::AtomicFileWriter;
using System::IO::FileOps;
using System::IO::RegularFileContent;
using System::IO::RegularFileReader;
using System::IO::ScopedFileOps;
using Outcome = RegularFileContent::Outcome;

bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Real calls, except that one path's descriptor says it is a pipe, a file grows at the first
// read, or a path's second look finds another file.
class TwistedOps : public FileOps {
public:
    std::string pipeAtOpen;      // the descriptor opened for this path is a pipe
    std::string swappedAfterOpen;  // after it is opened, this path names another file
    std::string grows;           // appended to the file being read, at its first read
    std::string growing;
    std::vector<std::string> opened;

    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = FileOps::Open(path, flags, mode);
        if (!(flags & O_DIRECTORY)) opened.push_back(path);
        if (fd >= 0 && path == pipeAtOpen) m_pipe = fd;
        if (fd >= 0 && path == swappedAfterOpen) m_swapped = true;
        if (fd >= 0 && !grows.empty() && !(flags & O_CREAT)) growing = path;
        return fd;
    }
    int Fstat(int fd, struct stat* info) override {
        const int result = FileOps::Fstat(fd, info);
        if (result == 0 && fd == m_pipe) info->st_mode = (info->st_mode & ~S_IFMT) | S_IFIFO;
        return result;
    }
    int Lstat(const char* path, struct stat* info) override {
        const int result = FileOps::Lstat(path, info);
        if (result == 0 && m_swapped && path == swappedAfterOpen) info->st_ino += 1;
        return result;
    }
    ssize_t Read(int fd, void* data, std::size_t size) override {
        if (!growing.empty()) {
            WriteBytes(growing, ReadBytes(growing) + grows);
            growing.clear();
        }
        return FileOps::Read(fd, data, size);
    }
    int Close(int fd) override {
        if (fd == m_pipe) m_pipe = -1;
        return FileOps::Close(fd);
    }

private:
    int m_pipe = -1;
    bool m_swapped = false;
};

class FileFaults : public testing::Test {
protected:
    fs::path m_folder = ScratchFolder("files");
    fs::path m_file = m_folder / "Beam.m.pref.xml";
};

// --- reading ------------------------------------------------------------------------------------

TEST_F(FileFaults, APathUnderARegularFileIsAMissingFile) {
    WriteBytes(m_file, "<Controls />");
    const RegularFileContent content = RegularFileReader::ReadAll((m_file / "inner.xml").string());
    EXPECT_EQ(content.outcome, Outcome::Missing) << content.problem;
    EXPECT_TRUE(content.problem.empty());
}

TEST_F(FileFaults, AFolderThatCannotBeLookedIntoIsAFailureNotAMissingFile) {
    struct DeniedOps : FileOps {
        int Stat(const char*, struct stat*) override {
            errno = EACCES;
            return -1;
        }
    } ops;
    ScopedFileOps installed(ops);
    const RegularFileContent content = RegularFileReader::ReadAll(m_file.string());
    EXPECT_EQ(content.outcome, Outcome::Failed);
    EXPECT_TRUE(Mentions(content.problem, std::strerror(EACCES))) << content.problem;
}

TEST_F(FileFaults, ADescriptorThatTurnsOutToBeAPipeIsNotRead) {
    WriteBytes(m_file, "<Controls />");
    TwistedOps ops;
    ops.pipeAtOpen = m_file.string();
    ScopedFileOps installed(ops);
    const RegularFileContent content = RegularFileReader::ReadAll(m_file.string());
    EXPECT_EQ(content.outcome, Outcome::Failed);
    EXPECT_TRUE(Mentions(content.problem, "is a pipe, not a regular file")) << content.problem;
}

// A file that grows while it is read is read on to its end, within the limit; past the limit it
// is refused, never returned cut at the limit.
TEST_F(FileFaults, AFileGrowingWhileReadIsReadWholeOrRefused) {
    const struct {
        const char* name;
        std::size_t before, grown;
        Outcome outcome;
    } cases[] = {
        {"GrowsWithinTheLimit", 600, 300, Outcome::Read},
        {"GrowsToTheLimit", 600, 424, Outcome::Read},
        {"GrowsOneByteBeyond", 600, 425, Outcome::Failed},
        {"GrowsFarBeyond", 1000, 5000, Outcome::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_file, std::string(c.before, 'a'));
        TwistedOps ops;
        ops.grows = std::string(c.grown, 'b');
        ScopedFileOps installed(ops);
        const RegularFileContent content = RegularFileReader::ReadAll(m_file.string(), 1024);
        EXPECT_EQ(content.outcome, c.outcome) << content.problem;
        if (c.outcome == Outcome::Read)
            EXPECT_EQ(std::string(content.data.get(), content.size), std::string(c.before, 'a') + ops.grows);
        else
            EXPECT_TRUE(Mentions(content.problem, "larger than 1024 bytes")) << content.problem;
    }
}

// --- writing ------------------------------------------------------------------------------------

TEST_F(FileFaults, ACloseInterruptedAfterAGoodFlushLosesNothing) {
    WriteBytes(m_file, "old");
    struct InterruptedClose : FaultyOps {
        int Close(int fd) override {
            const int result = FaultyOps::Close(fd);
            if (result != 0 || !interrupt) return result;
            interrupt = false;
            errno = EINTR;
            return -1;
        }
        bool interrupt = false;
        int fsyncs = 0;
        int Fsync(int fd) override {
            // The next close after the first flush is the temporary file's.
            if (++fsyncs == 1) interrupt = true;
            return FaultyOps::Fsync(fd);
        }
    } ops;
    {
        ScopedFileOps installed(ops);
        AtomicFileWriter::WriteAll(m_file.string(), "new");
    }
    EXPECT_EQ(ReadBytes(m_file), "new");
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"Beam.m.pref.xml"});
}

TEST_F(FileFaults, ACloseFailingOtherwiseKeepsTheOldFile) {
    WriteBytes(m_file, "old");
    FaultyOps ops;
    ops.failAt = Step::Close;
    ops.error = EDQUOT;
    ScopedFileOps installed(ops);
    try {
        AtomicFileWriter::WriteAll(m_file.string(), "new");
        ADD_FAILURE() << "the save went through";
    } catch (const System::IOException& e) {
        EXPECT_TRUE(Mentions(e.Message(), std::strerror(EDQUOT))) << e.Message();
    }
    EXPECT_EQ(ReadBytes(m_file), "old");
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"Beam.m.pref.xml"});
}

// What lies under a temporary file's name of the target and is not a killed save's regular
// file is never opened by the sweep before a save, and stays.
TEST_F(FileFaults, TheSweepOpensNothingButRegularFilesAndRemovesOnlyWhatItLocked) {
    WriteBytes(m_file, "old");
    const fs::path pipe = m_folder / ".Beam.m.pref.xml.Pipe0000.tmp";
    const fs::path link = m_folder / ".Beam.m.pref.xml.Link0000.tmp";
    const fs::path folder = m_folder / ".Beam.m.pref.xml.Fold0000.tmp";
    const fs::path turned = m_folder / ".Beam.m.pref.xml.Turn0000.tmp";  // a pipe once opened
    const fs::path swapped = m_folder / ".Beam.m.pref.xml.Swap0000.tmp";  // another file once opened
    const fs::path stale = m_folder / ".Beam.m.pref.xml.Dead0000.tmp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    WriteBytes(m_folder / "elsewhere", "not a save's");
    fs::create_symlink("elsewhere", link);
    fs::create_directory(folder);
    for (const auto& path : {turned, swapped, stale}) WriteBytes(path, "half a save");

    TwistedOps ops;
    ops.pipeAtOpen = turned.string();
    ops.swappedAfterOpen = swapped.string();
    {
        ScopedFileOps installed(ops);
        AtomicFileWriter::WriteAll(m_file.string(), "new");
    }
    EXPECT_EQ(ReadBytes(m_file), "new");
    for (const auto& path : {pipe, link, folder})
        EXPECT_EQ(std::count(ops.opened.begin(), ops.opened.end(), path.string()), 0) << path << " was opened";
    std::vector<std::string> expected = {"Beam.m.pref.xml",        "elsewhere",
                                         pipe.filename().string(), link.filename().string(),
                                         folder.filename().string(), turned.filename().string(),
                                         swapped.filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(m_folder), expected) << "only the killed save's file went";
    EXPECT_EQ(ReadBytes(m_folder / "elsewhere"), "not a save's");
}

}  // namespace
}  // namespace FileTesting
