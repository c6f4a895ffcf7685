// What the display's savings must not cost: wires close together are each drawn, an edge that is
// more than a fold stays drawn, a wire keeps showing on what lies under it, and the cells of a
// library are found by name after others went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/native/FaceEdges.h"
#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

constexpr int kSide = 120;
constexpr double kWorld = 10;  // the window shows 0..10 in x and y

class DisplayFaults : public hostnative_test::LiveChainCheck {
protected:
    void SetUp() override {
        LiveChainCheck::SetUp();
        m_window = zevWindow_create(kSide, kSide);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        zevWindow_destroy(m_window);
        LiveChainCheck::TearDown();
    }
    // Draws the chain from the top and frees it; the window's pixels.
    std::vector<std::uint32_t> Draw(ZVElementDescr* chain, int mode) {
        ZVViewFlags flags = zevView_getDefaultFlags();
        flags.renderMode = mode;
        const DPoint3d origin{0, 0, 0}, delta{kWorld, kWorld, 0};
        EXPECT_EQ(zevWindow_displayElementDescr(m_window, chain, &flags, 0, 0, kSide, kSide, &origin, &delta),
                  ZV_SUCCESS);
        zevElmdscr_freeAll(&chain);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels.push_back(zevWindow_pixel(m_window, x, y));
        return pixels;
    }
    // World units a pixel spans, by the documented fitting rule.
    static double PixelSize() {
        const double margin = std::max(ZV_DISPLAY_MARGIN_MIN, ZV_DISPLAY_MARGIN_FRACTION * kSide);
        return kWorld / (kSide - 2 * margin);
    }
    // The world y whose line covers pixel row `row` fully.
    static double RowCentre(int row) { return kWorld / 2 - (row + 0.5 - kSide / 2.0) * PixelSize(); }
    std::uint32_t Pixel(int x, int y) const { return zevWindow_pixel(m_window, x, y); }

    ZVWindow* m_window = nullptr;
};

// However the pair falls on the pixel grid, a second wire a quarter pixel from the first adds to
// the picture: it is not taken for the first one drawn again.
TEST_F(DisplayFaults, TwoWiresAQuarterPixelApartAreBothStroked) {
    const double quarter = PixelSize() / 4;
    for (int eighth = 0; eighth < 8; ++eighth) {
        SCOPED_TRACE(eighth);
        const double y = 5 + eighth * PixelSize() / 8;
        for (int mode : {ZV_RENDER_WIREFRAME, ZV_RENDER_HIDDENLINE}) {
            SCOPED_TRACE(mode);
            const auto one = Draw(zevElmdscr_createLine({1, y, 0}, {9, y, 0}), mode);
            const auto two = Draw(zevElmdscr_createCell("TWO", {zevElmdscr_createLine({1, y, 0}, {9, y, 0}),
                                                                zevElmdscr_createLine({1, y + quarter, 0}, {9, y + quarter, 0})}),
                                  mode);
            EXPECT_NE(one, two) << "lines";
            // The same, as two sides of one outline.
            const auto side = Draw(zevElmdscr_createLineString({{1, y, 0}, {9, y, 0}}), mode);
            const auto both = Draw(zevElmdscr_createLineString({{1, y, 0}, {9, y, 0}, {9, y + quarter, 0}, {1, y + quarter, 0}}), mode);
            EXPECT_NE(side, both) << "a line string doubling back";
        }
    }
}

// Drawing the same wire again, the other way round, paints no pixel darker.
TEST_F(DisplayFaults, AWireDrawnAgainBackwardsLooksAsDrawnOnce) {
    for (int mode : {ZV_RENDER_WIREFRAME, ZV_RENDER_HIDDENLINE}) {
        SCOPED_TRACE(mode);
        const auto once = Draw(zevElmdscr_createLine({1, 2, 0}, {9, 7.3, 0}), mode);
        const auto twice = Draw(zevElmdscr_createCell("BACK", {zevElmdscr_createLine({1, 2, 0}, {9, 7.3, 0}),
                                                               zevElmdscr_createLine({9, 7.3, 0}, {1, 2, 0})}),
                                mode);
        EXPECT_EQ(once, twice);
    }
}

// A wire keeps its own colour where it shows on what is under it, and otherwise takes the wire
// colour that stands out more there.
TEST_F(DisplayFaults, AWireOnAFaceOrTheBackgroundShowsInAColourThatStandsOut) {
    constexpr int kRow = 60;
    const auto plateAndLine = [&](std::int32_t colour) {
        ZVElementDescr* plate = zevElmdscr_createShape({{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}});
        ZVElementDescr* line = zevElmdscr_createLine({2, RowCentre(kRow), 0.001}, {8, RowCentre(kRow), 0.001});
        zevElmdscr_setColor(line, colour);
        return zevElmdscr_createCell("PLATE", {plate, line});
    };
    // The face's own colour, lit, as the display shades it.
    Draw(zevElmdscr_createShape({{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}), ZV_RENDER_SMOOTH);
    const std::uint32_t face = Pixel(kSide / 2, kRow);
    const std::uint32_t nearFace = face - 0x080808;
    const struct {
        const char* name;
        int mode;
        std::uint32_t colour;
        std::uint32_t shown;
    } cases[] = {
        {"FaceColourOnTheFace", ZV_RENDER_SMOOTH, face, ZV_COLOR_WIRE_ON_LIGHT},
        {"NearlyTheFaceColour", ZV_RENDER_SMOOTH, nearFace, ZV_COLOR_WIRE_ON_LIGHT},
        {"RedOnTheFace", ZV_RENDER_SMOOTH, 0xFF0000, 0xFF0000},
        {"BackgroundColourInHiddenLine", ZV_RENDER_HIDDENLINE, ZV_COLOR_BACKGROUND, ZV_COLOR_WIRE_ON_DARK},
        {"NearlyTheBackground", ZV_RENDER_HIDDENLINE, ZV_COLOR_BACKGROUND + 0x040404, ZV_COLOR_WIRE_ON_DARK},
        {"YellowInHiddenLine", ZV_RENDER_HIDDENLINE, 0xFFFF00, 0xFFFF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(plateAndLine(std::int32_t(c.colour)), c.mode);
        EXPECT_EQ(Pixel(kSide / 2, kRow), c.shown);
    }
}

// --- which face edges are drawn ---------------------------------------------------------------

struct Faces {
    std::vector<ZVElementDescr*> shapes;
    std::vector<DPoint3d> normals;
    ~Faces() {
        for (auto* shape : shapes) zevElmdscr_freeAll(&shape);
    }
    void Add(std::vector<DPoint3d> points, DPoint3d normal) {
        shapes.push_back(zevElmdscr_createShape(points));
        normals.push_back(normal);
    }
    zv::detail::FaceEdges Classify() const {
        zv::detail::FaceEdges edges;
        edges.Classify(
            shapes.size(), [this](std::size_t f) -> const std::vector<DPoint3d>& { return shapes[f]->points; },
            [this](std::size_t f) -> const DPoint3d& { return normals[f]; },
            {0, 0, 0}, 1e-6);
        return edges;
    }
};

// Two flat faces and a fin meet at x = 2: the edge is not a plain fold between two faces, so it
// stays drawn on each of them, though the flat two alone would hide it.
TEST_F(DisplayFaults, AnEdgeSharedByThreeFacesStaysDrawn) {
    Faces faces;
    faces.Add({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 1});  // edge 1 is x = 2
    faces.Add({{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}}, {0, 0, 1});  // edge 3
    faces.Add({{2, 0, 0}, {2, 2, 0}, {2, 2, 2}, {2, 0, 2}}, {1, 0, 0});  // edge 0
    const auto edges = faces.Classify();
    EXPECT_TRUE(edges.Drawn(0, 1));
    EXPECT_TRUE(edges.Drawn(1, 3));
    EXPECT_TRUE(edges.Drawn(2, 0));
    // Without the fin the flat two hide it, and keep their outline.
    Faces flat;
    flat.Add({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 1});
    flat.Add({{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}}, {0, 0, 1});
    const auto plain = flat.Classify();
    EXPECT_FALSE(plain.Drawn(0, 1));
    EXPECT_FALSE(plain.Drawn(1, 3));
    for (std::size_t edge : {0u, 2u, 3u}) EXPECT_TRUE(plain.Drawn(0, edge)) << edge;
}

// Two faces folded along the y axis, their normals turned by the angles given about it from +x
// towards the viewer (+z): the shared edge shows where the fold is sharp or where it is the
// outline as seen (one face turned away, or edge-on), and not on a gentle fold facing the viewer.
TEST_F(DisplayFaults, ATwoFaceEdgeShowsAtASharpFoldOrTheOutlineOnly) {
    const struct {
        const char* name;
        double first, second;  // degrees
        bool drawn;
    } cases[] = {
        {"GentleFacingTheViewer", 10, 25, false},
        {"SharpFold", 10, 40, true},
        {"OneEdgeOn", 0, 10, true},
        {"OneTurnedAway", -5, 5, true},
        {"BothTurnedAway", -25, -10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto normal = [](double degrees) {
            const double a = degrees * 3.141592653589793 / 180;
            return DPoint3d{std::cos(a), 0, std::sin(a)};
        };
        // Each face reaches from the edge within its own plane, the first down, the second up.
        const auto along = [](const DPoint3d& n, double length) { return DPoint3d{-n.z * length, 0, n.x * length}; };
        const DPoint3d n1 = normal(c.first), n2 = normal(c.second);
        const DPoint3d d1 = along(n1, -2), d2 = along(n2, 2);
        Faces faces;
        faces.Add({{0, 0, 0}, {0, 2, 0}, {d1.x, 2, d1.z}, {d1.x, 0, d1.z}}, n1);  // edge 0
        faces.Add({{0, 2, 0}, {0, 0, 0}, {d2.x, 0, d2.z}, {d2.x, 2, d2.z}}, n2);  // edge 0, the other way
        const auto edges = faces.Classify();
        EXPECT_EQ(edges.Drawn(0, 0), c.drawn);
        EXPECT_EQ(edges.Drawn(1, 0), c.drawn);
        EXPECT_TRUE(edges.Drawn(0, 2)) << "the far side is a boundary";
    }
}

// --- cells found by name -------------------------------------------------------------------------

TEST_F(DisplayFaults, CellsAreFoundByNameAfterOthersAreRemovedOrAdded) {
    ZVFileP file = zevFile_create("lib");
    ZVElementDescr* line = zevElmdscr_createLine({0, 0, 0}, {1, 0, 0});
    for (const char* name : {"A", "B", "C", "D"}) ASSERT_EQ(zevFile_addCell(file, name, line), ZV_SUCCESS);
    const auto expectFound = [&](const std::vector<std::string>& present, const std::vector<std::string>& gone) {
        for (const auto& name : present) {
            const ZVElementDescr* cell = zevFile_findCell(file, name);
            ASSERT_NE(cell, nullptr) << name;
            EXPECT_EQ(cell->name, name);
        }
        for (const auto& name : gone) EXPECT_EQ(zevFile_findCell(file, name), nullptr) << name;
    };
    expectFound({"A", "B", "C", "D"}, {"E"});
    EXPECT_EQ(zevFile_removeCell(file, "B"), ZV_SUCCESS);
    expectFound({"A", "C", "D"}, {"B"});
    ASSERT_EQ(zevFile_addCell(file, "E", line), ZV_SUCCESS);
    EXPECT_EQ(zevFile_removeCell(file, "A"), ZV_SUCCESS);
    expectFound({"C", "D", "E"}, {"A", "B"});
    EXPECT_EQ(zevFile_removeCell(file, "A"), ZV_ERROR_NOTFOUND);
    ASSERT_EQ(zevFile_addCell(file, "B", line), ZV_SUCCESS) << "a removed name can be used again";
    expectFound({"B", "C", "D", "E"}, {"A"});
    EXPECT_EQ(zevFile_cellNames(file), (std::vector<std::string>{"C", "D", "E", "B"}));
    zevElmdscr_freeAll(&line);
    zevFile_destroy(file);
}

}  // namespace
