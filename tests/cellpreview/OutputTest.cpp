// Where the command's picture goes: never over its own library, and a failed write names the file
// and the cause and leaves what was there.
#include <sys/stat.h>

#include <filesystem>

#include "CellPreviewTestSupport.h"

namespace CellPreviewTesting {
namespace {

namespace fs = std::filesystem;

class OutputTest : public CellPreviewTest {
protected:
    // A copy of the sample library in the test's directory.
    std::string Library() const {
        const std::string path = OutPath("lib.clib");
        if (!fs::exists(path)) fs::copy_file(kSampleLibrary, path);
        return path;
    }

    // The run fails with exit code 1 and one message holding `message`; the library and the
    // other files are as they were.
    void ExpectRefused(const std::vector<std::string>& args, const std::string& message) {
        const std::string library = ReadText(Library());
        const std::vector<std::string> before = FilesWritten();
        const RunResult result = RunProgram(args);
        EXPECT_EQ(result.code, CellPreview::kExitFailure);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_EQ(ReadText(Library()), library) << "the library was overwritten";
        EXPECT_EQ(FilesWritten(), before);
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// "--out" naming the input library once overwrote the library with a picture and reported
// success.
TEST_F(OutputTest, AnOutputThatIsTheLibraryItselfIsRefused) {
    const std::string library = Library();
    ExpectRefused({library, "--cell", "Box", "--out", library}, "is the cell library");
    ExpectRefused({library, "--out", library}, "is the cell library");
    // By another name: a link to it, a path through "..".
    fs::create_symlink("lib.clib", OutPath("link.png"));
    ExpectRefused({library, "--cell", "Box", "--out", OutPath("link.png")}, "is the cell library");
    fs::create_directory(OutPath("sub"));
    ExpectRefused({library, "--cell", "Box", "--out", OutPath("sub/../lib.clib")}, "is the cell library");
}

TEST_F(OutputTest, AFailedWriteNamesTheFileAndTheCauseAndKeepsWhatWasThere) {
    const std::string library = Library();
    const std::string picture = OutPath("Box.png");
    std::ofstream(picture) << "an earlier picture the user keeps";
    ::chmod(picture.c_str(), 0444);
    ExpectRefused({library, "--cell", "Box", "--out", picture}, "cannot write the picture: Cannot write \"" + picture + "\": it is read-only");
    EXPECT_EQ(ReadText(picture), "an earlier picture the user keeps");
}

}  // namespace
}  // namespace CellPreviewTesting
