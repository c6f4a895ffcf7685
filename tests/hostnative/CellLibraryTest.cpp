#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

using hostnative_test::scratchDir;

// Owns a parsed or built library for one test.
struct FileHolder {
    ZVFileP file = nullptr;
    // Also runs with a null file after a refused parse. A holder must not be copied, because both
    // copies would destroy the same library.
    ~FileHolder() { zevFile_destroy(file); }
};

// Passes the length explicitly, so text with a NUL byte in it reaches the parser whole.
StatusInt parse(FileHolder& holder, const std::string& text) {
    return zevCellLib_parse(&holder.file, text.data(), text.size(), "test");
}

void expectSameChain(const ZVElementDescr* a, const ZVElementDescr* b, const std::string& where) {
    const double tol = 1e-12;
    for (; a || b; a = a->next, b = b->next) {
        ASSERT_TRUE(a && b) << where << ": chains differ in length";
        ASSERT_EQ(a->type, b->type) << where;
        EXPECT_EQ(a->color, b->color) << where;
        ASSERT_EQ(a->points.size(), b->points.size()) << where;
        for (std::size_t i = 0; i < a->points.size(); ++i) {
            EXPECT_EQ(a->points[i].x, b->points[i].x) << where;
            EXPECT_EQ(a->points[i].y, b->points[i].y) << where;
            EXPECT_EQ(a->points[i].z, b->points[i].z) << where;
        }
        if (a->type == ZvElementType::Arc) {
            EXPECT_EQ(a->filled, b->filled) << where;
            for (auto member :
                 {&ZVElementDescr::centre, &ZVElementDescr::vector0, &ZVElementDescr::vector90}) {
                EXPECT_NEAR((a->*member).x, (b->*member).x, tol) << where;
                EXPECT_NEAR((a->*member).y, (b->*member).y, tol) << where;
                EXPECT_NEAR((a->*member).z, (b->*member).z, tol) << where;
            }
            EXPECT_NEAR(std::remainder(a->startAngle - b->startAngle, 2 * fc_pi), 0, tol) << where;
            EXPECT_NEAR(a->sweepAngle, b->sweepAngle, tol) << where;
        }
        if (a->type == ZvElementType::Shape) {
            EXPECT_EQ(a->filled, b->filled) << where;
        }
        if (a->type == ZvElementType::Cell) {
            EXPECT_EQ(a->name, b->name) << where;
            EXPECT_EQ(a->origin.x, b->origin.x) << where;
            EXPECT_EQ(a->origin.z, b->origin.z) << where;
            expectSameChain(a->Children(), b->Children(), where + "/" + a->name);
        }
    }
}

void expectSameLibrary(ZVFileP a, ZVFileP b) {
    // Comes first so that the loop looks up names known to be in both libraries, and in the same
    // order.
    ASSERT_EQ(zevFile_cellNames(a), zevFile_cellNames(b));
    for (const auto& name : zevFile_cellNames(a))
        expectSameChain(zevFile_findCell(a, name), zevFile_findCell(b, name), name);
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CellLibraryParseTest, ReadsEveryKindOfElement) {
    FileHolder lib;
    ASSERT_EQ(parse(lib,
                    "\xEF\xBB\xBF"
                    "celllib 1\r\n"
                    "# a comment line\n"
                    "cell A 1 2 3   # trailing comment\n"
                    "  color 00FF80\n"
                    "  line 0 0 0 1 1 1\n"
                    "  linestring 3 0 0 0\n"
                    "     1 0 0\n"
                    "     1 1 0\n"
                    "  color default\n"
                    "  shape 4 0 0 0 1 0 0 1 1 0 0 0 0\n"
                    "  outline 3 0 0 0 1 0 0 1 1 0\n"
                    "  arc 0 0 0 2 90 -45 0 0 1\n"
                    "  circle 1 1 1 0.5 1 0 0 fill\n"
                    "  ellipse 0 0 0 2 0 0 0 1 0 0 180\n"
                    "  cell INNER\n"
                    "    line -1e-3 +2.5 .5 3. 4E2 5e+0\n"
                    "  endcell\n"
                    "endcell\n"),
              ZV_SUCCESS)
        << zevCellLib_lastError();
    EXPECT_EQ(zevCellLib_lastError(), "");
    ASSERT_EQ(zevFile_cellNames(lib.file), std::vector<std::string>{"A"});
    const ZVElementDescr* cell = zevFile_findCell(lib.file, "A");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->type, ZvElementType::Cell);
    EXPECT_EQ(cell->origin.y, 2);
    std::vector<const ZVElementDescr*> e;
    for (const ZVElementDescr* c = cell->Children(); c; c = c->next) e.push_back(c);
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0]->type, ZvElementType::Line);
    EXPECT_EQ(e[0]->color, 0x00FF80);
    EXPECT_EQ(e[1]->type, ZvElementType::LineString);
    EXPECT_EQ(e[1]->points.size(), 3u);
    EXPECT_EQ(e[1]->color, 0x00FF80);
    EXPECT_EQ(e[2]->type, ZvElementType::Shape);
    EXPECT_EQ(e[2]->points.size(), 3u);  // the closing point is implied
    EXPECT_TRUE(e[2]->filled);
    EXPECT_EQ(e[2]->color, ZV_COLOR_DEFAULT);
    EXPECT_FALSE(e[3]->filled);
    EXPECT_EQ(e[4]->type, ZvElementType::Arc);
    EXPECT_NEAR(e[4]->startAngle, fc_pi / 2, 1e-15);
    EXPECT_NEAR(e[4]->sweepAngle, -fc_pi / 4, 1e-15);
    EXPECT_NEAR(e[4]->vector0.x, 2, 1e-15);
    EXPECT_TRUE(e[5]->filled);
    EXPECT_NEAR(e[5]->vector0.y, 0.5, 1e-15);  // the plane of normal +x starts along +y
    EXPECT_NEAR(e[5]->vector90.z, 0.5, 1e-15);
    EXPECT_EQ(e[6]->vector90.y, 1);
    EXPECT_EQ(e[7]->type, ZvElementType::Cell);
    ASSERT_NE(e[7]->Children(), nullptr);
    EXPECT_EQ(e[7]->Children()->points[1].y, 400);
    EXPECT_EQ(e[7]->Children()->points[0].y, 2.5);
}

TEST(CellLibraryParseTest, AHeaderAloneIsAnEmptyLibrary) {
    FileHolder lib;
    // The text also lacks a final line break, which the parser accepts.
    ASSERT_EQ(parse(lib, "celllib 1"), ZV_SUCCESS);
    EXPECT_TRUE(zevFile_cellNames(lib.file).empty());
}

struct Malformed {
    const char* name;
    // A std::string and not a plain pointer, so that a case can contain a NUL byte.
    std::string text;
    const char* message;  // expected in the error text
};
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class CellLibraryMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(CellLibraryMalformedTest, IsRejectedWithAReason) {
    const auto& c = GetParam();
    FileHolder lib;
    // Starts as a non-null pointer that is no library. If a failed parse left it in place, the
    // holder's destructor would try to destroy it.
    lib.file = reinterpret_cast<ZVFileP>(&lib);  // must be cleared
    // Comparing the count before and after shows that elements built ahead of the error are freed
    // again.
    const int live = zevElmdscr_liveCount();
    EXPECT_NE(parse(lib, c.text), ZV_SUCCESS);
    EXPECT_EQ(lib.file, nullptr);
    EXPECT_NE(zevCellLib_lastError().find(c.message), std::string::npos) << zevCellLib_lastError();
    EXPECT_EQ(zevElmdscr_liveCount(), live);
}

// Opens all cells before closing any, so the depth equals the argument; 33 is one level past the
// limit.
std::string nested(int depth) {
    std::string text = "celllib 1\n";
    for (int i = 0; i < depth; ++i) text += "cell N\n";
    for (int i = 0; i < depth; ++i) text += "endcell\n";
    return text;
}

// Numbers the names so that the duplicate check does not fire before the limit is reached; 10001
// is one cell too many.
std::string manyCells(int count) {
    std::string text = "celllib 1\n";
    for (int i = 0; i < count; ++i) text += "cell C" + std::to_string(i) + "\nendcell\n";
    return text;
}

const std::string kHeader = "celllib 1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CellLibraryMalformedTest,
    ::testing::Values(
        Malformed{"Empty", "", "header"}, Malformed{"NoHeader", "cell A\nendcell\n", "header"},
        Malformed{"OtherVersion", "celllib 2\n", "version"},
        Malformed{"RepeatedHeader", kHeader + "celllib 1\n", "repeated"},
        Malformed{"ElementOutsideACell", kHeader + "line 0 0 0 1 1 1\n", "line 2: \"line\" outside a cell"},
        Malformed{"UnclosedCell", kHeader + "cell A\n", "no endcell"},
        Malformed{"EndcellWithoutCell", kHeader + "endcell\n", "without an open cell"},
        Malformed{"UnknownStatement", kHeader + "cell A\n  polygon 3\nendcell\n", "line 3: unknown statement"},
        Malformed{"TwoNumbersInOne", kHeader + "cell A\nline 0 0 0 1.2.3 1 1\nendcell\n", "not a number"},
        Malformed{"Infinity", kHeader + "cell A\nline 0 0 0 inf 1 1\nendcell\n", "not a number"},
        Malformed{"NotANumber", kHeader + "cell A\nline 0 0 0 nan 1 1\nendcell\n", "not a number"},
        Malformed{"Hexadecimal", kHeader + "cell A\nline 0 0 0 0x10 1 1\nendcell\n", "not a number"},
        Malformed{"HugeExponent", kHeader + "cell A\nline 0 0 0 1e999 1 1\nendcell\n", "not a number"},
        Malformed{"BeyondTheLimit", kHeader + "cell A\nline 0 0 0 1e15 1 1\nendcell\n", "not a number"},
        Malformed{"TooFewValues", kHeader + "cell A\nline 0 0 0 1 1\nendcell\n", "wrong number of values"},
        Malformed{"AbsurdPointCount", kHeader + "cell A\nlinestring 999999999 0 0 0\nendcell\n", "point count"},
        Malformed{"PointCountBeyondLimit", kHeader + "cell A\nlinestring 100001 0 0 0\nendcell\n", "100000 points"},
        Malformed{"NegativePointCount", kHeader + "cell A\nlinestring -3 0 0 0\nendcell\n", "point count"},
        Malformed{"TooFewPoints", kHeader + "cell A\nshape 2 0 0 0 1 1 1\nendcell\n", "too few points"},
        Malformed{"MoreCoordinatesThanPoints", kHeader + "cell A\nlinestring 2 0 0 0 1 1 1 2\nendcell\n",
                  "more coordinates"},
        Malformed{"PointListCutShort", kHeader + "cell A\nlinestring 3 0 0 0 1 1 1\n", "incomplete"},
        Malformed{"KeywordInsideAPointList", kHeader + "cell A\nlinestring 2 0 0 0\nendcell\n", "not a number"},
        Malformed{"NestedTooDeep", nested(33), "32 levels"},
        Malformed{"TooManyCells", manyCells(10001), "10000 cells"},
        Malformed{"SameCellTwice", kHeader + "cell A\nendcell\ncell A\nendcell\n", "defined twice"},
        Malformed{"NameTooLong", kHeader + "cell " + std::string(129, 'x') + "\nendcell\n", "invalid cell name"},
        Malformed{"NameNotUtf8", kHeader + "cell A\xFF\nendcell\n", "invalid cell name"},
        Malformed{"ControlCharacter",
                  kHeader + "cell A\x01"
                      "B\nendcell\n",
                  "control character"},
        Malformed{"NulByte", kHeader + std::string("cell A\0B\nendcell\n", 16), "control character"},
        Malformed{"ZeroRadius", kHeader + "cell A\narc 0 0 0 0 0 90\nendcell\n", "radius"},
        Malformed{"ZeroSweep", kHeader + "cell A\narc 0 0 0 1 0 0\nendcell\n", "sweep"},
        Malformed{"SweepBeyondAFullTurn", kHeader + "cell A\narc 0 0 0 1 0 400\nendcell\n", "sweep"},
        Malformed{"ZeroNormal", kHeader + "cell A\ncircle 0 0 0 1 0 0 0\nendcell\n", "normal"},
        Malformed{"ParallelAxes", kHeader + "cell A\nellipse 0 0 0 1 0 0 2 0 0 0 90\nendcell\n", "parallel"},
        Malformed{"CircleWithStrayWord", kHeader + "cell A\ncircle 0 0 0 1 full\nendcell\n", "fill"},
        Malformed{"BadColour", kHeader + "cell A\ncolor 12345G\nendcell\n", "colour"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellLibraryParseTest, NullDataWithASizeIsRejected) {
    FileHolder lib;
    // The size claims ten bytes, so the pointer has to be checked before the first one is read.
    EXPECT_NE(zevCellLib_parse(&lib.file, nullptr, 10, "x"), ZV_SUCCESS);
    EXPECT_EQ(lib.file, nullptr);
}

TEST(CellLibraryRoundTripTest, SampleLibraryReadsBackTheSame) {
    FileHolder first, second;
    ASSERT_EQ(zevCellLib_read(&first.file, hostnative_test::sampleLibrary().string().c_str()), ZV_SUCCESS)
        << zevCellLib_lastError();
    EXPECT_EQ(zevFile_cellNames(first.file),
              (std::vector<std::string>{"CUBE", "BOX", "IBEAM_PROFILE", "IBEAM", "FLANGE", "SUPPORT",
                                        "NORTH_ARROW"}));
    std::string text;
    // Formats to memory and parses that text, so this round trip does not touch the disk.
    ASSERT_EQ(zevCellLib_format(&text, first.file), ZV_SUCCESS);
    ASSERT_EQ(parse(second, text), ZV_SUCCESS) << zevCellLib_lastError();
    expectSameLibrary(first.file, second.file);
}

TEST(CellLibraryRoundTripTest, BuiltCellsAreWrittenAndReadBack) {
    const auto dir = scratchDir("roundtrip");
    FileHolder built, read;
    built.file = zevFile_create("built");
    // None of 0.1, 1e-7 and -123456.789 has an exact binary form, so these values show up a writer
    // that puts out too few digits.
    ZVElementDescr* coloured = zevElmdscr_createLine({0, 0, 0}, {0.1, 1e-7, -123456.789});
    zevElmdscr_setColor(coloured, 0x123456);
    ZVElementDescr* outline = zevElmdscr_createShape({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false);
    // Deliberately not of unit length and not along an axis, so that the arcs and the circle lie
    // in a slanted plane.
    const DPoint3d tilted{1, 1, 1};
    // Covers a negative sweep, a full turn, and ellipse axes that are not perpendicular: (3, 0, 0)
    // and (0.5, 1, 0) have a dot product of 1.5.
    ZVElementDescr* nestedCell = zevElmdscr_createCell(
        "INNER",
        {zevElmdscr_createArc({1, 2, 3}, 0.25, 1.0, -2.5, &tilted),
         zevElmdscr_createEllipse({0, 0, 0}, {3, 0, 0}, {0.5, 1, 0}, 0.2, 6.283185307179586)},
        &tilted);
    // The outer cell takes over the elements passed to it, so they are not freed one by one;
    // freeing the chain later covers them.
    ZVElementDescr* chain = zevElmdscr_createCell(
        "OUTER", {coloured, outline, nestedCell, zevElmdscr_createCircle({0, 0, 0}, 2, &tilted, true),
                  zevElmdscr_createLineString({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}})});
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(zevFile_addCell(built.file, "OUTER", chain), ZV_SUCCESS);
    // A chain that is not one cell is stored as the children of a new cell of that name.
    ZVElementDescr* loose = zevElmdscr_createLine({5, 5, 5}, {6, 6, 6});
    ASSERT_EQ(zevElmdscr_append(&loose, zevElmdscr_createLine({6, 6, 6}, {7, 5, 5})), ZV_SUCCESS);
    ASSERT_EQ(zevFile_addCell(built.file, "LOOSE", loose), ZV_SUCCESS);
    // Both chains go before the library is written, so the write and the comparison rely on what
    // the library itself holds.
    zevElmdscr_freeAll(&loose);
    zevElmdscr_freeAll(&chain);

    const auto path = (dir / "built.clib").string();
    ASSERT_EQ(zevCellLib_write(path.c_str(), built.file), ZV_SUCCESS) << zevCellLib_lastError();
    ASSERT_EQ(zevCellLib_read(&read.file, path.c_str()), ZV_SUCCESS) << zevCellLib_lastError();
    expectSameLibrary(built.file, read.file);
    const ZVElementDescr* looseCell = zevFile_findCell(read.file, "LOOSE");
    ASSERT_NE(looseCell, nullptr);
    EXPECT_EQ(looseCell->type, ZvElementType::Cell);
    // The count includes the cell: one new cell plus its two lines.
    EXPECT_EQ(zevElmdscr_elementCount(looseCell), 3);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(CellLibraryWriteTest, AFailedWriteLeavesTheOldFileAsItWas) {
    const auto dir = scratchDir("failedwrite");
    const auto path = (dir / "lib.clib").string();
    { std::ofstream(path) << "celllib 1\ncell OLD\nendcell\n"; }
    FileHolder bad;
    bad.file = zevFile_create("bad");
    // The blank sits in the nested name. Adding the cell succeeds under the name "OK", and the
    // fault comes to light when the library is written.
    ZVElementDescr* unwritable = zevElmdscr_createCell("OK", {zevElmdscr_createCell("has blank", {})});
    ASSERT_NE(unwritable, nullptr);
    ASSERT_EQ(zevFile_addCell(bad.file, "OK", unwritable), ZV_SUCCESS);
    zevElmdscr_freeAll(&unwritable);
    EXPECT_NE(zevCellLib_write(path.c_str(), bad.file), ZV_SUCCESS);
    EXPECT_NE(zevCellLib_lastError().find("name"), std::string::npos);
    // Compared as whole text, so even a partial overwrite of the old library would be noticed.
    EXPECT_EQ(readAll(path), "celllib 1\ncell OLD\nendcell\n");
    EXPECT_NE(zevCellLib_write((dir / "missing" / "lib.clib").string().c_str(), bad.file), ZV_SUCCESS);
}

TEST(CellLibraryWriteTest, ReadingAMissingFileFails) {
    FileHolder lib;
    // The directory exists and the file does not, which has a status of its own, apart from the
    // one for unusable files.
    EXPECT_EQ(zevCellLib_read(&lib.file, (scratchDir("missing") / "none.clib").string().c_str()),
              ZV_ERROR_NOTFOUND);
    EXPECT_EQ(lib.file, nullptr);
    EXPECT_NE(zevCellLib_lastError().find("cannot open"), std::string::npos);
}

TEST(CellLibraryFileTest, AddCellRejectsNamesTheFormatCannotHold) {
    FileHolder lib;
    lib.file = zevFile_create("names");
    ZVElementDescr* line = zevElmdscr_createLine({0, 0, 0}, {1, 0, 0});
    // A blank or tab would split the name into two words, "#" would start a comment, and an empty
    // name would leave no word to read back.
    for (const char* bad : {"", "two words", "tab\there", "hash#"})
        EXPECT_NE(zevFile_addCell(lib.file, bad, line), ZV_SUCCESS) << bad;
    // The name is given as UTF-8 bytes. The literal is split because "B" and "E" are hex digits
    // and would be read as part of the escape.
    EXPECT_EQ(zevFile_addCell(lib.file,
                              "\xC3\x9C"
                              "BER",
                              line),
              ZV_SUCCESS);
    EXPECT_EQ(zevFile_addCell(lib.file,
                              "\xC3\x9C"
                              "BER",
                              line),
              ZV_SUCCESS);  // replaces
    EXPECT_EQ(zevFile_cellNames(lib.file).size(), 1u);
    // The same line served every call above, including the refused ones; adding does not take it
    // over, so it is freed once here.
    zevElmdscr_freeAll(&line);
}

}  // namespace
