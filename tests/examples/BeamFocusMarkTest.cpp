// Every control of the sample panel that Tab reaches shows that it has the focus.
#include <gtest/gtest.h>

#include "platform/testkit/ScriptedInput.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::ScriptedInput;
using System::Drawing::Rectangle;

class BeamFocusMark : public BeamHostTest {};

// Pixels of a rectangle of the kit's picture, row by row.
std::vector<System::Drawing::Color> PixelsOf(const ScriptedInput& user, Rectangle r) {
    std::vector<System::Drawing::Color> pixels;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x) pixels.push_back(user.GetPicture().GetPixel(x, y));
    return pixels;
}

TEST_F(BeamFocusMark, TabMarksEachControlItReachesThePaneOnItsCurrentCell) {
    auto tool = Start<BeamSetTool>();
    auto& panel = *tool->GetPanel();
    auto& view = *panel.GetSettingsView();
    ScriptedInput user(panel);
    user.SetVerifyRepaint(true);
    user.Repaint();
    auto pane = panel.GetPropertyPane();
    const Forms::Control* walk[] = {view.GetMaterialBox().get(), view.GetUnitsBox().get(), view.GetLengthBox().get(),
                                    view.GetMirrorBox().get(), pane.get()};
    for (const Forms::Control* c : walk) {
        const Rectangle at = BeamPanel::BoundsInWindow(*c);
        const auto before = PixelsOf(user, at);
        user.Press(Forms::Keys::Tab);
        ASSERT_TRUE(c->GetFocused()) << c->GetTypeFullName();
        user.Repaint();
        EXPECT_NE(PixelsOf(user, at), before) << c->GetTypeFullName() << " shows no focus mark";
    }
    // The pane's current cell is its first row, and the mark is on it.
    EXPECT_EQ(pane->GetSelectedRow(), 0);
    const Rectangle row = pane->GetRowRectangle(0);
    const Rectangle paneAt = BeamPanel::BoundsInWindow(*pane);
    const auto marked = PixelsOf(user, {paneAt.X + row.X, paneAt.Y + row.Y, row.Width, row.Height});
    user.Press(Forms::Keys::Tab);
    user.Repaint();
    EXPECT_NE(PixelsOf(user, {paneAt.X + row.X, paneAt.Y + row.Y, row.Width, row.Height}), marked);
}

}  // namespace
}  // namespace BeamTests
