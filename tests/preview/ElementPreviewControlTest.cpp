/*
 * Checks the control that previews a bare element descriptor in a numbered view. The control keeps
 * an unturned copy of the caller's chain and, for each draw, turns a further working copy that is
 * gone once the draw ends. With the caller's chain counted too, two live chains are therefore the
 * normal state after a draw. The tests also pin down which events draw, the trace lines, and who
 * frees what on replacement, teardown and a failing display.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Panel.h"
#include "platform/host/ViewInformation.h"
#include "tests/preview/PreviewTestSupport.h"
#include "ui/preview/ElementPreviewControl.h"

using namespace PreviewTesting;
using Corvane::Olvenor::UI::ElementPreviewControl;
using Point = Corvane::GeometryNET::DPoint3d;

namespace {

class ElementPreviewControlTest : public PreviewControlTest<ElementPreviewControl> {
protected:
    void SetUp() override {
        PreviewControlTest::SetUp();
        m_box = MakeBox(10, 20, 30);
    }
    void TearDown() override {
        // The fixture owns the box, as the control works on copies. One test frees it early
        // through this same pointer, so this call depends on zevElmdscr_freeAll leaving the
        // pointer fit to be passed again.
        zevElmdscr_freeAll(&m_box);
        PreviewControlTest::TearDown();
    }

    ZVElementDescr* m_box = nullptr;
};


}  // namespace

TEST_F(ElementPreviewControlTest, DrawsItsOwnCopyTurnedByViewNumber) {
    struct Case {
        int view;
        Point delta;
    };
    // Views 2 and 6 exchange the y and z extents, 3 and 7 give y, z, x, and the others listed, -1
    // among them, keep the order. Only sizes are compared, so opposite views such as 2 and 6 look
    // alike here.
    const Case cases[] = {
        {0, {10, 20, 30}}, {2, {10, 30, 20}}, {3, {20, 30, 10}}, {6, {10, 30, 20}},
        {7, {20, 30, 10}}, {4, {10, 20, 30}}, {5, {10, 20, 30}}, {-1, {10, 20, 30}},
    };
    for (const auto& c : cases) {
        m_control->SetElmDscr(m_box, c.view);
        ASSERT_GT(Draws(), 0);
        const auto& call = LastDraw();
        ExpectPoint(call.delta, c.delta, "view " + std::to_string(c.view));
        EXPECT_NE(call.descriptor, m_box) << "the caller's descriptor is drawn only through copies";
        EXPECT_FALSE(call.hasRotation);
        EXPECT_FALSE(call.flag);
        EXPECT_EQ(call.flags, Corvane::VornPlatformNET::ViewInformation::GetDefaultFlags());
        EXPECT_EQ(call.rect, (System::Drawing::Rectangle{0, 0, 100, 50}));
        // The same control serves every round, so the count would grow if SetElmDscr kept the copy
        // from the round before.
        EXPECT_EQ(LiveCopies(), 2) << "the caller's chain and the control's one copy; the working copy is gone";
    }
}

TEST_F(ElementPreviewControlTest, EveryDrawTurnsAFreshWorkingCopy) {
    // View 2 draws the box as 10, 30, 20. Turning the same copy a second time would bring back 10,
    // 20, 30.
    m_control->SetElmDscr(m_box, 2);
    const Point first = LastDraw().delta;
    for (int i = 0; i < 3; ++i) {
        m_control->SendMessage(15);
        m_control->SetSize({100 + i, 50});
    }
    // A held copy turned in place would come out turned again at each draw.
    ExpectPoint(LastDraw().delta, first, "after several draws");
    EXPECT_EQ(LiveCopies(), 2);
}

TEST_F(ElementPreviewControlTest, TheCopyOutlivesTheCallersDescriptor) {
    m_control->SetElmDscr(m_box, 0);
    // Freed while the control still shows it. The one chain left is the control's copy, and the
    // resize below has to draw from that alone.
    zevElmdscr_freeAll(&m_box);
    EXPECT_EQ(LiveCopies(), 1);
    m_control->SetSize({80, 80});
    ExpectPoint(LastDraw().delta, {10, 20, 30}, "drawn from the control's copy");
}

TEST_F(ElementPreviewControlTest, ANewDescriptorReplacesTheCopy) {
    m_control->SetElmDscr(m_box, 0);
    ZVElementDescr* other = MakeBox(1, 2, 3);
    m_control->SetElmDscr(other, 0);
    EXPECT_EQ(LiveCopies(), 3) << "two callers' chains and one copy";
    ExpectPoint(LastDraw().delta, {1, 2, 3}, "the new descriptor");
    m_control->SetElmDscr(nullptr, 0);
    // What remains is the two callers' chains; the control has freed its copy and has nothing to
    // draw on the paint and resize that follow.
    EXPECT_EQ(LiveCopies(), 2) << "none holds no copy";
    const int before = Draws();
    m_control->SendMessage(15);
    m_control->SetSize({30, 30});
    EXPECT_EQ(Draws(), before);
    zevElmdscr_freeAll(&other);
}

TEST_F(ElementPreviewControlTest, DrawsOnResizeAndAfterPaintMessagesOnly) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int draws;
    };
    auto parent = std::make_shared<System::Windows::Forms::Panel>();
    // A paint message draws once, and messages 71 and 641 do not draw. The order matters: hiding
    // the parent concerns the control only because the case before has added it to that panel.
    const std::vector<Case> cases = {
        {"WM_PAINT", [&] { m_control->SendMessage(15); }, 1},
        {"WM_WINDOWPOSCHANGED", [&] { m_control->SendMessage(71); }, 0},
        {"WM_IME_SETCONTEXT", [&] { m_control->SendMessage(641); }, 0},
        {"WM_SIZE", [&] { m_control->SendMessage(5); }, 0},
        {"resize", [&] { m_control->SetSize({90, 45}); }, 1},
        {"parent", [&] { parent->GetControls().Add(m_control); }, 0},
        {"parent hidden", [&] { parent->SetVisible(false); }, 0},
        {"ForcePaint", [&] { m_control->ForcePaint(); }, 0},
    };
    // Given before the loop, so its own draw falls outside the counted differences.
    m_control->SetElmDscr(m_box, 1);
    for (const auto& c : cases) {
        const int before = Draws();
        c.act();
        EXPECT_EQ(Draws() - before, c.draws) << c.name;
    }
    parent->GetControls().Clear();
}

TEST_F(ElementPreviewControlTest, WithoutADescriptorNothingDraws) {
    for (int msg : {15, 71, 641}) m_control->SendMessage(msg);
    m_control->SetSize({70, 70});
    m_control->ForcePaint();
    EXPECT_EQ(Draws(), 0);
}

TEST_F(ElementPreviewControlTest, HandlersWriteTheirTraceLines) {
    auto parent = std::make_shared<System::Windows::Forms::Panel>();
    parent->SetSize({300, 300});
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> lines;
    };
    // The descriptor comes first, so that the later paint and resize have something to draw. For a
    // paint the draw is traced after the WndProc line, which places it after the message has been
    // handled; the paint handler adds only its own line. The text must match to the letter,
    // including the capital L in OnCLientSizeChanged.
    const std::vector<Case> cases = {
        {"descriptor", [&] { m_control->SetElmDscr(m_box, 0); }, {"Inside ScaleAndDraw ()"}},
        {"paint", [&] { m_control->SendMessage(15); },
         {"> OnPaint -- ", "> WndProc -- msg=0xf (WM_PAINT) hwnd=0x0 wparam=0x0 lparam=0x0 result=0x0",
          "Inside ScaleAndDraw ()"}},
        {"other message", [&] { m_control->SendMessage(0x47, 2, 3); },
         {"> WndProc -- " + System::Windows::Forms::Message::Create(0, 0x47, 2, 3).ToString()}},
        {"resize", [&] { m_control->SetSize({90, 40}); },
         {"Inside ScaleAndDraw ()", "> OnResize -- ", "> OnCLientSizeChanged -- "}},
        {"parent", [&] { parent->GetControls().Add(m_control); }, {"> OnParentChanged -- "}},
        {"parent visibility", [&] { parent->SetVisible(false); }, {"> OnParentVisible -- "}},
    };
    for (const auto& c : cases) {
        System::Diagnostics::DebugCapture capture;
        c.act();
        EXPECT_EQ(capture.Lines(), c.lines) << c.name;
    }
    parent->GetControls().Clear();
}

TEST_F(ElementPreviewControlTest, TeardownFreesTheCopyOnce) {
    m_control->SetElmDscr(m_box, 0);
    ASSERT_EQ(LiveCopies(), 2);
    m_control->Dispose();
    EXPECT_EQ(LiveCopies(), 1);
    // Neither a second disposal nor the destructor after it may free the copy again; the chain
    // still counted is the fixture's box.
    m_control->Dispose();
    m_control.reset();
    EXPECT_EQ(LiveCopies(), 1);

    auto control = std::make_unique<ElementPreviewControl>();
    control->SetElmDscr(m_box, 3);
    // Here the destructor runs without a disposal and must free the held copy itself.
    control.reset();
    EXPECT_EQ(LiveCopies(), 1);
}

// A working copy must not outlive a draw that fails with an error.
TEST_F(ElementPreviewControlTest, AFailingDrawLeavesNoWorkingCopy) {
    class FailingDisplay : public ElementPreviewControl {
    public:
        int DisplayZVElementDescr(ZVElementDescr*, const Corvane::VornPlatformNET::ViewFlags&,
                                  System::Drawing::Rectangle, const Corvane::GeometryNET::DMatrix3d*, Point, Point,
                                  bool) override {
            // Leaves the draw by an exception at the point where the working copy exists.
            throw System::InvalidOperationException("display failed");
        }
    };
    auto control = std::make_shared<FailingDisplay>();
    // Sized while there is no descriptor, so this draws nothing and the exception can only come
    // from SetElmDscr.
    control->SetSize({40, 40});
    EXPECT_THROW(control->SetElmDscr(m_box, 1), System::InvalidOperationException);
    // Three chains here would mean the working copy was lost when the exception passed through.
    // The held copy stays, and the destructor frees it below.
    EXPECT_EQ(LiveCopies(), 2) << "the caller's chain and the held copy";
    control.reset();
    EXPECT_EQ(LiveCopies(), 1);
}
