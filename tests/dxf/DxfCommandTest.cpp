// cellpreview on a DXF file: listing, drawing, converting to a cell library and reporting.
#include <sstream>

#include "examples/cellpreview/CellPreview.h"
#include "platform/host/SimulatedHost.h"
#include "tests/dxf/DxfTestSupport.h"

namespace {

using namespace dxf_test;

// Two blocks (one with a text and an entity the reader does not take) and a model space.
const char* const kDrawing =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n2\nDOOR\n10\n0\n20\n0\n30\n0\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n900\n21\n0\n"
    "0\nARC\n10\n0\n20\n0\n40\n900\n50\n0\n51\n90\n"
    "0\nTEXT\n10\n0\n20\n-100\n40\n50\n1\nDoor\n"
    "0\nWIPEOUT\n10\n0\n20\n0\n"
    "0\nENDBLK\n"
    "0\nBLOCK\n2\nWINDOW\n10\n0\n20\n0\n30\n0\n"
    "0\nLWPOLYLINE\n90\n4\n70\n1\n10\n0\n20\n0\n10\n1200\n20\n0\n10\n1200\n20\n100\n10\n0\n20\n100\n"
    "0\nENDBLK\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n2\nDOOR\n10\n0\n20\n0\n"
    "0\nINSERT\n2\nWINDOW\n10\n2000\n20\n0\n50\n90\n"
    "0\nENDSEC\n0\nEOF\n";

struct Outcome {
    int code;
    std::string out, err;
};

class DxfCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = outputDir(std::string("command-") + info->name());
        drawing = (dir / "plan.dxf").string();
        std::ofstream(drawing, std::ios::binary) << kDrawing;
        live = zevElmdscr_liveCount();
    }
    void TearDown() override { EXPECT_EQ(zevElmdscr_liveCount(), live); }

    Outcome run(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int code = CellPreview::RunCellPreview(args, out, err);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path dir;
    std::string drawing;
    int live = 0;
};

TEST_F(DxfCommandTest, ListsTheBlocksAndTheModelSpace) {
    const Outcome r = run({drawing, "--list"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "DOOR\nWINDOW\n*Model_Space\n");
}

TEST_F(DxfCommandTest, DrawsAContactSheetAndOneBlock) {
    const Outcome sheet = run({drawing, "--out", (dir / "sheet.png").string()});
    EXPECT_EQ(sheet.code, 0) << sheet.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "sheet.png"));
    const Outcome one = run({drawing, "--cell", "DOOR", "--view", "TOP", "--out", (dir / "door.png").string()});
    EXPECT_EQ(one.code, 0) << one.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "door.png"));
}

TEST_F(DxfCommandTest, ConvertsToACellLibraryThatReadsBackAsTheSameCells) {
    const std::string target = (dir / "plan.clib").string();
    const Outcome r = run({drawing, "--convert", target});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, target + "\n");
    ZVFileP fromDxf = nullptr, fromClib = nullptr;
    ASSERT_EQ(zevDxf_read(&fromDxf, drawing.c_str(), nullptr), ZV_SUCCESS);
    ASSERT_EQ(zevCellLib_read(&fromClib, target.c_str()), ZV_SUCCESS) << zevCellLib_lastError();
    EXPECT_EQ(zevFile_cellNames(fromClib), zevFile_cellNames(fromDxf));
    for (const auto& name : zevFile_cellNames(fromDxf)) {
        DPoint3d a0, a1, b0, b1;
        ASSERT_EQ(zevElmdscr_computeRange(&a0, &a1, zevFile_findCell(fromDxf, name), nullptr), ZV_SUCCESS);
        ASSERT_EQ(zevElmdscr_computeRange(&b0, &b1, zevFile_findCell(fromClib, name), nullptr), ZV_SUCCESS);
        EXPECT_NEAR(a0.x, b0.x, 1e-9) << name;
        EXPECT_NEAR(a1.y, b1.y, 1e-9) << name;
        EXPECT_EQ(zevElmdscr_elementCount(zevFile_findCell(fromDxf, name)),
                  zevElmdscr_elementCount(zevFile_findCell(fromClib, name)));
    }
    // In metres: the door's line is 900 mm.
    EXPECT_NEAR(zevFile_findCell(fromClib, "DOOR")->Children()->points[1].x, 0.9, 1e-12);
    zevFile_destroy(fromDxf);
    zevFile_destroy(fromClib);
}

TEST_F(DxfCommandTest, RefusesToConvertOverItsInput) {
    const Outcome r = run({drawing, "--convert", drawing});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("itself; choose another --convert"), std::string::npos) << r.err;
    std::ifstream in(drawing, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kDrawing);
}

TEST_F(DxfCommandTest, ReportsPerBlockWhatWasTakenAndWhatSkipped) {
    const Outcome r = run({drawing, "--report"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("units: millimetres (0.001 m each); the cells are in metres\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("block \"DOOR\": cell \"DOOR\"\n  taken: ARC 1, LINE 1, TEXT 1\n  skipped: WIPEOUT 1\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("block \"*Model_Space\": cell \"*Model_Space\"\n  taken: INSERT 2\n"), std::string::npos)
        << r.out;
}

TEST_F(DxfCommandTest, AReportOfACellLibrarySaysItIsNone) {
    const std::string clib = (dir / "plain.clib").string();
    std::ofstream(clib) << "celllib 1\ncell A\n  line 0 0 0 1 1 1\nendcell\n";
    const Outcome r = run({clib, "--report"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "cellpreview: \"" + clib + "\" is a cell library, not a DXF file; --report tells what a DXF file gave\n");
}

TEST_F(DxfCommandTest, ABadDrawingIsOneLineAndNoPicture) {
    const std::string bad = (dir / "bad.dxf").string();
    std::ofstream(bad) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n";
    const Outcome r = run({bad, "--out", (dir / "bad.png").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "cellpreview: cannot read the cell library: \"" + bad +
                         "\": line 7: group code 10: \"x\" is not a number\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
}

TEST_F(DxfCommandTest, OptionsThatDoNotGoTogetherAreAUsageError) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{drawing, "--report", "--convert", "x.clib"},
          std::vector<std::string>{drawing, "--convert", "x.clib", "--cell", "DOOR"},
          std::vector<std::string>{drawing, "--report", "--list"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2) << args[1];
    }
}

}  // namespace
