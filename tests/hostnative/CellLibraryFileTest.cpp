// Cell library files on disk: written through the one atomic writer, read only when they are
// regular files of a sane size.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

namespace fs = std::filesystem;
using hostnative_test::scratchDir;

// A file that cannot be opened yields an empty string, so a missing file shows up as a failed
// comparison in the test.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next step reads or replaces it.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A library of one cell, OUT.
class LibraryWriteTest : public testing::Test {
protected:
    void SetUp() override {
        m_library = zevFile_create("out");
        ZVElementDescr* line = zevElmdscr_createLine({0, 0, 0}, {1, 1, 1});
        ASSERT_EQ(zevFile_addCell(m_library, "OUT", line), ZV_SUCCESS);
        // Freed right after adding: the library does not depend on the caller's chain.
        zevElmdscr_freeAll(&line);
    }
    void TearDown() override { zevFile_destroy(m_library); }

    // Named after the running test, so tests do not find each other's files. It must stay declared
    // before m_path, which is built from it, because members are initialised in declaration order.
    fs::path m_dir = scratchDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path m_path = m_dir / "lib.clib";
    ZVFileP m_library = nullptr;
};

// A fixed "<target>.tmp" was once written over: someone else's file there, or a link planted
// there to make the write land elsewhere.
TEST_F(LibraryWriteTest, NothingAtTheOldTemporaryNameIsTouched) {
    WriteText(m_dir / "lib.clib.tmp", "someone else's file");
    ASSERT_EQ(zevCellLib_write(m_path.c_str(), m_library), ZV_SUCCESS) << zevCellLib_lastError();
    EXPECT_EQ(ReadText(m_dir / "lib.clib.tmp"), "someone else's file");
    EXPECT_NE(ReadText(m_path).find("cell OUT"), std::string::npos);

    const fs::path other = m_dir / "other.clib";
    WriteText(m_dir / "victim.txt", "must stay");
    // The relative target is resolved from the link's own directory, so the link points at
    // victim.txt beside it.
    fs::create_symlink("victim.txt", m_dir / "other.clib.tmp");
    ASSERT_EQ(zevCellLib_write(other.c_str(), m_library), ZV_SUCCESS) << zevCellLib_lastError();
    EXPECT_EQ(ReadText(m_dir / "victim.txt"), "must stay");
    EXPECT_TRUE(fs::is_symlink(m_dir / "other.clib.tmp"));
    EXPECT_NE(ReadText(other).find("cell OUT"), std::string::npos);
}

TEST_F(LibraryWriteTest, PrivateLibraryStaysPrivate) {
    // The library must already exist, since its mode is what the rewrite has to carry over to the
    // new content.
    WriteText(m_path, "celllib 1\n");
    ::chmod(m_path.c_str(), 0600);
    ASSERT_EQ(zevCellLib_write(m_path.c_str(), m_library), ZV_SUCCESS) << zevCellLib_lastError();
    struct stat info {};
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions along with the set-id and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(LibraryWriteTest, LibraryBehindALinkIsReplacedWhereItIs) {
    fs::create_directory(m_dir / "shared");
    WriteText(m_dir / "shared" / "lib.clib", "celllib 1\n");
    fs::create_symlink("shared/lib.clib", m_path);
    ASSERT_EQ(zevCellLib_write(m_path.c_str(), m_library), ZV_SUCCESS) << zevCellLib_lastError();
    // Renaming new content over the link itself would leave a regular file here and the shared
    // library unchanged.
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_NE(ReadText(m_dir / "shared" / "lib.clib").find("cell OUT"), std::string::npos);
}

TEST_F(LibraryWriteTest, FailedWriteNamesTheFileAndTheCause) {
    // The parent directory does not exist, and the writer reports that instead of creating it.
    EXPECT_EQ(zevCellLib_write((m_dir / "missing" / "lib.clib").c_str(), m_library), ZV_ERROR_IO);
    const std::string error = zevCellLib_lastError();
    EXPECT_NE(error.find("\"" + (m_dir / "missing" / "lib.clib").string() + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

struct UnreadableLibrary {
    const char* name;
    // Creates the unreadable file at the given path. It returns void because the ASSERT macros
    // used in the lambdas need that.
    void (*make)(const fs::path&);
    const char* said;
};

// Without this, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const UnreadableLibrary& c, std::ostream* os) { *os << c.name; }

class UnreadableLibraryTest : public testing::TestWithParam<UnreadableLibrary> {};

// Never blocks on a pipe, never reads an endless device into memory.
TEST_P(UnreadableLibraryTest, IsRefusedWithTheReason) {
    const fs::path path = scratchDir(std::string("unreadable-") + GetParam().name) / "lib.clib";
    GetParam().make(path);
    ZVFileP library = nullptr;
    EXPECT_EQ(zevCellLib_read(&library, path.c_str()), ZV_ERROR_BADFILE);
    EXPECT_EQ(library, nullptr);
    EXPECT_NE(zevCellLib_lastError().find(GetParam().said), std::string::npos) << zevCellLib_lastError();
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableLibraryTest,
    testing::Values(UnreadableLibrary{"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                                      "pipe"},
                    UnreadableLibrary{"LinkToAnEndlessDevice",
                                      [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "device"},
                    UnreadableLibrary{"LargerThan64MiB",
                                      [](const fs::path& p) {
                                          // The header is valid, so the size is the one thing left
                                          // to object to. Truncating to 64 * 1048576 + 1 =
                                          // 67108865 bytes extends the file to one byte over the
                                          // limit without writing that much data.
                                          WriteText(p, "celllib 1\n");
                                          ASSERT_EQ(::truncate(p.c_str(), (off_t(64) << 20) + 1), 0);
                                      },
                                      "larger than 64 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
