// Details of the sample panel's picture: a long value ends in an ellipsis, the band's rule runs
// the whole width, the preview's title says which view it shows.
#include <gtest/gtest.h>

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/testkit/ScriptedInput.h"
#include "tests/examples/BeamTestSupport.h"

namespace BeamTests {
namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::ScriptedInput;
using System::Drawing::Rectangle;

class BeamPicture : public BeamHostTest {};

bool Dark(System::Drawing::Color c) { return c.R + c.G + c.B < 3 * 128; }

TEST(TextEllipsis, ALongTextIsCutAtACharacterAndEndsInAnEllipsis) {
    if (!Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to measure with";
    const std::string guid = "d307d00e-796d-4f1d-9963-7a1b2c3d4e5f";
    const int full = Forms::TextRenderer::MeasureText(guid).Width;
    EXPECT_EQ(Forms::TextRenderer::Ellipsize(guid, full), guid);
    for (const int width : {full - 1, full / 2, 20}) {
        const std::string cut = Forms::TextRenderer::Ellipsize(guid, width);
        EXPECT_TRUE(cut.ends_with("\u2026")) << cut;
        EXPECT_EQ(guid.rfind(cut.substr(0, cut.size() - 3), 0), 0u) << cut;
        EXPECT_LE(Forms::TextRenderer::MeasureText(cut).Width, width) << cut;
    }
    // Never inside a character of two bytes.
    const std::string cut = Forms::TextRenderer::Ellipsize("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 25);
    EXPECT_EQ(cut.size() % 2, 1u) << cut;
}

TEST_F(BeamPicture, TheGuidEndsInAnEllipsisTheRuleSpansTheBandThePreviewNamesItsView) {
    auto tool = Start<BeamSetTool>();
    auto& panel = *tool->GetPanel();
    ScriptedInput user(panel);
    user.SetVerifyRepaint(true);
    user.Repaint();
    const auto& picture = user.GetPicture();

    // The GUID's cell: the ink stops short of the cell's right edge, with the ellipsis's dots.
    auto pane = panel.GetPropertyPane();
    const Rectangle cell = pane->GetValueCellRectangle(0);
    const Rectangle paneAt = BeamPanel::BoundsInWindow(*pane);
    int lastInk = -1;
    for (int x = cell.X; x < cell.Right(); ++x)
        for (int y = cell.Y + 2; y < cell.Bottom() - 2; ++y)
            if (Dark(picture.GetPixel(paneAt.X + x, paneAt.Y + y))) lastInk = x;
    ASSERT_GE(lastInk, 0);
    EXPECT_LE(lastInk, cell.Right() - 3) << "the value runs into the cell's edge";
    EXPECT_LE(lastInk, cell.X + Forms::TextRenderer::MeasureText(pane->GetRows()[0].ValueText).Width);

    // The band's bottom rule, under the items and past them to the right edge.
    const auto* strip = panel.GetToolbarView()->saveInstanceBtn->GetOwner();
    const Rectangle band = BeamPanel::BoundsInWindow(*strip->GetParent());
    for (const int x : {2, strip->GetWidth() + 10, band.Right() - 1})
        EXPECT_EQ(picture.GetPixel(x, band.Bottom() - 1), Forms::Painting::Theme::Separator()) << "x = " << x;

    // The preview's title names the view; the wheel over the picture changes both.
    auto& preview = *panel.GetPreviewView();
    EXPECT_EQ(preview.GetTitle(), "Preview: Isometric");
    const Rectangle title = BeamPanel::BoundsInWindow(*preview.GetControl());
    std::vector<System::Drawing::Color> before;
    for (int x = title.X; x < title.Right(); ++x) before.push_back(picture.GetPixel(x, title.Y + 11));
    user.MoveTo(user.PointOf(*preview.GetInnerControl()));
    user.Wheel(1);
    EXPECT_EQ(preview.GetViewByName(), "FRONT");
    EXPECT_EQ(preview.GetTitle(), "Preview: Front");
    std::vector<System::Drawing::Color> after;
    for (int x = title.X; x < title.Right(); ++x) after.push_back(user.GetPicture().GetPixel(x, title.Y + 11));
    EXPECT_NE(after, before) << "the title bar shows the new view";
}

}  // namespace
}  // namespace BeamTests
