// The one writer of the user's files: whole or not at all, whatever happens meanwhile.
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "tests/system/FileTestSupport.h"

namespace FileTesting {
namespace {

using System::IO::AtomicFileWriter;
using System::IO::FileOps;
using System::IO::ScopedFileOps;

bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Uses lstat, so a link is described itself and not what it leads to. The result still holds the
// file type bits, hence the 07777 mask at the callers. If the call fails, the failure is recorded
// and the zeroed struct yields 0.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

class AtomicFileWriterTest : public testing::Test {
protected:
    // Must be declared before m_file, whose initialiser reads it. Several tests compare the
    // folder's full listing with an exact list, so a stray file here makes them fail.
    fs::path m_folder = ScratchFolder("files");
    fs::path m_file = m_folder / "Beam.m.pref.xml";
};

// --- where the new content goes ---------------------------------------------------------------

struct LinkCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the table and
    // made of characters that GoogleTest accepts.
    const char* name;
    // Makes the link at `link` and returns the file it leads to.
    fs::path (*make)(const fs::path& folder, const fs::path& link);
};

// GoogleTest finds this overload by argument type and uses it to show the parameter in its
// messages.
void PrintTo(const LinkCase& c, std::ostream* os) { PrintCaseName(c, os); }

class SymbolicLinkTest : public AtomicFileWriterTest, public testing::WithParamInterface<LinkCase> {};

// The link stays a link and its target takes the new content, replaced in its own folder; no
// temporary file is left in either folder.
TEST_P(SymbolicLinkTest, ReplacesTheTargetAndKeepsTheLink) {
    const fs::path link = m_folder / "Beam.m.pref.xml";
    const fs::path target = GetParam().make(m_folder, link);
    AtomicFileWriter::WriteAll(link.string(), "new");

    EXPECT_TRUE(fs::is_symlink(link));
    // Read by both paths: the first shows that the real file changed, the second that the link
    // still leads to it.
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(ReadBytes(link), "new");
    // Walks the subfolders as well, since the target's folder lies below the link's in each of
    // these cases.
    EXPECT_TRUE(std::none_of(fs::recursive_directory_iterator(m_folder), fs::recursive_directory_iterator(),
                             [](const fs::directory_entry& e) {
                                 return e.path().filename().string().ends_with(".tmp");
                             }));
}

INSTANTIATE_TEST_SUITE_P(
    Links, SymbolicLinkTest,
    testing::Values(
        LinkCase{"AbsoluteToAnotherFolder",
                 [](const fs::path& folder, const fs::path& link) {
                     fs::create_directories(folder / "elsewhere");
                     const fs::path target = folder / "elsewhere" / "prefs.xml";
                     WriteBytes(target, "old");
                     fs::create_symlink(target, link);
                     return target;
                 }},
        LinkCase{"Relative",
                 [](const fs::path& folder, const fs::path& link) {
                     fs::create_directories(folder / "shared");
                     WriteBytes(folder / "shared" / "prefs.xml", "old");
                     // A relative link is resolved from the folder that holds it, not from the
                     // process's current directory.
                     fs::create_symlink("shared/prefs.xml", link);
                     return folder / "shared" / "prefs.xml";
                 }},
        LinkCase{"ChainOfTwo",
                 [](const fs::path& folder, const fs::path& link) {
                     fs::create_directories(folder / "a" / "b");
                     WriteBytes(folder / "a" / "b" / "prefs.xml", "old");
                     // The second hop is relative to "a", where this link lives. Resolved from the
                     // first link's folder it would give "b/prefs.xml", which does not exist
                     // there.
                     fs::create_symlink("b/prefs.xml", folder / "a" / "middle");
                     fs::create_symlink(folder / "a" / "middle", link);
                     return folder / "a" / "b" / "prefs.xml";
                 }},
        LinkCase{"DanglingIsCreatedWhereItLeads",
                 [](const fs::path& folder, const fs::path& link) {
                     fs::create_directories(folder / "later");
                     // The folder exists but the file does not, so the save has nothing to replace
                     // and must create the file at the far end of the link.
                     fs::create_symlink("later/prefs.xml", link);
                     return folder / "later" / "prefs.xml";
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Following "a" leads to "b" and back again without end, so the save must give up with the
// system's ELOOP text. The listing afterwards shows both links still there and no temporary file.
TEST_F(AtomicFileWriterTest, LinkCycleIsRefused) {
    fs::create_symlink("b", m_folder / "a");
    fs::create_symlink("a", m_folder / "b");
    try {
        AtomicFileWriter::WriteAll((m_folder / "a").string(), "new");
        ADD_FAILURE() << "the save reported success";
    } catch (const System::IOException& e) {
        EXPECT_TRUE(Mentions(e.Message(), std::strerror(ELOOP))) << e.Message();
    }
    EXPECT_EQ(Names(m_folder), (std::vector<std::string>{"a", "b"}));
}

// --- what is refused --------------------------------------------------------------------------

TEST_F(AtomicFileWriterTest, ReadOnlyFileIsRefusedAndLeftUntouched) {
    // A rename asks for write permission on the folder, not on the file it replaces. Without a
    // check of its own the writer could therefore replace a read-only file without an error.
    WriteBytes(m_file, "the user's own");
    ::chmod(m_file.c_str(), 0444);
    try {
        AtomicFileWriter::WriteAll(m_file.string(), "new");
        ADD_FAILURE() << "the save reported success";
    } catch (const System::IOException& e) {
        // The message must name the file in double quotes, as the user gave it, along with the
        // reason.
        EXPECT_TRUE(Mentions(e.Message(), "\"" + m_file.string() + "\"")) << e.Message();
        EXPECT_TRUE(Mentions(e.Message(), "read-only")) << e.Message();
    }
    EXPECT_EQ(ReadBytes(m_file), "the user's own");
    EXPECT_EQ(ModeOf(m_file) & 07777, 0444u);
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"Beam.m.pref.xml"});
}

// It is the target's permission that counts here, so the writer has to follow the link before it
// decides.
TEST_F(AtomicFileWriterTest, ReadOnlyTargetOfALinkIsRefusedToo) {
    WriteBytes(m_folder / "target.xml", "the user's own");
    ::chmod((m_folder / "target.xml").c_str(), 0444);
    fs::create_symlink("target.xml", m_file);
    EXPECT_THROW(AtomicFileWriter::WriteAll(m_file.string(), "new"), System::IOException);
    EXPECT_EQ(ReadBytes(m_folder / "target.xml"), "the user's own");
    EXPECT_TRUE(fs::is_symlink(m_file));
}

// One kind of thing that a save must refuse: how to make it at a given path, and the words the
// error must contain.
struct NotRegularCase {
    const char* name;
    void (*make)(const fs::path& path);
    const char* said;
};

void PrintTo(const NotRegularCase& c, std::ostream* os) { PrintCaseName(c, os); }

class NotARegularFileTest : public AtomicFileWriterTest, public testing::WithParamInterface<NotRegularCase> {};

// Replacing a folder, a pipe or a device (through a link) would destroy what is not a file.
TEST_P(NotARegularFileTest, IsRefusedAndLeftWhereItIs) {
    GetParam().make(m_file);
    // Looks at the path without following it, so the two link cases compare the link itself. A
    // link replaced by a regular file would show up as a changed type.
    const auto before = fs::symlink_status(m_file).type();
    try {
        // Opening a pipe for writing normally blocks until a reader appears, so a writer that
        // opened before checking the type could hang here instead of failing.
        AtomicFileWriter::WriteAll(m_file.string(), "new");
        ADD_FAILURE() << "the save reported success";
    } catch (const System::IOException& e) {
        EXPECT_TRUE(Mentions(e.Message(), "\"" + m_file.string() + "\"")) << e.Message();
        EXPECT_TRUE(Mentions(e.Message(), GetParam().said)) << e.Message();
    }
    EXPECT_EQ(fs::symlink_status(m_file).type(), before);
    for (const auto& name : Names(m_folder)) EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFileTest,
    testing::Values(NotRegularCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
                    NotRegularCase{"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                                   "not a regular file"},
                    NotRegularCase{"LinkToAPipe",
                                   [](const fs::path& p) {
                                       // The pipe lies beside the link, which then names it
                                       // relatively. The ASSERT is allowed because the lambda
                                       // returns void.
                                       ASSERT_EQ(::mkfifo((p.parent_path() / "pipe").c_str(), 0644), 0);
                                       fs::create_symlink("pipe", p);
                                   },
                                   "not a regular file"},
                    NotRegularCase{"LinkToADevice", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
                                   "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what the replacement keeps ---------------------------------------------------------------

TEST_F(AtomicFileWriterTest, GroupWritableFileKeepsItsModeUnderTheUsualUmask) {
    WriteBytes(m_file, "old");
    ::chmod(m_file.c_str(), 0664);
    // Under this mask a file created with 0664 ends up as 0664 & ~022 = 0644, so the group's write
    // bit survives only if the mode is set explicitly afterwards. The mask belongs to the whole
    // process, so the old one is put back after the save.
    const mode_t mask = ::umask(022);
    AtomicFileWriter::WriteAll(m_file.string(), "new");
    ::umask(mask);
    EXPECT_EQ(ModeOf(m_file) & 07777, 0664u);
    EXPECT_EQ(ReadBytes(m_file), "new");
}

TEST_F(AtomicFileWriterTest, PrivateFileStaysPrivate) {
    WriteBytes(m_file, "old");
    ::chmod(m_file.c_str(), 0600);
    // With an empty mask nothing is taken away from the mode a file is created with, so the 0600
    // has to come from the writer and not from the environment.
    const mode_t mask = ::umask(0);
    AtomicFileWriter::WriteAll(m_file.string(), "new");
    ::umask(mask);
    EXPECT_EQ(ModeOf(m_file) & 07777, 0600u);
}

// Records the calls that make a save durable, in order.
class RecordingOps : public FileOps {
public:
    std::vector<std::string> calls;
    // Starts at -1, which no open descriptor has, so a flush that comes before the folder is
    // opened is recorded as one of the file.
    int folderFd = -1;

    // The folder is recognised by the O_DIRECTORY flag in its open call. Its descriptor is kept
    // because Fsync sees a number and no path.
    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = FileOps::Open(path, flags, mode);
        if (flags & O_DIRECTORY) folderFd = fd;
        return fd;
    }
    // Recorded before it is forwarded, so the list shows the order of attempts, whether or not
    // they succeed.
    int Fsync(int fd) override {
        calls.push_back(fd == folderFd ? "FsyncFolder" : "Fsync");
        return FileOps::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        calls.push_back("Rename");
        return FileOps::Rename(from, to);
    }
};

TEST_F(AtomicFileWriterTest, TheFileThenTheFolderAreFlushedAndTheFolderAgainAfterTheRename) {
    WriteBytes(m_file, "old");
    RecordingOps ops;
    {
        // The replacement operations are in force while this object lives. The ops object is
        // declared outside the block so that it outlives it.
        ScopedFileOps installed(ops);
        AtomicFileWriter::WriteAll(m_file.string(), "new");
    }
    // The file's content must reach the disk before the rename, or a power loss could leave the
    // real name on an incomplete file. The last folder flush makes the rename itself durable.
    EXPECT_EQ(ops.calls, (std::vector<std::string>{"Fsync", "FsyncFolder", "Rename", "FsyncFolder"}));
}

TEST_F(AtomicFileWriterTest, FolderFlushFailingAfterTheRenameLeavesTheNewFileAndSaysSo) {
    WriteBytes(m_file, "old");
    FaultyOps ops;
    ops.failAt = Step::SyncFolderAfterRename;
    // Has to exist before the save, because debug lines are kept only while a capture is active.
    System::Diagnostics::DebugCapture capture;
    {
        ScopedFileOps installed(ops);
        // No exception is expected: by this step the new content already stands under the real
        // name, so the save has happened and the trouble goes to the debug output.
        AtomicFileWriter::WriteAll(m_file.string(), "new");
    }
    EXPECT_EQ(ReadBytes(m_file), "new");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(Mentions(capture.Lines()[0], "\"" + m_file.string() + "\"")) << capture.Lines()[0];
    EXPECT_TRUE(Mentions(capture.Lines()[0], std::strerror(EIO))) << capture.Lines()[0];
}

// --- temporary files --------------------------------------------------------------------------

TEST_F(AtomicFileWriterTest, StaleTemporariesOfTheTargetGoAndEverythingElseStays) {
    WriteBytes(m_file, "old");
    // What killed saves of this file left, and names that only look alike.
    const std::vector<std::string> stale = {".Beam.m.pref.xml.AbCd0123.tmp", ".Beam.m.pref.xml.zzzzzzzz.tmp"};
    // Each name breaks the pattern of a dot, the file's name, a dot, eight letters or digits and
    // ".tmp" in one way. In order: no middle part, five characters, another file's name, no
    // leading dot, a hyphen among the eight, and a longer ending.
    const std::vector<std::string> others = {".Beam.m.pref.xml.tmp",          ".Beam.m.pref.xml.short.tmp",
                                             ".Beam.mm.pref.xml.AbCd0123.tmp", "Beam.m.pref.xml.AbCd0123.tmp",
                                             ".Beam.m.pref.xml.AbCd-123.tmp",  ".Beam.m.pref.xml.AbCd0123.tmp2"};
    for (const auto& name : stale) WriteBytes(m_folder / name, "half a save");
    for (const auto& name : others) WriteBytes(m_folder / name, "someone else's");
    // A save still running holds a lock on its temporary file.
    const fs::path live = m_folder / ".Beam.m.pref.xml.LiveLive.tmp";
    WriteBytes(live, "a save in progress");
    // A flock lock belongs to the open file description, not to the process. The writer's own open
    // of this file therefore meets the lock, although the test and the save share one process.
    const int liveFd = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(liveFd, 0);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);

    AtomicFileWriter::WriteAll(m_file.string(), "new");
    ::close(liveFd);

    std::vector<std::string> expected = others;
    expected.push_back("Beam.m.pref.xml");
    expected.push_back(live.filename().string());
    // Names is compared element by element, so the expected list has to be in sorted order as
    // well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(m_folder), expected);
    EXPECT_EQ(ReadBytes(live), "a save in progress");
}

// Flushing to disk guards against power loss, not against a killed process; the tests that save
// hundreds of times leave it out.
struct NoFlushOps : FileOps {
    int Fsync(int) override { return 0; }
};

// A save killed at any point leaves the old content or the new, whole; the next save leaves no
// temporary file behind. Each child saves in a loop and is killed at a random one of its
// file-system calls (the same calls at which a signal could stop it).
class KillingOps : public FileOps {
public:
    // With killAt = 5, four calls go through and the process dies just before the fifth; with 1 it
    // dies before the first. The value must be at least 1, since Tick tests for exactly zero after
    // its decrement.
    explicit KillingOps(long killAt) : m_left(killAt) {}
    // The comma operator runs Tick first and then returns the forwarded call's result, so a kill
    // falls before the operation and not after it.
    int Open(const char* p, int f, mode_t m) override { return Tick(), FileOps::Open(p, f, m); }
    // Passes on at most 4096 bytes, so the writer must cope with short writes and a kill can fall
    // in the middle of the content. The 30000 byte text takes eight calls: seven full ones and a
    // last one of 1328 bytes.
    ssize_t Write(int fd, const void* d, std::size_t n) override { return Tick(), FileOps::Write(fd, d, std::min<std::size_t>(n, 4096)); }
    // Counts as a place to die but reports success without flushing.
    int Fsync(int) override { return Tick(), 0; }
    int Close(int fd) override { return Tick(), FileOps::Close(fd); }
    int Rename(const char* a, const char* b) override { return Tick(), FileOps::Rename(a, b); }
    int Unlink(const char* p) override { return Tick(), FileOps::Unlink(p); }
    int Flock(int fd, int op) override { return Tick(), FileOps::Flock(fd, op); }
    int Fchmod(int fd, mode_t m) override { return Tick(), FileOps::Fchmod(fd, m); }

private:
    void Tick() {
        // SIGKILL cannot be caught, so no destructor or handler gets a chance to tidy up, just as
        // in a real kill.
        if (--m_left == 0) ::raise(SIGKILL);
    }
    long m_left;
};

TEST_F(AtomicFileWriterTest, SavesKilledAtRandomPointsLoseNothingAndTheNextSaveCleansUp) {
    // Different letters and lengths make a mixed or cut-off file differ from all three.
    const std::string first(20000, 'a'), second(30000, 'b'), third(10000, 'c');
    WriteBytes(m_file, first);
    NoFlushOps noFlush;
    ScopedFileOps installed(noFlush);
    // A fixed seed gives the same kill points on every run with the same library.
    std::mt19937 random(20240611);
    constexpr int kRounds = 300;
    int killedMidway = 0;
    for (int round = 0; round < kRounds; ++round) {
        // About twenty calls a save; a kill anywhere in the first six saves of the loop.
        const long killAt = std::uniform_int_distribution<long>(1, 120)(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: it is killed, or exits with 3 if a save throws. _exit
        // skips the exit handlers and buffered output copied from the parent.
        if (child == 0) {
            KillingOps ops(killAt);
            ScopedFileOps killing(ops);
            for (int save = 0;; ++save) {
                try {
                    AtomicFileWriter::WriteAll(m_file.string(), save % 2 ? third : second);
                } catch (...) {
                    ::_exit(3);
                }
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left with code 3 exited normally, so a failed save is caught here as well.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << " status " << status;
        const std::string now = ReadBytes(m_file);
        ASSERT_TRUE(now == first || now == second || now == third) << "round " << round << ": " << now.size() << " bytes";
        // A second name in the folder is the temporary file of the killed save.
        if (Names(m_folder).size() > 1) ++killedMidway;
        // Does two jobs: it must clear what the dead child left, and it puts the first content
        // back for the next round. The child has been waited for, so the system has already
        // released its locks.
        AtomicFileWriter::WriteAll(m_file.string(), first);
        ASSERT_EQ(Names(m_folder), std::vector<std::string>{"Beam.m.pref.xml"}) << "round " << round;
    }
    // At least 31 of the 300 rounds must leave a temporary file, or the cleanup would hardly have
    // been exercised.
    EXPECT_GT(killedMidway, kRounds / 10) << "too few saves were killed while their temporary file existed";
}

// Two processes saving one file at once: every read in between sees one of the two, whole, and
// neither save ever fails (neither removes the other's temporary file).
TEST_F(AtomicFileWriterTest, TwoProcessesSavingAtOnceNeverTearTheFile) {
    const std::string mine(50000, 'm'), theirs(70000, 't');
    WriteBytes(m_file, mine);
    // The parent gets fork's result back at once. The child stays inside until it exits, with 0
    // after 200 saves or 3 at the first exception, so it does not go on to run the rest of the
    // test.
    auto saver = [&](const std::string& content) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        NoFlushOps ops;
        ScopedFileOps installed(ops);
        for (int save = 0; save < 200; ++save) {
            try {
                AtomicFileWriter::WriteAll(m_file.string(), content);
            } catch (...) {
                ::_exit(3);
            }
        }
        ::_exit(0);
    };
    const pid_t a = saver(mine), b = saver(theirs);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    int reads = 0, running = 2, statusA = -1, statusB = -1;
    // Reads at least once, then keeps reading until both children have been collected.
    while (running > 0) {
        const std::string now = ReadBytes(m_file);
        ASSERT_TRUE(now == mine || now == theirs) << now.size() << " bytes after " << reads << " reads";
        ++reads;
        int status = 0;
        // WNOHANG returns 0 while both are still running, which matches neither process id, so the
        // loop goes straight on to the next read.
        const pid_t done = ::waitpid(-1, &status, WNOHANG);
        if (done == a) statusA = status, --running;
        if (done == b) statusB = status, --running;
    }
    // The status starts at -1 and is filled in when the child is collected; an exit code of 3 here
    // means that one of its saves threw.
    EXPECT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0) << statusA;
    EXPECT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0) << statusB;
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"Beam.m.pref.xml"});
}

}  // namespace
}  // namespace FileTesting
