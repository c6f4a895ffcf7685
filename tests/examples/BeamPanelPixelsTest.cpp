// The sample panel, opened by its tool on the simulated host and rendered as the host would show
// it: what the picture shows must lie where the control tree says it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/groupcontrols/GroupPanel.h"
#include "platform/host/native/ZvWindow.h"
#include "ui/containers/AbstractControlPropertyContainer.h"
#include "tests/examples/BeamTestSupport.h"
#include "ui/preview/ElementPreviewControl.h"

namespace BeamTests {
namespace {

using Corvane::UI::Controls::WinForms::GroupPanel;
using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;

// Compares each colour channel by itself and leaves alpha out; a tolerance of 0 asks for the same
// red, green and blue.
bool Near(Color a, Color b, int tolerance) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
           std::abs(a.B - b.B) <= tolerance;
}

// Rectangles that are apart or only touch give a width or height of 0, never a negative one:
// columns 0 to 9 and a rectangle starting at 10 give left 10, right 10 and width 0. The tests also
// use this to check containment: a rectangle lies inside another when the intersection equals it.
Rectangle Intersect(Rectangle a, Rectangle b) {
    const int left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
    const int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Pixels of `area` (clipped to the picture) within `tolerance` of `colour`.
int CountIn(const Bitmap& picture, Rectangle area, Color colour, int tolerance = 0) {
    // Clipping first keeps GetPixel within the picture, so callers may pass rectangles that hang
    // over its edge.
    area = Intersect(area, {0, 0, picture.GetWidth(), picture.GetHeight()});
    int count = 0;
    for (int y = area.Y; y < area.Bottom(); ++y)
        for (int x = area.X; x < area.Right(); ++x)
            if (Near(picture.GetPixel(x, y), colour, tolerance)) ++count;
    return count;
}

// The same, over the whole picture except `inside`.
int CountOutside(const Bitmap& picture, Rectangle inside, Color colour, int tolerance = 0) {
    // Both counts are clipped to the picture, so a rectangle that hangs over the edge takes away
    // only its visible part.
    return CountIn(picture, {0, 0, picture.GetWidth(), picture.GetHeight()}, colour, tolerance) -
           CountIn(picture, inside, colour, tolerance);
}

// The colour a group panel paints its title bar with, taken from a group panel of its own.
Color TitleBarColour() {
    // Asking a real group panel keeps the tests free of a colour constant. No text is set on it,
    // so no caption should cover the pixel sampled halfway down the bar.
    GroupPanel reference;
    reference.SetSize({120, 60});
    return reference.RenderToBitmap()->GetPixel(40, GroupPanel::TitleBarHeight / 2);
}

// The hue family of a strongly coloured pixel (0 red, 1 yellow, 2 green, 3 cyan, 4 blue,
// 5 magenta), or -1 for greys, pale and dark tints: what survives a picture's shrinking to its
// button and what a greyed picture loses.
int HueFamily(Color c) {
    const int high = std::max({c.R, c.G, c.B}), low = std::min({c.R, c.G, c.B});
    // A spread under 60 between the strongest and weakest channel counts as no colour: (200, 170,
    // 150) spreads over 50 and gives -1. What passes has a spread of at least 60, so the divisions
    // below never divide by zero.
    if (c.A != 255 || high - low < 60) return -1;
    const double d = high - low;
    double hue;
    if (high == c.R)
        hue = 60 * std::fmod((c.G - c.B) / d + 6, 6);
    else if (high == c.G)
        hue = 60 * ((c.B - c.R) / d + 2);
    else
        hue = 60 * ((c.R - c.G) / d + 4);
    // Rounds to the nearest family, and the remainder joins the two ends of the circle. (255, 0,
    // 20) has a hue of about 355, which rounds to 6 and becomes 0, red.
    return static_cast<int>(std::lround(hue / 60)) % 6;
}

// The hue family most of a button picture's strong pixels belong to (the transparent key left out).
int SignatureHue(const Bitmap& image, Color key) {
    int counts[6] = {};
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const Color c = image.GetPixel(x, y);
            // The key colour marks transparent pixels that are not part of the drawing; a strong
            // one would otherwise be counted with the picture's own colours.
            if (const int family = HueFamily(c); family >= 0 && !(c == key)) ++counts[family];
        }
    // On a tie max_element returns the first, so the lower family number wins.
    const int* most = std::max_element(std::begin(counts), std::end(counts));
    // With no strong pixel at all the counts are all zero and the result is -1, which callers must
    // check before searching for it.
    return *most > 0 ? static_cast<int>(most - counts) : -1;
}

// Counts by hue family instead of exact colour, since scaling blends a picture's pixels. The
// family must be 0 or higher: -1 would count every grey and pale pixel.
int CountHueIn(const Bitmap& picture, Rectangle area, int family) {
    area = Intersect(area, {0, 0, picture.GetWidth(), picture.GetHeight()});
    int count = 0;
    for (int y = area.Y; y < area.Bottom(); ++y)
        for (int x = area.X; x < area.Right(); ++x)
            if (HueFamily(picture.GetPixel(x, y)) == family) ++count;
    return count;
}

// Opens the panel through its tool on the simulated host and offers the window rectangles that the
// tests compare with the picture.
class BeamPanelPixels : public BeamHostTest {
protected:
    void SetUp() override {
        // The base comes first, because the tool needs the host it sets up.
        BeamHostTest::SetUp();
        tool = Start<BeamSetTool>();
        panel = tool->GetPanel();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // panel without checking it again.
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsShown());
    }
    void TearDown() override {
        // The test's own hold on the panel and the tool ends before the base takes the host down.
        panel.reset();
        tool.reset();
        BeamHostTest::TearDown();
    }

    std::shared_ptr<Bitmap> Render() { return panel->RenderToBitmap(); }
    // The band is reached from one of its buttons: the button's owner is the strip, and the
    // strip's parent is the band.
    Rectangle Band() const {
        return BeamPanel::BoundsInWindow(*panel->GetToolbarView()->saveInstanceBtn->GetOwner()->GetParent());
    }
    // The group panels of the views shown in the group panel container, top to bottom.
    std::vector<std::pair<std::string, Rectangle>> Groups() const {
        // The order matters to callers: the stacking check walks the list from the top down, and
        // the preview test takes the last entry.
        return {{"settings", BeamPanel::BoundsInWindow(*panel->GetSettingsView()->GetControl())},
                {"properties", BeamPanel::BoundsInWindow(*panel->GetPropertyView()->GetControl())},
                {"preview", BeamPanel::BoundsInWindow(*panel->GetPreviewView()->GetControl())}};
    }

    std::shared_ptr<BeamSetTool> tool;
    std::shared_ptr<BeamPanel> panel;
};

// Checks the title bars both ways: first that each group panel shows its bar where its bounds say,
// then that no other row of the picture looks like one.
TEST_F(BeamPanelPixels, EachTitleBarIsPaintedAtTheTopOfItsGroupPanelAndNowhereElse) {
    const auto picture = Render();
    const Color bar = TitleBarColour();
    const Rectangle window{0, 0, picture->GetWidth(), picture->GetHeight()};

    // Marks the picture rows in which some group panel should have its bar; the closing loop
    // compares the painted rows with it.
    std::vector<bool> titleRow(picture->GetHeight(), false);
    int previousBottom = Band().Bottom();
    for (const auto& [name, group] : Groups()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(Intersect(group, window).IsEmpty()) << "the group panel lies outside the window";
        EXPECT_GE(group.Y, previousBottom) << "groups are stacked below the band in priority order";
        previousBottom = group.Bottom();
        // The bar's last row is its separator line.
        const Rectangle titleBar{group.X, group.Y, group.Width, GroupPanel::TitleBarHeight - 1};
        // Three fifths and not all of it, since the caption and whatever else is drawn on the bar
        // have other colours.
        EXPECT_GT(CountIn(*picture, titleBar, bar), titleBar.Width * titleBar.Height * 3 / 5)
            << "the title bar colour fills the top of the group panel";
        // The bar's rectangle is one row short, so its bottom is the separator row and one more is
        // the first row beneath it. For a panel at Y this area starts at Y + TitleBarHeight and
        // runs to the panel's bottom.
        EXPECT_EQ(
            CountIn(*picture,
                    {group.X, titleBar.Bottom() + 1, group.Width, group.Bottom() - titleBar.Bottom() - 1},
                    bar),
            0)
            << "no title bar colour below the group panel's own bar";
        for (int y = titleBar.Y; y < titleBar.Bottom(); ++y) titleRow[y] = true;
    }
    EXPECT_EQ(CountIn(*picture, Band(), bar), 0) << "the toolbar band shows no title bar";
    // A row mostly of the title bar colour is a title bar row of one of the group panels.
    for (int y = 0; y < picture->GetHeight(); ++y) {
        // Each rectangle is one row high, and the bar colour must fill more than half of it: in a
        // picture 400 wide, 201 pixels count as a title bar row and 200 do not.
        if (CountIn(*picture, {0, y, picture->GetWidth(), 1}, bar) * 2 > picture->GetWidth()) {
            EXPECT_TRUE(titleRow[y]) << "row " << y
                                     << " looks like a title bar but no group panel has one there";
        }
    }
}

// One button in one state. The name is both the key into the test's button map and the start of
// the generated test name.
struct ButtonCase {
    const char* name;
    bool afterEdit;      // the user changed a value first
    bool expectPicture;  // the picture's own colour shows (a disabled button is greyed)
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name << (c.afterEdit ? " after an edit" : "");
}

class BeamToolbarPixels : public BeamPanelPixels, public ::testing::WithParamInterface<ButtonCase> {};

// Finds the button picture's main hue from its image, then looks for it in the rendered window:
// within the button it must show or be greyed, and below the band it must not appear.
TEST_P(BeamToolbarPixels, ButtonPictureShowsInItsButtonInTheBandAndNowhereBelow) {
    const ButtonCase& c = GetParam();
    auto& toolbar = *panel->GetToolbarView();
    // Changing the mirror gives the panel something to apply, which enables the apply button; this
    // has to come before the window is rendered.
    if (c.afterEdit) panel->GetSettingsView()->GetMirrorBox()->SetChecked(true);
    const std::map<std::string, std::shared_ptr<System::Windows::Forms::ToolStripButton>> buttons{
        {"save", toolbar.saveInstanceBtn}, {"load", toolbar.loadInstanceBtn}, {"apply", toolbar.applyBtn}};
    const auto& button = *buttons.at(c.name);
    ASSERT_NE(button.GetImage(), nullptr);
    // Taking the hue from the image itself lets the pictures be replaced without touching this
    // test.
    const int hue = SignatureHue(*button.GetImage(), button.GetImageTransparentColor());
    ASSERT_GE(hue, 0) << "the button picture has no strong colour to look for";

    const auto picture = Render();
    const Rectangle band = Band();
    EXPECT_EQ(band.Y, 0) << "the band is at the top of the window";
    const Rectangle strip = BeamPanel::BoundsInWindow(*button.GetOwner());
    // An item's bounds are relative to its strip, so the strip's window position is added: a strip
    // at X 4 with a button at X 30 puts the button at 34.
    const Rectangle item{strip.X + button.GetBounds().X, strip.Y + button.GetBounds().Y,
                         button.GetBounds().Width, button.GetBounds().Height};
    ASSERT_EQ(Intersect(item, band), item) << "the button lies in the band";

    const int inButton = CountHueIn(*picture, item, hue);
    if (c.expectPicture) {
        // A small fixed count is enough, as the picture is shrunk to the button and only its
        // strong pixels keep their hue.
        EXPECT_GE(inButton, 8) << "the picture's colour shows in its button";
    } else {
        // Greys belong to no hue family, so a greyed picture leaves nothing to count.
        EXPECT_EQ(inButton, 0) << "a disabled button shows its picture greyed";
    }
    const Rectangle whole{0, 0, picture->GetWidth(), picture->GetHeight()};
    // (Another button's picture may share the colour: the save diskette has a yellow pencil.)
    EXPECT_EQ(CountHueIn(*picture, whole, hue) - CountHueIn(*picture, band, hue), 0)
        << "the colour shows nowhere outside the band";
}

// The apply button appears twice, disabled at the start and enabled after an edit.
INSTANTIATE_TEST_SUITE_P(Buttons, BeamToolbarPixels,
                         ::testing::Values(ButtonCase{"save", false, true}, ButtonCase{"load", false, true},
                                           ButtonCase{"apply", false, false},
                                           ButtonCase{"apply", true, true}),
                         [](const auto& info) {
                             // GoogleTest needs unique names, and the suffix tells the two apply
                             // cases apart: applyAtStart and applyAfterAnEdit.
                             return std::string(info.param.name) +
                                    (info.param.afterEdit ? "AfterAnEdit" : "AtStart");
                         });

// Compares the rendered window with the native window's pixels one by one, then makes sure that
// the comparison was not between two empty pictures.
TEST_F(BeamPanelPixels, PreviewShowsTheDrawnCellInsideThePreviewControlsBounds) {
    auto control = std::dynamic_pointer_cast<Corvane::Olvenor::UI::ElementPreviewControl>(
        panel->GetPreviewView()->GetInnerControl());
    // The cast gives null if the view's inner control is of another type, and everything below
    // depends on it.
    ASSERT_NE(control, nullptr);
    ZVWindow* native = control->GetNativeDialog();
    const int width = zevWindow_width(native), height = zevWindow_height(native);
    // A native window without any size would leave the comparison loop nothing to do, and zero
    // mismatches would then prove nothing.
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);

    const auto picture = Render();
    const Rectangle preview = BeamPanel::BoundsInWindow(*control);
    ASSERT_EQ(Intersect(preview, {0, 0, picture->GetWidth(), picture->GetHeight()}), preview)
        << "the preview control lies inside the window";
    // The preview is the last of the groups, so the back of the list is the group panel it belongs
    // to.
    const Rectangle group = Groups().back().second;
    const Rectangle content{group.X, group.Y + GroupPanel::TitleBarHeight, group.Width,
                            group.Height - GroupPanel::TitleBarHeight};
    EXPECT_EQ(Intersect(preview, content), preview)
        << "the preview control lies in its group panel, below the bar";

    // The window shows the native window's pixels exactly there.
    const int border = control->GetBorderWidth();
    int mismatches = 0, drawn = 0;
    // The colour is packed as red, green and blue from the high bits down: 0x102030 would give 16,
    // 32 and 48. The native window's pixels are unpacked in the same way below.
    const Color background = Color::FromArgb(ZV_COLOR_BACKGROUND >> 16, (ZV_COLOR_BACKGROUND >> 8) & 0xFF,
                                             ZV_COLOR_BACKGROUND & 0xFF);
    for (int y = 0; y < height && preview.Y + border + y < picture->GetHeight(); ++y)
        for (int x = 0; x < width && preview.X + border + x < picture->GetWidth(); ++x) {
            const std::uint32_t rgb = zevWindow_pixel(native, x, y);
            const Color expected = Color::FromArgb(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
            // The native picture starts inside the control's border, so its pixel (0, 0) is
            // expected one border width right of and below the control's corner.
            const Color shown = picture->GetPixel(preview.X + border + x, preview.Y + border + y);
            if (!(shown == expected)) ++mismatches;
            // Counts the pixels that are not plain background, the evidence that something was
            // drawn.
            if (!(shown == background)) ++drawn;
        }
    EXPECT_EQ(mismatches, 0) << "the window shows the native window's pixels at the control's bounds";
    EXPECT_GT(drawn, 300) << "the cell is drawn over the background";
    // The background must show somewhere inside the preview, or finding none outside it would say
    // nothing.
    EXPECT_GT(CountIn(*picture, preview, background), 0);
    EXPECT_EQ(CountOutside(*picture, preview, background), 0)
        << "the preview's background shows nowhere else";
}


// The sample panel's views without its toolbar view, in each container. Nothing grows the
// toolbar band then, so nothing but the layout rules lays out what ShowTool placed.
class BarePanel : public BeamPanel {
public:
    using BeamPanel::BeamPanel;
    void CreatePropertyViews(Corvane::Olvenor::UI::PropertyViewList& list) override {
        // The base fills the list first, then the toolbar view is taken out by comparing pointers.
        // The view itself still exists and is just not placed in the window.
        BeamPanel::CreatePropertyViews(list);
        std::erase_if(list, [&](const auto& view) { return view == GetToolbarView(); });
    }
};

// The same views in the split container: the property view (priority 1) fills the top pane, the
// settings and the preview fill the bottom pane.
class BareSplitPanel : public Corvane::Olvenor::UI::AbstractControlPropertyContainer {
public:
    explicit BareSplitPanel(std::shared_ptr<Corvane::Olvenor::Interfaces::IVornZelInstance> beam)
        : AbstractControlPropertyContainer(std::move(beam), nullptr, "Beam", nullptr, nullptr) {
        SetSize({380, 660});
    }
    void CreatePropertyViews(Corvane::Olvenor::UI::PropertyViewList& list) override {
        settings = std::make_shared<BeamSettingsView>(GetZelInstance());
        properties = std::make_shared<Corvane::Olvenor::UI::ZelPropertyView>(GetZelInstance());
        properties->SetPriority(1);
        preview = std::make_shared<Corvane::Olvenor::UI::ElementPreviewView>(BeamPanel::kPreviewLibrary,
                                                                              BeamPanel::kPreviewCell);
        preview->SetPriority(3);
        list.insert(list.end(), {settings, properties, preview});
    }
    std::shared_ptr<BeamSettingsView> settings;
    std::shared_ptr<Corvane::Olvenor::UI::ZelPropertyView> properties;
    std::shared_ptr<Corvane::Olvenor::UI::ElementPreviewView> preview;
};

// The window's picture at a control's bounds is the control's own picture.
void ExpectShownAsItself(const Bitmap& window, const System::Windows::Forms::Control& control,
                         const std::string& name) {
    SCOPED_TRACE(name);
    const Rectangle at = BeamPanel::BoundsInWindow(control);
    // Also keeps the pixel loop inside the window's picture. A failure leaves only this helper,
    // and the calling test goes on with its next control.
    ASSERT_EQ(Intersect(at, {0, 0, window.GetWidth(), window.GetHeight()}), at) << "inside the window";
    // The control arrives as const, but rendering is called on a non-const one; the cast is there
    // for that call alone.
    const auto own = const_cast<System::Windows::Forms::Control&>(control).RenderToBitmap();
    int differing = 0;
    // The control's own pixel (x, y) is compared with the window's pixel moved by the control's
    // position. A control that is covered, clipped or painted in the wrong place gives differing
    // pixels.
    for (int y = 0; y < at.Height; ++y)
        for (int x = 0; x < at.Width; ++x) differing += !(window.GetPixel(at.X + x, at.Y + y) == own->GetPixel(x, y));
    EXPECT_EQ(differing, 0) << "pixels where the window does not show the control itself";
}

using BarePanelLayout = BeamHostTest;

// Without the toolbar view, the group panels must start at the very top and follow each other
// without gaps, each at its preferred height.
TEST_F(BarePanelLayout, GroupPanelsAreStackedFullWidthInPriorityOrder) {
    auto panel = Corvane::Olvenor::UI::PropertyContainerBase::Create<BarePanel>(
        std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(NewBeam(*schema)), addIn, nullptr);
    // Showing the tool places and lays out the views, so parents and bounds are read only after
    // it.
    panel->ShowTool();
    const auto& groups = *panel->GetSettingsView()->GetControl()->GetParent();
    const std::vector<std::pair<std::string, std::shared_ptr<System::Windows::Forms::Control>>> stacked{
        {"settings", panel->GetSettingsView()->GetControl()},
        {"properties", panel->GetPropertyView()->GetControl()},
        {"preview", panel->GetPreviewView()->GetControl()}};
    // The expected top of the next panel: with heights of 120 and 200, the three panels must start
    // at 0, 120 and 320.
    int top = 0;
    for (const auto& [name, group] : stacked) {
        SCOPED_TRACE(name);
        ASSERT_EQ(group->GetParent(), &groups);
        const Rectangle b = group->GetBounds();
        EXPECT_EQ(b.Y, top) << "right below the group above";
        EXPECT_EQ(b.X, 0);
        EXPECT_EQ(b.Width, groups.GetClientSize().Width) << "as wide as the container";
        // The panels are stretched across the container but not down it, so leftover height stays
        // below the last one.
        EXPECT_EQ(b.Height, group->GetPreferredSize().Height);
        top = b.Bottom();
    }
    EXPECT_EQ(groups.GetSize(), panel->GetControls()[0]->GetSize()) << "the container fills the window's layout";
    const auto picture = panel->RenderToBitmap();
    // Bounds alone do not show that a panel is visible; comparing pixels also catches one that is
    // covered or not painted.
    for (const auto& [name, group] : stacked) ExpectShownAsItself(*picture, *group, name);
    panel->CloseTool();
}

TEST_F(BarePanelLayout, SplitPanesAreFilledByTheirInnerControls) {
    auto panel = Corvane::Olvenor::UI::PropertyContainerBase::Create<BareSplitPanel>(
        std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(NewBeam(*schema)));
    panel->ShowTool();
    // The inner controls are taken, not the views' group panels, because the split container puts
    // the inner ones straight into its panes.
    const auto top = panel->properties->GetInnerControl();
    const auto bottomFirst = panel->settings->GetInnerControl();
    for (const auto& [name, inner] :
         {std::pair{"properties", top}, std::pair{"settings", bottomFirst},
          std::pair{"preview", panel->preview->GetInnerControl()}}) {
        SCOPED_TRACE(name);
        ASSERT_NE(inner->GetParent(), nullptr);
        // Bounds are relative to the parent, so they can be compared directly with the pane's
        // display rectangle.
        EXPECT_EQ(inner->GetBounds(), inner->GetParent()->GetDisplayRectangle()) << "fills its pane";
        // A collapsed pane would also be filled by its control; the minimum height rules that out.
        EXPECT_GT(inner->GetHeight(), 100);
    }
    // The properties and the settings must be in different panes, or two controls filling one
    // shared pane would have passed the loop.
    EXPECT_NE(top->GetParent(), bottomFirst->GetParent());
    const auto picture = panel->RenderToBitmap();
    // Nothing shares the top pane with the properties, so they must show completely. The preview
    // gets no such check, as the settings lie over it.
    ExpectShownAsItself(*picture, *top, "properties");
    // Both bottom controls fill the bottom pane; the first of them is in front.
    ExpectShownAsItself(*picture, *bottomFirst, "settings");
    panel->CloseTool();
}

}  // namespace
}  // namespace BeamTests
