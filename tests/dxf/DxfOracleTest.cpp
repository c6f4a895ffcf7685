// Every generated file is read, and each of its blocks compared with what ezdxf reads from the
// same file: the entities of each type (taken or skipped) and the box of what is drawn.
#include <algorithm>
#include <cmath>

#include "platform/host/native/HostInternal.h"
#include "tests/dxf/DxfTestSupport.h"

namespace {

using namespace dxf_test;

double metresPerUnit(int units) {
    switch (units) {
        case 1: return 0.0254;
        case 4: return 0.001;
        default: return 1;
    }
}

bool drawsText(const OracleBlock& block) {
    for (const char* type : {"TEXT", "MTEXT", "ATTRIB", "ATTDEF", "DIMENSION"})
        if (block.counts.count(type)) return true;
    return false;
}

// The files make_dxf.py generates (skipped where python3-ezdxf is missing).
class DxfContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        dir = generatedDir(&problem);
        if (dir.empty()) GTEST_SKIP() << problem;
    }
    std::filesystem::path dir;
};

class DxfOracleTest : public DxfContentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DxfOracleTest, EachBlockHasTheEntitiesAndTheBoxEzdxfFinds) {
    const std::string name = GetParam();
    const Oracle oracle = readOracle(dir / (name + ".txt"));
    ParsedDxf dxf(dir / (name + ".dxf"));
    ASSERT_EQ(dxf.status, ZV_SUCCESS) << dxf.error;
    const double scale = metresPerUnit(oracle.units);
    EXPECT_DOUBLE_EQ(dxf.report.metresPerUnit, scale);
    std::size_t compared = 0;
    for (const ZVDxfBlockReport& block : dxf.report.blocks) {
        auto it = oracle.blocks.find(block.blockName);
        if (it == oracle.blocks.end()) continue;
        const OracleBlock& expected = it->second;
        SCOPED_TRACE(name + ": block " + block.blockName);
        std::map<std::string, std::size_t> read;
        for (const auto& list : {block.taken, block.skipped})
            for (const auto& [type, count] : list) read[type == "MINSERT" ? "INSERT" : type] += count;
        EXPECT_EQ(read, expected.counts);
        if (block.empty) continue;
        const ZVElementDescr* cell = zevFile_findCell(dxf.file, block.cellName);
        ASSERT_NE(cell, nullptr) << block.cellName;
        // Kept packed, as a library read from its text is: what follows reads it from there.
        EXPECT_NE(zv::detail::DescriptorAccess::Shared(*cell), nullptr);
        ++compared;
        if (!expected.hasBox || drawsText(expected)) continue;  // ezdxf measures text its own way
        // A block with units of its own is in those, once the drawing has units.
        const double blockScale = oracle.units && expected.units ? metresPerUnit(expected.units) : scale;
        DPoint3d low, high;
        ASSERT_EQ(zevElmdscr_computeRange(&low, &high, cell, nullptr), ZV_SUCCESS);
        const double size = std::fabs(expected.high.x - expected.low.x) + std::fabs(expected.high.y - expected.low.y) +
                            std::fabs(expected.high.z - expected.low.z);
        const double tolerance = (1e-3 * size + 1e-9) * blockScale;
        const DPoint3d& b = expected.base;
        EXPECT_NEAR(low.x, (expected.low.x - b.x) * blockScale, tolerance);
        EXPECT_NEAR(low.y, (expected.low.y - b.y) * blockScale, tolerance);
        EXPECT_NEAR(low.z, (expected.low.z - b.z) * blockScale, tolerance);
        EXPECT_NEAR(high.x, (expected.high.x - b.x) * blockScale, tolerance);
        EXPECT_NEAR(high.y, (expected.high.y - b.y) * blockScale, tolerance);
        EXPECT_NEAR(high.z, (expected.high.z - b.z) * blockScale, tolerance);
    }
    EXPECT_GT(compared, 0u);
}

INSTANTIATE_TEST_SUITE_P(GeneratedFiles, DxfOracleTest,
                         ::testing::Values("entities", "curves", "symbols", "inserts", "colours", "version-R12", "version-R2000",
                                           "version-R2018", "codepage", "binary", "binary-R12", "units"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

TEST_F(DxfContentTest, ColoursComeFromTheEntityTheLayerOrTheInsertThroughEveryLevel) {
    ParsedDxf dxf(dir / "colours.dxf");
    ASSERT_EQ(dxf.status, ZV_SUCCESS) << dxf.error;
    const auto shown = children(zevFile_findCell(dxf.file, "SHOWN"));
    // OUTER (blue ByBlock, holding INNER), then the lines at y = 2 .. 6; those on the layer that is
    // off and the frozen one are left out.
    ASSERT_EQ(shown.size(), 6u);
    ASSERT_EQ(shown[0]->type, ZvElementType::Cell);
    const auto outer = children(shown[0]);
    ASSERT_EQ(outer.size(), 2u);
    EXPECT_EQ(outer[1]->color, 0x0000FF);  // ByBlock in OUTER
    const auto inner = children(outer[0]);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0]->color, 0x0000FF);  // ByBlock in INNER, inserted ByBlock
    const std::int32_t expected[] = {0xFF0000, 0xABCDEF, ZV_COLOR_DEFAULT, 0xFF7F00, 0x123456};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[i + 1]->color, expected[i]) << "line " << i;
        EXPECT_DOUBLE_EQ(shown[i + 1]->points[0].y, double(i + 2));
    }
    // At the top, a ByBlock line has no insert to take a colour from.
    EXPECT_EQ(children(zevFile_findCell(dxf.file, "OUTER"))[1]->color, ZV_COLOR_DEFAULT);
}

TEST_F(DxfContentTest, InsertsAreNestedCellsAndAMinsertOneCellACopy) {
    ParsedDxf dxf(dir / "inserts.dxf");
    ASSERT_EQ(dxf.status, ZV_SUCCESS) << dxf.error;
    const auto grid = children(zevFile_findCell(dxf.file, "GRID"));
    ASSERT_EQ(grid.size(), 6u);
    for (const ZVElementDescr* copy : grid) {
        EXPECT_EQ(copy->type, ZvElementType::Cell);
        EXPECT_EQ(copy->name, "LEAF");
    }
    // Two rows of three: columns 5 apart in x, rows 4 apart in y, each copy at its insertion point.
    EXPECT_DOUBLE_EQ(grid[1]->origin.x - grid[0]->origin.x, 5);
    EXPECT_DOUBLE_EQ(grid[2]->origin.x - grid[0]->origin.x, 10);
    EXPECT_DOUBLE_EQ(grid[3]->origin.y - grid[0]->origin.y, 4);
    EXPECT_DOUBLE_EQ(grid[0]->origin.x, 0);
    // Mirrored: the leaf inserted with x scale -1 at (10, 0) runs from x = 10 to 8.
    const auto mid = children(zevFile_findCell(dxf.file, "MID"));
    const auto mirrored = children(mid[1]);
    ASSERT_EQ(mirrored[0]->type, ZvElementType::Line);
    EXPECT_NEAR(mirrored[0]->points[0].x, 10, 1e-12);
    EXPECT_NEAR(mirrored[0]->points[1].x, 8, 1e-12);
}

TEST_F(DxfContentTest, TextsKeepTheirStringsWithoutFormattingCodes) {
    ParsedDxf dxf(dir / "entities.dxf");
    ASSERT_EQ(dxf.status, ZV_SUCCESS) << dxf.error;
    std::vector<std::string> strings;
    for (const ZVElementDescr* e : children(zevFile_findCell(dxf.file, "TEXTS"))) {
        ASSERT_EQ(e->type, ZvElementType::Text);
        strings.push_back(e->name);
    }
    EXPECT_EQ(strings, (std::vector<std::string>{"Left", "Centre", "Bold line\nsecond \u00E9t\u00E9"}));
    // In metres: 2.5 mm high.
    const ZVElementDescr* left = children(zevFile_findCell(dxf.file, "TEXTS"))[0];
    EXPECT_NEAR(std::hypot(left->vector90.x, left->vector90.y), 0.0025, 1e-12);
}

// Every string of a cell's text elements, nested cells included.
std::vector<std::string> textsOf(const ZVElementDescr* cell) {
    std::vector<std::string> texts;
    for (const ZVElementDescr* e : children(cell)) {
        if (e->type == ZvElementType::Text) texts.push_back(e->name);
        if (e->type == ZvElementType::Cell)
            for (const auto& t : textsOf(e)) texts.push_back(t);
    }
    return texts;
}

TEST_F(DxfContentTest, AnAttributeDefinitionShowsInItsBlockAndAnInsertShowsItsAttributes) {
    ParsedDxf dxf(dir / "symbols.dxf");
    ASSERT_EQ(dxf.status, ZV_SUCCESS) << dxf.error;
    EXPECT_EQ(textsOf(zevFile_findCell(dxf.file, "DOOR")), std::vector<std::string>{"D1"});
    const auto model = textsOf(zevFile_findCell(dxf.file, "*Model_Space"));
    EXPECT_EQ(std::count(model.begin(), model.end(), "D7"), 1);
    EXPECT_EQ(std::count(model.begin(), model.end(), "D1"), 0);
    EXPECT_EQ(std::count(model.begin(), model.end(), "Table"), 1);
}

TEST_F(DxfContentTest, NamesAndTextsOfAnOlderFileAreReadInItsCodePage) {
    ParsedDxf dxf(dir / "codepage.dxf");
    ASSERT_EQ(dxf.status, ZV_SUCCESS) << dxf.error;
    const ZVElementDescr* block = zevFile_findCell(dxf.file, "\u0411\u043B\u043E\u043A");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(children(block)[0]->name, "\u041F\u0440\u0438\u0432\u0435\u0442");
}

TEST_F(DxfContentTest, ABlockNameACellCannotHaveIsRenamedAndReported) {
    ParsedDxf dxf(dir / "entities.dxf");
    ASSERT_EQ(dxf.status, ZV_SUCCESS) << dxf.error;
    bool found = false;
    for (const auto& block : dxf.report.blocks)
        if (block.blockName == "Name with blank#1") {
            found = true;
            EXPECT_TRUE(block.renamed);
            EXPECT_EQ(block.cellName, "Name_with_blank_1");
        }
    EXPECT_TRUE(found);
    const auto names = zevFile_cellNames(dxf.file);
    EXPECT_EQ(names.back(), "*Model_Space");
}

TEST_F(DxfContentTest, AttachingADxfFileGivesItsBlocksAsALibrary) {
    const auto path = dir / "binary.dxf";
    CvFileName name;
    name.SetNameUtf8(path.string());
    ASSERT_EQ(zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1), ZV_SUCCESS) << zevCellLib_lastError();
    ZVFileP library = nullptr;
    ASSERT_EQ(zevCell_getLibraryObject(&library, name.GetName(), false), ZV_SUCCESS);
    EXPECT_EQ(zevFile_cellNames(library), (std::vector<std::string>{"BIN", "*Model_Space"}));
    zevCell_detachAll();
}

}  // namespace
