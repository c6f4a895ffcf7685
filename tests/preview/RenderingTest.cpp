/*
 * Checks what each render mode paints by reading single pixels back from the preview's native
 * window. A test first calls Draw, which builds a fresh control, displays a cube and saves a PNG
 * of the result. It then names model points, which PixelOf turns into window pixels by repeating
 * the projection and the fit, and Around gathers the small square of pixels there. The colour
 * helpers reduce that square to one answer, so a test can tell a stroke, a filled face and bare
 * background apart. PixelOf reads the control and the orientation flag that Draw stores, so Draw
 * must come before any probe.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/Element.h"
#include "tests/preview/PreviewTestSupport.h"
#include "ui/preview/CellLibraryPreviewControl.h"

using namespace PreviewTesting;
using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::VornPlatformNET::Element;
using Mode = CellLibraryPreviewControl::ViewRenderModeEnum;
using View = CellLibraryPreviewControl::ViewRotationEnum;

namespace {

// Splits a colour packed as 0xRRGGBB: 0x123456 gives r 0x12, g 0x34, b 0x56. The masks drop
// whatever sits in the top byte.
struct Rgb {
    int r, g, b;
    explicit Rgb(std::uint32_t v) : r(int(v >> 16) & 0xFF), g(int(v >> 8) & 0xFF), b(int(v) & 0xFF) {}
    int Max() const { return std::max({r, g, b}); }
    int Min() const { return std::min({r, g, b}); }
};

// A 10-unit cube of six faces drawn by the preview in one orientation and render mode; probes
// look at the pixels where given model points land.
class RenderingTest : public PreviewTest {
protected:
    // Returns void because the ASSERT macro inside needs that. The assertion also guards PixelOf,
    // which takes back() of the same list of display calls and needs at least one.
    void Draw(View view, Mode mode) {
        m_control = std::make_shared<CellLibraryPreviewControl>();
        m_control->SetSize({200, 200});
        m_control->SetViewRotation(view);
        m_control->SetRenderMode(mode);
        m_control->SetElement(std::make_shared<Element>(MakeBox(10, 10, 10)));
        ASSERT_FALSE(m_control->GetDisplayCalls().empty());
        m_isometric = view == View::ISO;
        const auto dir = std::filesystem::path(OLV_TEST_OUTPUT_DIR) / "preview" / "rendering";
        std::filesystem::create_directories(dir);
        // Gives names such as iso-smooth.png; an orientation other than ISO is filed under "top".
        const std::string name = std::string(m_isometric ? "iso" : "top") + "-" + ModeName(mode) + ".png";
        EXPECT_EQ(zevWindow_savePng(m_control->GetNativeDialog(), (dir / name).string().c_str()), ZV_SUCCESS);
    }
    void TearDown() override {
        // Releases the control, and with it the hold on its window, before the base fixture tears
        // down what it set up.
        m_control.reset();
        PreviewTest::TearDown();
    }

    static const char* ModeName(Mode mode) {
        switch (mode) {
            case Mode::HIDDENLINE: return "hiddenline";
            case Mode::ILLUSTRATION: return "illustration";
            case Mode::SMOOTH: return "smooth";
            default: return "wireframe";
        }
    }

    // Where a model point is drawn: turned as the orientation turns it (isometric: Rx(-pi/4)
    // Rz(pi/4)), then fitted into the window as the host fits the range it was given.
    std::pair<int, int> PixelOf(double x, double y, double z) const {
        // The sine and cosine of pi/4 are both sqrt(0.5), and their product is the 0.5 used for
        // sy. The point (10, 5, 0) gives sx = 3.54 and sy = 7.5. From the top, x and y pass
        // through unchanged and z plays no part.
        const double h = std::sqrt(0.5);
        double sx = x, sy = y;
        if (m_isometric) {
            sx = h * x - h * y;
            sy = 0.5 * x + 0.5 * y + h * z;
        }
        const auto& call = m_control->GetDisplayCalls().back();
        const double w = call.rect.Width, ht = call.rect.Height;
        // Must match the margin the host applies, or every probe lands beside its target. A 200 by
        // 200 rect gives max(2, 10) = 10, which leaves 180 pixels for the model in each direction.
        const double margin = std::max(2.0, 0.05 * std::min(w, ht));
        // The smaller of the two ratios keeps the proportions and lets the whole range fit; the
        // other direction gets spare room, shared evenly by centring on cx and cy.
        const double scale = std::min((w - 2 * margin) / call.delta.X, (ht - 2 * margin) / call.delta.Y);
        const double cx = call.origin.X + call.delta.X / 2, cy = call.origin.Y + call.delta.Y / 2;
        // The vertical term is subtracted because pixel rows grow downwards while sy grows
        // upwards.
        return {int(std::lround(call.rect.X + w / 2 + (sx - cx) * scale)),
                int(std::lround(call.rect.Y + ht / 2 - (sy - cy) * scale))};
    }
    // The pixels within `radius` of where the point lands.
    std::vector<Rgb> Around(double x, double y, double z, int radius = 2) const {
        const auto [px, py] = PixelOf(x, y, z);
        std::vector<Rgb> pixels;
        // Collects a square of (2 * radius + 1) squared pixels, 25 for the default radius, so a
        // probe still meets a thin stroke when rounding puts it a pixel off.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                pixels.emplace_back(zevWindow_pixel(m_control->GetNativeDialog(), px + dx, py + dy));
        return pixels;
    }
    // A pixel inside the margin that the fit leaves around the cube, so it shows the bare
    // background.
    std::uint32_t Corner() const { return zevWindow_pixel(m_control->GetNativeDialog(), 1, 1); }

    static bool AllAre(const std::vector<Rgb>& pixels, std::uint32_t rgb) {
        const Rgb want(rgb);
        return std::all_of(pixels.begin(), pixels.end(),
                           [&](const Rgb& p) { return p.r == want.r && p.g == want.g && p.b == want.b; });
    }
    // Compares with the first pixel, so it says that the colour is even but not which colour it
    // is. Bare background passes too, which is why the tests of filled faces pair it with AllAre.
    static bool Uniform(const std::vector<Rgb>& pixels) {
        return std::all_of(pixels.begin(), pixels.end(), [&](const Rgb& p) {
            return p.r == pixels[0].r && p.g == pixels[0].g && p.b == pixels[0].b;
        });
    }
    // Ranks a pixel by its weakest channel, so only one that is light in all three scores high:
    // pure blue counts as 0, white as 255.
    static int Brightest(const std::vector<Rgb>& pixels) {
        int best = 0;
        for (const auto& p : pixels) best = std::max(best, p.Min());
        return best;
    }
    // The mirror of Brightest: ranks by the strongest channel, so a low result needs a pixel that
    // is dark in all three.
    static int Darkest(const std::vector<Rgb>& pixels) {
        int best = 255;
        for (const auto& p : pixels) best = std::min(best, p.Max());
        return best;
    }

    std::shared_ptr<CellLibraryPreviewControl> m_control;
    bool m_isometric = false;
};

// Points of the cube: the middle of an edge hidden behind the front faces, the middle of a
// visible edge, the centre of a visible face clear of every edge.
constexpr double kHiddenEdge[3] = {10, 5, 0};
// Projects to (0, 3.54), on the vertical edge where the faces x = 0 and y = 0 meet.
constexpr double kVisibleEdge[3] = {0, 0, 5};
// Projects to (3.54, 6.04). The hidden edge's point lands at (3.54, 7.5), over the same face y = 0
// but higher up, so the two probes see different pixels.
constexpr double kFrontFace[3] = {5, 0, 5};


}  // namespace

TEST_F(RenderingTest, WireframeShowsHiddenEdges) {
    Draw(View::ISO, Mode::WIREFRAME);
    EXPECT_GT(Brightest(Around(kHiddenEdge[0], kHiddenEdge[1], kHiddenEdge[2])), 0x90) << "hidden edge drawn";
    EXPECT_TRUE(AllAre(Around(kFrontFace[0], kFrontFace[1], kFrontFace[2]), ZV_COLOR_BACKGROUND)) << "faces unfilled";
    EXPECT_EQ(Corner(), ZV_COLOR_BACKGROUND);
}

TEST_F(RenderingTest, HiddenLineHidesWhatLiesBehindTheFaces) {
    Draw(View::ISO, Mode::HIDDENLINE);
    EXPECT_TRUE(AllAre(Around(kHiddenEdge[0], kHiddenEdge[1], kHiddenEdge[2]), ZV_COLOR_BACKGROUND))
        << "hidden edge covered";
    EXPECT_GT(Brightest(Around(kVisibleEdge[0], kVisibleEdge[1], kVisibleEdge[2])), 0x90) << "visible edge drawn";
    EXPECT_TRUE(AllAre(Around(kFrontFace[0], kFrontFace[1], kFrontFace[2]), ZV_COLOR_BACKGROUND))
        << "faces filled with the background";
}

TEST_F(RenderingTest, SmoothFillsTheFacesWithoutEdges) {
    Draw(View::ISO, Mode::SMOOTH);
    const auto face = Around(kFrontFace[0], kFrontFace[1], kFrontFace[2]);
    EXPECT_TRUE(Uniform(face)) << "flat shading";
    EXPECT_FALSE(AllAre(face, ZV_COLOR_BACKGROUND)) << "face filled";
    const auto hidden = Around(kHiddenEdge[0], kHiddenEdge[1], kHiddenEdge[2]);
    EXPECT_TRUE(Uniform(hidden)) << "hidden edge covered by the shaded face";
    EXPECT_FALSE(AllAre(hidden, ZV_COLOR_BACKGROUND));
    // No edge stroke brighter than the face colour along a visible edge.
    const Rgb faceColour(ZV_COLOR_FACE);
    // The probe straddles two faces that may be shaded differently, so it sets an upper limit on
    // brightness instead of asking for one even colour.
    for (const auto& p : Around(kVisibleEdge[0], kVisibleEdge[1], kVisibleEdge[2]))
        EXPECT_LE(p.Max(), faceColour.Max()) << "an edge was stroked";
    EXPECT_EQ(Corner(), ZV_COLOR_BACKGROUND);
}

TEST_F(RenderingTest, IllustrationShadesOnWhiteWithEdges) {
    Draw(View::ISO, Mode::ILLUSTRATION);
    EXPECT_EQ(Corner(), ZV_COLOR_BACKGROUND_OVERRIDE);
    const auto face = Around(kFrontFace[0], kFrontFace[1], kFrontFace[2]);
    EXPECT_TRUE(Uniform(face));
    EXPECT_FALSE(AllAre(face, ZV_COLOR_BACKGROUND_OVERRIDE)) << "face filled";
    EXPECT_LT(Darkest(Around(kVisibleEdge[0], kVisibleEdge[1], kVisibleEdge[2])), 0x70) << "edge drawn dark";
}

TEST_F(RenderingTest, FromTheTopTheCubeIsASquare) {
    struct Case {
        Mode mode;
        bool filled;
        std::uint32_t background;
    };
    const Case cases[] = {
        {Mode::WIREFRAME, false, ZV_COLOR_BACKGROUND},
        {Mode::HIDDENLINE, false, ZV_COLOR_BACKGROUND},
        {Mode::SMOOTH, true, ZV_COLOR_BACKGROUND},
        {Mode::ILLUSTRATION, true, ZV_COLOR_BACKGROUND_OVERRIDE},
    };
    for (const auto& c : cases) {
        Draw(View::TOP, c.mode);
        // The centre of the top face, with a wider square of 81 pixels, since no edge comes near
        // it in this view.
        const auto centre = Around(5, 5, 10, 4);
        EXPECT_TRUE(Uniform(centre)) << ModeName(c.mode);
        // One comparison serves both kinds of mode: unfilled modes must show pure background here,
        // filled ones must not.
        EXPECT_EQ(AllAre(centre, c.background), !c.filled) << ModeName(c.mode);
        EXPECT_EQ(Corner(), c.background) << ModeName(c.mode);
        // The square's sides: stroked in the modes that draw edges. A side lies on a pixel boundary,
        // and the wireframe strokes the sides that coincide there once (two rows at half strength).
        if (c.mode != Mode::SMOOTH) {
            // The middle of the side y = 0. A radius of 1 is enough to take in the rows on both
            // sides of the pixel boundary.
            const int brightest = Brightest(Around(5, 0, 10, 1));
            const int darkest = Darkest(Around(5, 0, 10, 1));
            // The limit is 0x78 and not the 0x90 of the isometric tests because half of a full
            // 0xFF is about 0x80, which would miss the higher one.
            EXPECT_TRUE(c.mode == Mode::ILLUSTRATION ? darkest < 0x70 : brightest > 0x78) << ModeName(c.mode);
        }
    }
}
