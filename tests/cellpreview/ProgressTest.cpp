// A long run tells how far it got; Ctrl+C stops a run before it writes anything.
#include <atomic>
#include <chrono>
#include <sstream>

#include "CellPreviewTestSupport.h"

namespace CellPreviewTesting {
namespace {

using namespace std::chrono_literals;

// With a delay of zero a run is past its reporting time from the start, so progress can be tested
// without a slow drawing.
CellPreview::CellPreviewEnvironment reportingAtOnce() {
    CellPreview::CellPreviewEnvironment env;
    env.progressAfter = 0ms;
    return env;
}

using ProgressTest = CellPreviewTest;

TEST_F(ProgressTest, ARunPastItsTimeReportsTheCellsDrawnOnTheErrorStream) {
    const RunResult sheet = RunProgram({kSampleLibrary, "--out", OutPath("sheet.png")}, reportingAtOnce());
    ASSERT_EQ(sheet.code, CellPreview::kExitSuccess) << sheet.err;
    EXPECT_EQ(sheet.out, OutPath("sheet.png") + "\n");
    // The first cell, then about once a second, and the last one.
    const auto lines = Lines(sheet.err);
    ASSERT_GE(lines.size(), 2u) << sheet.err;
    EXPECT_EQ(lines.front(), "cellpreview: 1 of 6 cells drawn");
    EXPECT_EQ(lines.back(), "cellpreview: 6 of 6 cells drawn");
    for (const auto& line : lines) EXPECT_EQ(line.rfind("cellpreview: ", 0), 0u) << line;

    const RunResult one = RunProgram({kSampleLibrary, "--cell", "Pipe", "--out", OutPath("Pipe.png")}, reportingAtOnce());
    ASSERT_EQ(one.code, CellPreview::kExitSuccess) << one.err;
    EXPECT_EQ(one.err, "cellpreview: 1 of 1 cell drawn\n");
}

TEST_F(ProgressTest, AQuickRunSaysNothing) {
    CellPreview::CellPreviewEnvironment env;
    env.progressAfter = 1h;
    const RunResult result = RunProgram({kSampleLibrary, "--out", OutPath("sheet.png")}, env);
    ASSERT_EQ(result.code, CellPreview::kExitSuccess) << result.err;
    EXPECT_EQ(result.err, "");
}

TEST_F(ProgressTest, AnInterruptedRunWritesNoPicture) {
    std::atomic<bool> interrupt{true};
    CellPreview::CellPreviewEnvironment env;
    env.interrupt = &interrupt;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {kSampleLibrary, "--out", OutPath("sheet.png")},
             {kSampleLibrary, "--cell", "Box", "--out", OutPath("Box.png")}}) {
        const RunResult result = RunProgram(args, env);
        EXPECT_EQ(result.code, CellPreview::kExitInterrupted);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "cellpreview: interrupted; no picture was written\n");
    }
    EXPECT_TRUE(FilesWritten().empty());
}

// Writing to it raises the flag: the run is interrupted once it has drawn its first cell.
class RaisingBuffer : public std::stringbuf {
public:
    explicit RaisingBuffer(std::atomic<bool>& flag) : m_flag(flag) {}

protected:
    // Text written as a block arrives here, while a single character that finds no room in the
    // buffer goes to overflow. Both raise the flag, so it does not matter how the message is
    // written.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        m_flag = true;
        return std::stringbuf::xsputn(s, n);
    }
    int_type overflow(int_type c) override {
        m_flag = true;
        return std::stringbuf::overflow(c);
    }

private:
    std::atomic<bool>& m_flag;
};

TEST_F(ProgressTest, AnInterruptDuringAContactSheetStopsItAtTheNextCell) {
    std::atomic<bool> interrupt{false};
    CellPreview::CellPreviewEnvironment env = reportingAtOnce();
    env.interrupt = &interrupt;
    RaisingBuffer buffer(interrupt);
    std::ostream err(&buffer);
    std::ostringstream out;
    const int code = CellPreview::RunCellPreview({kSampleLibrary, "--out", OutPath("sheet.png")}, out, err, env);
    EXPECT_EQ(code, CellPreview::kExitInterrupted);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(buffer.str(), "cellpreview: 1 of 6 cells drawn\ncellpreview: interrupted; no picture was written\n");
    EXPECT_TRUE(FilesWritten().empty());
}

}  // namespace
}  // namespace CellPreviewTesting
