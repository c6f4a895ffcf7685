// A preview drawn anew is repainted in its window: the window's damaged region covers it, so a
// window painted by damage (a desktop window) shows the new drawing and not the old one, and
// the drawing a preview does while it paints asks for no repaint, so painting never feeds itself.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "platform/host/Element.h"
#include "tests/preview/PreviewTestSupport.h"
#include "ui/preview/CellLibraryPreviewControl.h"
#include "ui/preview/ElementPreviewControl.h"

namespace PreviewTesting {
namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::Olvenor::UI::ElementPreviewControl;

class PreviewRepaint : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        window->SetSize({160, 120});
        window->Show();
    }
    void TearDown() override {
        window->Dispose();
        window.reset();
        PreviewTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Place() {
        auto control = std::make_shared<T>();
        control->SetBounds(10, 10, 120, 90);
        window->GetControls().Add(control);
        return control;
    }
    // Paints the window's damage as a desktop window does; then the picture must be what a
    // fresh painting of the whole window gives.
    void PaintDamageAndCompare() {
        window->PaintDamaged(screen);
        const auto fresh = window->RenderToBitmap();
        for (int y = 0; y < screen.GetHeight(); ++y)
            for (int x = 0; x < screen.GetWidth(); ++x)
                ASSERT_EQ(screen.GetPixel(x, y), fresh->GetPixel(x, y)) << "stale pixel at " << x << ", " << y;
    }
    // Paints until nothing is damaged; the number of rounds it took.
    int RoundsUntilQuiet() {
        int rounds = 0;
        while (window->HasDamage() && rounds < 10) {
            window->PaintDamaged(screen);
            ++rounds;
        }
        return rounds;
    }

    std::shared_ptr<Forms::Form> window = std::make_shared<Forms::Form>();
    System::Drawing::Bitmap screen{160, 120};
};

TEST_F(PreviewRepaint, AnElementPreviewDrawnInAnotherViewIsRepainted) {
    auto preview = Place<ElementPreviewControl>();
    ZVElementDescr* box = MakeBox(4, 2, 1);
    preview->SetElmDscr(box, 0);
    RoundsUntilQuiet();
    preview->SetElmDscr(box, 1);  // the isometric view: other pixels, no other size
    EXPECT_TRUE(window->HasDamage());
    PaintDamageAndCompare();
    EXPECT_EQ(RoundsUntilQuiet(), 0) << "drawing the same again on a repaint asks for none";
    zevElmdscr_freeAll(&box);
}

TEST_F(PreviewRepaint, ACellPreviewDrawingWhileItPaintsSettlesAtOnce) {
    auto preview = Place<CellLibraryPreviewControl>();
    preview->SetElement(std::make_shared<Corvane::VornPlatformNET::Element>(MakeBox(4, 2, 1)));
    // It draws in its own paint handler too; that asks for no further round.
    EXPECT_EQ(RoundsUntilQuiet(), 1);
    EXPECT_FALSE(window->HasDamage());
    preview->SetRenderMode(CellLibraryPreviewControl::ViewRenderModeEnum::WIREFRAME);
    EXPECT_TRUE(window->HasDamage());
    PaintDamageAndCompare();
    EXPECT_FALSE(window->HasDamage());
}

}  // namespace
}  // namespace PreviewTesting
