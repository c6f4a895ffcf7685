/*
 * Renders the group controls to bitmaps and checks the pixels, without a window or input. The
 * helpers reduce a picture to numbers: how many pixels have a colour, how wide the glyph is at its
 * two ends, how dark the darkest pixel is. Tests then change a control's state, render again and
 * compare the numbers, so little rests on exact theme colours. A bitmap shows the state at the
 * time of rendering and must be taken anew after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/forms/ComboBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextRenderer.h"
#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/groupcontrols/GroupPanel.h"
#include "platform/groupcontrols/GroupPanelContainer.h"

namespace Forms = System::Windows::Forms;
using Corvane::UI::Controls::WinForms::ComboBoxTree;
using Corvane::UI::Controls::WinForms::GroupPanel;
using Corvane::UI::Controls::WinForms::GroupPanelContainer;
using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {

const Color kBlue = Color::FromArgb(0, 0, 255);

// Runs from 0 for black to 765 for white, and the thresholds of 100, 150 and 500 in this file are
// on that scale.
int Brightness(Color c) { return c.R + c.G + c.B; }

// Right and Bottom are exclusive, so a 200 by 60 rectangle covers 12000 pixels. The rectangle must
// lie inside the bitmap.
int CountColor(const Bitmap& bmp, Rectangle r, Color c) {
    int n = 0;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x) n += bmp.GetPixel(x, y) == c;
    return n;
}

// Pixels of row y inside r darker than the title bar behind the glyph.
int InkInRow(const Bitmap& bmp, Rectangle r, int y) {
    // Takes the top left corner of r as the bar's colour, so the glyph must not reach that corner.
    // The margin of 150 keeps faint edge pixels from counting as ink.
    const int background = Brightness(bmp.GetPixel(r.X, r.Y));
    int n = 0;
    for (int x = r.X; x < r.Right(); ++x) n += Brightness(bmp.GetPixel(x, y)) < background - 150;
    return n;
}

// The first and last rows of r holding glyph ink, and their widths.
struct GlyphShape {
    int topWidth = 0;
    int bottomWidth = 0;
};

GlyphShape ShapeOf(const Bitmap& bmp, Rectangle r) {
    GlyphShape shape;
    for (int y = r.Y; y < r.Bottom(); ++y)
        if (int n = InkInRow(bmp, r, y)) {
            // Set once, at the first row with ink, while bottomWidth is overwritten by each later
            // one. Rows of 0, 1, 3, 5, 0 give a top of 1 and a bottom of 5; no ink at all leaves
            // both at 0.
            if (!shape.topWidth) shape.topWidth = n;
            shape.bottomWidth = n;
        }
    return shape;
}

// Two group panels, each with a blue block as content, stacked in a container.
struct TwoGroups {
    GroupPanelContainer container;
    std::shared_ptr<GroupPanel> first = std::make_shared<GroupPanel>();
    std::shared_ptr<GroupPanel> second = std::make_shared<GroupPanel>();

    TwoGroups() {
        container.SetSize({200, 300});
        for (const auto& group : {first, second}) {
            auto block = std::make_shared<Forms::Panel>();
            // As wide as the container, so an open group shows exactly 200 * 60 blue pixels.
            block->SetBounds({0, 0, 200, 60});
            block->SetBackColor(kBlue);
            group->GetContentPanel()->GetControls().Add(block);
            container.GetControls().Add(group);
        }
    }
};

}  // namespace

TEST(GroupPanelPainting, ACollapsedGroupShowsOnlyItsTitleBar) {
    TwoGroups g;
    g.first->Collapse();
    auto bmp = g.container.RenderToBitmap();
    const Rectangle first = g.first->GetBounds();
    EXPECT_EQ(first.Height, GroupPanel::TitleBarHeight);
    EXPECT_EQ(CountColor(*bmp, first, kBlue), 0);
    // The second group's title bar follows at once, its content below it.
    const Rectangle second = g.second->GetBounds();
    EXPECT_EQ(second.Y, first.Bottom());
    EXPECT_EQ(bmp->GetPixel(3, second.Y + 3), bmp->GetPixel(3, first.Y + 3));  // both title bars
    EXPECT_EQ(bmp->GetPixel(3, second.Y + GroupPanel::TitleBarHeight + 3), kBlue);

    g.first->Expand();
    bmp = g.container.RenderToBitmap();
    // Reads the bounds again, because the rectangle taken above still has the folded height.
    EXPECT_EQ(CountColor(*bmp, g.first->GetBounds(), kBlue), 200 * 60);
}

TEST(GroupPanelPainting, TheGlyphPointsUpWhileOpenAndDownWhileFolded) {
    GroupPanel group;
    group.SetSize({200, 60});
    const Rectangle glyph = group.GetGlyphRectangle();
    const GlyphShape open = ShapeOf(*group.RenderToBitmap(), glyph);
    // An empty picture would give 0 for both widths, so ink is required before the shape is
    // judged.
    ASSERT_GT(open.bottomWidth, 0);
    EXPECT_LT(open.topWidth, open.bottomWidth);
    group.Collapse();
    // The rectangle taken while open is used again: folding must leave the glyph in its place.
    const GlyphShape folded = ShapeOf(*group.RenderToBitmap(), glyph);
    ASSERT_GT(folded.topWidth, 0);
    EXPECT_GT(folded.topWidth, folded.bottomWidth);
    EXPECT_EQ(folded.topWidth, open.bottomWidth);  // the same triangle turned over
}

TEST(GroupPanelPainting, ADisabledGroupGreysItsTitle) {
    if (!Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    GroupPanel group;
    group.SetSize({200, 60});
    group.SetTitle("Placement");
    auto darkestInTitle = [&] {
        auto bmp = group.RenderToBitmap();
        const Rectangle bar = group.GetTitleBarRectangle();
        // Starts at white, the highest brightness, so the first pixel read replaces it or equals
        // it.
        int darkest = 3 * 255;
        for (int y = bar.Y; y < bar.Bottom(); ++y)
            for (int x = bar.X; x < group.GetGlyphRectangle().X; ++x)
                darkest = std::min(darkest, Brightness(bmp->GetPixel(x, y)));
        return darkest;
    };
    const int enabled = darkestInTitle();
    group.SetEnabled(false);
    EXPECT_GT(darkestInTitle(), enabled + 150);
}

TEST(ComboBoxTreePainting, LooksLikeAComboBoxWithTheSameText) {
    ComboBoxTree tree;
    auto node = tree.GetNodes().Add("Cells");
    // A root's path is its bare text, so the tree shows the same word as the plain combo below.
    tree.SetSelectedNode(node);
    Forms::ComboBox combo;
    combo.SetText("Cells");
    for (bool enabled : {true, false}) {
        tree.SetEnabled(enabled);
        combo.SetEnabled(enabled);
        // The loop takes its limits from one bitmap and reads both, so their sizes must agree
        // first.
        ASSERT_EQ(tree.GetSize(), combo.GetSize());
        auto a = tree.RenderToBitmap();
        auto b = combo.RenderToBitmap();
        int differing = 0;
        for (int y = 0; y < a->GetHeight(); ++y)
            for (int x = 0; x < a->GetWidth(); ++x) differing += !(a->GetPixel(x, y) == b->GetPixel(x, y));
        EXPECT_EQ(differing, 0) << "enabled " << enabled;
        // Two blank pictures would also be equal, so a dark enough pixel is required near the
        // right edge, with a looser limit when disabled.
        EXPECT_LT(Brightness(a->GetPixel(a->GetWidth() - 10, a->GetHeight() / 2)), enabled ? 100 : 500);
    }
}
