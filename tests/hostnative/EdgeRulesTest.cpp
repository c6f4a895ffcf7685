// Which face edges hidden line and illustration draw, the colour of lines on faces, and what the
// display does to save work (repeated wires, interruption).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

using hostnative_test::pictureDir;

constexpr double kPi = 3.141592653589793;
// Brightness (sum of the channels) above which a pixel is a light stroke on the dark background:
// well above the background (0x2B2E33), below a stroke on a pixel boundary at half strength.
constexpr int kStroke = 3 * 0x70;

int brightness(std::uint32_t rgb) { return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF); }

ZVViewFlags flagsFor(int mode, bool illustration = false) {
    ZVViewFlags f = zevView_getDefaultFlags();
    f.renderMode = mode;
    f.overrideBackground = illustration;
    f.renderDisplayEdges = illustration;
    return f;
}

RotMatrix aboutX(double degrees) {
    RotMatrix m;
    zevRMatrix_getIdentity(&m);
    if (degrees != 0) zevRMatrix_rotate(&m, &m, degrees * kPi / 180, 0, 0);
    return m;
}

// A window, a chain turned into view coordinates and drawn fitted to the window, and where points
// of the chain's own coordinates land.
class Scene : public hostnative_test::LiveChainCheck {
protected:
    static constexpr int kWidth = 240, kHeight = 160;

    void SetUp() override {
        LiveChainCheck::SetUp();
        m_window = zevWindow_create(kWidth, kHeight);
    }
    void TearDown() override {
        zevElmdscr_freeAll(&m_chain);
        zevWindow_destroy(m_window);
        LiveChainCheck::TearDown();
    }

    // Takes over `chain`, turns it by `r` and draws it.
    void Draw(ZVElementDescr* chain, const RotMatrix& r, const ZVViewFlags& flags, const std::string& picture) {
        zevElmdscr_freeAll(&m_chain);
        m_chain = chain;
        m_rotation = r;
        Transform t;
        zevTMatrix_fromRMatrix(&t, &r);
        zevElmdscr_transform(m_chain, &t);
        DPoint3d high;
        ASSERT_EQ(zevElmdscr_computeRange(&m_low, &high, m_chain, nullptr), ZV_SUCCESS);
        zevVec_subtractPoint(&m_delta, &high, &m_low);
        ASSERT_EQ(zevWindow_displayElementDescr(m_window, m_chain, &flags, 0, 0, kWidth, kHeight, &m_low, &m_delta),
                  ZV_SUCCESS);
        zevWindow_savePng(m_window, (pictureDir() / (picture + ".png")).string().c_str());
    }

    // The pixel where a point of the chain's own coordinates lands, by the documented fitting rule.
    std::pair<int, int> At(DPoint3d p) const {
        zevRMatrix_multiplyPoint(&p, &m_rotation, &p);
        const double margin = std::max(ZV_DISPLAY_MARGIN_MIN, ZV_DISPLAY_MARGIN_FRACTION * std::min(kWidth, kHeight));
        const double scale = std::min((kWidth - 2 * margin) / m_delta.x, (kHeight - 2 * margin) / m_delta.y);
        return {int(std::floor(kWidth / 2.0 + (p.x - (m_low.x + m_delta.x / 2)) * scale)),
                int(std::floor(kHeight / 2.0 - (p.y - (m_low.y + m_delta.y / 2)) * scale))};
    }
    std::uint32_t Pixel(int x, int y) const { return zevWindow_pixel(m_window, x, y); }
    // The brightest (or, with darkest, the darkest) pixel within one pixel of where p lands.
    int Around(const DPoint3d& p, bool darkest = false) const {
        const auto [x, y] = At(p);
        int best = darkest ? 3 * 255 : 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                best = darkest ? std::min(best, brightness(Pixel(x + dx, y + dy)))
                               : std::max(best, brightness(Pixel(x + dx, y + dy)));
        return best;
    }

    ZVWindow* m_window = nullptr;
    ZVElementDescr* m_chain = nullptr;
    RotMatrix m_rotation{};
    DPoint3d m_low{}, m_delta{};
};

// A tube of 24 flat facets along x, of radius 1 and length 6: a pipe as cell libraries hold one.
ZVElementDescr* makeTube() {
    constexpr int kFacets = 24;
    std::vector<ZVElementDescr*> facets;
    for (int i = 0; i < kFacets; ++i) {
        const double a = 2 * kPi * i / kFacets, b = 2 * kPi * (i + 1) / kFacets;
        facets.push_back(zevElmdscr_createShape({{0, std::cos(a), std::sin(a)},
                                                 {0, std::cos(b), std::sin(b)},
                                                 {6, std::cos(b), std::sin(b)},
                                                 {6, std::cos(a), std::sin(a)}}));
    }
    return zevElmdscr_createCell("TUBE", facets);
}

struct TubeCase {
    const char* name;
    double tilt;  // degrees about the tube's axis
    int mode;
    bool illustration;
};

void PrintTo(const TubeCase& c, std::ostream* os) { *os << c.name; }

class TubeTest : public Scene, public testing::WithParamInterface<TubeCase> {};

// Turned about its own axis, the tube shows as a band along x in every case: its two silhouettes
// are drawn and between them no facet edge shows. In illustration the inside of the band is the
// shading alone, as smooth shading draws it without edges.
TEST_P(TubeTest, ShowsItsOutlineAndNoStripesAlongItsLength) {
    const TubeCase& c = GetParam();
    const std::uint32_t background = c.illustration ? ZV_COLOR_BACKGROUND_OVERRIDE : ZV_COLOR_BACKGROUND;
    std::vector<std::uint32_t> shading;
    const int x = kWidth / 2;
    if (c.illustration) {
        Draw(makeTube(), aboutX(c.tilt), flagsFor(ZV_RENDER_SMOOTH), std::string("tube-") + c.name + "-smooth");
        for (int y = 0; y < kHeight; ++y) shading.push_back(Pixel(x, y));
    }
    Draw(makeTube(), aboutX(c.tilt), flagsFor(c.mode, c.illustration), std::string("tube-") + c.name);
    int first = kHeight, last = -1;
    for (int y = 0; y < kHeight; ++y)
        if (Pixel(x, y) != background) {
            first = std::min(first, y);
            last = std::max(last, y);
        }
    ASSERT_LT(first + 20, last) << "the tube is drawn";
    // Both silhouettes are strokes: bright on the dark background, dark in illustration.
    auto strokeAt = [&](int y0, int y1) {
        int best = c.illustration ? 3 * 255 : 0;
        for (int y = y0; y <= y1; ++y)
            best = c.illustration ? std::min(best, brightness(Pixel(x, y))) : std::max(best, brightness(Pixel(x, y)));
        return c.illustration ? best < 3 * 0x60 : best > kStroke;
    };
    EXPECT_TRUE(strokeAt(first, first + 1)) << "the upper silhouette";
    EXPECT_TRUE(strokeAt(last - 1, last)) << "the lower silhouette";
    // Inside the band, away from the silhouettes: no stroke at all.
    for (int y = first + 3; y <= last - 3; ++y) {
        if (c.illustration)
            EXPECT_EQ(Pixel(x, y), shading[std::size_t(y)]) << "a facet edge at row " << y;
        else
            EXPECT_EQ(Pixel(x, y), ZV_COLOR_BACKGROUND) << "a facet edge at row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, TubeTest,
                         testing::Values(TubeCase{"HiddenLineFromAbove", 0, ZV_RENDER_HIDDENLINE, false},
                                         TubeCase{"HiddenLineTilted20", 20, ZV_RENDER_HIDDENLINE, false},
                                         TubeCase{"HiddenLineTilted52", 52, ZV_RENDER_HIDDENLINE, false},
                                         TubeCase{"HiddenLineFromTheFront", 90, ZV_RENDER_HIDDENLINE, false},
                                         TubeCase{"IllustrationFromAbove", 0, ZV_RENDER_SMOOTH, true},
                                         TubeCase{"IllustrationTilted37", 37, ZV_RENDER_SMOOTH, true}),
                         [](const testing::TestParamInfo<TubeCase>& info) { return std::string(info.param.name); });

using EdgeRuleTest = Scene;

// Wireframe still draws every element as it is: the facet edges stripe the tube.
TEST_F(EdgeRuleTest, WireframeDrawsEveryFacetEdge) {
    Draw(makeTube(), aboutX(20), flagsFor(ZV_RENDER_WIREFRAME), "tube-wireframe");
    const int x = At({3, 0, 0}).first;
    int strokes = 0;
    bool inStroke = false;
    for (int y = 0; y < kHeight; ++y) {
        const bool bright = brightness(Pixel(x, y)) > kStroke;
        strokes += bright && !inStroke;
        inStroke = bright;
    }
    EXPECT_GE(strokes, 10);  // both sides of the tube show through: up to 24 facet edges
}

struct FoldCase {
    const char* name;
    double degrees;  // between the two faces' planes
    bool drawn;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class FoldTest : public Scene, public testing::WithParamInterface<FoldCase> {};

// Two faces sharing an edge, the second turned up about it: the shared edge is drawn only where
// they meet at a real angle. The second face is wound against the first, so the rule does not
// depend on windings agreeing.
TEST_P(FoldTest, TheSharedEdgeIsDrawnOnlyAtARealAngle) {
    const double a = GetParam().degrees * kPi / 180;
    ZVElementDescr* flat = zevElmdscr_createShape({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    ZVElementDescr* turned = zevElmdscr_createShape(
        {{2, 0, 0}, {2, 2, 0}, {2 + 2 * std::cos(a), 2, 2 * std::sin(a)}, {2 + 2 * std::cos(a), 0, 2 * std::sin(a)}});
    Draw(zevElmdscr_createCell("FOLD", {flat, turned}), aboutX(-30), flagsFor(ZV_RENDER_HIDDENLINE),
         std::string("fold-") + GetParam().name);
    EXPECT_EQ(Around({2, 1, 0}) > kStroke, GetParam().drawn) << "the shared edge";
    EXPECT_GT(Around({1, 0, 0}), kStroke) << "a boundary edge";
    EXPECT_GT(Around({0, 1, 0}), kStroke) << "a boundary edge";
}

INSTANTIATE_TEST_SUITE_P(Angles, FoldTest,
                         testing::Values(FoldCase{"Coplanar", 0, false}, FoldCase{"Slight", 10, false},
                                         FoldCase{"Just19", 19, false}, FoldCase{"Just21", 21, true},
                                         FoldCase{"Sharp", 45, true}, FoldCase{"Square", 90, true}),
                         [](const testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

// A plate split into two faces: the split does not show, the outline does; a line on the plate in
// the background's own colour is drawn so that it shows.
TEST_F(EdgeRuleTest, ASplitPlateShowsItsOutlineOnlyAndALineOnItShows) {
    ZVElementDescr* left = zevElmdscr_createShape({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    ZVElementDescr* right = zevElmdscr_createShape({{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}});
    ZVElementDescr* line = zevElmdscr_createLine({0.5, 1.5, 0.001}, {3.5, 1.5, 0.001});
    zevElmdscr_setColor(line, std::int32_t(ZV_COLOR_BACKGROUND));
    RotMatrix top;
    zevRMatrix_getIdentity(&top);
    Draw(zevElmdscr_createCell("PLATE", {left, right, line}), top, flagsFor(ZV_RENDER_HIDDENLINE), "split-plate");
    EXPECT_EQ(Pixel(At({2, 0.5, 0}).first, At({2, 0.5, 0}).second), ZV_COLOR_BACKGROUND) << "the split";
    EXPECT_GT(Around({1, 0, 0}), kStroke) << "the outline";
    EXPECT_GT(Around({2, 1.5, 0}), kStroke) << "the line on the plate";
}

// The display saves the work of what would paint the same pixels again.
class DisplayWorkTest : public hostnative_test::LiveChainCheck {
protected:
    static constexpr int kSide = 120;

    void SetUp() override {
        LiveChainCheck::SetUp();
        m_window = zevWindow_create(kSide, kSide);
    }
    void TearDown() override {
        zevWindow_setInterruptFlag(nullptr);
        zevWindow_destroy(m_window);
        LiveChainCheck::TearDown();
    }
    StatusInt Display(ZVElementDescr* chain, int mode) {
        const ZVViewFlags flags = flagsFor(mode);
        const DPoint3d origin{0, 0, 0}, delta{10, 10, 0};
        return zevWindow_displayElementDescr(m_window, chain, &flags, 0, 0, kSide, kSide, &origin, &delta);
    }
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels.push_back(zevWindow_pixel(m_window, x, y));
        return pixels;
    }

    ZVWindow* m_window = nullptr;
};

// A cell repeating its elements many times looks as the cell holding each once (a crowd of
// overlapping copies would otherwise paint its lines solid and take as long as all of them).
TEST_F(DisplayWorkTest, RepeatedWiresLookAsWiresDrawnOnce) {
    auto cell = [](int copies) {
        std::vector<ZVElementDescr*> parts;
        for (int i = 0; i < copies; ++i) {
            parts.push_back(zevElmdscr_createCircle({5, 5, 0}, 3));
            parts.push_back(zevElmdscr_createLine({0, 0, 0}, {10, 7, 0}));
            parts.push_back(zevElmdscr_createLineString({{1, 9, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {9, 1, 0}}));
        }
        parts.push_back(zevElmdscr_createCircle({5, 5, 0}, 3.2));  // near the others, not the same
        return zevElmdscr_createCell("C", parts);
    };
    for (int mode : {ZV_RENDER_WIREFRAME, ZV_RENDER_HIDDENLINE, ZV_RENDER_SMOOTH}) {
        SCOPED_TRACE(mode);
        ZVElementDescr* once = cell(1);
        ZVElementDescr* many = cell(500);
        ASSERT_EQ(Display(once, mode), ZV_SUCCESS);
        const auto expected = Pixels();
        ASSERT_EQ(Display(many, mode), ZV_SUCCESS);
        EXPECT_EQ(Pixels(), expected);
        zevElmdscr_freeAll(&once);
        zevElmdscr_freeAll(&many);
    }
}

// A raised interrupt flag stops a display part way; lowered, the same display completes.
TEST_F(DisplayWorkTest, ARaisedInterruptFlagStopsTheDisplay) {
    std::vector<ZVElementDescr*> lines;
    for (int i = 0; i < 5000; ++i) lines.push_back(zevElmdscr_createLine({0, i / 500.0, 0}, {10, i / 500.0, 0}));
    ZVElementDescr* chain = zevElmdscr_createCell("LINES", lines);
    std::atomic<bool> interrupt{true};
    zevWindow_setInterruptFlag(&interrupt);
    for (int mode : {ZV_RENDER_WIREFRAME, ZV_RENDER_HIDDENLINE}) {
        EXPECT_EQ(Display(chain, mode), ZV_ERROR_INTERRUPTED) << mode;
        ZVDisplayRecord last;
        ASSERT_TRUE(zevWindow_lastDisplay(&last));
        EXPECT_EQ(last.status, ZV_ERROR_INTERRUPTED);
    }
    interrupt = false;
    EXPECT_EQ(Display(chain, ZV_RENDER_WIREFRAME), ZV_SUCCESS);
    zevElmdscr_freeAll(&chain);
}

}  // namespace
