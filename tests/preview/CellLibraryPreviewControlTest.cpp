/*
 * Checks the cell library control, which draws an element through a turned copy that it keeps
 * between draws. The tests tell a reused copy from a rebuilt one by scaling the element's own
 * descriptor in place: the old extents at the next draw mean reuse, the new ones a rebuild. Live
 * chains are counted along the way, normally two while something is drawn, the element's and the
 * cached copy. The remaining tests cover view flags, trace lines, teardown, painting styles and
 * the conversion of the window's content rectangle into a target rectangle.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Panel.h"
#include "platform/host/Element.h"
#include "platform/host/ViewInformation.h"
#include "tests/preview/PreviewTestSupport.h"
#include "ui/preview/CellLibraryPreviewControl.h"
#include "ui/preview/FittedDisplay.h"

using namespace PreviewTesting;
using Point = Corvane::GeometryNET::DPoint3d;
using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::VornPlatformNET::Element;
using Corvane::VornPlatformNET::ViewFlags;
using Corvane::VornPlatformNET::ViewInformation;
using Mode = CellLibraryPreviewControl::ViewRenderModeEnum;
using View = CellLibraryPreviewControl::ViewRotationEnum;

namespace {

// Scales a chain in place about the origin.
void Scale(ZVElementDescr* chain, double factor) {
    Transform t = {{{factor, 0, 0, 0}, {0, factor, 0, 0}, {0, 0, factor, 0}}};
    // A failed assertion leaves only this helper, not the test that called it, so the test goes on
    // with an unscaled chain.
    ASSERT_EQ(zevElmdscr_transform(chain, &t), ZV_SUCCESS);
}

class CellLibraryPreviewTest : public PreviewControlTest<CellLibraryPreviewControl> {
protected:
    void SetUp() override {
        PreviewControlTest::SetUp();
        // The extents all differ, so a view that exchanges axes shows in the order of the delta's
        // values.
        m_box = std::make_shared<Element>(MakeBox(10, 20, 30));
    }
    void TearDown() override {
        m_box.reset();
        PreviewControlTest::TearDown();
    }
    // The box's own descriptor, held by its element.
    ZVElementDescr* BoxDescriptor() const { return m_box->GetElementHandle()->GetElementDescrP(); }

    std::shared_ptr<Element> m_box;
};


}  // namespace

TEST_F(CellLibraryPreviewTest, StartsInIsometricIllustrationWithDrawingOn) {
    EXPECT_EQ(m_control->GetViewRotation(), View::ISO);
    EXPECT_EQ(m_control->GetRenderMode(), Mode::ILLUSTRATION);
    EXPECT_FALSE(m_control->GetDisableDraws());
}

TEST_F(CellLibraryPreviewTest, WithoutAnElementNothingDraws) {
    // These setters run with nothing to draw; the values must still be stored, as the getters
    // confirm below.
    m_control->SetViewRotation(View::TOP);
    m_control->SetRenderMode(Mode::SMOOTH);
    m_control->SetDisableDraws(false);
    for (int msg : {15, 71, 641}) m_control->SendMessage(msg);
    m_control->SetSize({80, 40});
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(m_control->GetViewRotation(), View::TOP);
    EXPECT_EQ(m_control->GetRenderMode(), Mode::SMOOTH);
    EXPECT_EQ(LiveCopies(), 1) << "only the fixture's element, never given to the control";
}

TEST_F(CellLibraryPreviewTest, FirstDrawFitsTheTurnedCopyIntoTheWholeWindow) {
    m_control->SetElement(m_box);
    ASSERT_EQ(Draws(), 1);
    const auto& call = LastDraw();
    // Content rectangle (0, 0, 99, 49), inclusive, of a 100 x 50 control.
    EXPECT_EQ(call.rect, (System::Drawing::Rectangle{0, 0, 100, 50}));
    // The display gets no rotation, because the turn is already in the copy's geometry.
    EXPECT_FALSE(call.hasRotation);
    EXPECT_FALSE(call.flag);
    EXPECT_NE(call.descriptor, BoxDescriptor()) << "the element's own descriptor must not be drawn";
    // Isometric: x' = h(x - y), y' = (x + y) / 2 + h z, z' = -(x + y) / 2 + h z.
    const double h = std::sqrt(0.5);
    // The box spans 0 to 10, 0 to 20 and 0 to 30. x' is smallest at x = 0, y = 20, which gives
    // -20h, and largest at x = 10, y = 0, which gives 10h, so it spans 30h. z' is smallest at x =
    // 10, y = 20, z = 0, which gives -15, and largest at 30h.
    ExpectPoint(call.origin, {-20 * h, 0, -15}, "origin");
    // y' runs from 0 to (10 + 20) / 2 + 30h, about 36.2, and z' from -15 to 30h, which is the same
    // length.
    ExpectPoint(call.delta, {30 * h, 15 + 30 * h, 15 + 30 * h}, "delta");
    EXPECT_EQ(call.status, ZV_SUCCESS);
    EXPECT_EQ(LiveCopies(), 2) << "the element's chain and one cached copy";
}

// Each of these draws the cached copy again. The element's descriptor is doubled in size after
// the first draw: a copy made afresh would show it.
TEST_F(CellLibraryPreviewTest, RepaintsResizesMessagesAndModeChangesReuseTheCachedCopy) {
    struct Case {
        const char* name;
        std::function<void(CellLibraryPreviewControl&)> act;
        // How many draws act must add by itself; the loop compares differences, so the cases do
        // not depend on a total.
        int draws;
    };
    // WM_PAINT counts two because the paint handler and the message handler each draw. Setting the
    // orientation already in use, or enabling drawing that is already enabled, still draws once
    // but must not rebuild the copy.
    const std::vector<Case> cases = {
        {"WM_PAINT (paint handler, then message handler)", [](auto& c) { c.SendMessage(15); }, 2},
        {"WM_WINDOWPOSCHANGED", [](auto& c) { c.SendMessage(71); }, 1},
        {"WM_IME_SETCONTEXT", [](auto& c) { c.SendMessage(641); }, 1},
        {"resize", [](auto& c) { c.SetSize({140, 70}); }, 1},
        {"hidden line", [](auto& c) { c.SetRenderMode(Mode::HIDDENLINE); }, 1},
        {"smooth", [](auto& c) { c.SetRenderMode(Mode::SMOOTH); }, 1},
        {"wireframe", [](auto& c) { c.SetRenderMode(Mode::WIREFRAME); }, 1},
        {"illustration", [](auto& c) { c.SetRenderMode(Mode::ILLUSTRATION); }, 1},
        {"same orientation again", [](auto& c) { c.SetViewRotation(View::TOP); }, 1},
        {"drawing switched on again", [](auto& c) { c.SetDisableDraws(false); }, 1},
    };
    // The top view leaves the box unturned, so the expected delta is simply its extents. It is set
    // before the element, so the first copy is already made in this orientation.
    m_control->SetViewRotation(View::TOP);
    m_control->SetElement(m_box);
    ASSERT_EQ(Draws(), 1);
    Scale(BoxDescriptor(), 2);
    for (const auto& c : cases) {
        const int before = Draws();
        c.act(*m_control);
        EXPECT_EQ(Draws() - before, c.draws) << c.name;
        ExpectPoint(LastDraw().delta, {10, 20, 30}, c.name);
        // Two chains after every case: a draw that made a further copy and kept it would raise the
        // count.
        EXPECT_EQ(LiveCopies(), 2) << c.name;
    }
    // Any other message gets no draw from the message handler.
    const int before = Draws();
    // 0x46 is next to 71 (0x47), and 0x280 and 0x282 lie on either side of 641 (0x281), so a range
    // test in place of exact values would show up as a draw.
    for (int msg : {0x3, 0x5, 0x14, 0x18, 0x46, 0x280, 0x282}) m_control->SendMessage(msg);
    EXPECT_EQ(Draws(), before);
}

TEST_F(CellLibraryPreviewTest, ResizeDrawsIntoTheNewSize) {
    m_control->SetElement(m_box);
    m_control->SetSize({64, 32});
    EXPECT_EQ(LastDraw().rect, (System::Drawing::Rectangle{0, 0, 64, 32}));
}

TEST_F(CellLibraryPreviewTest, ANewOrientationRebuildsTheCopyOnce) {
    m_control->SetViewRotation(View::TOP);
    m_control->SetElement(m_box);
    Scale(BoxDescriptor(), 2);
    // The scaling alone does not reach the cached copy; the change of orientation makes the
    // control copy the element again. The doubled box measures 20, 40, 60, and the front view puts
    // its z extent second and its y extent third.
    m_control->SetViewRotation(View::FRONT);
    ASSERT_EQ(Draws(), 2);
    ExpectPoint(LastDraw().delta, {20, 60, 40}, "front view of the doubled box");
    EXPECT_EQ(LiveCopies(), 2) << "the old copy is freed before the new one is made";
    m_control->SetViewRotation(View::RIGHT);
    // The right view shows y, z, x of the doubled box. The delta would be wrong if the turn were
    // applied to the copy already turned to the front and not to a new copy.
    ExpectPoint(LastDraw().delta, {40, 60, 20}, "right view");
    m_control->SendMessage(15);
    ExpectPoint(LastDraw().delta, {40, 60, 20}, "repaint after the rebuild");
    EXPECT_EQ(LiveCopies(), 2);
}

TEST_F(CellLibraryPreviewTest, TopAndUndefinedDrawTheElementUnturned) {
    // The value 42 stands for a number outside the named views and must draw like the top view.
    // The same element is given again in each round, which must leave it usable.
    for (View view : {View::TOP, View::UNDEFINED, static_cast<View>(42)}) {
        m_control->SetViewRotation(view);
        m_control->SetElement(m_box);
        ExpectPoint(LastDraw().origin, {0, 0, 0}, "origin");
        ExpectPoint(LastDraw().delta, {10, 20, 30}, "delta");
    }
}

TEST_F(CellLibraryPreviewTest, ANewElementReplacesTheOldOneAndItsCopy) {
    m_control->SetViewRotation(View::TOP);
    m_control->SetElement(m_box);
    auto other = std::make_shared<Element>(MakeBox(4, 5, 6));
    m_control->SetElement(other);
    // Replacing an element releases it even though the test still refers to it; the new one must
    // stay unreleased, since later rebuilds copy from it.
    EXPECT_TRUE(m_box->IsReleased());
    EXPECT_FALSE(other->IsReleased());
    ExpectPoint(LastDraw().delta, {4, 5, 6}, "the new element");
    EXPECT_EQ(LiveCopies(), 2) << "the new element's chain and its copy";
}

// The orientation marker alone cannot tell a new element when the orientation drawn in is the
// marker's own value.
TEST_F(CellLibraryPreviewTest, ANewElementIsDrawnAlsoInTheUndefinedOrientation) {
    m_control->SetViewRotation(View::UNDEFINED);
    m_control->SetElement(m_box);
    // The test keeps no reference to this element, so only the control keeps it alive. Its chain
    // is one of the two counted at the end.
    m_control->SetElement(std::make_shared<Element>(MakeBox(4, 5, 6)));
    ExpectPoint(LastDraw().delta, {4, 5, 6}, "the new element");
    m_control->SendMessage(71);
    ExpectPoint(LastDraw().delta, {4, 5, 6}, "redrawn from the new copy");
    EXPECT_EQ(LiveCopies(), 2);
}

TEST_F(CellLibraryPreviewTest, GivingTheHeldElementAgainKeepsItAndRebuilds) {
    m_control->SetViewRotation(View::TOP);
    m_control->SetElement(m_box);
    // Scaled between the two calls so that a reused copy, still 10, 20, 30, can be told from a
    // rebuilt one, 20, 40, 60.
    Scale(BoxDescriptor(), 2);
    m_control->SetElement(m_box);
    EXPECT_FALSE(m_box->IsReleased());
    ExpectPoint(LastDraw().delta, {20, 40, 60}, "the element as it is now");
    EXPECT_EQ(LiveCopies(), 2);
}

TEST_F(CellLibraryPreviewTest, NoElementReleasesThePreviousAndDrawsNothing) {
    m_control->SetElement(m_box);
    const int before = Draws();
    m_control->SetElement(nullptr);
    EXPECT_TRUE(m_box->IsReleased());
    m_control->SendMessage(15);
    // A change of mode and a resize would each draw if an element were held, so they show that
    // nothing is left over, neither the element nor its cached copy.
    m_control->SetRenderMode(Mode::SMOOTH);
    m_control->SetSize({90, 45});
    EXPECT_EQ(Draws(), before);
    EXPECT_EQ(LiveCopies(), 0);
}

TEST_F(CellLibraryPreviewTest, ElementsThatCannotBeCopiedAreNotDrawn) {
    // Two ways for an element to have no descriptor: released after it had one, and constructed
    // without one. Neither may draw or leave a copy behind, also when a new orientation asks for a
    // rebuild.
    auto released = std::make_shared<Element>(MakeBox(1, 1, 1));
    released->Release();
    auto empty = std::make_shared<Element>(nullptr);
    for (const auto& element : {released, empty}) {
        m_control->SetElement(element);
        m_control->SendMessage(15);
        m_control->SetViewRotation(View::FRONT);
        EXPECT_EQ(Draws(), 0);
        EXPECT_EQ(LiveCopies(), 1) << "only the fixture's element, never given to the control";
    }
}

TEST_F(CellLibraryPreviewTest, DisabledDrawingBuildsNothingUntilSwitchedBackOn) {
    // Switched off before the element is given, so no copy can exist yet; the single chain counted
    // below proves that none of the following calls builds one.
    m_control->SetDisableDraws(true);
    EXPECT_TRUE(m_control->GetDisableDraws());
    m_control->SetElement(m_box);
    for (int msg : {15, 71, 641}) m_control->SendMessage(msg);
    m_control->SetSize({60, 60});
    m_control->SetViewRotation(View::FRONT);
    m_control->SetRenderMode(Mode::SMOOTH);
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(LiveCopies(), 1) << "only the element's own chain";
    // Switching drawing back on makes one draw that takes in everything set meanwhile: the
    // element, the front view, the smooth mode and the size. The front view of 10, 20, 30 measures
    // 10, 30, 20.
    m_control->SetDisableDraws(false);
    EXPECT_EQ(Draws(), 1);
    ExpectPoint(LastDraw().delta, {10, 30, 20}, "front view");
    EXPECT_EQ(LiveCopies(), 2);
}

TEST_F(CellLibraryPreviewTest, RenderModesSetTheirViewFlags) {
    const ViewFlags defaults = ViewInformation::GetDefaultFlags();
    struct Case {
        Mode mode;
        int renderMode;
        bool overrideBackground;
        bool displayEdges;
    };
    // Expected values that a mode leaves alone are read from the defaults, not written out. Smooth
    // follows illustration on purpose in effect: both use render mode 6, so the background and
    // edge settings that illustration switches on would show if they stayed behind.
    const Case cases[] = {
        {Mode::HIDDENLINE, 3, defaults.GetOverrideBackground(), defaults.GetRenderDisplayEdges()},
        {Mode::ILLUSTRATION, 6, true, true},
        {Mode::SMOOTH, 6, defaults.GetOverrideBackground(), defaults.GetRenderDisplayEdges()},
        {Mode::WIREFRAME, defaults.GetRenderMode(), defaults.GetOverrideBackground(), defaults.GetRenderDisplayEdges()},
        {static_cast<Mode>(99), defaults.GetRenderMode(), defaults.GetOverrideBackground(),
         defaults.GetRenderDisplayEdges()},
    };
    m_control->SetElement(m_box);
    for (const auto& c : cases) {
        m_control->SetRenderMode(c.mode);
        const ViewFlags& flags = LastDraw().flags;
        const auto mode = static_cast<int>(c.mode);
        EXPECT_EQ(flags.GetRenderMode(), c.renderMode) << mode;
        EXPECT_EQ(flags.GetOverrideBackground(), c.overrideBackground) << mode;
        EXPECT_EQ(flags.GetRenderDisplayEdges(), c.displayEdges) << mode;
        EXPECT_EQ(flags.ToNative().fill, defaults.ToNative().fill) << mode;
    }
    m_control->SetRenderMode(Mode::WIREFRAME);
    // Compares the whole set of flags, where the loop looked at four of them.
    EXPECT_EQ(LastDraw().flags, defaults);
}

TEST_F(CellLibraryPreviewTest, HandlersWriteTheirTraceLines) {
    m_control->SetElement(m_box);
    auto parent = std::make_shared<System::Windows::Forms::Panel>();
    parent->SetSize({300, 300});
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> lines;
    };
    // Lines are compared exactly and in order, trailing spaces included. For a paint, the first
    // draw comes before the OnPaint line and the message handler's draw after it; for a resize,
    // the draw is traced before both handler lines.
    const std::vector<Case> cases = {
        {"paint", [&] { m_control->SendMessage(15); },
         {"Inside  DrawElement ()", "> OnPaint --", "Inside  DrawElement ()"}},
        {"window position", [&] { m_control->SendMessage(71); }, {"Inside  DrawElement ()"}},
        {"other message", [&] { m_control->SendMessage(5); }, {}},
        {"resize", [&] { m_control->SetSize({90, 40}); },
         {"Inside  DrawElement ()", "> OnResize -- ", "> OnClientSizeChanged --"}},
        {"parent", [&] { parent->GetControls().Add(m_control); }, {"> OnParentChanged --"}},
        {"render mode", [&] { m_control->SetRenderMode(Mode::SMOOTH); }, {"Inside  DrawElement ()"}},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that it sees only the lines written by its own action.
        System::Diagnostics::DebugCapture capture;
        c.act();
        EXPECT_EQ(capture.Lines(), c.lines) << c.name;
    }
    parent->GetControls().Clear();
}

TEST_F(CellLibraryPreviewTest, ClientSizeChangeRepaintsTheParentAtOnce) {
    auto parent = std::make_shared<System::Windows::Forms::Panel>();
    parent->SetSize({300, 300});
    parent->GetControls().Add(m_control);
    parent->Invalidate();
    // The resize must add exactly one paint of the parent, so the count is taken only after the
    // parent's own invalidation.
    const int paints = parent->GetPaintCount();
    m_control->SetSize({120, 80});
    EXPECT_EQ(parent->GetPaintCount(), paints + 1);
    parent->GetControls().Clear();
}

TEST_F(CellLibraryPreviewTest, TeardownReleasesTheElementAndFreesTheCopy) {
    m_control->SetElement(m_box);
    ASSERT_EQ(LiveCopies(), 2);
    // Disposal must both release the element and free the cached copy, which takes the count from
    // 2 to 0. A second disposal must change nothing.
    m_control->Dispose();
    EXPECT_TRUE(m_box->IsReleased());
    EXPECT_EQ(LiveCopies(), 0);
    m_control->Dispose();
    m_control.reset();  // the destructor after a disposal frees nothing twice
    EXPECT_EQ(LiveCopies(), 0);

    auto control = std::make_unique<CellLibraryPreviewControl>();
    auto element = std::make_shared<Element>(MakeBox(1, 2, 3));
    control->SetElement(element);
    // Destroyed without a disposal first, so the destructor has to do the same clean-up by itself.
    control.reset();
    EXPECT_TRUE(element->IsReleased());
    EXPECT_EQ(LiveCopies(), 0);
}

TEST_F(CellLibraryPreviewTest, DisableDoubleBufferingSetsThePaintingStyles) {
    using System::Windows::Forms::ControlStyles;
    // Each style starts as the opposite of what is expected below, so no check can pass merely
    // because of a default.
    m_control->SetStyle(ControlStyles::DoubleBuffer | ControlStyles::OptimizedDoubleBuffer, true);
    m_control->SetStyle(ControlStyles::AllPaintingInWmPaint | ControlStyles::UserPaint, false);
    m_control->DisableDoubleBuffering();
    EXPECT_FALSE(m_control->GetStyle(ControlStyles::DoubleBuffer));
    EXPECT_FALSE(m_control->GetStyle(ControlStyles::OptimizedDoubleBuffer));
    EXPECT_TRUE(m_control->GetStyle(ControlStyles::AllPaintingInWmPaint));
    EXPECT_TRUE(m_control->GetStyle(ControlStyles::UserPaint));
}

TEST(FittedDisplayTarget, InclusiveContentRectanglesBecomeSizes) {
    struct Case {
        CvsRect content;
        System::Drawing::Rectangle expected;
    };
    // Right and bottom belong to the rectangle, so a width is right - left + 1: 104 - 5 + 1 = 100.
    // For the reversed case 2 - 10 + 1 = -7 becomes 0, and for the widest one the true width of
    // 2^32 is held at INT_MAX.
    const Case cases[] = {
        {{0, 0, 99, 49}, {0, 0, 100, 50}},
        {{5, 7, 104, 56}, {5, 7, 100, 50}},
        {{0, 0, 0, 0}, {0, 0, 1, 1}},
        {{0, 0, -1, -1}, {0, 0, 0, 0}},  // a window of no pixels
        {{10, 10, 2, 3}, {10, 10, 0, 0}},  // reversed: empty, not negative
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},  // no overflow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Corvane::Olvenor::UI::targetRectangle(c.content), c.expected)
            << c.content.left << "," << c.content.top << "," << c.content.right << "," << c.content.bottom;
    }
}
