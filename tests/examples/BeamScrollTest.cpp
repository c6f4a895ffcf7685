// The sample panel in a window smaller and larger than it was laid out for.
#include <gtest/gtest.h>

#include "platform/testkit/ScriptedInput.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::ScriptedInput;
using System::Drawing::Rectangle;

class BeamScroll : public BeamHostTest {
protected:
    // The scrolling block container: the parent of the settings' group panel.
    static Forms::Control& Blocks(BeamPanel& panel) {
        return *panel.GetSettingsView()->GetControl()->GetParent();
    }
    // Whether the window shows all of a control, inside the scrolled view.
    static bool WhollyShown(BeamPanel& panel, const Forms::Control& c) {
        Forms::Control& blocks = Blocks(panel);
        Rectangle view = blocks.GetViewRectangle();
        view.X += BeamPanel::BoundsInWindow(blocks).X;
        view.Y += BeamPanel::BoundsInWindow(blocks).Y;
        const Rectangle at = BeamPanel::BoundsInWindow(c);
        return Rectangle::Intersect(at, view) == at;
    }
};

TEST_F(BeamScroll, ShrunkTo200By300EveryControlIsReachedByTabOrTheWheel) {
    auto tool = Start<BeamSetTool>();
    auto& panel = *tool->GetPanel();
    panel.SetSize({200, 300});
    auto& view = *panel.GetSettingsView();
    ScriptedInput user(panel);
    user.SetVerifyRepaint(true);
    EXPECT_TRUE(Blocks(panel).GetVScrollVisible());
    EXPECT_TRUE(Blocks(panel).GetHScrollVisible());
    user.Click(*view.GetMaterialBox(), {5, 5});
    const Forms::Control* walk[] = {view.GetUnitsBox().get(), view.GetLengthBox().get(), view.GetMirrorBox().get(),
                                    panel.GetPropertyPane().get()};
    for (const Forms::Control* c : walk) {
        user.Press(Forms::Keys::Tab);
        ASSERT_TRUE(c->GetFocused()) << c->GetTypeFullName();
        EXPECT_TRUE(WhollyShown(panel, *c) || c == panel.GetPropertyPane().get()) << c->GetTypeFullName();
    }
    // The preview, last of all and taller than the view, comes up to its bottom with the wheel
    // over the bar (over the preview the wheel turns the preview's view).
    auto preview = panel.GetPreviewView()->GetInnerControl();
    const Rectangle bar = Blocks(panel).GetVScrollBarRectangle();
    user.MoveTo(user.PointOf(Blocks(panel), {bar.X + 5, bar.Y + bar.Height / 2}));
    for (auto was = Blocks(panel).GetScrollPosition(); ; was = Blocks(panel).GetScrollPosition()) {
        user.Wheel(-1);
        if (Blocks(panel).GetScrollPosition() == was) break;
    }
    const Rectangle at = BeamPanel::BoundsInWindow(*preview);
    EXPECT_LE(at.Bottom(), 300 - Forms::Control::ScrollBarSize);
    EXPECT_GT(at.Bottom(), 200);
    // Nothing of the scroll is stored with the controls.
    EXPECT_TRUE(SimulatedHost::PressReset());
    EXPECT_EQ(ReadFile(PanelFile()).find("Scroll"), std::string::npos);
}

TEST_F(BeamScroll, AWiderWindowWidensTheBoxesAndThePreview) {
    auto tool = Start<BeamSetTool>();
    auto& panel = *tool->GetPanel();
    auto& view = *panel.GetSettingsView();
    const int material = view.GetMaterialBox()->GetWidth();
    const int length = view.GetLengthBox()->GetWidth();
    const int preview = panel.GetPreviewView()->GetInnerControl()->GetWidth();
    panel.SetWidth(panel.GetWidth() + 100);
    EXPECT_EQ(view.GetMaterialBox()->GetWidth(), material + 100);
    EXPECT_EQ(view.GetLengthBox()->GetWidth(), length + 100);
    EXPECT_EQ(panel.GetPreviewView()->GetInnerControl()->GetWidth(), preview + 100);
    EXPECT_FALSE(Blocks(panel).GetHScrollVisible());
}

}  // namespace
}  // namespace BeamTests
