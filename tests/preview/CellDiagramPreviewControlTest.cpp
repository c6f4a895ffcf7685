/*
 * Checks when the cell diagram control draws its element and what it passes to the display. Each
 * test gives the control a box, triggers an event, and then looks at the number of draws, the last
 * recorded call and the number of live descriptor chains. That last number is how ownership is
 * checked: the element's own chain counts as one, so a result of 1 after a draw means the copy
 * made for drawing has been freed.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Panel.h"
#include "platform/host/Element.h"
#include "platform/host/ViewInformation.h"
#include "tests/preview/PreviewTestSupport.h"
#include "ui/preview/CellDiagramPreviewControl.h"

using namespace PreviewTesting;
using Corvane::Olvenor::UI::CellDiagramPreviewControl;
using Corvane::VornPlatformNET::Element;
using Point = Corvane::GeometryNET::DPoint3d;

namespace {

class CellDiagramPreviewTest : public PreviewControlTest<CellDiagramPreviewControl> {
protected:
    void SetUp() override {
        PreviewControlTest::SetUp();
        // Three different extents, so that the delta of a draw shows which axis went where.
        m_box = std::make_shared<Element>(MakeBox(10, 20, 30));
    }
    void TearDown() override {
        m_box.reset();
        PreviewControlTest::TearDown();
    }

    std::shared_ptr<Element> m_box;
};


}  // namespace

TEST_F(CellDiagramPreviewTest, WithoutAnElementNothingDraws) {
    m_control->DrawElement();
    for (int msg : {15, 71, 641}) m_control->SendMessage(msg);
    m_control->SetSize({60, 60});
    EXPECT_EQ(Draws(), 0);
}

TEST_F(CellDiagramPreviewTest, DrawsTheElementUnturnedWithTheDefaultFlagsAndKeepsNoCopy) {
    m_control->SetElement(m_box);
    ASSERT_EQ(Draws(), 1);
    const auto& call = LastDraw();
    ExpectPoint(call.origin, {0, 0, 0}, "origin");
    ExpectPoint(call.delta, {10, 20, 30}, "delta");
    EXPECT_EQ(call.flags, Corvane::VornPlatformNET::ViewInformation::GetDefaultFlags());
    EXPECT_FALSE(call.hasRotation);
    EXPECT_FALSE(call.flag);
    EXPECT_EQ(call.rect, (System::Drawing::Rectangle{0, 0, 100, 50}));
    // The descriptor drawn was a copy, and it is already freed by now, so its address may be
    // compared but the pointer must not be followed.
    EXPECT_NE(call.descriptor, m_box->GetElementHandle()->GetElementDescrP());
    EXPECT_EQ(LiveCopies(), 1) << "only the element's own chain";
}

TEST_F(CellDiagramPreviewTest, EachDrawCopiesTheElementAsItIsNow) {
    m_control->SetElement(m_box);
    Transform doubled = {{{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}}};
    // Changes the element's descriptor in place behind the control's back. A copy kept since
    // SetElement would still measure 10, 20, 30 at the next draw, where a fresh one measures 20,
    // 40, 60.
    ASSERT_EQ(zevElmdscr_transform(m_box->GetElementHandle()->GetElementDescrP(), &doubled), ZV_SUCCESS);
    m_control->DrawElement();
    ExpectPoint(LastDraw().delta, {20, 40, 60}, "after the element changed");
    EXPECT_EQ(LiveCopies(), 1);
}

TEST_F(CellDiagramPreviewTest, EventsThatDraw) {
    struct Case {
        // The draws field is what act must add to the count, not a running total.
        const char* name;
        std::function<void()> act;
        int draws;
    };
    auto parent = std::make_shared<System::Windows::Forms::Panel>();
    parent->SetSize({200, 200});
    const std::vector<Case> cases = {
        {"WM_PAINT (paint handler, then message handler)", [&] { m_control->SendMessage(15); }, 2},
        {"WM_WINDOWPOSCHANGED", [&] { m_control->SendMessage(71); }, 1},
        {"WM_IME_SETCONTEXT", [&] { m_control->SendMessage(641); }, 1},
        {"WM_SIZE", [&] { m_control->SendMessage(5); }, 0},
        {"WM_ERASEBKGND", [&] { m_control->SendMessage(0x14); }, 0},
        {"resize", [&] { m_control->SetSize({80, 40}); }, 1},
        {"parent", [&] { parent->GetControls().Add(m_control); }, 0},
    };
    // Set before the loop, so the draw it causes is not counted against the first case.
    m_control->SetElement(m_box);
    for (const auto& c : cases) {
        const int before = Draws();
        c.act();
        EXPECT_EQ(Draws() - before, c.draws) << c.name;
    }
    // The case after the resize draws nothing, so the last call recorded is still the one made for
    // 80 x 40.
    EXPECT_EQ(LastDraw().rect, (System::Drawing::Rectangle{0, 0, 80, 40}));
    EXPECT_EQ(LiveCopies(), 1);
    parent->GetControls().Clear();
}

TEST_F(CellDiagramPreviewTest, HandlersWriteNoTraceOfTheirOwn) {
    m_control->SetElement(m_box);
    auto parent = std::make_shared<System::Windows::Forms::Panel>();
    // Capturing starts after SetElement, which keeps the trace of its draw out of the expected
    // lines. The single line left comes from the draw for message 71; message 5 and the change of
    // parent add none.
    System::Diagnostics::DebugCapture capture;
    m_control->SendMessage(71);
    m_control->SendMessage(5);
    parent->GetControls().Add(m_control);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"Inside  DrawElement ()"});
    parent->GetControls().Clear();
}

TEST_F(CellDiagramPreviewTest, ClientSizeChangeRepaintsTheParentAtOnce) {
    auto parent = std::make_shared<System::Windows::Forms::Panel>();
    parent->SetSize({300, 300});
    parent->GetControls().Add(m_control);
    parent->Invalidate();
    // Read after the invalidation, so a paint caused by that is not credited to the resize.
    const int paints = parent->GetPaintCount();
    m_control->SetSize({120, 80});
    EXPECT_EQ(parent->GetPaintCount(), paints + 1);
    parent->GetControls().Clear();
}

TEST_F(CellDiagramPreviewTest, ReplacingReleasingAndKeepingElements) {
    m_control->SetElement(m_box);
    // Giving the same element again must draw again, hence two draws, but must not release it as a
    // replaced element would be.
    m_control->SetElement(m_box);
    EXPECT_FALSE(m_box->IsReleased()) << "the element held is kept when given again";
    EXPECT_EQ(Draws(), 2);
    auto other = std::make_shared<Element>(MakeBox(1, 2, 3));
    m_control->SetElement(other);
    EXPECT_TRUE(m_box->IsReleased());
    ExpectPoint(LastDraw().delta, {1, 2, 3}, "the new element");
    m_control->SetElement(nullptr);
    EXPECT_TRUE(other->IsReleased());
    // Two draws for the box and one for its replacement; setting null releases the element without
    // drawing.
    EXPECT_EQ(Draws(), 3);
    m_control->SendMessage(15);
    EXPECT_EQ(Draws(), 3);
    // The test still holds both Element objects, so a count of 0 shows that release frees the
    // chain itself and does not wait for the last reference.
    EXPECT_EQ(LiveCopies(), 0);
}

TEST_F(CellDiagramPreviewTest, TeardownReleasesTheElement) {
    m_control->SetElement(m_box);
    m_control->Dispose();
    EXPECT_TRUE(m_box->IsReleased());
    EXPECT_EQ(LiveCopies(), 0);
    // Covers disposal with no element held, followed by the destructor running after the disposal.
    auto empty = std::make_unique<CellDiagramPreviewControl>();
    empty->Dispose();
    empty.reset();
    EXPECT_EQ(LiveCopies(), 0);
}
