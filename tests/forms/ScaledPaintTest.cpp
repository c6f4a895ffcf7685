// A window painted at a screen's scale: what changed, repainted at that scale, is what a whole
// picture at that scale shows, and the picture is drawn at its resolution, not enlarged.
#include <cmath>

#include "tests/forms/InputWindow.h"

namespace InputTests {
namespace {

class ScaledPaint : public InputWindow {};

TEST_F(ScaledPaint, RepaintedRectanglesAtAScaleMatchAWholePictureAtIt) {
    // The damage is this test's to paint, not the kit's.
    user.SetVerifyRepaint(false);
    for (const double scale : {1.25, 1.5, 2.0, 3.0}) {
        const auto size = Forms::Control::ScaledSize(window.GetSize(), scale);
        ASSERT_EQ(size, (System::Drawing::Size{static_cast<int>(std::lround(360 * scale)),
                                               static_cast<int>(std::lround(300 * scale))}));
        System::Drawing::Bitmap picture(size.Width, size.Height);
        window.Invalidate();
        window.PaintDamaged(picture, scale);
        // A few changes, each repainting only its part.
        user.Click(*chk);
        user.Click(EndOfText());
        user.Type("7");
        const auto changed = window.PaintDamaged(picture, scale);
        ASSERT_FALSE(changed.empty());
        for (const auto& r : changed) EXPECT_LT(r.Width * r.Height, size.Width * size.Height / 4) << scale;
        const auto whole = window.RenderToBitmap(scale);
        for (int y = 0; y < size.Height; ++y)
            for (int x = 0; x < size.Width; ++x)
                ASSERT_EQ(picture.GetPixel(x, y), whole->GetPixel(x, y)) << "scale " << scale << " at " << x << "," << y;
    }
}

TEST_F(ScaledPaint, APictureAtTwoIsNoEnlargedPictureAtOne) {
    const auto one = window.RenderToBitmap();
    const auto two = window.RenderToBitmap(2.0);
    int differ = 0;
    for (int y = 0; y < two->GetHeight(); ++y)
        for (int x = 0; x < two->GetWidth(); ++x) differ += two->GetPixel(x, y) != one->GetPixel(x / 2, y / 2);
    // Text and slanted lines: edges at twice the resolution.
    EXPECT_GT(differ, 1000);
    EXPECT_THROW(window.RenderToBitmap(0.5), System::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace InputTests
