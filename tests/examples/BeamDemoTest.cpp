// The demo program itself, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/TextRenderer.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

// What a finished run left behind; the code stays -1 unless the process exited normally.
struct RunResult {
    int code = -1;
    std::string out, err;
};

// Single quotes keep a POSIX shell from expanding anything inside them. A quote in the text itself
// has to close the string, add an escaped quote and open it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the program through the shell and waits for its end, catching both output streams in files
// in the scratch folder. The folder's path must end in a separator, as the file names are appended
// directly. Every run overwrites these files, so their text is read into the result before
// returning.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& scratch) {
    std::string command = ShellQuoted(program);
    for (const auto& arg : args) command += " " + ShellQuoted(arg);
    command += " >" + ShellQuoted(scratch + "stdout.txt") + " 2>" + ShellQuoted(scratch + "stderr.txt");
    const int status = std::system(command.c_str());
    RunResult result;
    // WEXITSTATUS has a meaning only after a normal exit; any other end gives -1, a code no test
    // here expects.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(scratch + "stdout.txt");
    result.err = ReadFile(scratch + "stderr.txt");
    return result;
}

RunResult RunDemo(const std::vector<std::string>& args, const std::string& scratch) {
    return RunProgram(OLV_BEAM_DEMO, args, scratch);
}

// Reads the text of the first Value element under ZelInstance whose Access attribute matches. A
// missing root or element gives pugixml's null node, whose text is empty, so the caller's
// comparison fails instead of the test crashing.
std::string StoredValue(const std::string& instanceFile, const char* accessString) {
    pugi::xml_document file;
    if (!file.load_file(instanceFile.c_str())) return "(unreadable)";
    return file.child("ZelInstance").find_child_by_attribute("Value", "Access", accessString).text().get();
}

// Gives each test a scratch folder of its own. The preference folder is only a path inside it
// here; nothing in this fixture creates it.
class BeamDemo : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = FreshFolder();
        prefs = scratch + "prefs/";
    }
    std::string scratch, prefs;
};

// Runs the program twice with the same arguments. Only what the first run left in the preference
// folder can make the second one differ.
TEST_F(BeamDemo, SecondRunStartsFromTheValuesTheFirstRunLeft) {
    const RunResult first = RunDemo({prefs, kCellFolder}, scratch);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // Both phrases are checked, one present and one absent, so a run that announced both states
    // would fail.
    EXPECT_NE(first.out.find("first run"), std::string::npos);
    EXPECT_EQ(first.out.find("restored from the previous run"), std::string::npos);
    // Each file must exist and also be named in the output with its path spelled exactly as the
    // folder argument joined with the file name.
    for (const char* file : {"panel-start.png", "panel-edited.png", "preview.png", "preview-smooth.png",
                             "Beam.m.pref.xml", "Demo.Beam.Placement.Zelvals.xml"}) {
        EXPECT_TRUE(fs::is_regular_file(prefs + file)) << file;
        EXPECT_NE(first.out.find(prefs + file), std::string::npos) << "the run says where " << file << " is";
    }
    const std::string instanceFile = prefs + "Demo.Beam.Placement.Zelvals.xml";
    EXPECT_EQ(StoredValue(instanceFile, "Length"), "6.5");
    EXPECT_EQ(StoredValue(instanceFile, "Material"), "Timber");

    const RunResult second = RunDemo({prefs, kCellFolder}, scratch);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("values restored from the previous run"), std::string::npos);
    // The stored length goes from 6.5 to 7, so the instance file was written again and not just
    // read.
    EXPECT_EQ(StoredValue(instanceFile, "Length"), "7")
        << "the second run moved on from the first run's values";
    EXPECT_EQ(StoredValue(instanceFile, "Material"), "Concrete");
}

TEST_F(BeamDemo, ACorruptPanelFileIsToldOnTheTerminalAndNotCalledRestored) {
    ASSERT_EQ(RunDemo({prefs, kCellFolder}, scratch).code, 0);
    std::ofstream(prefs + "Beam.m.pref.xml", std::ios::trunc) << "<Controls><Control";
    const RunResult second = RunDemo({prefs, kCellFolder}, scratch);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out.find("values restored from the previous run"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("values partly restored (only the instance file was read)"), std::string::npos)
        << second.out;
    // One line, naming where the file went.
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find("beam_demo: "), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("Beam.m.pref.xml.corrupt"), std::string::npos) << second.err;
}

struct BadRun {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the test's scratch folder
    // The exit code tells the two kinds of failure apart in these cases: 2 for a wrong number of
    // arguments, 1 for a run that got two arguments but could not use them.
    int code;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const BadRun& c, std::ostream* out) { *out << c.name; }

// BeamDemo is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BeamDemoBadRun : public BeamDemo, public ::testing::WithParamInterface<BadRun> {};

TEST_P(BeamDemoBadRun, EndsWithAClearMessageAndWritesNothing) {
    const BadRun& c = GetParam();
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the program starts.
    std::ofstream(scratch + "a-file") << "not a folder";
    std::vector<std::string> args;
    // The cases are built before any scratch folder exists, so their paths are completed here:
    // "@out" becomes the folder's path plus "out", a bare "@" the folder itself. Arguments without
    // a leading "@" pass unchanged.
    for (std::string arg : c.args) args.push_back(arg.rfind("@", 0) == 0 ? scratch + arg.substr(1) : arg);
    const RunResult result = RunDemo(args, scratch);
    EXPECT_EQ(result.code, c.code);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(scratch + "out/Beam.m.pref.xml"));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BeamDemoBadRun,
    ::testing::Values(BadRun{"NoArguments", {}, 2, "usage: beam_demo"},
                      BadRun{"OneArgument", {"@out"}, 2, "expected two arguments"},
                      BadRun{"ThreeArguments", {"@out", kCellFolder, "x"}, 2, "expected two arguments"},
                      BadRun{"NoCellLibrary", {"@out", "@"}, 1, "no sample.clib in"},
                      BadRun{
                          "OutputIsAFile", {"@a-file", kCellFolder}, 1, "cannot create the output folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The span of columns inside `area` holding a pixel darker than mid grey: where text ink lies.
std::pair<int, int> DarkColumns(const System::Drawing::Bitmap& picture, System::Drawing::Rectangle area) {
    // Columns are scanned from left to right, so the first hit fixes the start and each later hit
    // moves the end. With no dark pixel both ends stay -1.
    int first = -1, last = -1;
    for (int x = area.X; x < area.Right(); ++x)
        for (int y = area.Y; y < area.Bottom(); ++y) {
            const auto c = picture.GetPixel(x, y);
            // The sum is compared with 384, which is an average of 128 per channel: (100, 120,
            // 150) adds up to 370 and counts as ink, (128, 128, 128) does not.
            if (c.R + c.G + c.B < 3 * 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    return {first, last};
}

TEST(LayoutDemo, PictureShowsTheToolStripButtonsWholeLabel) {
    if (!System::Windows::Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    const std::string scratch = FreshFolder();
    const RunResult run = RunProgram(OLV_LAYOUT_DEMO, {scratch + "layout.png"}, scratch);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_NE(run.out.find("name=\"applyBtn\" text=\"Apply\""), std::string::npos) << run.out;
    const auto picture = System::Drawing::Bitmap::FromPng(scratch + "layout.png");

    System::Drawing::Bitmap alone(200, 30);
    alone.Clear(System::Drawing::Color::White());
    cairo_t* cr = cairo_create(alone.Surface());
    System::Windows::Forms::TextRenderer::DrawText(cr, "Apply", {20, 0, 180, 30},
                                                   System::Drawing::Color::ControlText());
    cairo_destroy(cr);
    alone.MarkDirty();
    const auto [labelFirst, labelLast] = DarkColumns(alone, {0, 0, 200, 30});
    ASSERT_GE(labelFirst, 20);

    // The band's strip is at the window's top left, 25 pixels high; its label is its only text.
    const auto [first, last] = DarkColumns(*picture, {0, 0, picture->GetWidth(), 24});
    ASSERT_GE(first, 0) << "no label in the band";
    EXPECT_EQ(last - first, labelLast - labelFirst) << "the label is drawn whole";
    // The first group's label keeps off the window's left edge (the group's content lies below
    // the band, 25 pixels, and the group's title bar, 22).
    const auto [labelsFirst, labelsLast] = DarkColumns(*picture, {0, 49, picture->GetWidth(), 26});
    ASSERT_GE(labelsLast, 0) << "no labels in the groups";
    EXPECT_GE(labelsFirst, 6);
}

}  // namespace
}  // namespace BeamTests
