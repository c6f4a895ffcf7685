#include <array>
#include <map>

#include "CellPreviewTestSupport.h"

namespace CellPreviewTesting {
namespace {

using System::Drawing::Bitmap;

// The names serve as option values, as parts of file names and as keys of the picture map.
constexpr std::array<const char*, 4> kModes = {"HIDDENLINE", "ILLUSTRATION", "SMOOTH", "WIREFRAME"};

using RenderTest = CellPreviewTest;

TEST_F(RenderTest, ListNamesEveryCellOfTheSampleLibraryInOrder) {
    const RunResult result = RunProgram({kSampleLibrary, "--list"});
    EXPECT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
    EXPECT_EQ(Lines(result.out), kSampleCells);
    EXPECT_EQ(result.err, "");
}

// Every cell in every mode is drawn, and no two modes give the same picture of a cell.
TEST_F(RenderTest, EveryCellInEveryModeIsDrawnAndTheModesDiffer) {
    for (const std::string& cell : kSampleCells) {
        std::map<std::string, std::shared_ptr<Bitmap>> pictures;
        for (const char* mode : kModes) {
            SCOPED_TRACE(cell + " " + mode);
            const std::string path = OutPath(cell + "-" + mode + ".png");
            const RunResult result =
                RunProgram({kSampleLibrary, "--cell", cell, "--mode", mode, "--size", "160x120", "--out", path});
            ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
            EXPECT_EQ(result.out, path + "\n");
            const auto picture = Bitmap::FromPng(path);
            ASSERT_EQ(picture->GetWidth(), 160);
            ASSERT_EQ(picture->GetHeight(), 120);
            // A drawn part covers a good share of its picture, not a stray pixel or two (the pipe in
            // hidden line, its outline and ends only, is the sparsest).
            EXPECT_GT(CountNonBackground(*picture), 160 * 120 / 40);
            pictures[mode] = picture;
        }
        for (std::size_t a = 0; a < kModes.size(); ++a)
            for (std::size_t b = a + 1; b < kModes.size(); ++b)
                EXPECT_FALSE(SamePixels(*pictures[kModes[a]], *pictures[kModes[b]]))
                    << cell << ": " << kModes[a] << " and " << kModes[b] << " look the same";
    }
}

// The stair has no symmetry that makes two of the seven views alike.
TEST_F(RenderTest, EveryViewGivesItsOwnPicture) {
    const std::array<const char*, 7> views = {"TOP", "FRONT", "RIGHT", "ISO", "BOTTOM", "BACK", "LEFT"};
    std::vector<std::shared_ptr<Bitmap>> pictures;
    for (const char* view : views) {
        SCOPED_TRACE(view);
        const std::string path = OutPath(std::string("Stair-") + view + ".png");
        const RunResult result =
            RunProgram({kSampleLibrary, "--cell", "Stair", "--view", view, "--mode", "HIDDENLINE", "--out", path});
        ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
        pictures.push_back(Bitmap::FromPng(path));
        EXPECT_GT(CountNonBackground(*pictures.back()), 0);
    }
    for (std::size_t a = 0; a < views.size(); ++a)
        for (std::size_t b = a + 1; b < views.size(); ++b)
            EXPECT_FALSE(SamePixels(*pictures[a], *pictures[b])) << views[a] << " and " << views[b];
}

// The two runs differ in letter case and in how values are attached, yet must give the same
// pixels.
TEST_F(RenderTest, OptionsAreCaseInsensitiveAndTakeAnEqualsForm) {
    const std::string lower = OutPath("lower.png"), upper = OutPath("upper.png");
    ASSERT_EQ(RunProgram({kSampleLibrary, "--cell=Box", "--view=front", "--mode=smooth", "--out=" + lower}).code, 0);
    ASSERT_EQ(RunProgram({kSampleLibrary, "--cell", "Box", "--view", "FRONT", "--mode", "SMOOTH", "--out", upper}).code, 0);
    EXPECT_TRUE(SamePixels(*Bitmap::FromPng(lower), *Bitmap::FromPng(upper)));
}

// One run leaves the options out and the other spells them out; equal pixels show that the
// defaults have these values.
TEST_F(RenderTest, DefaultsAreTheControlsOwnIsoIllustrationAt400By300) {
    const std::string defaults = OutPath("defaults.png"), given = OutPath("given.png");
    ASSERT_EQ(RunProgram({kSampleLibrary, "--cell", "IBeam", "--out", defaults}).code, 0);
    ASSERT_EQ(RunProgram({kSampleLibrary, "--cell", "IBeam", "--view", "ISO", "--mode", "ILLUSTRATION", "--size",
                   "400x300", "--out", given})
                  .code,
              0);
    const auto picture = Bitmap::FromPng(defaults);
    EXPECT_EQ(picture->GetWidth(), 400);
    EXPECT_EQ(picture->GetHeight(), 300);
    EXPECT_TRUE(SamePixels(*picture, *Bitmap::FromPng(given)));
    // Illustration draws on white.
    EXPECT_EQ(picture->GetPixel(0, 0), System::Drawing::Color::FromArgb(255, 255, 255));
}

// A name without a directory is looked for along ZV_CELL, with or without its extension, as
// the host looks for the libraries add-ins name.
TEST_F(RenderTest, ALibraryNameIsFoundAlongZvCell) {
    CellPreview::CellPreviewEnvironment env;
    env.zvCell = std::string(OLV_TEST_OUTPUT_DIR) + "/no-such-directory;" + OLV_EXAMPLES_DATA_DIR;
    for (const char* name : {"sample", "sample.clib"}) {
        SCOPED_TRACE(name);
        const RunResult result = RunProgram({name, "--list"}, env);
        EXPECT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
        EXPECT_EQ(Lines(result.out), kSampleCells);
    }
    // The session ends with the run: the next run without ZV_CELL does not find it.
    const RunResult after = RunProgram({"sample", "--list"});
    EXPECT_EQ(after.code, CellPreview::kExitFailure);
    EXPECT_NE(after.err.find("ZV_CELL is not set"), std::string::npos) << after.err;
}

TEST_F(RenderTest, AnOutputDirectoryGetsTheDefaultNames) {
    const RunResult cell = RunProgram({kSampleLibrary, "--cell", "Flange", "--out", OutDir()});
    EXPECT_EQ(cell.code, CellPreview::kExitSuccess) << cell.err;
    EXPECT_EQ(cell.out, OutDir() + "Flange.png\n");
    const RunResult sheet = RunProgram({kSampleLibrary, "--out", OutDir() + "new/"});
    EXPECT_EQ(sheet.code, CellPreview::kExitSuccess) << sheet.err;
    EXPECT_EQ(sheet.out, OutDir() + "new/sample-sheet.png\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(OutDir() + "new/sample-sheet.png"));
}

// A cell name may hold characters that mean something in a path; the default file name must
// stay inside the output directory.
TEST_F(RenderTest, DefaultFileNamesNeverLeaveTheOutputDirectory) {
    const std::string library = WriteFile("paths.clib",
                                          "celllib 1\n"
                                          "cell ../up\n  line 0 0 0 1 1 0\nendcell\n"
                                          "cell a/b\\c\n  line 0 0 0 1 1 0\nendcell\n");
    const std::filesystem::path dir = OutPath("out");
    std::filesystem::create_directories(dir);
    for (const auto& [cell, file] : std::vector<std::pair<std::string, std::string>>{
             {"../up", "_.._up.png"}, {"a/b\\c", "a_b_c.png"}}) {
        SCOPED_TRACE(cell);
        const RunResult result = RunProgram({library, "--cell", cell, "--out", dir.string()});
        ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
        EXPECT_EQ(result.out, (dir / file).string() + "\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / file));
    }
    EXPECT_EQ(FilesWritten(), (std::vector<std::string>{"out", "paths.clib"}));
}

TEST_F(RenderTest, AnExistingPictureIsReplaced) {
    const std::string path = WriteFile("Box.png", "not a picture");
    const RunResult result = RunProgram({kSampleLibrary, "--cell", "Box", "--out", path});
    ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
    EXPECT_EQ(Bitmap::FromPng(path)->GetWidth(), 400);
    EXPECT_EQ(FilesWritten(), std::vector<std::string>{"Box.png"});
}

}  // namespace
}  // namespace CellPreviewTesting
