#include "CellPreviewTestSupport.h"

namespace CellPreviewTesting {
namespace {

// The name also becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits or underscores, as GoogleTest requires.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;  // "LIB" stands for the sample library
    const char* message;            // part of the message on the error stream
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UsageCase.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class UsageErrorTest : public CellPreviewTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrorTest, IsRefusedWithExitCode2AndNoOutput) {
    std::vector<std::string> args = GetParam().args;
    for (auto& arg : args)
        if (arg == "LIB") arg = kSampleLibrary;
    const RunResult result = RunProgram(args);
    EXPECT_EQ(result.code, CellPreview::kExitUsageError);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("cellpreview: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
}

// Two kinds of size error are kept apart: 15x300 and 400x4097 have the right form and fail on
// their range, while 99999999999x3 gets the message about the form, its width being too large for
// a 32-bit integer. MissingValue and EmptyCellName differ likewise: nothing follows "--cell" in
// the first, and "--cell=" supplies an empty value in the second.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrorTest,
    testing::Values(UsageCase{"NoLibrary", {}, "no LIBRARY given"},
                    UsageCase{"TwoLibraries", {"LIB", "other.clib"}, "only one LIBRARY"},
                    UsageCase{"UnknownOption", {"LIB", "--colour", "red"}, "unknown option \"--colour\""},
                    UsageCase{"UnknownView", {"LIB", "--view", "SIDE"}, "unknown view \"SIDE\""},
                    UsageCase{"UndefinedIsNoView", {"LIB", "--view", "UNDEFINED"}, "unknown view"},
                    UsageCase{"UnknownMode", {"LIB", "--mode", "SHADED"}, "unknown render mode \"SHADED\""},
                    UsageCase{"MissingValue", {"LIB", "--cell"}, "--cell needs a value"},
                    UsageCase{"EmptyCellName", {"LIB", "--cell="}, "--cell needs a cell name"},
                    UsageCase{"EmptyOut", {"LIB", "--out", ""}, "--out needs a file or directory"},
                    UsageCase{"RepeatedOption", {"LIB", "--view", "TOP", "--view", "ISO"}, "--view is given twice"},
                    UsageCase{"SizeNotWxH", {"LIB", "--size", "400"}, "--size wants WIDTHxHEIGHT"},
                    UsageCase{"SizeNotNumbers", {"LIB", "--size", "4x0x3"}, "--size wants WIDTHxHEIGHT"},
                    UsageCase{"SizeNegative", {"LIB", "--size", "-40x30"}, "--size wants WIDTHxHEIGHT"},
                    UsageCase{"SizeTooSmall", {"LIB", "--size", "15x300"}, "out of range"},
                    UsageCase{"SizeTooLarge", {"LIB", "--size", "400x4097"}, "out of range"},
                    UsageCase{"SizeHuge", {"LIB", "--size", "99999999999x3"}, "--size wants WIDTHxHEIGHT"},
                    UsageCase{"ListWithCell", {"LIB", "--list", "--cell", "Box"}, "--list prints the cell names only"},
                    UsageCase{"ListWithOut", {"LIB", "--list", "--out", "x.png"}, "--list prints the cell names only"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(CellPreviewTest, HelpPrintsTheUsageAndSucceeds) {
    const RunResult result = RunProgram({"--help"});
    EXPECT_EQ(result.code, CellPreview::kExitSuccess);
    EXPECT_EQ(result.out.rfind("usage: cellpreview LIBRARY", 0), 0u) << result.out;
    EXPECT_EQ(result.err, "");
}

// Runs that fail on the library, the cell or the output: exit code 1, one message, no file.
class RunFailureTest : public CellPreviewTest {
protected:
    void ExpectFailure(const std::vector<std::string>& args, const std::string& message,
                       const CellPreview::CellPreviewEnvironment& env = {}) {
        const std::vector<std::string> before = FilesWritten();
        const RunResult result = RunProgram(args, env);
        EXPECT_EQ(result.code, CellPreview::kExitFailure);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("cellpreview: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_EQ(FilesWritten(), before) << "a failed run wrote a file";
    }
};

// A path with a directory is reported as it was given, while a bare name leads to ZV_CELL, with
// one message when it is unset and another when the search along it finds nothing.
TEST_F(RunFailureTest, MissingLibrary) {
    ExpectFailure({OutPath("none.clib"), "--out", OutDir()}, "cell library \"" + OutPath("none.clib") + "\" not found");
    ExpectFailure({"none", "--out", OutDir()}, "ZV_CELL is not set");
    CellPreview::CellPreviewEnvironment env;
    env.zvCell = OutDir();
    ExpectFailure({"none", "--out", OutDir()}, "not found here nor along ZV_CELL \"" + OutDir() + "\"", env);
    ExpectFailure({OutDir(), "--out", OutDir()}, "is a directory, not a cell library");
}

// The library has "Box", so asking for "box" also shows that cell names are case-sensitive, unlike
// view and mode names.
TEST_F(RunFailureTest, MissingCellNamesTheLibrarysCells) {
    ExpectFailure({kSampleLibrary, "--cell", "box", "--out", OutDir()},
                  "no cell \"box\" in the cell library \"" + kSampleLibrary +
                      "\"; its cells: Box, IBeam, Flange, Column, Stair, Pipe");
}

// The parser's own reason, with its line number, reaches the user.
TEST_F(RunFailureTest, MalformedLibraryShowsTheParsersError) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The line number is where the parser notices the error: a missing endcell is reported at the
    // last line of the text, here 3, and a repeated cell at its second definition, here 4.
    const Case cases[] = {
        {"", "missing \"celllib 1\" header"},
        {"cell Box\nendcell\n", "line 1: missing \"celllib 1\" header"},
        {"celllib 1\ncell Box\n  line 0 0 0 1 1\nendcell\n", "line 3: wrong number of values for \"line\""},
        {"celllib 1\ncell Box\n  line 0 0 0 1 1 nan\nendcell\n", "line 3: \"nan\" is not a number in range"},
        {"celllib 1\ncell Box\n  sphere 0 0 0 1\nendcell\n", "line 3: unknown statement \"sphere\""},
        {"celllib 1\ncell Box\n  line 0 0 0 1 1 1\n", "line 3: cell \"Box\" has no endcell"},
        {"celllib 1\ncell A\nendcell\ncell A\nendcell\n", "line 4: cell \"A\" defined twice"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The index gives each case its own file, bad0.clib onwards. The file is written before
        // ExpectFailure lists the directory, so it does not count as output of the run.
        const std::string library = WriteFile("bad" + std::to_string(index++) + ".clib", c.text);
        ExpectFailure({library, "--out", OutDir()}, "cannot read the cell library: \"" + library + "\": " + c.reason);
        // Listing has to read the library too, so it must fail for the same reason.
        ExpectFailure({library, "--list"}, c.reason);
    }
}

TEST_F(RunFailureTest, ALibraryWithoutCellsHasNoContactSheet) {
    const std::string library = WriteFile("empty.clib", "celllib 1\n# nothing yet\n");
    ExpectFailure({library, "--out", OutDir()}, "holds no cells");
    const RunResult list = RunProgram({library, "--list"});
    EXPECT_EQ(list.code, CellPreview::kExitSuccess);
    EXPECT_EQ(list.out, "");
}

// The message names the missing parent directory, not the picture.
TEST_F(RunFailureTest, OutputIntoAMissingDirectory) {
    ExpectFailure({kSampleLibrary, "--cell", "Box", "--out", OutPath("missing/Box.png")},
                  "the output directory \"" + OutPath("missing") + "\" does not exist");
}

TEST_F(RunFailureTest, AContactSheetTooLargeToDraw) {
    std::string text = "celllib 1\n";
    // The names C0 to C19 must differ, or the parser would refuse the library before any sheet is
    // laid out.
    for (int i = 0; i < 20; ++i) text += "cell C" + std::to_string(i) + "\n  line 0 0 0 1 1 0\nendcell\n";
    const std::string library = WriteFile("many.clib", text);
    // The size is accepted for one picture; it is the sheet that grows too large. Three pictures
    // side by side would already take 12000 pixels.
    ExpectFailure({library, "--size", "4000x100", "--out", OutDir()}, "would be larger than 8192 pixels");
}

}  // namespace
}  // namespace CellPreviewTesting
