/*
 * Renders controls off screen into bitmaps and checks the resulting pixels, and also saves and
 * loads PNG files. The helpers at the top reduce a picture to a count, a bounding rectangle or a
 * darkest value, and the tests compare these with the geometry the controls report. Tool strip
 * tests share a ready-made strip with one button, which they adjust before rendering. Checks that
 * depend on drawn text are skipped when no font is available, and one test runs in a process of
 * its own to see what happens without a font file. Files go to the directory given by
 * OLV_TEST_OUTPUT_DIR.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Painting.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SplitContainer.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TextRenderer.h"
#include "platform/forms/ToolStrip.h"
#include "platform/system/Exception.h"
#include "TestPrinters.h"

namespace Forms = System::Windows::Forms;
using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {

const Color kBlue = Color::FromArgb(0, 0, 255);

// The sum runs from 0 for black to 765 for white and ignores alpha; the brightness limits in the
// tests are on this scale.
int Brightness(Color c) { return c.R + c.G + c.B; }

// Pixels inside the rectangle that differ from the colour.
int CountOther(const Bitmap& bmp, Rectangle r, Color c) {
    // The rectangle must lie inside the bitmap, as GetPixel throws outside it. An empty rectangle
    // gives 0, so a test expecting 0 needs one that really covers something.
    int n = 0;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x)
            if (!(bmp.GetPixel(x, y) == c)) ++n;
    return n;
}

// The smallest rectangle holding every pixel inside r that differs from the colour; empty when
// there is none.
Rectangle InkBounds(const Bitmap& bmp, Rectangle r, Color background) {
    // The bounds start inside out, with left at the far right and right at the far left. The first
    // differing pixel turns them the right way round; if none comes, right stays at or below left
    // and the result is empty.
    int left = r.Right(), top = r.Bottom(), right = r.X, bottom = r.Y;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x)
            if (!(bmp.GetPixel(x, y) == background)) {
                left = std::min(left, x);
                top = std::min(top, y);
                // Right and bottom are exclusive, hence the + 1: a single pixel at (5, 7) gives
                // left 5, right 6 and so a width of 1.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    if (right <= left) return {};
    return {left, top, right - left, bottom - top};
}

// The brightness of the darkest pixel inside r.
int Darkest(const Bitmap& bmp, Rectangle r) {
    // Starts at white, so an empty rectangle reads as 765.
    int darkest = 3 * 255;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x) darkest = std::min(darkest, Brightness(bmp.GetPixel(x, y)));
    return darkest;
}

// Red and blue well above green: what magenta leaves when it bleeds into a picture.
bool IsPinkish(Color c) { return c.A > 0 && c.R > c.G + 24 && c.B > c.G + 24; }

int CountPinkish(const Bitmap& bmp) {
    int n = 0;
    for (int y = 0; y < bmp.GetHeight(); ++y)
        for (int x = 0; x < bmp.GetWidth(); ++x) n += IsPinkish(bmp.GetPixel(x, y));
    return n;
}

std::shared_ptr<Bitmap> SolidImage(int width, int height, Color c) {
    auto image = std::make_shared<Bitmap>(width, height);
    image->Clear(c);
    return image;
}

std::string OutputPath(const std::string& name) {
    // Creating a directory that exists already does nothing, so each call may do it. Only this
    // directory is made, not a subdirectory inside the name.
    std::filesystem::create_directories(OLV_TEST_OUTPUT_DIR);
    return std::string(OLV_TEST_OUTPUT_DIR) + "/" + name;
}

}  // namespace

TEST(Painting, ButtonImagePixelsOfTheTransparentColourAreNotDrawn) {
    // A blue square of 8 by 8 pixels, from 4 to 11 both ways, in a magenta margin 4 pixels wide.
    auto image = std::make_shared<Bitmap>(16, 16);
    image->Clear(Color::Magenta());
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) image->SetPixel(x, y, kBlue);
    auto button = std::make_shared<Forms::ToolStripButton>();
    button->SetImage(image);
    button->SetImageTransparentColor(Color::Magenta());
    button->SetDisplayStyle(Forms::ToolStripItemDisplayStyle::Image);
    Forms::ToolStrip strip;
    strip.SetSize({100, 25});
    strip.SetBackColor(Color::White());
    strip.GetItems().Add(button);

    auto bmp = strip.RenderToBitmap();
    const Rectangle item = button->GetBounds();
    ASSERT_EQ(item.Size(), (System::Drawing::Size{23, 22}));
    // The picture is centred in the button: (23 - 16) / 2 = 3 pixels from its left edge and (22 -
    // 16) / 2 = 3 from its top. The size is asserted first because these offsets rest on it.
    const int left = item.X + (item.Width - 16) / 2;
    const int top = item.Y + (item.Height - 16) / 2;
    EXPECT_EQ(bmp->GetPixel(left + 8, top + 8), kBlue);
    EXPECT_EQ(bmp->GetPixel(left + 1, top + 1), Color::White());
    // Just the 8 * 8 blue pixels remain; a magenta pixel that got through would raise the count.
    EXPECT_EQ(CountOther(*bmp, {left, top, 16, 16}, Color::White()), 64);

    button->SetImageTransparentColor(Color::Transparent());  // nothing keyed: magenta shows
    bmp = strip.RenderToBitmap();
    EXPECT_EQ(bmp->GetPixel(left + 1, top + 1), Color::Magenta());
    EXPECT_EQ(image->GetPixel(0, 0), Color::Magenta());  // the item's image itself is untouched
}

TEST(Painting, BordersDarkenTheEdges) {
    Forms::Panel panel;
    panel.SetSize({40, 30});
    panel.SetBackColor(Color::White());
    panel.SetBorderStyle(Forms::BorderStyle::Fixed3D);
    auto bmp = panel.RenderToBitmap();
    const Color inside = bmp->GetPixel(20, 15);
    EXPECT_EQ(inside, Color::White());
    EXPECT_LT(Brightness(bmp->GetPixel(0, 15)), Brightness(inside));
    EXPECT_LT(Brightness(bmp->GetPixel(1, 1)), Brightness(bmp->GetPixel(0, 0)));  // the inner line is darker
    EXPECT_LT(Brightness(bmp->GetPixel(20, 0)), Brightness(inside));

    panel.SetBorderStyle(Forms::BorderStyle::FixedSingle);
    bmp = panel.RenderToBitmap();
    // The last pixel of a 40 by 30 panel, so the line must run round the far corner too.
    EXPECT_EQ(bmp->GetPixel(39, 29), Color::FromArgb(100, 100, 100));
    // This border is one pixel wide, so the back colour begins at (1, 1), where the 3D border
    // still had its inner line.
    EXPECT_EQ(bmp->GetPixel(1, 1), Color::White());

    panel.SetBorderStyle(Forms::BorderStyle::None);
    bmp = panel.RenderToBitmap();
    EXPECT_EQ(CountOther(*bmp, {0, 0, 40, 30}, Color::White()), 0);
}

TEST(Painting, ChildrenAreDrawnAtTheirPlaceInsideTheBorderAndHiddenOnesNot) {
    Forms::Panel parent;
    parent.SetSize({50, 50});
    parent.SetBackColor(Color::White());
    parent.SetBorderStyle(Forms::BorderStyle::FixedSingle);
    auto child = std::make_shared<Forms::Panel>();
    child->SetBounds({10, 10, 100, 5});  // wider than the parent: cut at its client area
    child->SetBackColor(kBlue);
    parent.GetControls().Add(child);
    auto bmp = parent.RenderToBitmap();
    EXPECT_EQ(bmp->GetPixel(11, 11), kBlue);   // one pixel of border before the client area
    EXPECT_EQ(bmp->GetPixel(10, 10), Color::White());
    // The client area spans columns 1 to 48. The child starts at column 11 and would reach 110,
    // but is cut after 48, so the border in column 49 stays whole.
    EXPECT_EQ(bmp->GetPixel(48, 11), kBlue);
    EXPECT_EQ(bmp->GetPixel(49, 11), Color::FromArgb(100, 100, 100));
    child->SetVisible(false);
    bmp = parent.RenderToBitmap();
    EXPECT_EQ(bmp->GetPixel(11, 11), Color::White());
}

namespace {
// Lets the base class paint first and then fills a red square of 3 by 3 pixels at the origin, so
// the square lies on top of whatever the panel drew.
class CrossPainter : public Forms::Panel {
protected:
    void OnPaint(Forms::PaintEventArgs& e) override {
        Forms::Panel::OnPaint(e);
        cairo_set_source_rgb(e.GetGraphics(), 1, 0, 0);
        cairo_rectangle(e.GetGraphics(), 0, 0, 3, 3);
        cairo_fill(e.GetGraphics());
    }
};
}  // namespace

TEST(Painting, PaintHandlersDrawOverTheControl) {
    CrossPainter painter;
    painter.SetSize({10, 10});
    const int before = painter.GetPaintCount();
    auto bmp = painter.RenderToBitmap();
    EXPECT_EQ(bmp->GetPixel(1, 1), Color::FromArgb(255, 0, 0));
    // Outside the red square the panel's default back colour must still show.
    EXPECT_EQ(bmp->GetPixel(5, 5), Color::Control());
    // One rendering counts as exactly one paint; a second pass would go unnoticed in the pixels.
    EXPECT_EQ(painter.GetPaintCount(), before + 1);
}

TEST(Painting, CheckBoxShowsItsMarkOnlyWhenChecked) {
    Forms::CheckBox box;
    box.SetBackColor(Color::White());
    // Two pixels are taken off each side of the box so that its outline does not count as part of
    // the mark.
    const Rectangle inside = [&] {
        Rectangle r = box.GetBoxRectangle();
        return Rectangle{r.X + 2, r.Y + 2, r.Width - 4, r.Height - 4};
    }();
    EXPECT_EQ(CountOther(*box.RenderToBitmap(), inside, Color::White()), 0);
    box.SetChecked(true);
    EXPECT_GT(CountOther(*box.RenderToBitmap(), inside, Color::White()), 5);
}

TEST(Painting, ComboBoxDrawsItsDropArrowAtTheRight) {
    Forms::ComboBox combo;
    auto bmp = combo.RenderToBitmap();
    // Ten pixels from the right edge and halfway down lies the arrow, which must be nearly black.
    EXPECT_LT(Brightness(bmp->GetPixel(combo.GetWidth() - 10, combo.GetHeight() / 2)), 100);
    // No text is set, so the middle of the field is bare.
    EXPECT_EQ(bmp->GetPixel(combo.GetWidth() / 2, combo.GetHeight() / 2), Color::White());
}

TEST(Painting, SplitContainerDrawsItsBar) {
    Forms::SplitContainer split;
    split.SetSize({100, 100});
    split.SetOrientation(Forms::Orientation::Horizontal);
    // With a horizontal bar the distance is the height of the first panel. Row 39 is therefore its
    // last row, row 41 lies on the bar and row 45 is already in the second panel.
    split.SetSplitterDistance(40);
    split.GetPanel1()->SetBackColor(Color::White());
    split.GetPanel2()->SetBackColor(Color::White());
    auto bmp = split.RenderToBitmap();
    EXPECT_EQ(bmp->GetPixel(50, 39), Color::White());
    EXPECT_LT(Brightness(bmp->GetPixel(50, 41)), Brightness(Color::White()));
    EXPECT_EQ(bmp->GetPixel(50, 45), Color::White());
}

TEST(Painting, TextIsDrawnWhenTheFontExists) {
    if (!Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font file at " << Forms::TextRenderer::FontFile();
    Forms::Label label;
    label.SetBackColor(Color::White());
    // An empty label leaves no ink of its own, so whatever is counted after SetText is text.
    EXPECT_EQ(CountOther(*label.RenderToBitmap(), label.GetClientRectangle(), Color::White()), 0);
    label.SetText("Hello");
    auto bmp = label.RenderToBitmap();
    const int inked = CountOther(*bmp, label.GetClientRectangle(), Color::White());
    EXPECT_GT(inked, 20);
    const auto size = Forms::TextRenderer::MeasureText("Hello");
    // Beyond the measured width, with two pixels of slack, nothing may be drawn; otherwise layouts
    // that rely on MeasureText would cut off text.
    EXPECT_EQ(CountOther(*bmp, {size.Width + 2, 0, label.GetWidth() - size.Width - 2, label.GetHeight()},
                         Color::White()),
              0);
    auto again = label.RenderToBitmap();  // the same picture every time
    // Stride is the number of bytes in a row, so times the height it covers the whole buffer. Both
    // buffers have the same size because the label is not changed in between.
    EXPECT_EQ(std::memcmp(again->Data(), bmp->Data(), static_cast<size_t>(bmp->Stride() * bmp->GetHeight())), 0);
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others.
TEST(PaintingDeathTest, AMissingFontFileSkipsTextInsteadOfFailing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process loads the font anew
    // The block runs in the child process, so the changed environment variable never reaches the
    // other tests. It is set before anything is drawn there, and the result comes back as the exit
    // code: 0 only if the font is reported missing and the label stayed blank.
    EXPECT_EXIT(
        {
            setenv("OLV_FONT_FILE", "no-such-font.ttf", 1);
            Forms::Label label;
            label.SetBackColor(Color::White());
            label.SetText("Hello");
            auto bmp = label.RenderToBitmap();
            bool blank = CountOther(*bmp, label.GetClientRectangle(), Color::White()) == 0;
            std::exit(!Forms::TextRenderer::IsFontAvailable() && blank ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(BitmapFiles, PngRoundTripKeepsThePixels) {
    // Two of the six pixels are set; the other four keep what the constructor gave them and are
    // compared as well.
    Bitmap bmp(3, 2);
    bmp.SetPixel(0, 0, Color::FromArgb(255, 10, 20, 30));
    bmp.SetPixel(2, 1, Color::FromArgb(255, 200, 100, 0));
    const std::string path = OutputPath("roundtrip.png");
    bmp.SavePng(path);
    auto back = Bitmap::FromPng(path);
    // Asserted because the loop below reads the loaded picture at the positions of the saved one.
    ASSERT_EQ(back->GetSize(), bmp.GetSize());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back->GetPixel(x, y), bmp.GetPixel(x, y)) << x << "," << y;
    EXPECT_THROW(bmp.GetPixel(3, 0), System::ArgumentOutOfRangeException);
}

TEST(BitmapFiles, BadInputFailsWithAnIOErrorAndLeavesNoFile) {
    EXPECT_THROW(Bitmap::FromPng(OutputPath("missing.png")), System::IOException);
    const unsigned char junk[] = {1, 2, 3, 4, 5};
    // Five bytes cannot even hold the eight-byte PNG signature.
    EXPECT_THROW(Bitmap::FromPngBytes(junk, sizeof junk), System::IOException);
    // OutputPath creates the output directory but not this subdirectory, so the file cannot be
    // opened for writing.
    const std::string unwritable = OutputPath("no-such-dir/picture.png");
    EXPECT_THROW(Bitmap(2, 2).SavePng(unwritable), System::IOException);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    // A negative size is the caller's mistake and not a failed read or write, hence the other
    // exception type.
    EXPECT_THROW(Bitmap(-1, 2), System::ArgumentException);
}

TEST(BitmapFiles, AWindowSavesAsAPngOfItsSize) {
    Forms::Form form;
    form.SetSize({64, 48});
    auto panel = std::make_shared<Forms::Panel>();
    panel->SetBackColor(kBlue);
    panel->SetDock(Forms::DockStyle::Fill);
    form.GetControls().Add(panel);
    const std::string path = OutputPath("window.png");
    form.SavePng(path);
    auto back = Bitmap::FromPng(path);
    EXPECT_EQ(back->GetSize(), (System::Drawing::Size{64, 48}));
    // The bottom right pixel is blue only if the docked panel was stretched over the whole form
    // before the picture was taken.
    EXPECT_EQ(back->GetPixel(63, 47), kBlue);
}

// Tool strip buttons: pictures keyed, shrunk to fit and shown as the display style says.

namespace {

// A strip with one image button on white.
struct ButtonStrip {
    Forms::ToolStrip strip;
    // Held here as well as added to the strip, so that a test can still change the button and read
    // its bounds.
    std::shared_ptr<Forms::ToolStripButton> button = std::make_shared<Forms::ToolStripButton>();

    // The image may be null, which gives a button without a picture. The magenta key set below
    // leaves a solid blue image as it is.
    explicit ButtonStrip(std::shared_ptr<Bitmap> image, System::Drawing::Size size = {23, 22}) {
        button->SetImage(std::move(image));
        button->SetImageTransparentColor(Color::Magenta());
        button->SetDisplayStyle(Forms::ToolStripItemDisplayStyle::Image);
        button->SetSize(size);
        strip.SetSize({120, 25});
        strip.SetBackColor(Color::White());
        strip.GetItems().Add(button);
    }
    // The strip's picture without its bottom rule.
    Rectangle Band() const { return {0, 0, strip.GetWidth(), strip.GetHeight() - 1}; }
};

struct ImageFitCase {
    const char* name;
    System::Drawing::Size image;
    System::Drawing::Size shown;  // in a 23x22 button
};
void PrintTo(const ImageFitCase& c, std::ostream* os) { *os << c.name; }

class ToolStripImageFit : public testing::TestWithParam<ImageFitCase> {};

}  // namespace

TEST_P(ToolStripImageFit, ShowsTheImageCentredAtTheSizeThatFits) {
    const auto& c = GetParam();
    ButtonStrip s(SolidImage(c.image.Width, c.image.Height, kBlue));
    auto bmp = s.strip.RenderToBitmap();
    const Rectangle item = s.button->GetBounds();
    // Integer division rounds the margins down: for the wide case, shown at 17 by 8, they are (23
    // - 17) / 2 = 3 and (22 - 8) / 2 = 7.
    const Rectangle expected{item.X + (item.Width - c.shown.Width) / 2,
                             item.Y + (item.Height - c.shown.Height) / 2, c.shown.Width, c.shown.Height};
    // The search is limited to the band because the strip's bottom rule would otherwise be taken
    // for ink and stretch the bounds.
    EXPECT_EQ(InkBounds(*bmp, s.Band(), Color::White()), expected);
    EXPECT_EQ(bmp->GetPixel(expected.X + expected.Width / 2, expected.Y + expected.Height / 2), kBlue);
    EXPECT_EQ(s.button->GetImage()->GetSize(), c.image);  // the item keeps its own picture
}

// The sizes agree with a room of 17 by 16 pixels and unchanged proportions. 48x24 is scaled by
// 17/48 to 17 by 8.5 and shown 8 high; 20x40 is scaled by 16/40 to 8x16. An image that fits
// already is not enlarged.
INSTANTIATE_TEST_SUITE_P(Sizes, ToolStripImageFit,
                         testing::Values(ImageFitCase{"Small", {8, 8}, {8, 8}},
                                         ImageFitCase{"Standard", {16, 16}, {16, 16}},
                                         ImageFitCase{"Large", {32, 32}, {16, 16}},
                                         ImageFitCase{"Wide", {48, 24}, {17, 8}},
                                         ImageFitCase{"Tall", {20, 40}, {8, 16}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Painting, ALargeButtonImageIsKeyedBeforeItShrinksSoNoPinkFringeAppears) {
    // A blue disc on magenta; its edges are anti-aliased over magenta, as drawn images are not,
    // but its keyed-out surroundings must leave no trace when 32 pixels become 16.
    auto image = SolidImage(32, 32, Color::Magenta());
    // The centre 15.5 lies midway between pixels 15 and 16, so the disc is symmetric. It covers
    // columns 3 to 28, which is 26 pixels.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 13 * 13) image->SetPixel(x, y, kBlue);
    ButtonStrip s(image);
    auto bmp = s.strip.RenderToBitmap();
    EXPECT_EQ(CountPinkish(*bmp), 0);
    const Rectangle item = s.button->GetBounds();
    const Rectangle shown = InkBounds(*bmp, item, Color::White());
    // Halved, the 26 pixels of the disc become about 13, which lies between the limits of 10 and
    // 16.
    EXPECT_LE(shown.Width, 16);
    EXPECT_LE(shown.Height, 16);
    EXPECT_GT(shown.Width, 10);
    EXPECT_EQ(bmp->GetPixel(item.X + item.Width / 2, item.Y + item.Height / 2), kBlue);
}

TEST(Painting, ImagesAreKeyedBeforeTheyAreAveraged) {
    // Two blue and two key pixels become one half-covered pixel of pure blue.
    Bitmap image(2, 2);
    image.Clear(Color::Magenta());
    image.SetPixel(0, 0, kBlue);
    image.SetPixel(1, 1, kBlue);
    auto shown = Forms::Painting::PrepareImage(image, Color::Magenta(), {1, 1});
    const Color c = shown->GetPixel(0, 0);
    // Two opaque pixels out of four give an alpha of 255 * 2 / 4 = 127.5, so either rounding
    // passes. The keyed pixels lower the coverage only and add no red.
    EXPECT_NEAR(c.A, 128, 1);
    EXPECT_EQ(c.R, 0);
    EXPECT_EQ(c.B, 255);
    // Without a key the magenta takes part.
    const Color unkeyed = Forms::Painting::PrepareImage(image, Color::Transparent(), {1, 1})->GetPixel(0, 0);
    EXPECT_EQ(unkeyed.A, 255);
    // Half of the pixels bring a red of 255, so the average is near 127.
    EXPECT_GT(unkeyed.R, 100);
    // Keying must not write into the bitmap that the caller passed in.
    EXPECT_EQ(image.GetPixel(1, 0), Color::Magenta());
}

namespace {

struct DisplayStyleCase {
    const char* name;
    Forms::ToolStripItemDisplayStyle style;
    // This and the next field tell which of the two must be visible in the rendered button.
    bool image;
    bool text;
};
void PrintTo(const DisplayStyleCase& c, std::ostream* os) { *os << c.name; }

class ToolStripDisplayStyle : public testing::TestWithParam<DisplayStyleCase> {};

// Asks for a clear lead of blue over both other channels, which the grey edges of smoothed text do
// not have.
bool IsBlueInk(Color c) { return c.B > c.R + 100 && c.B > c.G + 100; }
// Pure blue has a brightness of only 255 and would pass the limit of 450, so it is ruled out
// explicitly.
bool IsTextInk(Color c) { return Brightness(c) < 450 && !IsBlueInk(c); }

// The predicate's result is added as 0 or 1.
int Count(const Bitmap& bmp, Rectangle r, const std::function<bool(Color)>& what) {
    int n = 0;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x) n += what(bmp.GetPixel(x, y));
    return n;
}

}  // namespace

TEST_P(ToolStripDisplayStyle, DrawsOnlyWhatTheStyleShows) {
    const auto& c = GetParam();
    // At 90 pixels the button has room for the picture and the label side by side.
    ButtonStrip s(SolidImage(16, 16, kBlue), {90, 22});
    s.button->SetText("Apply");
    // Replaces the image-only style that ButtonStrip sets.
    s.button->SetDisplayStyle(c.style);
    auto bmp = s.strip.RenderToBitmap();
    const Rectangle item = s.button->GetBounds();
    EXPECT_EQ(Count(*bmp, item, IsBlueInk) > 0, c.image);
    // A plain return and not a skip, because the picture has been checked by now and only the text
    // checks need a font.
    if (!Forms::TextRenderer::IsFontAvailable()) return;
    EXPECT_EQ(Count(*bmp, item, IsTextInk) > 10, c.text);
    // With the picture alone, the ink must be exactly 16 by 16; any trace of the label would widen
    // it.
    if (c.image && !c.text) {
        const Rectangle picture = InkBounds(*bmp, s.Band(), Color::White());
        EXPECT_EQ(picture.Size(), (System::Drawing::Size{16, 16}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ToolStripDisplayStyle,
    testing::Values(DisplayStyleCase{"None", Forms::ToolStripItemDisplayStyle::None, false, false},
                    DisplayStyleCase{"Text", Forms::ToolStripItemDisplayStyle::Text, false, true},
                    DisplayStyleCase{"Image", Forms::ToolStripItemDisplayStyle::Image, true, false},
                    DisplayStyleCase{"ImageAndText", Forms::ToolStripItemDisplayStyle::ImageAndText, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Painting, ADisabledButtonShowsItsImageGreyedAndLighter) {
    ButtonStrip s(SolidImage(16, 16, kBlue));
    s.button->SetEnabled(false);
    auto bmp = s.strip.RenderToBitmap();
    const Rectangle picture = InkBounds(*bmp, s.Band(), Color::White());
    ASSERT_EQ(picture.Size(), (System::Drawing::Size{16, 16}));
    const Color c = bmp->GetPixel(picture.X + 8, picture.Y + 8);
    // Nearly equal channels mean grey; the untouched blue would give a spread of 255.
    EXPECT_LT(std::max({c.R, c.G, c.B}) - std::min({c.R, c.G, c.B}), 16) << "still coloured";
    EXPECT_GT(Brightness(c), Brightness(kBlue));
    EXPECT_LT(Brightness(c), Brightness(Color::White()));
}

// A button sizes itself to what it shows, so its label is drawn whole, as the same text is drawn
// with room to spare; a button that does not size itself keeps its size and clips.
struct LabelFitCase {
    const char* name;
    const char* text;
    bool image;
    bool autoSize;
    // Whether the label is expected to appear uncut.
    bool whole;
};
void PrintTo(const LabelFitCase& c, std::ostream* os) { *os << c.name; }

class ToolStripLabelFit : public testing::TestWithParam<LabelFitCase> {};

TEST_P(ToolStripLabelFit, ButtonShowsItsWholeLabelWhenSizedToIt) {
    if (!Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    const auto& c = GetParam();
    // The yardstick: the same text drawn with 380 pixels of room, so that nothing is clipped and
    // its ink width is the full one.
    Bitmap alone(400, 40);
    alone.Clear(Color::White());
    // The context belongs to the test and has to be released with cairo_destroy.
    cairo_t* cr = cairo_create(alone.Surface());
    Forms::TextRenderer::DrawText(cr, c.text, {10, 0, 380, 40}, Color::ControlText());
    cairo_destroy(cr);
    alone.MarkDirty();
    const Rectangle label = InkBounds(alone, {0, 0, 400, 40}, Color::White());
    // Without this check, a text that drew nothing in either place would have equal widths of 0
    // and pass as whole.
    ASSERT_GT(label.Width, 10);

    // As the layout demo makes its button: text, the default display style, no picture.
    ButtonStrip s(c.image ? SolidImage(16, 16, kBlue) : nullptr);
    s.button->SetDisplayStyle(Forms::ToolStripItemDisplayStyle::ImageAndText);
    s.button->SetAutoSize(c.autoSize);
    s.button->SetText(c.text);
    // Widened from 120 pixels so that the strip itself does not cut a long label.
    s.strip.SetWidth(400);
    auto bmp = s.strip.RenderToBitmap();
    const Rectangle item = s.button->GetBounds();
    const Rectangle text = InkBounds(*bmp, item, Color::White());
    if (!c.autoSize) {
        // The size given by ButtonStrip stays, although the text needs more.
        EXPECT_EQ(item.Size(), (System::Drawing::Size{23, 22}));
    } else {
        const auto measured = Forms::TextRenderer::MeasureText(c.text);
        // The button has to hold the measured text, the 16 pixels of the picture if there is one,
        // and 6 pixels of margin.
        EXPECT_GE(item.Width, measured.Width + (c.image ? 16 : 0) + 6);
        EXPECT_EQ(item.Height, 22);
    }
    // With a picture the search starts 20 pixels into the button, past the picture, so that only
    // the label is measured.
    const Rectangle ink = c.image ? InkBounds(*bmp, {item.X + 20, item.Y, item.Width - 20, item.Height}, Color::White())
                                  : text;
    // Works both ways: a label expected to be clipped must differ in width from the full one.
    EXPECT_EQ(ink.Width == label.Width, c.whole) << "label ink " << ink.Width << " of " << label.Width;
    if (c.image) {
        // All 256 pixels of the picture are there, so the label does not run over it.
        EXPECT_EQ(Count(*bmp, item, IsBlueInk), 16 * 16);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ToolStripLabelFit,
    testing::Values(LabelFitCase{"ShortText", "Apply", false, true, true},
                    LabelFitCase{"LongText", "Save the instance", false, true, true},
                    LabelFitCase{"ImageAndText", "Apply", true, true, true},
                    LabelFitCase{"FixedSizeClips", "Apply", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Check boxes, fields and text.

TEST(Painting, OnlyACheckedBoxHasDarkInkAndADisabledMarkIsLighter) {
    struct Case {
        bool checked;
        bool enabled;
    };
    // Indexed by checked and then enabled, with false as 0 and true as 1. The four cases of the
    // loop fill all four cells before any is read.
    int darkest[2][2];
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        Forms::CheckBox box;
        box.SetChecked(c.checked);
        box.SetEnabled(c.enabled);
        auto bmp = box.RenderToBitmap();
        // A negative amount shrinks the rectangle, which keeps the outline of the box out of the
        // measurement.
        darkest[c.checked][c.enabled] = Darkest(*bmp, Forms::Painting::Inflate(box.GetBoxRectangle(), -1));
    }
    EXPECT_GT(darkest[false][true], 600);
    EXPECT_GT(darkest[false][false], 600);
    EXPECT_LT(darkest[true][true], 200);
    EXPECT_GT(darkest[true][false], darkest[true][true] + 100);
    // The disabled mark is paler but must still stand out from an empty disabled box.
    EXPECT_LT(darkest[true][false], darkest[false][false]);
}

TEST(Painting, DisabledControlsDrawTheirTextLighter) {
    if (!Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    // Factories and not finished controls, so that each kind is built inside the loop and handled
    // through the base class.
    const std::pair<const char*, std::function<std::shared_ptr<Forms::Control>()>> kinds[] = {
        {"Label", [] { return std::make_shared<Forms::Label>(); }},
        {"CheckBox", [] { return std::make_shared<Forms::CheckBox>(); }},
        {"TextBox", [] { return std::make_shared<Forms::TextBox>(); }},
        {"ComboBox", [] { return std::make_shared<Forms::ComboBox>(); }},
    };
    for (const auto& [name, make] : kinds) {
        auto control = make();
        control->SetText("Wall");
        const int enabled = Darkest(*control->RenderToBitmap(), control->GetClientRectangle());
        control->SetEnabled(false);
        const int disabled = Darkest(*control->RenderToBitmap(), control->GetClientRectangle());
        EXPECT_LT(enabled, 120) << name;
        // The gap of 150 is wide enough that a slight change of shade does not count as greyed
        // text.
        EXPECT_GT(disabled, enabled + 150) << name;
    }
}

TEST(Painting, TextIsCentredVerticallyAndKeptInsideItsRectangle) {
    if (!Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    // Odd and even heights, so that the rounding of the centre is tried both ways.
    for (const int height : {14, 17, 20, 23, 30}) {
        Bitmap bmp(120, 40);
        bmp.Clear(Color::White());
        // Even the tallest box ends at row 35 of 40, which leaves space around it where text drawn
        // outside would be found.
        const Rectangle box{10, 5, 60, height};
        cairo_t* cr = cairo_create(bmp.Surface());
        // The letter H reaches from the baseline to full capital height with nothing below, so the
        // middle of its ink is the middle of the capitals.
        Forms::TextRenderer::DrawText(cr, "HHHHHHHHHHHH", box, Color::Black());
        cairo_destroy(cr);
        const Rectangle ink = InkBounds(bmp, {0, 0, 120, 40}, Color::White());
        // The bounds of an empty picture would say nothing about position.
        ASSERT_FALSE(ink.IsEmpty()) << height;
        // Capitals sit in the middle of the box, within a pixel.
        EXPECT_NEAR(ink.Y + ink.Height / 2.0, box.Y + height / 2.0, 1.0) << height;
        // The line is longer than the box: it is cut at the box's edge.
        EXPECT_EQ(ink.Right(), box.Right()) << height;
        EXPECT_GE(ink.X, box.X) << height;
    }
}

TEST(Painting, ATextBoxIsAWhiteFieldInASunkenBorder) {
    Forms::TextBox box;
    box.SetSize({80, 22});
    auto bmp = box.RenderToBitmap();
    // The 80 by 22 field less a border of two pixels on each side: 76 by 18.
    EXPECT_EQ(CountOther(*bmp, {2, 2, 76, 18}, Color::White()), 0);
    // Shaded above and left, lit below and right.
    EXPECT_LT(Brightness(bmp->GetPixel(40, 0)), Brightness(bmp->GetPixel(40, 21)));
    // Compares the inner border lines: column 78 is one in from the last column, 79, as column 1
    // is from column 0.
    EXPECT_LT(Brightness(bmp->GetPixel(1, 11)), Brightness(bmp->GetPixel(78, 11)));
    box.SetEnabled(false);
    EXPECT_EQ(box.RenderToBitmap()->GetPixel(40, 11), Color::Control());
}

TEST(Painting, ADisabledComboBoxGreysItsFieldAndArrow) {
    Forms::ComboBox combo;
    const int arrowX = combo.GetWidth() - 10;
    const int mid = combo.GetHeight() / 2;
    // Measured before the combo box is disabled, to compare with the greyed arrow below.
    const int enabledArrow = Brightness(combo.RenderToBitmap()->GetPixel(arrowX, mid));
    combo.SetEnabled(false);
    auto bmp = combo.RenderToBitmap();
    EXPECT_EQ(bmp->GetPixel(combo.GetWidth() / 2, mid), Color::Control());
    EXPECT_GT(Brightness(bmp->GetPixel(arrowX, mid)), enabledArrow + 150);
    // The greyed arrow must still be darker than the grey field around it.
    EXPECT_LT(Brightness(bmp->GetPixel(arrowX, mid)), Brightness(Color::Control()));
}

TEST(Painting, ASplitterBarShowsAGripInItsMiddle) {
    Forms::SplitContainer split;
    split.SetSize({100, 80});
    split.SetSplitterWidth(6);
    split.GetPanel1()->SetBackColor(Color::White());
    split.GetPanel2()->SetBackColor(Color::White());
    auto bmp = split.RenderToBitmap();
    const Rectangle bar = split.GetSplitterRectangle();
    // Sampled near the top of the bar, away from the grip in the middle, and then used as the
    // background against which the grip is found.
    const Color barColor = bmp->GetPixel(bar.X, 5);
    EXPECT_LT(Brightness(barColor), Brightness(Color::White()));
    const Rectangle grip = InkBounds(*bmp, bar, barColor);
    ASSERT_FALSE(grip.IsEmpty());
    // At least part of the grip is darker than the bar, so highlights alone would not do.
    EXPECT_LT(Darkest(*bmp, grip), Brightness(barColor));
    EXPECT_NEAR(grip.Y + grip.Height / 2.0, bar.Y + bar.Height / 2.0, 1.0);
    // At least one column of plain bar remains on either side of the grip.
    EXPECT_GE(grip.X, bar.X + 1);
    EXPECT_LE(grip.Right(), bar.Right() - 1);
}
