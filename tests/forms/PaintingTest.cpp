#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SplitContainer.h"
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

int Brightness(Color c) { return c.R + c.G + c.B; }

// Pixels inside the rectangle that differ from the colour.
int CountOther(const Bitmap& bmp, Rectangle r, Color c) {
    int n = 0;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x)
            if (!(bmp.GetPixel(x, y) == c)) ++n;
    return n;
}

std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(OLV_TEST_OUTPUT_DIR);
    return std::string(OLV_TEST_OUTPUT_DIR) + "/" + name;
}

}  // namespace

TEST(Painting, ButtonImagePixelsOfTheTransparentColourAreNotDrawn) {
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
    const int left = item.X + (item.Width - 16) / 2;
    const int top = item.Y + (item.Height - 16) / 2;
    EXPECT_EQ(bmp->GetPixel(left + 8, top + 8), kBlue);
    EXPECT_EQ(bmp->GetPixel(left + 1, top + 1), Color::White());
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
    EXPECT_EQ(bmp->GetPixel(39, 29), Color::FromArgb(100, 100, 100));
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
    EXPECT_EQ(bmp->GetPixel(48, 11), kBlue);
    EXPECT_EQ(bmp->GetPixel(49, 11), Color::FromArgb(100, 100, 100));
    child->SetVisible(false);
    bmp = parent.RenderToBitmap();
    EXPECT_EQ(bmp->GetPixel(11, 11), Color::White());
}

namespace {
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
    EXPECT_EQ(bmp->GetPixel(5, 5), Color::Control());
    EXPECT_EQ(painter.GetPaintCount(), before + 1);
}

TEST(Painting, CheckBoxShowsItsMarkOnlyWhenChecked) {
    Forms::CheckBox box;
    box.SetBackColor(Color::White());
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
    EXPECT_LT(Brightness(bmp->GetPixel(combo.GetWidth() - 10, combo.GetHeight() / 2)), 100);
    EXPECT_EQ(bmp->GetPixel(combo.GetWidth() / 2, combo.GetHeight() / 2), Color::White());
}

TEST(Painting, SplitContainerDrawsItsBar) {
    Forms::SplitContainer split;
    split.SetSize({100, 100});
    split.SetOrientation(Forms::Orientation::Horizontal);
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
    EXPECT_EQ(CountOther(*label.RenderToBitmap(), label.GetClientRectangle(), Color::White()), 0);
    label.SetText("Hello");
    auto bmp = label.RenderToBitmap();
    const int inked = CountOther(*bmp, label.GetClientRectangle(), Color::White());
    EXPECT_GT(inked, 20);
    const auto size = Forms::TextRenderer::MeasureText("Hello");
    EXPECT_EQ(CountOther(*bmp, {size.Width + 2, 0, label.GetWidth() - size.Width - 2, label.GetHeight()},
                         Color::White()),
              0);
    auto again = label.RenderToBitmap();  // the same picture every time
    EXPECT_EQ(std::memcmp(again->Data(), bmp->Data(), static_cast<size_t>(bmp->Stride() * bmp->GetHeight())), 0);
}

TEST(PaintingDeathTest, AMissingFontFileSkipsTextInsteadOfFailing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process loads the font anew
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
    Bitmap bmp(3, 2);
    bmp.SetPixel(0, 0, Color::FromArgb(255, 10, 20, 30));
    bmp.SetPixel(2, 1, Color::FromArgb(255, 200, 100, 0));
    const std::string path = OutputPath("roundtrip.png");
    bmp.SavePng(path);
    auto back = Bitmap::FromPng(path);
    ASSERT_EQ(back->GetSize(), bmp.GetSize());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back->GetPixel(x, y), bmp.GetPixel(x, y)) << x << "," << y;
    EXPECT_THROW(bmp.GetPixel(3, 0), System::ArgumentOutOfRangeException);
}

TEST(BitmapFiles, BadInputFailsWithAnIOErrorAndLeavesNoFile) {
    EXPECT_THROW(Bitmap::FromPng(OutputPath("missing.png")), System::IOException);
    const unsigned char junk[] = {1, 2, 3, 4, 5};
    EXPECT_THROW(Bitmap::FromPngBytes(junk, sizeof junk), System::IOException);
    const std::string unwritable = OutputPath("no-such-dir/picture.png");
    EXPECT_THROW(Bitmap(2, 2).SavePng(unwritable), System::IOException);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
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
    EXPECT_EQ(back->GetPixel(63, 47), kBlue);
}
