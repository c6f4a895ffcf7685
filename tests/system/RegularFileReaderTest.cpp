// Reading the user's files: only regular files, within the limit, never blocking.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/system/RegularFileReader.h"
#include "tests/system/FileTestSupport.h"

namespace FileTesting {
namespace {

using System::IO::RegularFileContent;
using System::IO::RegularFileReader;
using Outcome = RegularFileContent::Outcome;

// One way of putting something at the path, and what the reader must make of it. The reason in
// `said` is checked for failed cases only; a case that reads is compared with the file's bytes,
// and a missing one by its outcome alone.
struct ReadCase {
    const char* name;
    // Puts what is to be read at the path.
    std::function<void(const fs::path& path)> make;
    Outcome outcome;
    // Part of the reason given, naming the cause.
    std::string said;
    // The fault planted in the file system, if any.
    Step fault = Step::None;
    int error = 0;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ReadCase.
void PrintTo(const ReadCase& c, std::ostream* os) { PrintCaseName(c, os); }

class RegularFileReaderTest : public testing::TestWithParam<ReadCase> {
protected:
    // Puts the case's file in the folder and plants its fault; the path of the file.
    fs::path Prepare(const char* folder) {
        const fs::path path = ScratchFolder(folder) / "prefs.xml";
        GetParam().make(path);
        m_ops.failAt = GetParam().fault;
        m_ops.error = GetParam().error;
        m_installed.emplace(m_ops);
        return path;
    }

private:
    FaultyOps m_ops;
    std::optional<System::IO::ScopedFileOps> m_installed;
};

TEST_P(RegularFileReaderTest, ReadsOnlyWhatItShould) {
    const fs::path path = Prepare("files");

    const RegularFileContent content = RegularFileReader::ReadAll(path.string(), 1024);
    EXPECT_EQ(content.outcome, GetParam().outcome);
    if (GetParam().outcome == Outcome::Read) {
        EXPECT_EQ(std::string(content.data.get(), content.size), ReadBytes(path));
        EXPECT_TRUE(content.problem.empty());
    } else if (GetParam().outcome == Outcome::Failed) {
        EXPECT_NE(content.problem.find("\"" + path.string() + "\""), std::string::npos) << content.problem;
        EXPECT_NE(content.problem.find(GetParam().said), std::string::npos) << content.problem;
    }
}

TEST_P(RegularFileReaderTest, ReadingInPiecesComesToWhatReadingWholeDoes) {
    const fs::path path = Prepare("pieces");

    std::string pieces;
    std::size_t largest = 0;
    const RegularFileContent content =
        RegularFileReader::ReadInPieces(path.string(), 1024, [&](const char* data, std::size_t size) {
            pieces.append(data, size);
            largest = std::max(largest, size);
        }, 7);
    EXPECT_EQ(content.outcome, GetParam().outcome);
    EXPECT_EQ(content.data, nullptr);
    EXPECT_LE(largest, 7u);
    if (GetParam().outcome == Outcome::Read) {
        EXPECT_EQ(pieces, ReadBytes(path));
    } else if (GetParam().outcome == Outcome::Failed) {
        EXPECT_NE(content.problem.find("\"" + path.string() + "\""), std::string::npos) << content.problem;
        EXPECT_NE(content.problem.find(GetParam().said), std::string::npos) << content.problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RegularFileReaderTest,
    testing::Values(
        ReadCase{"RegularFile", [](const fs::path& p) { WriteBytes(p, "<Controls />"); }, Outcome::Read, ""},
        ReadCase{"EmptyFile", [](const fs::path& p) { WriteBytes(p, ""); }, Outcome::Read, ""},
        ReadCase{"ExactlyAtTheLimit", [](const fs::path& p) { WriteBytes(p, std::string(1024, 'x')); },
                 Outcome::Read, ""},
        ReadCase{"LinkToARegularFile",
                 [](const fs::path& p) {
                     WriteBytes(p.parent_path() / "real.xml", "real");
                     // The target is relative and is resolved against the link's own folder, so
                     // the link holds wherever the scratch folder lies.
                     fs::create_symlink("real.xml", p);
                 },
                 Outcome::Read, ""},
        ReadCase{"Nothing", [](const fs::path&) {}, Outcome::Missing, ""},
        ReadCase{"OneByteOverTheLimit", [](const fs::path& p) { WriteBytes(p, std::string(1025, 'x')); },
                 Outcome::Failed, "larger than 1024 bytes"},
        // Opened for reading, a pipe without a writer would block forever.
        ReadCase{"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Outcome::Failed,
                 "is a pipe, not a regular file"},
        // Read to its end, a device without one would fill memory.
        ReadCase{"LinkToAnEndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                 Outcome::Failed, "is a device, not a regular file"},
        ReadCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, Outcome::Failed,
                 "is a folder, not a regular file"},
        ReadCase{"NoPermission", [](const fs::path& p) { WriteBytes(p, "secret"); }, Outcome::Failed,
                 std::strerror(EACCES), Step::Open, EACCES},
        ReadCase{"ReadError", [](const fs::path& p) { WriteBytes(p, "<Controls />"); }, Outcome::Failed,
                 std::strerror(EIO), Step::Read, EIO}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegularFileReaderLimitTest, SparseFileBeyondTheDefaultLimitIsRefusedWithoutBeingRead) {
    const fs::path path = ScratchFolder("files") / "huge.xml";
    WriteBytes(path, "");
    // Lengthening an empty file leaves a hole, so a file one byte over the limit costs hardly any
    // disk space or time.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(RegularFileReader::DefaultLimit) + 1), 0);
    FaultyOps ops;
    System::IO::ScopedFileOps installed(ops);
    const RegularFileContent content = RegularFileReader::ReadAll(path.string());
    EXPECT_EQ(content.outcome, Outcome::Failed);
    EXPECT_NE(content.problem.find("larger than 64 MiB"), std::string::npos) << content.problem;
    // No read at all means that the size was judged before the content was touched.
    EXPECT_EQ(ops.reads, 0);
}

TEST(RegularFileReaderLimitTest, NameLongerThanTheFileSystemAllowsIsAFailureNotAMissingFile) {
    // The name comes to 300 + 11 = 311 bytes, where common file systems allow 255. The open then
    // fails with ENAMETOOLONG, which must not be taken for the absence of a file.
    const fs::path path = ScratchFolder("files") / (std::string(300, 'B') + ".m.pref.xml");
    const RegularFileContent content = RegularFileReader::ReadAll(path.string());
    EXPECT_EQ(content.outcome, Outcome::Failed);
    EXPECT_NE(content.problem.find(std::strerror(ENAMETOOLONG)), std::string::npos) << content.problem;
}

}  // namespace
}  // namespace FileTesting
