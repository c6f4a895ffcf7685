/*
 * Checks a preview control that draws native element chains into a native window of its own. A
 * draw passes from the control to the native display function, which fills the window's pixels,
 * and the control adds an entry with the arguments and the status to its list of calls. The tests
 * look at both ends, the pixels and the records, and then at how the pixels reach a painted form
 * or panel. The fixture supplies a sized preview, a chain and the box around that chain, and it
 * compares the number of live chains before and after a test to find leaks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/host/ElementPreview.h"
#include "platform/host/ViewInformation.h"
#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/ZvGeometry.h"

using namespace Corvane::VornPlatformNET;
using Corvane::GeometryNET::DMatrix3d;
using Point = Corvane::GeometryNET::DPoint3d;
using System::Drawing::Rectangle;

namespace {

// Reads row by row, so pixel (x, y) lands at index y * width + x; in a window 120 wide, (3, 2) is
// at 243.
std::vector<std::uint32_t> Pixels(ZVWindow* window) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < zevWindow_height(window); ++y)
        for (int x = 0; x < zevWindow_width(window); ++x) pixels.push_back(zevWindow_pixel(window, x, y));
    return pixels;
}

// Stops at the end of the shorter list and does not count a difference in length, so 0 means equal
// pictures only for windows of the same size.
int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
}

// A preview of a given size and an L-shaped chain to draw in it, with its range.
class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        // Taken before the chain is made, so that TearDown can expect the same number after
        // freeing it; a copy left behind by a test makes that check fail.
        m_live = zevElmdscr_liveCount();
        m_preview.SetSize({120, 80});
        m_chain = zevElmdscr_createLineString({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}});
        ASSERT_NE(m_chain, nullptr);
        ::DPoint3d low, high;
        // Without a rotation the box is that of the points themselves, from (0,0,0) to (40,20,0),
        // which makes the delta 40 by 20 by 0.
        ASSERT_EQ(zevElmdscr_computeRange(&low, &high, m_chain, nullptr), ZV_SUCCESS);
        m_origin = {low.x, low.y, low.z};
        m_delta = {high.x - low.x, high.y - low.y, high.z - low.z};
    }
    void TearDown() override {
        zevElmdscr_freeAll(&m_chain);
        EXPECT_EQ(zevElmdscr_liveCount(), m_live);
    }
    // Draws over the whole control with the last flag off. The origin and delta are read from the
    // fixture at the time of the call, so a test that turns the drawing has to update them first.
    int Display(ElementPreview& preview, ZVElementDescr* ed, const ViewFlags& flags,
                const DMatrix3d* rotation = nullptr) {
        return preview.DisplayZVElementDescr(ed, flags, {0, 0, preview.GetWidth(), preview.GetHeight()}, rotation,
                                             m_origin, m_delta, false);
    }

    ElementPreview m_preview;
    ZVElementDescr* m_chain = nullptr;
    Point m_origin;
    Point m_delta;

private:
    int m_live = 0;
};

TEST(ViewFlagsDefaults, AreWireframeWithoutExtras) {
    const ViewFlags flags = ViewInformation::GetDefaultFlags();
    EXPECT_EQ(flags.GetRenderMode(), 0);
    EXPECT_FALSE(flags.GetOverrideBackground());
    EXPECT_FALSE(flags.GetRenderDisplayEdges());
    EXPECT_EQ(flags, ViewFlags());
    // The changes go to a copy, so the final comparison can still use the untouched defaults.
    ViewFlags changed = flags;
    changed.SetRenderMode(6);
    changed.SetOverrideBackground(true);
    changed.SetRenderDisplayEdges(true);
    EXPECT_EQ(changed.ToNative().renderMode, 6);
    EXPECT_TRUE(changed.ToNative().overrideBackground);
    EXPECT_TRUE(changed.ToNative().renderDisplayEdges);
    EXPECT_FALSE(changed == flags);
}

TEST_F(PreviewTest, TheNativeWindowFollowsTheControlsSize) {
    ElementPreview fresh;
    // The native window exists from construction on, before the control has a parent or is given a
    // size.
    ASSERT_NE(fresh.GetNativeDialog(), nullptr);
    EXPECT_EQ(zevWindow_width(fresh.GetNativeDialog()), fresh.GetClientSize().Width);
    EXPECT_EQ(zevWindow_height(fresh.GetNativeDialog()), fresh.GetClientSize().Height);

    // The lambdas capture nothing and so convert to plain function pointers. The loop starts every
    // case at 120 by 80, which is where the height of 80 after SetWidth(90) comes from.
    const struct {
        const char* how;
        void (*change)(ElementPreview&);
        int width, height;
    } cases[] = {
        {"SetSize", [](ElementPreview& p) { p.SetSize({200, 150}); }, 200, 150},
        {"SetBounds", [](ElementPreview& p) { p.SetBounds(5, 5, 64, 32); }, 64, 32},
        {"SetWidth", [](ElementPreview& p) { p.SetWidth(90); }, 90, 80},
        {"shrunk to nothing", [](ElementPreview& p) { p.SetSize({0, 0}); }, 0, 0},
        {"a border takes its share",
         [](ElementPreview& p) {
             // The single border takes one pixel on each side, so the client area is 100 - 2 = 98
             // by 50 - 2 = 48.
             p.SetBorderStyle(System::Windows::Forms::BorderStyle::FixedSingle);
             p.SetSize({100, 50});
         },
         98, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ElementPreview preview;
        preview.SetSize({120, 80});
        c.change(preview);
        EXPECT_EQ(zevWindow_width(preview.GetNativeDialog()), c.width);
        EXPECT_EQ(zevWindow_height(preview.GetNativeDialog()), c.height);
        CvsRect content{};
        EXPECT_EQ(zevWindow_contentRectGetLocal(&content, preview.GetNativeDialog()), ZV_SUCCESS);
        // Right and bottom name the last pixel inside, not one past it: a width of 200 gives 199,
        // and the window shrunk to nothing gives -1.
        EXPECT_EQ(content.right, c.width - 1);
        EXPECT_EQ(content.bottom, c.height - 1);
    }
}

TEST_F(PreviewTest, TheNativeWindowHasItsNewSizeWhenResizeHandlersRun) {
    struct Probe : ElementPreview {
        // Still -1 at the end if the override was not called, which no real width can be mistaken
        // for.
        int seenWidth = -1;
        void OnResize(const System::EventArgs& e) override {
            // The base class runs first, so the width is read at the point where code following
            // the base call would rely on it.
            ElementPreview::OnResize(e);
            seenWidth = zevWindow_width(GetNativeDialog());
        }
    } probe;
    probe.SetSize({77, 33});
    EXPECT_EQ(probe.seenWidth, 77);
}

TEST_F(PreviewTest, DisplayDrawsIntoTheNativeWindowAndRecordsTheCall) {
    const auto before = Pixels(m_preview.GetNativeDialog());
    ViewFlags flags = ViewInformation::GetDefaultFlags();
    flags.SetRenderMode(3);
    // Unlike the full area of 120 by 80, these values are all different, so a mixed-up or ignored
    // field shows in the records below.
    const Rectangle rect{10, 5, 100, 70};
    EXPECT_EQ(m_preview.DisplayZVElementDescr(m_chain, flags, rect, nullptr, m_origin, m_delta, true), ZV_SUCCESS);
    EXPECT_GT(Differences(before, Pixels(m_preview.GetNativeDialog())), 0);

    ASSERT_EQ(m_preview.GetDisplayCalls().size(), 1u);
    // This refers into the preview's own list, so the checks on it have to stay ahead of
    // ClearDisplayCalls.
    const auto& call = m_preview.GetDisplayCalls()[0];
    EXPECT_EQ(call.descriptor, m_chain);
    EXPECT_EQ(call.flags, flags);
    EXPECT_EQ(call.rect, rect);
    EXPECT_FALSE(call.hasRotation);
    EXPECT_EQ(call.origin, m_origin);
    EXPECT_EQ(call.delta, m_delta);
    EXPECT_TRUE(call.flag);
    EXPECT_EQ(call.status, ZV_SUCCESS);

    // The latest native call is not looked up by window, so it has to be read before another
    // preview draws; its window field ties it to this one.
    ZVDisplayRecord native{};
    ASSERT_TRUE(zevWindow_lastDisplay(&native));
    EXPECT_EQ(native.window, m_preview.GetNativeDialog());
    EXPECT_EQ(native.descriptor, m_chain);
    EXPECT_EQ(native.flags.renderMode, 3);
    EXPECT_EQ(native.x, 10);
    EXPECT_EQ(native.width, 100);
    EXPECT_EQ(native.delta.x, m_delta.X);

    // The list belongs to one control: a draw in m_preview leaves that of another preview empty.
    ElementPreview other;
    EXPECT_TRUE(other.GetDisplayCalls().empty());
    m_preview.ClearDisplayCalls();
    EXPECT_TRUE(m_preview.GetDisplayCalls().empty());
}

TEST_F(PreviewTest, TheFlagsChooseTheBackground) {
    ViewFlags light;
    light.SetRenderMode(6);
    light.SetOverrideBackground(true);
    light.SetRenderDisplayEdges(true);
    const struct {
        const char* what;
        ViewFlags flags;
        std::uint32_t corner;
    } cases[] = {
        {"default", ViewInformation::GetDefaultFlags(), ZV_COLOR_BACKGROUND},
        {"illustration", light, ZV_COLOR_BACKGROUND_OVERRIDE},
    };
    // Both cases draw into the same preview, so the second passes only if a draw fills the
    // background anew. The corner pixel is one the chain leaves uncovered.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Display(m_preview, m_chain, c.flags), ZV_SUCCESS);
        EXPECT_EQ(zevWindow_pixel(m_preview.GetNativeDialog(), 0, 0), c.corner);
    }
}

TEST_F(PreviewTest, ARotationTurnsTheDrawingNotTheDescriptor) {
    RotMatrix quarter;
    zevRMatrix_getIdentity(&quarter);
    // A quarter turn about the z axis, which swaps the extents of the chain: 40 by 20 becomes 20
    // by 40.
    zevRMatrix_rotate(&quarter, &quarter, 0, 0, fc_pi / 2);
    DMatrix3d rotation;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rotation.M[r][c] = quarter.form3d[r][c];

    // The box of the turned chain, as the caller gives it in turned coordinates.
    ::DPoint3d low, high;
    ASSERT_EQ(zevElmdscr_computeRange(&low, &high, m_chain, &quarter), ZV_SUCCESS);
    // Replaces the box from SetUp, so that this draw and the reference draw below are fitted to
    // the same turned box.
    m_origin = {low.x, low.y, low.z};
    m_delta = {high.x - low.x, high.y - low.y, high.z - low.z};
    const auto flags = ViewInformation::GetDefaultFlags();
    ASSERT_EQ(Display(m_preview, m_chain, flags, &rotation), ZV_SUCCESS);
    const auto turned = Pixels(m_preview.GetNativeDialog());
    EXPECT_EQ(m_preview.GetDisplayCalls().back().rotation, rotation);
    EXPECT_TRUE(m_preview.GetDisplayCalls().back().hasRotation);

    // The reference turns a copy of the chain itself and draws it without a rotation; turning at
    // display time must give the same picture.
    ZVElementDescr* copy = nullptr;
    ASSERT_EQ(zevElmdscr_duplicate(&copy, m_chain), ZV_SUCCESS);
    Transform transform;
    zevTMatrix_fromRMatrix(&transform, &quarter);
    zevElmdscr_transform(copy, &transform);
    ElementPreview reference;
    // Equal sizes are needed for the pixel comparison, which would otherwise stop at the shorter
    // list.
    reference.SetSize(m_preview.GetSize());
    ASSERT_EQ(Display(reference, copy, flags), ZV_SUCCESS);
    // The pixels are already in the window, so the copy can go now; kept, it would upset the live
    // count in TearDown.
    zevElmdscr_freeAll(&copy);
    EXPECT_EQ(Differences(turned, Pixels(reference.GetNativeDialog())), 0);

    ::DPoint3d unturnedLow, unturnedHigh;
    zevElmdscr_computeRange(&unturnedLow, &unturnedHigh, m_chain, nullptr);
    // Had the draw turned the chain in place, its x extent would be 20 and the high x could not be
    // 40.
    EXPECT_EQ(unturnedHigh.x, 40.0) << "the caller's descriptor is not changed";
}

TEST_F(PreviewTest, ANullDescriptorDrawsNothingButIsRecorded) {
    const auto before = Pixels(m_preview.GetNativeDialog());
    EXPECT_NE(Display(m_preview, nullptr, ViewInformation::GetDefaultFlags()), ZV_SUCCESS);
    DMatrix3d identity;
    // The call with a rotation is tried as well, since the null has to be handled there too.
    EXPECT_NE(Display(m_preview, nullptr, ViewInformation::GetDefaultFlags(), &identity), ZV_SUCCESS);
    EXPECT_EQ(Differences(before, Pixels(m_preview.GetNativeDialog())), 0);
    // Failed calls are recorded along with their status, so a caller can see that a draw was
    // attempted.
    ASSERT_EQ(m_preview.GetDisplayCalls().size(), 2u);
    EXPECT_NE(m_preview.GetDisplayCalls()[1].status, ZV_SUCCESS);
}

TEST_F(PreviewTest, TheRecordKeepsTheLatestCallsOnly) {
    // Goes past the limit by 10 to force old entries out. The last call alone gets the chain,
    // which makes it recognisable among the null ones.
    const std::size_t calls = ElementPreview::kMaxDisplayCalls + 10;
    for (std::size_t i = 0; i < calls; ++i)
        Display(m_preview, i + 1 == calls ? m_chain : nullptr, ViewInformation::GetDefaultFlags());
    const auto& record = m_preview.GetDisplayCalls();
    EXPECT_LE(record.size(), ElementPreview::kMaxDisplayCalls);
    // The lower bound leaves room for dropping old entries in bulk instead of one at a time.
    EXPECT_GE(record.size(), ElementPreview::kMaxDisplayCalls / 2);
    EXPECT_EQ(record.back().descriptor, m_chain) << "the latest call is the last one recorded";
    EXPECT_EQ(record.back().status, ZV_SUCCESS);
}

TEST_F(PreviewTest, PaintingAWindowShowsThePreviewsPixels) {
    System::Windows::Forms::Panel window;
    window.SetSize({200, 160});
    auto preview = std::make_shared<ElementPreview>();
    preview->SetBounds(30, 20, 120, 80);
    window.GetControls().Add(preview);
    ASSERT_EQ(Display(*preview, m_chain, ViewInformation::GetDefaultFlags()), ZV_SUCCESS);

    const std::filesystem::path dir = OLV_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "host-preview-window.png").string();
    window.SavePng(file);
    const auto picture = System::Drawing::Bitmap::FromPng(file);
    ASSERT_EQ(picture->GetWidth(), 200);
    int matching = 0;
    int drawn = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Pixel (x, y) of the preview appears at (30 + x, 20 + y) in the panel, because of the
            // bounds set above.
            const std::uint32_t native = zevWindow_pixel(preview->GetNativeDialog(), x, y);
            const auto shown = picture->GetPixel(30 + x, 20 + y);
            // Packs the channels as the native window does, red highest: 1, 2, 3 becomes 0x010203.
            // The cast keeps the shift in unsigned arithmetic.
            matching += ((std::uint32_t(shown.R) << 16) | (shown.G << 8) | shown.B) == native;
            drawn += native != ZV_COLOR_BACKGROUND;
        }
    }
    // Guards the match below: two blank pictures would agree as well.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(matching, 120 * 80);
    // (5, 5) lies left of and above the preview, so the panel's own colour must be untouched
    // there.
    const auto outside = picture->GetPixel(5, 5);
    EXPECT_EQ(outside, window.GetBackColor());
}

TEST_F(PreviewTest, ADrawOutsideAPaintIsRepaintedInItsWindowAndOneDuringAPaintDamagesNothing) {
    System::Windows::Forms::Form window;
    window.SetSize({200, 120});
    // The handler below captures this pointer by reference. A copy stored in the preview's own
    // handler would make the preview keep itself alive.
    auto preview = std::make_shared<ElementPreview>();
    preview->SetBounds(10, 10, 120, 80);
    const ViewFlags flags = ViewInformation::GetDefaultFlags();
    // As the preview controls do: they draw when they paint.
    preview->AddPaint(System::Windows::Forms::PaintEventHandler::FromCallable(
        [&](System::Object*, System::Windows::Forms::PaintEventArgs&) { Display(*preview, m_chain, flags); }));
    window.GetControls().Add(preview);
    window.Show();
    System::Drawing::Bitmap pixels(200, 120);
    // Painting runs the handler, which draws. If that draw marked the preview as damaged again,
    // the window would have to repaint without end.
    window.PaintDamaged(pixels);
    EXPECT_FALSE(window.HasDamage()) << "the draw of the paint itself asks for no further paint";
    Display(*preview, m_chain, flags);
    // The damage is given in window coordinates and covers the preview's bounds, not the whole
    // form.
    EXPECT_EQ(window.GetDamagedRectangles(), std::vector<Rectangle>{(Rectangle{10, 10, 120, 80})});
}

}  // namespace
