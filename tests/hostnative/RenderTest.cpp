#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

using hostnative_test::isoMatrix;
using hostnative_test::makeBox;
using hostnative_test::pictureDir;

constexpr int kSize = 201;  // odd, so the centre of the view is the centre of a pixel

// Colours are packed as 0xRRGGBB, so shifts of 16, 8 and 0 pick red, green and blue.
int channel(std::uint32_t rgb, int shift) { return int((rgb >> shift) & 0xFF); }

// The sum runs from 0 to 765. Limits are written as 3 * level: 3 * 0xB0 is 528, an average of 176
// per channel.
int brightness(std::uint32_t rgb) { return channel(rgb, 16) + channel(rgb, 8) + channel(rgb, 0); }

struct Pixel {
    int x, y;
};

// Starts from the default flags, so a field not set here keeps its default.
ZVViewFlags flagsFor(int mode, bool overrideBackground = false, bool edges = false) {
    ZVViewFlags f = zevView_getDefaultFlags();
    f.renderMode = mode;
    f.overrideBackground = overrideBackground;
    f.renderDisplayEdges = edges;
    return f;
}

// A unit cube drawn fitted into a square window, the way the previews draw it.
class CubeRenderTest : public hostnative_test::LiveChainCheck {
protected:
    void SetUp() override {
        LiveChainCheck::SetUp();
        m_window = zevWindow_create(kSize, kSize);
        ASSERT_NE(m_window, nullptr);
    }
    // The chain must be freed before the base class compares the live count. The window may be
    // null if SetUp failed, which destroy accepts.
    void TearDown() override {
        zevElmdscr_freeAll(&m_cube);
        zevWindow_destroy(m_window);
        LiveChainCheck::TearDown();
    }

    // Takes over the given chain, or builds a unit cube for null, and frees the one before, so a
    // test may call it again. The range is measured after the rotation because the view is fitted
    // to the turned shape: the isometric cube is about 1.41 wide and 1.71 high.
    void orient(const RotMatrix& r, ZVElementDescr* chain = nullptr) {
        zevElmdscr_freeAll(&m_cube);
        m_rotation = r;
        m_cube = chain ? chain : makeBox(1, 1, 1);
        Transform t;
        zevTMatrix_fromRMatrix(&t, &r);
        zevElmdscr_transform(m_cube, &t);
        zevElmdscr_computeRange(&m_low, &m_high, m_cube, nullptr);
        zevVec_subtractPoint(&m_delta, &m_high, &m_low);
    }

    void draw(const ZVViewFlags& flags, const char* picture) {
        ASSERT_EQ(
            zevWindow_displayElementDescr(m_window, m_cube, &flags, 0, 0, kSize, kSize, &m_low, &m_delta),
            ZV_SUCCESS);
        zevWindow_savePng(m_window, (pictureDir() / picture).string().c_str());
    }

    // Where a point of the cube's own coordinates lands, by the documented fitting rule.
    Pixel at(DPoint3d p) const {
        // The chain was rotated in place, so a point given in unrotated coordinates needs the same
        // rotation first.
        zevRMatrix_multiplyPoint(&p, &m_rotation, &p);
        const double margin = std::max(ZV_DISPLAY_MARGIN_MIN, ZV_DISPLAY_MARGIN_FRACTION * kSize);
        // The smaller scale wins, so the box fits both ways and has room to spare in one of them.
        const double scale = std::min((kSize - 2 * margin) / m_delta.x, (kSize - 2 * margin) / m_delta.y);
        // The middle of the box goes to the middle of the window. For the top view's (0.5, 0.5, 1)
        // the offset is 0, so x is 100.5 and the pixel is 100.
        const double x = kSize / 2.0 + (p.x - (m_low.x + m_delta.x / 2)) * scale;
        // Subtracted, because pixel rows count downwards while y points up.
        const double y = kSize / 2.0 - (p.y - (m_low.y + m_delta.y / 2)) * scale;
        // floor and not a plain cast, which would round -0.5 to pixel 0 instead of -1.
        return {int(std::floor(x)), int(std::floor(y))};
    }

    std::uint32_t pixel(const DPoint3d& p) const {
        const Pixel q = at(p);
        return zevWindow_pixel(m_window, q.x, q.y);
    }

    int countColour(std::uint32_t rgb) const {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) n += zevWindow_pixel(m_window, x, y) == rgb;
        return n;
    }

    ZVWindow* m_window = nullptr;
    ZVElementDescr* m_cube = nullptr;
    // Kept for at(), while m_low, m_high and m_delta describe the chain after this rotation.
    RotMatrix m_rotation{};
    DPoint3d m_low{}, m_high{}, m_delta{};
};

// Seen in the isometric view, the corner (1,1,0) and its three edges lie behind the cube.
const DPoint3d kHiddenEdgeMiddle{1, 1, 0.5};
const DPoint3d kVisibleEdgeMiddle{0.5, 0, 1};  // between the top and the front face
// In the isometric view the faces z = 1, y = 0 and x = 0 turn towards the viewer; these are their
// middles.
const DPoint3d kTopCentre{0.5, 0.5, 1};
const DPoint3d kFrontCentre{0.5, 0, 0.5};
const DPoint3d kLeftCentre{0, 0.5, 0.5};

TEST_F(CubeRenderTest, WireframeShowsTheHiddenEdgesAndHiddenLineDoesNot) {
    orient(isoMatrix());
    draw(flagsFor(ZV_RENDER_WIREFRAME), "cube-iso-wireframe.png");
    EXPECT_EQ(zevWindow_pixel(m_window, 0, 0), ZV_COLOR_BACKGROUND);
    // Lines are light on a dark ground here, so a bright pixel means that a line passes through
    // it.
    EXPECT_GT(brightness(pixel(kHiddenEdgeMiddle)), 3 * 0xB0);
    EXPECT_GT(brightness(pixel(kVisibleEdgeMiddle)), 3 * 0xB0);

    draw(flagsFor(ZV_RENDER_HIDDENLINE), "cube-iso-hiddenline.png");
    EXPECT_EQ(zevWindow_pixel(m_window, 0, 0), ZV_COLOR_BACKGROUND);
    EXPECT_EQ(pixel(kHiddenEdgeMiddle), ZV_COLOR_BACKGROUND);
    // The hidden edge runs from height 1.0 to 1.71 in the view and passes right behind this point
    // at 1.21, so background here also shows that the face covers it. Faces hide what is behind
    // them but are not shaded in this mode.
    EXPECT_EQ(pixel(kTopCentre), ZV_COLOR_BACKGROUND);
    EXPECT_GT(brightness(pixel(kVisibleEdgeMiddle)), 3 * 0xB0);
}

TEST_F(CubeRenderTest, SmoothShadesEachFaceByItsTurnAndDrawsNoEdges) {
    orient(isoMatrix());
    draw(flagsFor(ZV_RENDER_SMOOTH), "cube-iso-smooth.png");
    const std::uint32_t top = pixel(kTopCentre), front = pixel(kFrontCentre), left = pixel(kLeftCentre);
    for (std::uint32_t face : {top, front, left}) {
        EXPECT_NE(face, ZV_COLOR_BACKGROUND);
        EXPECT_NE(face, ZV_COLOR_WIRE_ON_DARK);
    }
    EXPECT_NE(top, front);
    EXPECT_NE(top, left);
    // Front and left are mirror images in this view, tilted equally far from the viewer, so they
    // differ only if the shading also depends on the sideways direction.
    EXPECT_NE(front, left);
    // The hidden edge runs through the top face, which covers it.
    EXPECT_EQ(pixel(kHiddenEdgeMiddle), top);
    // Along the edge the two faces share, every pixel is one face or the other: no seam.
    const Pixel edge = at(kVisibleEdgeMiddle);
    // A block of 25 pixels across the shared edge; background or a blend of the two colours would
    // show up as a third value.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const std::uint32_t p = zevWindow_pixel(m_window, edge.x + dx, edge.y + dy);
            EXPECT_TRUE(p == top || p == front) << std::hex << p << " at " << dx << "," << dy;
        }
    EXPECT_EQ(countColour(ZV_COLOR_WIRE_ON_DARK), 0);
}

TEST_F(CubeRenderTest, IllustrationShadesTheFacesAndDrawsTheirEdgesOnWhite) {
    orient(isoMatrix());
    // The plain smooth picture supplies the reference colours; the second draw replaces it in the
    // same window, so they are read first.
    draw(flagsFor(ZV_RENDER_SMOOTH), "cube-iso-smooth.png");
    const std::uint32_t smoothTop = pixel(kTopCentre);
    const std::uint32_t smoothFront = pixel(kFrontCentre);
    draw(flagsFor(ZV_RENDER_SMOOTH, true, true), "cube-iso-illustration.png");
    EXPECT_EQ(zevWindow_pixel(m_window, 0, 0), ZV_COLOR_BACKGROUND_OVERRIDE);
    EXPECT_EQ(pixel(kTopCentre), smoothTop);
    EXPECT_EQ(pixel(kFrontCentre), smoothFront);
    // The edge must be more than 120 darker than the darker of its two faces, about 40 per
    // channel, so that it stands out from both.
    EXPECT_LT(brightness(pixel(kVisibleEdgeMiddle)),
              std::min(brightness(smoothTop), brightness(smoothFront)) - 120);
    // Edges are drawn, but those behind the cube stay covered.
    EXPECT_EQ(pixel(kHiddenEdgeMiddle), smoothTop);
}

TEST_F(CubeRenderTest, OverrideBackgroundTurnsAWireframeDarkOnWhite) {
    orient(isoMatrix());
    draw(flagsFor(ZV_RENDER_WIREFRAME, true), "cube-iso-wireframe-white.png");
    EXPECT_EQ(zevWindow_pixel(m_window, 0, 0), ZV_COLOR_BACKGROUND_OVERRIDE);
    // The reverse of the usual wireframe check: on white a line must be dark, under 288 of 765.
    EXPECT_LT(brightness(pixel(kHiddenEdgeMiddle)), 3 * 0x60);
}

TEST_F(CubeRenderTest, TopViewShowsTheTopFace) {
    // With no rotation the view looks straight down z, so the cube appears as a square and the top
    // face covers the rest.
    RotMatrix identity;
    zevRMatrix_getIdentity(&identity);
    orient(identity);
    draw(flagsFor(ZV_RENDER_HIDDENLINE), "cube-top-hiddenline.png");
    EXPECT_EQ(pixel({0.5, 0.5, 1}), ZV_COLOR_BACKGROUND);
    EXPECT_GT(brightness(pixel({0.5, 0, 1})), 3 * 0x80);  // an outline edge
    draw(flagsFor(ZV_RENDER_SMOOTH), "cube-top-smooth.png");
    const std::uint32_t face = pixel({0.5, 0.5, 1});
    EXPECT_NE(face, ZV_COLOR_BACKGROUND);
    // A flat face has one colour, so points away from the middle must match it exactly.
    EXPECT_EQ(pixel({0.1, 0.1, 1}), face);
    EXPECT_EQ(pixel({0.9, 0.8, 1}), face);
    // The square fills the fitted box: the pixel beyond its corner is background.
    const Pixel corner = at({0, 0, 1});
    // The point (0, 0) is the square's lower left corner, so outwards means smaller x and larger
    // row.
    EXPECT_EQ(zevWindow_pixel(m_window, corner.x - 3, corner.y + 3), ZV_COLOR_BACKGROUND);
}

// A line drawn on a plate near its far edge lies behind the plate's middle, yet on the plate.
TEST_F(CubeRenderTest, AWireLyingOnAFaceStaysVisibleInHiddenLineAndSmooth) {
    ZVElementDescr* plate = zevElmdscr_createShape({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    ZVElementDescr* underneath = zevElmdscr_createLine({0.2, 0.5, -0.5}, {0.8, 0.5, -0.5});
    ZVElementDescr* onTop = zevElmdscr_createLine({0.1, 0.9, 0}, {0.9, 0.9, 0});
    // The wire comes before the plate in the cell, so it must not vanish just because the plate is
    // drawn later at the same depth. The cell takes over the three elements and the fixture frees
    // it.
    orient(isoMatrix(), zevElmdscr_createCell("PLATE", {onTop, plate, underneath}));
    draw(flagsFor(ZV_RENDER_HIDDENLINE), "plate-iso-hiddenline.png");
    EXPECT_GT(brightness(pixel({0.5, 0.9, 0})), 3 * 0xB0);
    EXPECT_EQ(pixel({0.5, 0.5, 0}), ZV_COLOR_BACKGROUND);  // the line below the plate is hidden
    draw(flagsFor(ZV_RENDER_SMOOTH), "plate-iso-smooth.png");
    // The same limit, 600 of 765, splits wire from plate: the wire must be above it and the shaded
    // plate below.
    EXPECT_GT(brightness(pixel({0.5, 0.9, 0})), 3 * 0xC8);
    EXPECT_NE(pixel({0.5, 0.5, 0}), ZV_COLOR_BACKGROUND);
    EXPECT_LT(brightness(pixel({0.5, 0.5, 0})), 3 * 0xC8);
}

TEST_F(CubeRenderTest, EachCallIsRecordedWithItsArguments) {
    orient(isoMatrix());
    // The log is shared by the windows, since its functions take none and a record names its own.
    // Clearing it makes the counts below start from zero.
    zevWindow_clearDisplayLog();
    const ZVViewFlags flags = flagsFor(ZV_RENDER_SMOOTH, true, true);
    // Position and size are four different numbers, so any two that were swapped in the record
    // would be noticed.
    zevWindow_displayElementDescr(m_window, m_cube, &flags, 3, 4, 50, 60, &m_low, &m_delta);
    ZVDisplayRecord last;
    ASSERT_TRUE(zevWindow_lastDisplay(&last));
    EXPECT_EQ(zevWindow_displayCount(), 1);
    EXPECT_EQ(last.window, m_window);
    EXPECT_EQ(last.descriptor, m_cube);
    EXPECT_EQ(last.elementCount, 7);
    EXPECT_TRUE(last.flagsGiven);
    EXPECT_EQ(last.flags.renderMode, 6);
    EXPECT_TRUE(last.flags.overrideBackground);
    EXPECT_TRUE(last.flags.renderDisplayEdges);
    EXPECT_EQ(last.x, 3);
    EXPECT_EQ(last.y, 4);
    EXPECT_EQ(last.width, 50);
    EXPECT_EQ(last.height, 60);
    EXPECT_EQ(last.origin.x, m_low.x);
    EXPECT_EQ(last.delta.z, m_delta.z);
    EXPECT_EQ(last.status, ZV_SUCCESS);
    zevWindow_displayElementDescr(m_window, m_cube, nullptr, 0, 0, 10, 10, &m_low, &m_delta);
    ASSERT_TRUE(zevWindow_lastDisplay(&last));
    // Null flags are recorded as not given, and the record then shows mode 0, wireframe.
    EXPECT_FALSE(last.flagsGiven);
    EXPECT_EQ(last.flags.renderMode, 0);
    EXPECT_EQ(zevWindow_displayLog().size(), 2u);
    zevWindow_clearDisplayLog();
    // With an empty log there is no last record, and the call says so by returning false.
    EXPECT_FALSE(zevWindow_lastDisplay(&last));
}

// Each test makes a window of the size it needs and frees its own chains; TearDown destroys the
// window.
class DisplayTest : public hostnative_test::LiveChainCheck {
protected:
    void TearDown() override {
        zevWindow_destroy(m_window);
        LiveChainCheck::TearDown();
    }
    ZVWindow* m_window = nullptr;
};

TEST_F(DisplayTest, AFlatBoxIsFittedByItsOtherSide) {
    m_window = zevWindow_create(kSize, 101);
    ZVElementDescr* line = zevElmdscr_createLine({0, 5, 0}, {10, 5, 0});
    // The box has no height, so a scale taken from y would divide by zero; the width of 10 alone
    // must set it. The line then lies in row 50, the middle of 101.
    const DPoint3d origin{0, 5, 0}, delta{10, 0, 0};
    ASSERT_EQ(zevWindow_displayElementDescr(m_window, line, nullptr, 0, 0, kSize, 101, &origin, &delta),
              ZV_SUCCESS);
    for (int x : {15, 100, 185}) EXPECT_GT(brightness(zevWindow_pixel(m_window, x, 50)), 3 * 0xB0) << x;
    // Dark at both ends while 15 and 185 are lit: the margin lies between these columns.
    for (int x : {2, 198}) EXPECT_EQ(zevWindow_pixel(m_window, x, 50), ZV_COLOR_BACKGROUND) << x;
    EXPECT_EQ(zevWindow_pixel(m_window, 100, 45), ZV_COLOR_BACKGROUND);
    zevElmdscr_freeAll(&line);
}

TEST_F(DisplayTest, APointIsDrawnInTheCentre) {
    m_window = zevWindow_create(kSize, kSize);
    ZVElementDescr* dot = zevElmdscr_createLine({3, 3, 3}, {3, 3, 3});
    // Both sides are zero, so there is no scale to work out and the point goes to the middle,
    // pixel 100. Four pixels further on it must be dark again, so the dot stays small.
    const DPoint3d origin{3, 3, 3}, delta{0, 0, 0};
    ASSERT_EQ(zevWindow_displayElementDescr(m_window, dot, nullptr, 0, 0, kSize, kSize, &origin, &delta),
              ZV_SUCCESS);
    EXPECT_NE(zevWindow_pixel(m_window, 100, 100), ZV_COLOR_BACKGROUND);
    EXPECT_EQ(zevWindow_pixel(m_window, 104, 100), ZV_COLOR_BACKGROUND);
    zevElmdscr_freeAll(&dot);
}

TEST_F(DisplayTest, OnlyTheTargetRectangleIsCleared) {
    m_window = zevWindow_create(200, 100);
    // Red marks pixels the drawing has not touched. The target is the right half, columns 100 to
    // 199, so column 99 must stay red while 101 is cleared to the background.
    zevWindow_clear(m_window, 0xFF0000);
    ZVElementDescr* line = zevElmdscr_createLine({0, 0, 0}, {1, 1, 0});
    const DPoint3d origin{0, 0, 0}, delta{1, 1, 0};
    ASSERT_EQ(zevWindow_displayElementDescr(m_window, line, nullptr, 100, 0, 100, 100, &origin, &delta),
              ZV_SUCCESS);
    EXPECT_EQ(zevWindow_pixel(m_window, 99, 50), 0xFF0000u);
    EXPECT_EQ(zevWindow_pixel(m_window, 101, 1), ZV_COLOR_BACKGROUND);
    // The diagonal runs from the lower left to the upper right of the right half.
    int brightest = 0;
    // The middle of this even-sized rectangle is a pixel corner, (150, 50), so the line may fall
    // on any neighbour; the brightest of nine is taken.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            brightest = std::max(brightest, brightness(zevWindow_pixel(m_window, 150 + dx, 50 + dy)));
    EXPECT_GT(brightest, 3 * 0xB0);
    // A rectangle wholly outside the window draws nothing and is no fault.
    EXPECT_EQ(zevWindow_displayElementDescr(m_window, line, nullptr, 300, 0, 100, 100, &origin, &delta),
              ZV_SUCCESS);
    zevElmdscr_freeAll(&line);
}

// A null element, a null window, a NaN origin and a null box size. Arguments are checked before
// the background is cleared, so the window stays green.
TEST_F(DisplayTest, BadArgumentsDrawNothing) {
    m_window = zevWindow_create(20, 20);
    zevWindow_clear(m_window, 0x00FF00);
    ZVElementDescr* line = zevElmdscr_createLine({0, 0, 0}, {1, 1, 0});
    const DPoint3d origin{0, 0, 0}, delta{1, 1, 0}, bad{std::nan(""), 0, 0};
    EXPECT_NE(zevWindow_displayElementDescr(m_window, nullptr, nullptr, 0, 0, 20, 20, &origin, &delta),
              ZV_SUCCESS);
    EXPECT_NE(zevWindow_displayElementDescr(nullptr, line, nullptr, 0, 0, 20, 20, &origin, &delta),
              ZV_SUCCESS);
    EXPECT_NE(zevWindow_displayElementDescr(m_window, line, nullptr, 0, 0, 20, 20, &bad, &delta), ZV_SUCCESS);
    EXPECT_NE(zevWindow_displayElementDescr(m_window, line, nullptr, 0, 0, 20, 20, &origin, nullptr),
              ZV_SUCCESS);
    EXPECT_EQ(zevWindow_pixel(m_window, 10, 10), 0x00FF00u);
    zevElmdscr_freeAll(&line);
}

TEST_F(DisplayTest, ABoxMuchSmallerThanTheElementStillDraws) {
    m_window = zevWindow_create(50, 50);
    ZVElementDescr* line = zevElmdscr_createLine({-1e12, 0, 0}, {1e12, 1e-3, 0});
    // The scale comes to more than 1e301, and times 1e12 that is beyond the largest double, about
    // 1.8e308. End points that overflow must still give success.
    const DPoint3d origin{0, 0, 0}, delta{1e-300, 1e-300, 0};
    EXPECT_EQ(zevWindow_displayElementDescr(m_window, line, nullptr, 0, 0, 50, 50, &origin, &delta),
              ZV_SUCCESS);
    zevElmdscr_freeAll(&line);
}

// Wires of one colour are stroked together: each still keeps its own colour, and where two cross
// the later one shows, in chain order and in the depth-sorted modes alike.
TEST_F(DisplayTest, WiresStrokedTogetherKeepTheirColoursAndTheirOrder) {
    constexpr int kSide = 101;
    for (int mode : {ZV_RENDER_WIREFRAME, ZV_RENDER_SMOOTH}) {
        zevWindow_destroy(m_window);
        m_window = zevWindow_create(kSide, kSide);
        auto line = [](DPoint3d a, DPoint3d b, std::int32_t rgb) {
            ZVElementDescr* e = zevElmdscr_createLine(a, b);
            e->color = rgb;
            return e;
        };
        ZVElementDescr* cell = zevElmdscr_createCell(
            "CROSS", {line({0, 5, 0}, {10, 5, 0}, 0xFF0000), line({0, 6, 0}, {10, 6, 0}, 0xFF0000),
                      line({5, 0, 0}, {5, 10, 0}, 0x0000FF), line({0, 8, 0}, {10, 8, 0}, 0xFF0000)});
        const DPoint3d origin{0, 0, 0}, delta{10, 10, 0};
        const ZVViewFlags flags = flagsFor(mode);
        ASSERT_EQ(zevWindow_displayElementDescr(m_window, cell, &flags, 0, 0, kSide, kSide, &origin, &delta),
                  ZV_SUCCESS);
        // A channel of the pixel a point of the drawing lands in (the lines cover most of it).
        const double margin = std::max(ZV_DISPLAY_MARGIN_MIN, ZV_DISPLAY_MARGIN_FRACTION * kSide);
        const double scale = (kSide - 2 * margin) / 10;
        auto near = [&](double x, double y, int shift) {
            const int px = int(std::floor(kSide / 2.0 + (x - 5) * scale));
            const int py = int(std::floor(kSide / 2.0 - (y - 5) * scale));
            return channel(zevWindow_pixel(m_window, px, py), shift);
        };
        const struct {
            double x, y;
            bool red;
        } kPlaces[] = {{2, 5, true}, {2, 6, true}, {5, 2, false}, {5, 5, false}, {5, 6, false}, {5, 8, true}};
        for (const auto& place : kPlaces) {
            const int red = near(place.x, place.y, 16), blue = near(place.x, place.y, 0);
            EXPECT_EQ(place.red, red > blue) << "mode " << mode << " at " << place.x << "," << place.y << ": red "
                                             << red << ", blue " << blue;
        }
        zevElmdscr_freeAll(&cell);
    }
}

TEST(WindowTest, SizeAndContentRectangle) {
    EXPECT_EQ(zevWindow_create(-1, 10), nullptr);
    EXPECT_EQ(zevWindow_create(10, ZV_WINDOW_MAX_SIZE + 1), nullptr);
    ZVWindow* w = zevWindow_create(100, 50);
    ASSERT_NE(w, nullptr);
    // Filled with 9s so that a side the call failed to write would show.
    CvsRect r{9, 9, 9, 9};
    ASSERT_EQ(zevWindow_contentRectGetLocal(&r, w), ZV_SUCCESS);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    // The rectangle includes its last column and row, so 100 by 50 ends at 99 and 49.
    EXPECT_EQ(r.right, 99);
    EXPECT_EQ(r.bottom, 49);
    EXPECT_EQ(zevWindow_stride(w) % 4, 0);
    // Four bytes per pixel: 100 pixels need at least 400.
    EXPECT_GE(zevWindow_stride(w), 400);
    EXPECT_EQ(zevWindow_pixel(w, 0, 0), ZV_COLOR_BACKGROUND);
    // Outside the window the answer is 0 and not the background colour, so a caller can't tell it
    // from a black pixel.
    EXPECT_EQ(zevWindow_pixel(w, 100, 0), 0u);
    EXPECT_NE(zevWindow_contentRectGetLocal(&r, nullptr), ZV_SUCCESS);
    zevWindow_destroy(w);
    zevWindow_destroy(nullptr);
}

TEST(WindowTest, ResizeKeepsWhatStillFits) {
    ZVWindow* w = zevWindow_create(10, 10);
    zevWindow_clear(w, 0x336699);
    ASSERT_EQ(zevWindow_resize(w, 20, 5), ZV_SUCCESS);
    EXPECT_EQ(zevWindow_width(w), 20);
    EXPECT_EQ(zevWindow_height(w), 5);
    // Pixels keep their place from the upper left: (9, 4) lies in both the old and the new area,
    // while (15, 2) is new and gets the background.
    EXPECT_EQ(zevWindow_pixel(w, 9, 4), 0x336699u);
    EXPECT_EQ(zevWindow_pixel(w, 15, 2), ZV_COLOR_BACKGROUND);
    EXPECT_NE(zevWindow_resize(w, -3, 5), ZV_SUCCESS);
    ASSERT_EQ(zevWindow_resize(w, 0, 0), ZV_SUCCESS);
    CvsRect r;
    zevWindow_contentRectGetLocal(&r, w);
    // An empty window is allowed; its last column is 0 - 1, so right is smaller than left.
    EXPECT_EQ(r.right, -1);
    zevWindow_destroy(w);
}

TEST(WindowTest, SavesAPng) {
    ZVWindow* w = zevWindow_create(8, 8);
    const auto path = hostnative_test::scratchDir("png") / "w.png";
    ASSERT_EQ(zevWindow_savePng(w, path.string().c_str()), ZV_SUCCESS);
    // A PNG signature alone is 8 bytes, so the file must hold more than that.
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    // The folder "no" does not exist, and saving reports a failure instead of creating it.
    EXPECT_NE(zevWindow_savePng(w, (path.parent_path() / "no" / "w.png").string().c_str()), ZV_SUCCESS);
    zevWindow_destroy(w);
}

// Every cell of the sample library, isometric, as the previews show them; the pictures are for a
// person to look at.
TEST(SampleLibraryRenderTest, EveryCellDrawsInEveryMode) {
    ZVFileP lib = nullptr;
    // Reads the library straight from the file without attaching it, so the test destroys it
    // itself at the end.
    ASSERT_EQ(zevCellLib_read(&lib, hostnative_test::sampleLibrary().string().c_str()), ZV_SUCCESS);
    ZVWindow* w = zevWindow_create(240, 180);
    const RotMatrix iso = isoMatrix();
    Transform t;
    zevTMatrix_fromRMatrix(&t, &iso);
    const struct {
        const char* name;
        ZVViewFlags flags;
        // Kept per mode because the illustration is drawn on the override background; counting
        // against the usual one would take its empty ground for drawing.
        std::uint32_t background;
    } modes[] = {{"wireframe", flagsFor(0), ZV_COLOR_BACKGROUND},
                 {"hiddenline", flagsFor(3), ZV_COLOR_BACKGROUND},
                 {"smooth", flagsFor(6), ZV_COLOR_BACKGROUND},
                 {"illustration", flagsFor(6, true, true), ZV_COLOR_BACKGROUND_OVERRIDE}};
    for (const auto& name : zevFile_cellNames(lib)) {
        ZVElementDescr* cell = nullptr;
        ASSERT_EQ(zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                                     zevUtf8ToUtf16(name).c_str(), lib),
                  ZV_SUCCESS);
        // The lookup gave a copy, so turning it leaves the library's own cell as it was. The range
        // must be taken afterwards, and the four modes share it.
        zevElmdscr_transform(cell, &t);
        DPoint3d low, high, delta;
        ASSERT_EQ(zevElmdscr_computeRange(&low, &high, cell, nullptr), ZV_SUCCESS);
        zevVec_subtractPoint(&delta, &high, &low);
        for (const auto& mode : modes) {
            ASSERT_EQ(zevWindow_displayElementDescr(w, cell, &mode.flags, 0, 0, 240, 180, &low, &delta),
                      ZV_SUCCESS);
            zevWindow_savePng(w, (pictureDir() / (name + "-" + mode.name + ".png")).string().c_str());
            int drawn = 0;
            // Samples every second pixel both ways, 120 by 90 or 10800 in all; more than 20 must
            // differ from the mode's background.
            for (int y = 0; y < 180; y += 2)
                for (int x = 0; x < 240; x += 2) drawn += zevWindow_pixel(w, x, y) != mode.background;
            EXPECT_GT(drawn, 20) << name << " " << mode.name;
        }
        zevElmdscr_freeAll(&cell);
    }
    zevWindow_destroy(w);
    zevFile_destroy(lib);
}

}  // namespace
