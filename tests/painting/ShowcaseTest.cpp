/*
 * Checks a freshly painted, untouched showcase window pixel by pixel, without any user input. The
 * fixture builds the window and renders it once into a picture; the tests then look up areas in
 * that picture through InWindow and compare colours, brightness or whole images saved as PNG. One
 * separate test paints a property pane on its own under three border styles. Thresholds are used
 * where glyphs or pictures decide the exact pixels, and exact colours where the controls fill
 * plain areas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/painting/Showcase.h"

using namespace ShowcaseWindow;

namespace {

// Holds the window and one rendering of it. The picture is not refreshed, so a test that changed a
// control would have to render again.
class ShowcaseTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so missing toolbar pictures are
    // reported as such and not as odd pixels.
    void SetUp() override { ASSERT_NE(Resources(), nullptr); }
    static const Corvane::Olvenor::UI::ResourceSet* Resources() {
        return Corvane::Olvenor::UI::ResourceSet::Find("Corvane.Olvenor.UI.PlacementToolbar.resources");
    }

    Showcase s;
    // Declared after s because its initializer renders that window.
    std::shared_ptr<Bitmap> picture = s.form.RenderToBitmap();
};

}  // namespace

TEST_F(ShowcaseTest, SavesAsAPngWithTheSamePixels) {
    const std::string path = OutputPath("paint_showcase.png");
    s.form.SavePng(path);
    auto back = Bitmap::FromPng(path);
    // Has to be fatal: the loop reads both bitmaps at the same coordinates and needs equal sizes.
    ASSERT_EQ(back->GetSize(), s.form.GetSize());
    // Differences are counted, so a bad image gives one failure with a number and not one for each
    // pixel.
    int differing = 0;
    for (int y = 0; y < back->GetHeight(); ++y)
        for (int x = 0; x < back->GetWidth(); ++x) differing += !(back->GetPixel(x, y) == picture->GetPixel(x, y));
    EXPECT_EQ(differing, 0);
}

TEST_F(ShowcaseTest, TheToolbarShowsItsPicturesWithoutMagentaAndAtMost16Pixels) {
    const Rectangle band = InWindow(*s.toolStrip);
    for (int y = band.Y; y < band.Bottom(); ++y)
        for (int x = band.X; x < band.Right(); ++x) {
            const Color c = picture->GetPixel(x, y);
            // Pink means red and blue both exceed green by more than 24. Pure magenta (255, 0,
            // 255) is caught, blends with it are too, and greys with equal channels pass.
            ASSERT_FALSE(c.R > c.G + 24 && c.B > c.G + 24) << "pink at " << x << "," << y;
        }
    // Sampled near the right end of the strip, beyond the three buttons, where nothing but
    // background is drawn.
    const Color background = picture->GetPixel(band.Right() - 2, band.Y + 2);
    for (const auto& item : s.toolStrip->GetItems()) {
        Rectangle r = item->GetBounds();
        r.X += band.X;
        r.Y += band.Y;
        // The box starts inside out and grows around the painted pixels. With x from 5 to 20 it
        // ends as left 5 and right 21, a width of 16. A button that painted nothing keeps a
        // negative width and fails the check for more than 8.
        int left = r.Right(), right = r.X, top = r.Bottom(), bottom = r.Y;
        for (int y = r.Y; y < r.Bottom(); ++y)
            for (int x = r.X; x < r.Right(); ++x)
                if (!(picture->GetPixel(x, y) == background)) {
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
        EXPECT_GT(right - left, 8) << item->GetName();
        EXPECT_LE(right - left, 16) << item->GetName();
        EXPECT_LE(bottom - top, 16) << item->GetName();
    }
}

TEST_F(ShowcaseTest, TheCollapsedGroupIsOnlyItsTitleBar) {
    EXPECT_EQ(s.display->GetHeight(), Groups::GroupPanel::TitleBarHeight);
    EXPECT_EQ(s.properties->GetTop(), s.display->GetBottom());
    // Title bars look alike; the placement group's content does not.
    const Rectangle display = InWindow(*s.display);
    const Rectangle properties = InWindow(*s.properties);
    EXPECT_EQ(picture->GetPixel(3, display.Y + 3), picture->GetPixel(3, properties.Y + 3));
    // Three pixels above the folded group's top is still the placement group's content, so this
    // proves that the title bar starts where the bounds say.
    EXPECT_NE(picture->GetPixel(3, display.Y + 3), picture->GetPixel(3, display.Y - 3));
}

TEST_F(ShowcaseTest, OnlyTheCheckedBoxHasAMark) {
    auto inside = [&](const Forms::CheckBox& box) {
        Rectangle r = box.GetBoxRectangle();
        const Rectangle at = InWindow(box);
        // Two pixels are cut from each side to leave out the square's border, which would count as
        // dark in an empty box too.
        return Rectangle{at.X + r.X + 2, at.Y + r.Y + 2, r.Width - 4, r.Height - 4};
    };
    EXPECT_LT(Darkest(*picture, inside(*s.keepAngle)), 200);
    EXPECT_GT(Darkest(*picture, inside(*s.mirror)), 700);
}

TEST_F(ShowcaseTest, GreyedTextIsLighter) {
    // Without glyphs the darkest pixels say nothing about the colour of the text.
    if (!Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    EXPECT_GT(Darkest(*picture, InWindow(*s.disabledLabel)), Darkest(*picture, InWindow(*s.cellLabel)) + 150);
    // The read-only first row of the property pane against the editable second one.
    const Rectangle pane = InWindow(*s.pane);
    const int row = Zel::ZelPropertyPane::RowHeight;
    ASSERT_TRUE(s.pane->GetRows()[0].ReadOnly);
    ASSERT_FALSE(s.pane->GetRows()[1].ReadOnly);
    // The strip starts 2 pixels in and is row - 3 high, so it misses the border and the grid line
    // below; a dark line would hide the difference between the texts.
    const Rectangle readOnly{pane.X + 2, pane.Y + 2, pane.Width - 4, row - 3};
    const Rectangle editable{pane.X + 2, pane.Y + row + 2, pane.Width - 4, row - 3};
    EXPECT_GT(Darkest(*picture, readOnly), Darkest(*picture, editable) + 150);
}

TEST_F(ShowcaseTest, ADockedPanelSavesAsItLooksInTheWindow) {
    const std::string path = OutputPath("paint_showcase_properties.png");
    s.properties->SavePng(path);
    auto panel = Bitmap::FromPng(path);
    // Pixel (x, y) of the saved panel must match the window at (at.X + x, at.Y + y), so painting a
    // control alone or as part of its parent gives the same result.
    const Rectangle at = InWindow(*s.properties);
    ASSERT_EQ(panel->GetSize(), at.Size());
    int differing = 0;
    for (int y = 0; y < at.Height; ++y)
        for (int x = 0; x < at.Width; ++x)
            differing += !(panel->GetPixel(x, y) == picture->GetPixel(at.X + x, at.Y + y));
    EXPECT_EQ(differing, 0);
}

TEST(PropertyPanePainting, TheGridSitsInsideThePanesBorder) {
    auto schema = Zel::ZelSchema::Create("Grid");
    auto cls = schema->CreateClass("Item");
    cls->AddProperty("A", Zel::ZelValueKind::Integer, false, std::int32_t{1})
        .AddProperty("B", Zel::ZelValueKind::Integer, true, std::int32_t{2});
    auto list = std::make_shared<Zel::ZelInstanceList>();
    list->Add(cls->CreateInstance());
    auto set = std::make_shared<Zel::ZelInstanceListSet>();
    set->Add(list);
    for (const auto border :
         {Forms::BorderStyle::None, Forms::BorderStyle::FixedSingle, Forms::BorderStyle::Fixed3D}) {
        Zel::ZelPropertyPane pane(set, nullptr, nullptr, "p", true, true, true, std::nullopt, 60);
        pane.SetSize({160, 80});
        pane.SetBorderStyle(border);
        // Every position below is offset by the border width, so the same checks hold for all
        // three styles.
        const int b = pane.GetBorderWidth();
        auto bmp = pane.RenderToBitmap();
        const int row = Zel::ZelPropertyPane::RowHeight;
        for (int line : {1, 2}) {
            // A row's last pixel line is the grid line. The pixel above it must differ, which
            // shows the line is one pixel thick. The probe at x 120 lies in the value column,
            // right of the column line at b + 60.
            EXPECT_EQ(bmp->GetPixel(120, b + line * row - 1), Color::ControlDark()) << b << " line " << line;
            EXPECT_NE(bmp->GetPixel(120, b + line * row - 2), Color::ControlDark()) << b << " line " << line;
        }
        EXPECT_EQ(bmp->GetPixel(b + 60, b + 5), Color::ControlDark()) << b;  // the column line
        EXPECT_EQ(bmp->GetPixel(b + 2, b + 2), Color::Control()) << b;       // the name column
        // The editable row's value cell is white, the read-only one's a shade of grey.
        EXPECT_EQ(bmp->GetPixel(150 - b, b + 2), Color::Window()) << b;
        const Color readOnly = bmp->GetPixel(150 - b, b + row + 2);
        // The read-only cell must lie strictly between the grey of the name column and white, so
        // it can be told from both.
        EXPECT_LT(readOnly.R, 255) << b;
        EXPECT_GT(readOnly.R, Color::Control().R) << b;
    }
}
