// A cell read from a library is drawn, measured and counted from the library's own storage of its
// children, turned by what was done to the copy. Each must come out exactly as from the same cell
// built as descriptors: the pixels of every look, the range, the element count.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/native/ZvGeometry.h"
#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

constexpr int kSide = 160;

// Every kind of statement, colours changing, a nested cell, elements at many depths and over one
// another, and more of them than the storage's steps between the places it can be entered at.
std::string mixedLibrary() {
    std::string text = "celllib 1\ncell MIX 1 2 3\n";
    char line[256];
    auto coord = [](int i, int salt) { return double((i * 7919 + salt * 104729) % 97) / 9.7; };
    for (int i = 0; i < 240; ++i) {
        const double x = coord(i, 1), y = coord(i, 2), z = coord(i, 3) - 5;
        if (i % 17 == 0) {
            std::snprintf(line, sizeof line, "color %06X\n", unsigned((i * 2654435761u) & 0xFFFFFF));
            text += line;
        }
        if (i % 53 == 0) text += "color default\n";
        switch (i % 9) {
            case 0: std::snprintf(line, sizeof line, "line %g %g %g %g %g %g\n", x, y, z, x + 2, y + 1, z + 1); break;
            case 1:
                std::snprintf(line, sizeof line, "linestring 3 %g %g %g %g %g %g %g %g %g\n", x, y, z, x + 1, y + 2, z,
                              x + 2, y, z + 1);
                break;
            case 2:
                std::snprintf(line, sizeof line, "shape 4 %g %g %g %g %g %g %g %g %g %g %g %g\n", x, y, z, x + 2, y, z,
                              x + 2, y + 2, z + 0.5, x, y + 2, z + 0.5);
                break;
            case 3:
                std::snprintf(line, sizeof line, "outline 3 %g %g %g %g %g %g %g %g %g\n", x, y, z, x + 1, y, z, x,
                              y + 1, z);
                break;
            case 4: std::snprintf(line, sizeof line, "arc %g %g %g 1.5 30 200\n", x, y, z); break;
            case 5: std::snprintf(line, sizeof line, "circle %g %g %g 0.8 0 0.6 0.8 fill\n", x, y, z); break;
            case 6:
                std::snprintf(line, sizeof line, "ellipse %g %g %g 1 0 0 0 0.5 0.2 10 300\n", x, y, z);
                break;
            case 7: std::snprintf(line, sizeof line, "text %g %g %g 0.9 15 center-middle \"T%d\"\n", x, y, z, i); break;
            default:
                std::snprintf(line, sizeof line, "cell SUB%d %g %g %g\n  shape 3 %g %g %g %g %g %g %g %g %g\n"
                                                 "  circle %g %g %g 0.5\nendcell\n",
                              i, x, y, z, x, y, z, x + 1, y, z, x, y + 1, z + 0.3, x, y, z);
        }
        text += line;
    }
    return text + "endcell\n";
}

struct Look {
    const char* name;
    int mode;
    bool edges;
    bool overrideBackground;
};

class SharedCellDraw : public hostnative_test::LiveChainCheck, public testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        LiveChainCheck::SetUp();
        const std::string text = mixedLibrary();
        ASSERT_EQ(zevCellLib_parse(&m_file, text.data(), text.size(), "mixed"), ZV_SUCCESS) << zevCellLib_lastError();
        m_window = zevWindow_create(kSide, kSide);
    }
    void TearDown() override {
        zevWindow_destroy(m_window);
        zevFile_destroy(m_file);
        LiveChainCheck::TearDown();
    }

    // The library's cell, its children still shared.
    ZVElementDescr* Shared() const {
        ZVElementDescr* cell = nullptr;
        EXPECT_EQ(zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                                     hostnative_test::u16("MIX").c_str(), m_file),
                  ZV_SUCCESS);
        return cell;
    }
    // The same cell with its children built as descriptors of its own.
    ZVElementDescr* Built() const {
        ZVElementDescr* cell = Shared();
        EXPECT_NE(cell->Children(), nullptr);
        return cell;
    }

    std::vector<std::uint32_t> Draw(const ZVElementDescr* cell, const Look& look) {
        ZVViewFlags flags = zevView_getDefaultFlags();
        flags.renderMode = look.mode;
        flags.renderDisplayEdges = look.edges;
        flags.overrideBackground = look.overrideBackground;
        DPoint3d low, high;
        EXPECT_EQ(zevElmdscr_computeRange(&low, &high, cell, nullptr), ZV_SUCCESS);
        const DPoint3d delta{high.x - low.x, high.y - low.y, high.z - low.z};
        EXPECT_EQ(zevWindow_displayElementDescr(m_window, cell, &flags, 0, 0, kSide, kSide, &low, &delta), ZV_SUCCESS);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels.push_back(zevWindow_pixel(m_window, x, y));
        return pixels;
    }

    ZVFileP m_file = nullptr;
    ZVWindow* m_window = nullptr;
};

Transform turned(double ax, double ay, double az, const DPoint3d& by) {
    RotMatrix r, identity;
    zevRMatrix_getIdentity(&identity);
    zevRMatrix_rotate(&r, &identity, ax, ay, az);
    Transform t;
    zevTMatrix_fromRMatrixAndTranslation(&t, &r, &by);
    return t;
}

std::size_t inkOf(const std::vector<std::uint32_t>& pixels) {
    std::size_t ink = 0;
    for (std::uint32_t p : pixels) ink += p != pixels.front();
    return ink;
}

TEST_P(SharedCellDraw, DrawsAsTheSameCellBuilt) {
    ZVElementDescr* shared = Shared();
    ZVElementDescr* built = Built();
    const std::vector<std::uint32_t> fromBuilt = Draw(built, GetParam());
    EXPECT_GT(inkOf(fromBuilt), std::size_t(kSide * kSide / 20)) << "the picture shows the cell";
    EXPECT_EQ(Draw(shared, GetParam()), fromBuilt);
    // Turned twice (a copy of a turned copy, as a preview turns its own copy to the view), then
    // drawn.
    const Transform first = turned(0.4, -0.3, 0.2, {3, -1, 2}), second = turned(-1.1, 0.5, 0.9, {0, 0, 0});
    for (ZVElementDescr** cell : {&shared, &built}) {
        ZVElementDescr* copy = nullptr;
        ASSERT_EQ(zevElmdscr_transform(*cell, &first), ZV_SUCCESS);
        ASSERT_EQ(zevElmdscr_duplicate(&copy, *cell), ZV_SUCCESS);
        ASSERT_EQ(zevElmdscr_transform(copy, &second), ZV_SUCCESS);
        zevElmdscr_freeAll(cell);
        *cell = copy;
    }
    const std::vector<std::uint32_t> turnedBuilt = Draw(built, GetParam());
    EXPECT_NE(turnedBuilt, fromBuilt);
    EXPECT_EQ(Draw(shared, GetParam()), turnedBuilt);
    zevElmdscr_freeAll(&shared);
    zevElmdscr_freeAll(&built);
}

INSTANTIATE_TEST_SUITE_P(Looks, SharedCellDraw,
                         testing::Values(Look{"Wireframe", ZV_RENDER_WIREFRAME, false, false},
                                         Look{"HiddenLine", ZV_RENDER_HIDDENLINE, false, false},
                                         Look{"Smooth", ZV_RENDER_SMOOTH, false, false},
                                         Look{"Illustration", ZV_RENDER_SMOOTH, true, true}),
                         [](const testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

// Cells of shared children inside a cell of the caller's own, each turned its own way: the
// drawing reads from several shared storages at once.
TEST_P(SharedCellDraw, SeveralSharedCellsInOneDrawAsBuilt) {
    auto pair = [&](bool build) {
        ZVElementDescr* first = build ? Built() : Shared();
        ZVElementDescr* second = build ? Built() : Shared();
        const Transform t = turned(0.9, -0.4, 0.3, {4, 1, -2});
        EXPECT_EQ(zevElmdscr_transform(second, &t), ZV_SUCCESS);
        return zevElmdscr_createCell("TWO", {first, second, zevElmdscr_createLine({0, 0, 0}, {9, 9, 9})});
    };
    ZVElementDescr* shared = pair(false);
    ZVElementDescr* built = pair(true);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(built, nullptr);
    const std::vector<std::uint32_t> fromBuilt = Draw(built, GetParam());
    EXPECT_GT(inkOf(fromBuilt), std::size_t(kSide * kSide / 20));
    EXPECT_EQ(Draw(shared, GetParam()), fromBuilt);
    EXPECT_EQ(zevElmdscr_elementCount(shared), zevElmdscr_elementCount(built));
    zevElmdscr_freeAll(&shared);
    zevElmdscr_freeAll(&built);
}

TEST_F(SharedCellDraw, MeasuresCountsAndBuildsAsTheSameCellBuilt) {
    ZVElementDescr* shared = Shared();
    ZVElementDescr* built = Built();
    const Transform t = turned(0.7, 0.2, -0.4, {5, 6, -7});
    ASSERT_EQ(zevElmdscr_transform(shared, &t), ZV_SUCCESS);
    ASSERT_EQ(zevElmdscr_transform(built, &t), ZV_SUCCESS);
    EXPECT_EQ(zevElmdscr_elementCount(shared), zevElmdscr_elementCount(built));
    EXPECT_GT(zevElmdscr_elementCount(shared), 240);
    RotMatrix r, identity;
    zevRMatrix_getIdentity(&identity);
    zevRMatrix_rotate(&r, &identity, 0.3, 0.9, 0.1);
    for (const RotMatrix* rotation : {static_cast<const RotMatrix*>(nullptr), static_cast<const RotMatrix*>(&r)}) {
        DPoint3d lowShared, highShared, lowBuilt, highBuilt;
        ASSERT_EQ(zevElmdscr_computeRange(&lowShared, &highShared, shared, rotation), ZV_SUCCESS);
        ASSERT_EQ(zevElmdscr_computeRange(&lowBuilt, &highBuilt, built, rotation), ZV_SUCCESS);
        EXPECT_EQ(lowShared.x, lowBuilt.x);
        EXPECT_EQ(lowShared.y, lowBuilt.y);
        EXPECT_EQ(lowShared.z, lowBuilt.z);
        EXPECT_EQ(highShared.x, highBuilt.x);
        EXPECT_EQ(highShared.y, highBuilt.y);
        EXPECT_EQ(highShared.z, highBuilt.z);
    }
    // Built late, after the transform, the children are those turned when built early.
    std::string late, early;
    ZVFileP a = zevFile_create("a"), b = zevFile_create("b");
    ASSERT_EQ(zevFile_addCell(a, "C", shared), ZV_SUCCESS);
    ASSERT_EQ(zevFile_addCell(b, "C", built), ZV_SUCCESS);
    ASSERT_EQ(zevCellLib_format(&late, a), ZV_SUCCESS);
    ASSERT_EQ(zevCellLib_format(&early, b), ZV_SUCCESS);
    EXPECT_EQ(late, early);
    // And once the library's own copy has built its children.
    EXPECT_NE(zevFile_findCell(a, "C")->Children(), nullptr);
    ASSERT_EQ(zevCellLib_format(&late, a), ZV_SUCCESS);
    EXPECT_EQ(late, early);
    zevFile_destroy(a);
    zevFile_destroy(b);
    zevElmdscr_freeAll(&shared);
    zevElmdscr_freeAll(&built);
}

// A copy turned many times keeps its transforms folded into one: what it draws from and measures
// stays where the same turns put the built cell, to rounding.
TEST_F(SharedCellDraw, ManyTransformsComeOutAsAppliedInTurn) {
    ZVElementDescr* shared = Shared();
    ZVElementDescr* built = Built();
    for (int i = 0; i < 7; ++i) {
        const Transform t = turned(0.3 * i - 0.8, 0.17 * i, 1.1 - 0.2 * i, {double(i), -2.0 * i, 0.5});
        ASSERT_EQ(zevElmdscr_transform(shared, &t), ZV_SUCCESS);
        ASSERT_EQ(zevElmdscr_transform(built, &t), ZV_SUCCESS);
    }
    DPoint3d lowShared, highShared, lowBuilt, highBuilt;
    ASSERT_EQ(zevElmdscr_computeRange(&lowShared, &highShared, shared, nullptr), ZV_SUCCESS);
    ASSERT_EQ(zevElmdscr_computeRange(&lowBuilt, &highBuilt, built, nullptr), ZV_SUCCESS);
    for (const auto& [a, b] : {std::pair{lowShared, lowBuilt}, std::pair{highShared, highBuilt}}) {
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
        EXPECT_NEAR(a.z, b.z, 1e-9);
    }
    // Element by element, too, once the shared children are built.
    std::vector<DPoint3d> sharedPoints, builtPoints;
    for (const ZVElementDescr* e = shared->Children(); e; e = e->next)
        sharedPoints.insert(sharedPoints.end(), e->points.begin(), e->points.end());
    for (const ZVElementDescr* e = built->Children(); e; e = e->next)
        builtPoints.insert(builtPoints.end(), e->points.begin(), e->points.end());
    ASSERT_EQ(sharedPoints.size(), builtPoints.size());
    ASSERT_FALSE(sharedPoints.empty());
    for (std::size_t i = 0; i < sharedPoints.size(); ++i) {
        EXPECT_NEAR(sharedPoints[i].x, builtPoints[i].x, 1e-9) << i;
        EXPECT_NEAR(sharedPoints[i].y, builtPoints[i].y, 1e-9) << i;
        EXPECT_NEAR(sharedPoints[i].z, builtPoints[i].z, 1e-9) << i;
    }
    zevElmdscr_freeAll(&shared);
    zevElmdscr_freeAll(&built);
}

// The text a cell writes as, read without building its children.
std::string textOf(const ZVElementDescr* cell) {
    ZVFileP file = zevFile_create("observed");
    std::string text;
    EXPECT_EQ(zevFile_addCell(file, "C", cell), ZV_SUCCESS);
    EXPECT_EQ(zevCellLib_format(&text, file), ZV_SUCCESS);
    zevFile_destroy(file);
    return text;
}

// Copies that share the library's storage still never see each other's changes, whether the
// change is a transform kept beside the shared records or a write to children built for it.
TEST_F(SharedCellDraw, SharingCopiesNeverSeeEachOthersChanges) {
    const Transform turn = turned(0.2, 0.5, -0.3, {1, 2, 3});
    enum Changed { TheCopy, TheLibrary };
    const struct {
        const char* name;
        Changed changed;
        std::function<void(ZVElementDescr* copy, ZVElementDescr* libraryCell)> change;
    } cases[] = {
        {"the copy turned", TheCopy, [&](ZVElementDescr* c, ZVElementDescr*) { zevElmdscr_transform(c, &turn); }},
        {"a point of the copy written", TheCopy, [](ZVElementDescr* c, ZVElementDescr*) { c->Children()->points[0].x = 77; }},
        {"the copy turned, then written",
         TheCopy,
         [&](ZVElementDescr* c, ZVElementDescr*) {
             zevElmdscr_transform(c, &turn);
             c->Children()->next->color = 0x00FF00;
         }},
        {"the library's cell turned in place", TheLibrary,
         [&](ZVElementDescr*, ZVElementDescr* l) { zevElmdscr_transform(l, &turn); }},
        {"a point of the library's cell written", TheLibrary,
         [](ZVElementDescr*, ZVElementDescr* l) { l->Children()->points[1].y = -5; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zevFile_destroy(m_file);
        const std::string library = mixedLibrary();
        ASSERT_EQ(zevCellLib_parse(&m_file, library.data(), library.size(), "mixed"), ZV_SUCCESS);
        auto* libraryCell = const_cast<ZVElementDescr*>(zevFile_findCell(m_file, "MIX"));
        ZVElementDescr* copy = Shared();
        const std::string before = textOf(copy);
        ASSERT_EQ(textOf(libraryCell), before);
        c.change(copy, libraryCell);
        ZVElementDescr* later = Shared();
        if (c.changed == TheCopy) {
            EXPECT_NE(textOf(copy), before) << "the change was made";
            EXPECT_EQ(textOf(libraryCell), before) << "the library keeps its cell";
            EXPECT_EQ(textOf(later), before) << "and so does the next copy";
        } else {
            EXPECT_NE(textOf(libraryCell), before) << "the change was made";
            EXPECT_EQ(textOf(copy), before) << "a copy taken before keeps what it was given";
            EXPECT_EQ(textOf(later), textOf(libraryCell)) << "a copy taken after has the change";
        }
        zevElmdscr_freeAll(&later);
        zevElmdscr_freeAll(&copy);
    }
}

}  // namespace
