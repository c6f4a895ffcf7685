// Files no reader should take: each is refused with one line that says where and why, and
// nothing of it is attached.
#include <fstream>

#include "tests/dxf/DxfTestSupport.h"

namespace {

using namespace dxf_test;

// A DXF text from its groups, code and value in turn.
std::string dxf(std::initializer_list<std::string> groups) {
    std::string text;
    for (const auto& g : groups) text += g + "\n";
    return text;
}

std::string withBlocks(const std::string& blocks, const std::string& entities = "") {
    return dxf({"0", "SECTION", "2", "BLOCKS"}) + blocks + dxf({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"}) +
           entities + dxf({"0", "ENDSEC", "0", "EOF"});
}

std::string block(const std::string& name, const std::string& entities) {
    return dxf({"0", "BLOCK", "2", name, "10", "0", "20", "0", "30", "0"}) + entities + dxf({"0", "ENDBLK"});
}

std::string line(int y) { return dxf({"0", "LINE", "10", "0", "20", std::to_string(y), "11", "1", "21", "0"}); }

std::string insert(const std::string& name, int columns = 1, int rows = 1) {
    return dxf({"0", "INSERT", "2", name, "10", "0", "20", "0", "70", std::to_string(columns), "71",
                std::to_string(rows), "44", "1", "45", "1"});
}

std::string repeated(const std::string& what, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += what;
    return text;
}

std::string chainOfBlocks(int levels) {
    std::string blocks;
    for (int i = 0; i < levels; ++i)
        blocks += block("B" + std::to_string(i), i + 1 < levels ? insert("B" + std::to_string(i + 1)) : line(0));
    return withBlocks(blocks);
}

struct BadCase {
    const char* name;
    std::string text;
    std::string says;  // a part of the one line
};

std::vector<BadCase> badCases() {
    const std::string good = withBlocks(block("A", line(0)));
    return {
        {"truncated", good.substr(0, good.find("20\n0\n11")), "line 18, after group code 10: the file ends inside a section"},
        {"no_end_of_file", good.substr(0, good.rfind("0\nEOF")), "line 34, after group code 0: the file ends without 0 EOF"},
        {"section_without_name", dxf({"0", "SECTION", "8", "X", "0", "ENDSEC", "0", "EOF"}),
         "line 3: group code 8: out of place"},
        {"group_code_that_is_no_number", dxf({"0", "SECTION", "2", "ENTITIES", "ten", "1"}),
         "line 5, after group code 2: expected a group code, found \"ten\""},
        {"no_such_group_code", dxf({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "1072", "x"}),
         "line 7: group code 1072: no such group code"},
        {"number_that_is_no_number", withBlocks(block("A", dxf({"0", "LINE", "10", "1,5", "20", "0"}))),
         "line 17: group code 10: \"1,5\" is not a number"},
        {"nan", withBlocks(block("A", dxf({"0", "CIRCLE", "10", "0", "20", "0", "40", "nan"}))),
         "line 21: group code 40: \"nan\" is not a number"},
        {"huge_coordinate", withBlocks(block("A", dxf({"0", "LINE", "10", "1e16", "20", "0"}))),
         "line 17: group code 10: the value 1e+16 is out of range"},
        {"coordinate_beyond_range_once_placed",
         withBlocks(block("A", dxf({"0", "LINE", "10", "0", "20", "0", "11", "1e6", "21", "0"})) +
                    block("BIG", dxf({"0", "INSERT", "2", "A", "10", "0", "20", "0", "41", "1e10"}))),
         "a coordinate reaches 1e15 once blocks are placed and scaled"},
        {"integer_that_is_none", withBlocks(block("A", dxf({"0", "LINE", "62", "1.5"}))),
         "line 17: group code 62: \"1.5\" is not an integer"},
        {"vertex_coordinate_before_its_vertex", withBlocks(block("A", dxf({"0", "LWPOLYLINE", "20", "1"}))),
         "line 17: group code 20: out of place"},
        {"entity_outside_a_block", dxf({"0", "SECTION", "2", "BLOCKS", "0", "LINE", "0", "ENDSEC", "0", "EOF"}),
         "line 5: group code 0: out of place: \"LINE\" outside a block"},
        {"block_inserting_itself", withBlocks(block("A", insert("B")) + block("B", insert("C")) + block("C", insert("a"))),
         "block \"A\" inserts itself: \"A\" -> \"B\" -> \"C\" -> \"A\""},
        {"nesting_too_deep", chainOfBlocks(33), "block \"B0\" nests inserts deeper than the 32 levels"},
        {"a_long_chain_of_blocks", chainOfBlocks(20000), "nests inserts deeper than the 32 levels"},
        {"minsert_beyond_the_budget", withBlocks(block("A", line(0)) + block("M", insert("A", 32767, 32767))),
         "a MINSERT of block \"A\" (32767 x 32767) in \"M\" expands beyond the 1000000 elements"},
        {"too_many_elements", withBlocks(block("L", repeated(line(0), 1000)) + block("M", repeated(insert("L"), 1000))),
         "the blocks expand to more than 1000000 elements"},
        {"too_many_cells", withBlocks(block("L", line(0)) + block("M", repeated(insert("L"), 10001))),
         "the blocks expand to more than 10000 cells"},
    };
}

void PrintTo(const BadCase& bad, std::ostream* os) { *os << bad.name; }

class DxfBadFileTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(DxfBadFileTest, IsRefusedWithOneLineAndNothingMade) {
    const BadCase& bad = GetParam();
    const int live = zevElmdscr_liveCount();
    ParsedDxf parsed(bad.text);
    EXPECT_EQ(parsed.status, ZV_ERROR_BADFILE);
    EXPECT_EQ(parsed.file, nullptr);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find(bad.says), std::string::npos) << parsed.error;
    EXPECT_EQ(zevElmdscr_liveCount(), live);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfBadFileTest, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DxfBadFile, AFailedAttachLeavesTheLibraryAttachedBeforeAsItWas) {
    const auto path = outputDir("bad") / "drawing.dxf";
    {
        std::ofstream(path) << withBlocks(block("A", line(0)));
    }
    CvFileName name;
    name.SetNameUtf8(path.string());
    ASSERT_EQ(zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1), ZV_SUCCESS) << zevCellLib_lastError();
    ZVFileP library = nullptr;
    ASSERT_EQ(zevCell_getLibraryObject(&library, name.GetName(), false), ZV_SUCCESS);
    {
        std::ofstream(path) << withBlocks(block("A", insert("A")), line(0)) << "\n\n";
    }
    EXPECT_EQ(zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1), ZV_ERROR_BADFILE);
    EXPECT_NE(zevCellLib_lastError().find("inserts itself"), std::string::npos) << zevCellLib_lastError();
    EXPECT_EQ(zevFile_cellNames(library), std::vector<std::string>{"A"});
    EXPECT_EQ(zevCell_attachedCount(), 1);
    zevCell_detachAll();
}

TEST(DxfBadFile, AGoodFileWithEveryBoundJustMetIsRead) {
    // 1000 + 1 elements in L, 998 of its copies in M: under a million with the cells counted.
    ParsedDxf parsed(withBlocks(block("L", repeated(line(0), 1000)) + block("M", repeated(insert("L"), 997))));
    ASSERT_EQ(parsed.status, ZV_SUCCESS) << parsed.error;
    EXPECT_EQ(zevElmdscr_elementCount(zevFile_findCell(parsed.file, "M")), 1 + 997 * 1001);
    ParsedDxf deep(chainOfBlocks(32));
    EXPECT_EQ(deep.status, ZV_SUCCESS) << deep.error;
}

}  // namespace
