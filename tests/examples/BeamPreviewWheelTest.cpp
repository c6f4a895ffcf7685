// The sample panel's preview turns with the mouse wheel, through the six named views, and the
// window repaints it where it changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testkit/ScriptedInput.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

using BeamPreviewWheel = BeamHostTest;

TEST_F(BeamPreviewWheel, EachNotchShowsTheNextViewAndTheWindowRepaintsIt) {
    auto tool = Start<BeamSetTool>();
    auto panel = tool->GetPanel();
    ASSERT_NE(panel, nullptr);
    const auto preview = panel->GetPreviewView()->GetInnerControl();
    Corvane::Testing::ScriptedInput user(*panel);
    // Each step checks that what it changed in the window was damaged, so a new view that the
    // window did not repaint would fail here.
    user.SetVerifyRepaint(true);
    user.Repaint();
    user.MoveTo(*preview);
    const struct {
        int notches;
        const char* view;
    } steps[] = {{1, "FRONT"}, {1, "RIGHT"}, {-3, "TOP"}, {-1, "LEFT"}, {1, "TOP"}, {1, "ISOMETRIC"}};
    std::string before = panel->GetPreviewView()->GetViewByName();
    EXPECT_EQ(before, "ISOMETRIC");
    for (const auto& step : steps) {
        const auto picture = preview->RenderToBitmap();
        for (int turned = 0; turned < std::abs(step.notches); ++turned) user.Wheel(step.notches > 0 ? 1 : -1);
        EXPECT_EQ(panel->GetPreviewView()->GetViewByName(), step.view);
        const auto turnedPicture = preview->RenderToBitmap();
        bool changed = false;
        for (int y = 0; y < picture->GetHeight() && !changed; ++y)
            for (int x = 0; x < picture->GetWidth() && !changed; ++x)
                changed = picture->GetPixel(x, y) != turnedPicture->GetPixel(x, y);
        EXPECT_TRUE(changed) << "the preview looks the same in " << step.view;
    }
    SimulatedHost::PressReset();
}

}  // namespace
}  // namespace BeamTests
