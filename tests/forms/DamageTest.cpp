// Repainting what changed: the damaged region and the pixels painted into it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/DamageRegion.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "tests/forms/TestPrinters.h"

namespace {

namespace Forms = System::Windows::Forms;
using System::Drawing::Bitmap;
using System::Drawing::Rectangle;

// One row of the table: `added` is handed to Add in this order, and `held` is compared as a whole
// vector, so the order of the rectangles the region keeps is tested too.
struct RegionCase {
    const char* name;
    std::vector<Rectangle> added;
    std::vector<Rectangle> held;
};
// googletest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class DamageRegionCases : public ::testing::TestWithParam<RegionCase> {};

TEST_P(DamageRegionCases, KeepsFewRectanglesCoveringWhatWasAdded) {
    Forms::DamageRegion region;
    for (const auto& r : GetParam().added) region.Add(r);
    EXPECT_EQ(region.GetRectangles(), GetParam().held);
}

// Side by side, the two 10 x 10 squares fill their common bounds exactly (100 + 100 = 20 x 10), so
// joining them adds no undamaged pixel. The diagonal pair would need 20 x 20 = 400 pixels for 200
// damaged ones, and stays as two.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageRegionCases,
    ::testing::Values(
        RegionCase{"EmptyAddsNothing", {{5, 5, 0, 10}}, {}},
        RegionCase{"InsideAddsNothing", {{0, 0, 50, 50}, {10, 10, 5, 5}}, {{0, 0, 50, 50}}},
        RegionCase{"HoldingReplaces", {{10, 10, 5, 5}, {0, 0, 50, 50}}, {{0, 0, 50, 50}}},
        RegionCase{"SideBySideJoin", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        RegionCase{"FarApartStayApart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        RegionCase{"DiagonalNeighboursStayApart", {{0, 0, 10, 10}, {10, 10, 10, 10}},
                   {{0, 0, 10, 10}, {10, 10, 10, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamageRegion, ManyRectanglesBecomeTheirBounds) {
    Forms::DamageRegion region;
    // `<=` adds one rectangle more than the limit. Each is 5 wide at steps of 20, so the gaps of
    // 15 keep neighbours from joining and only the limit can merge them. The last one starts at 20
    // * MaxRectangles, which gives the expected width of that plus 5.
    for (int i = 0; i <= static_cast<int>(Forms::DamageRegion::MaxRectangles); ++i) region.Add({i * 20, 0, 5, 5});
    ASSERT_EQ(region.GetRectangles().size(), 1u);
    EXPECT_EQ(region.GetBounds(), (Rectangle{0, 0, 20 * static_cast<int>(Forms::DamageRegion::MaxRectangles) + 5, 5}));
}

// A shown window with a label and a check box inside a bordered panel.
class WindowDamage : public ::testing::Test {
protected:
    void SetUp() override {
        window.SetSize({240, 120});
        panel->SetBounds(10, 10, 220, 100);
        panel->SetBorderStyle(Forms::BorderStyle::FixedSingle);
        window.GetControls().Add(panel);
        label->SetBounds(5, 5, 100, 20);
        label->SetText("Caption");
        check->SetBounds(5, 40, 120, 24);
        check->SetText("Mirror");
        panel->GetControls().Add(label);
        panel->GetControls().Add(check);
        window.Show();
    }

    // The window's pixels as a fresh picture shows them.
    static void ExpectSamePixels(const Bitmap& painted, const Bitmap& fresh) {
        // The sizes must agree first, because the loops run over the fresh picture's range and
        // read both bitmaps at the same place.
        ASSERT_EQ(painted.GetSize(), fresh.GetSize());
        for (int y = 0; y < fresh.GetHeight(); ++y)
            for (int x = 0; x < fresh.GetWidth(); ++x)
                if (painted.GetPixel(x, y) != fresh.GetPixel(x, y)) {
                    // Stops at the first difference; a wholly wrong picture would otherwise report
                    // 240 * 120 = 28800 failures.
                    ADD_FAILURE() << "pixel " << x << "," << y << " differs";
                    return;
                }
    }

    Forms::Form window;
    std::shared_ptr<Forms::Panel> panel = std::make_shared<Forms::Panel>();
    std::shared_ptr<Forms::Label> label = std::make_shared<Forms::Label>();
    std::shared_ptr<Forms::CheckBox> check = std::make_shared<Forms::CheckBox>();
};

TEST_F(WindowDamage, AShownWindowIsDamagedAllOverAndPaintingEmptiesTheRegion) {
    // The inner parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(window.GetDamagedRectangles(), std::vector<Rectangle>{(Rectangle{0, 0, 240, 120})});
    Bitmap pixels(240, 120);
    EXPECT_EQ(window.PaintDamaged(pixels), std::vector<Rectangle>{(Rectangle{0, 0, 240, 120})});
    EXPECT_FALSE(window.HasDamage());
    ExpectSamePixels(pixels, *window.RenderToBitmap());
}

TEST_F(WindowDamage, AChangedControlDamagesItsOwnAreaInWindowPixels) {
    Bitmap pixels(240, 120);
    // Uses up the damage of the first display, so what is reported below comes from the check box
    // alone.
    window.PaintDamaged(pixels);
    // The y is found like the x: 10 + 1 + 40 = 51.
    check->SetChecked(true);
    // The panel's border of 1 and its location put the box at 10 + 1 + 5.
    EXPECT_EQ(window.GetDamagedRectangles(), std::vector<Rectangle>{(Rectangle{16, 51, 120, 24})});
    EXPECT_EQ(window.PaintDamaged(pixels), std::vector<Rectangle>{(Rectangle{16, 51, 120, 24})});
    // `pixels` still holds the first full picture outside the repainted rectangle, so equality
    // shows that the rectangle covered the whole change.
    ExpectSamePixels(pixels, *window.RenderToBitmap());
}

TEST_F(WindowDamage, AMovedOrHiddenControlDamagesWhereItWasAndWhereItIs) {
    Bitmap pixels(240, 120);
    window.PaintDamaged(pixels);
    // The label goes from y 10 + 1 + 5 = 16 to 10 + 1 + 70 = 81. The old area ends at 36, so the
    // two do not touch and are held apart, the old one first.
    label->SetLocation({5, 70});
    EXPECT_EQ(window.GetDamagedRectangles(),
              (std::vector<Rectangle>{{16, 16, 100, 20}, {16, 81, 100, 20}}));
    window.PaintDamaged(pixels);
    ExpectSamePixels(pixels, *window.RenderToBitmap());
    check->SetVisible(false);
    window.PaintDamaged(pixels);
    ExpectSamePixels(pixels, *window.RenderToBitmap());
}

TEST_F(WindowDamage, AHiddenWindowPaintsNothingAndKeepsItsDamage) {
    window.Hide();
    Bitmap pixels(240, 120);
    EXPECT_TRUE(window.PaintDamaged(pixels).empty());
    window.Show();
    EXPECT_EQ(window.PaintDamaged(pixels), std::vector<Rectangle>{(Rectangle{0, 0, 240, 120})});
}

TEST_F(WindowDamage, ABufferThatDoesNotFitIsRefused) {
    // Four bytes to a pixel: a row takes 240 * 4 = 960 bytes, which is the stride the null case
    // passes. The stride of 100 below cannot hold a row.
    std::vector<unsigned char> buffer(240 * 4 * 120);
    EXPECT_THROW(window.PaintDamaged(nullptr, 240, 120, 960), System::ArgumentNullException);
    EXPECT_THROW(window.PaintDamaged(buffer.data(), 240, 120, 100), System::ArgumentException);
    // Both refusals must come before the region is emptied, or the next valid paint would miss
    // these areas.
    EXPECT_TRUE(window.HasDamage()) << "nothing was taken";
}

}  // namespace
