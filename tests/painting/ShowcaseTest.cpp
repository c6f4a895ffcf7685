#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/SplitContainer.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TextRenderer.h"
#include "platform/forms/ToolStrip.h"
#include "platform/forms/ToolStripContainer.h"
#include "platform/groupcontrols/GroupPanel.h"
#include "platform/groupcontrols/GroupPanelContainer.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelInstanceList.h"
#include "platform/zel/ZelInstanceListSet.h"
#include "platform/zel/ZelPropertyPane.h"
#include "platform/zel/ZelSchema.h"
#include "ui/resources/ResourceSet.h"

namespace Forms = System::Windows::Forms;
namespace Groups = Corvane::UI::Controls::WinForms;
namespace Zel = Corvane::ZelObjects;
using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;

namespace {

std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(OLV_TEST_OUTPUT_DIR);
    return std::string(OLV_TEST_OUTPUT_DIR) + "/" + name;
}

template <class T>
std::shared_ptr<T> Place(Forms::Control& parent, Rectangle bounds, std::string text = {}) {
    auto control = std::make_shared<T>();
    control->SetBounds(bounds);
    if (!text.empty()) control->SetText(std::move(text));
    parent.GetControls().Add(control);
    return control;
}

// A docked tool-settings window: a tool strip of image buttons over three group panels.
struct Showcase {
    Forms::Form form;
    std::shared_ptr<Forms::ToolStripContainer> strips = std::make_shared<Forms::ToolStripContainer>();
    std::shared_ptr<Forms::ToolStrip> toolStrip = std::make_shared<Forms::ToolStrip>();
    std::shared_ptr<Groups::GroupPanelContainer> groups = std::make_shared<Groups::GroupPanelContainer>();
    std::shared_ptr<Groups::GroupPanel> placement = std::make_shared<Groups::GroupPanel>();
    std::shared_ptr<Groups::GroupPanel> display = std::make_shared<Groups::GroupPanel>();
    std::shared_ptr<Groups::GroupPanel> properties = std::make_shared<Groups::GroupPanel>();
    std::shared_ptr<Forms::ComboBox> cell;
    std::shared_ptr<Forms::Label> cellLabel;
    std::shared_ptr<Forms::CheckBox> keepAngle;
    std::shared_ptr<Forms::CheckBox> mirror;
    std::shared_ptr<Forms::TextBox> angle;
    std::shared_ptr<Forms::Label> disabledLabel;
    std::shared_ptr<Forms::SplitContainer> split = std::make_shared<Forms::SplitContainer>();
    std::shared_ptr<Zel::ZelPropertyPane> pane;
    std::shared_ptr<Zel::ZelInstance> beam;

    Showcase() {
        form.SetText("Place Cell");
        form.SetSize({300, 416});
        strips->SetDock(Forms::DockStyle::Fill);
        const auto* resources =
            Corvane::Olvenor::UI::ResourceSet::Find("Corvane.Olvenor.UI.PlacementToolbar.resources");
        for (const char* name : {"saveInstanceBtn.Image", "loadInstanceBtn.Image", "apply.Image"}) {
            auto button = std::make_shared<Forms::ToolStripButton>();
            button->SetName(name);
            button->SetText(name);
            button->SetDisplayStyle(Forms::ToolStripItemDisplayStyle::Image);
            button->SetImageTransparentColor(Color::Magenta());
            if (resources) button->SetImage(resources->GetImage(name));
            toolStrip->GetItems().Add(button);
        }
        toolStrip->SetSize({300, 25});
        strips->GetTopToolStripPanel()->GetControls().Add(toolStrip);

        groups->SetDock(Forms::DockStyle::Fill);
        placement->SetTitle("Placement");
        auto& p = *placement->GetContentPanel();
        cellLabel = Place<Forms::Label>(p, {8, 6, 70, 21}, "Cell");
        cell = Place<Forms::ComboBox>(p, {84, 6, 200, 21});
        cell->GetItems().Add("Door D-900");
        cell->GetItems().Add("Window W-1200");
        cell->SetSelectedIndex(0);
        Place<Forms::Label>(p, {8, 33, 70, 20}, "Angle");
        angle = Place<Forms::TextBox>(p, {84, 33, 200, 20}, "90.0");
        keepAngle = Place<Forms::CheckBox>(p, {84, 59, 200, 22}, "Keep angle");
        keepAngle->SetChecked(true);
        mirror = Place<Forms::CheckBox>(p, {84, 81, 200, 22}, "Mirror");
        disabledLabel = Place<Forms::Label>(p, {8, 105, 270, 20}, "Snapping is off in this model");
        disabledLabel->SetEnabled(false);

        display->SetTitle("Display");
        Place<Forms::CheckBox>(*display->GetContentPanel(), {8, 4, 200, 22}, "Show preview");
        display->Collapse();

        properties->SetTitle("Properties");
        split->SetOrientation(Forms::Orientation::Horizontal);
        split->SetBounds({0, 0, 300, 190});
        split->SetDock(Forms::DockStyle::Fill);
        split->SetSplitterDistance(26);
        Place<Forms::Label>(*split->GetPanel1(), {8, 2, 270, 22}, "Beam  B-1");
        auto schema = Zel::ZelSchema::Create("Showcase");
        auto cls = schema->CreateClass("Beam");
        cls->AddProperty("GUID", Zel::ZelValueKind::String, true, std::string("beam-0001"))
            .AddProperty("Label", Zel::ZelValueKind::String, false, std::string("B-1"))
            .AddProperty("Count", Zel::ZelValueKind::Integer, false, std::int32_t{3})
            .AddProperty("Width", Zel::ZelValueKind::Double, false, 0.25)
            .AddProperty("Mirror", Zel::ZelValueKind::Boolean, false, false);
        beam = cls->CreateInstance();
        auto list = std::make_shared<Zel::ZelInstanceList>();
        list->Add(beam);
        auto set = std::make_shared<Zel::ZelInstanceListSet>();
        set->Add(list);
        pane = std::make_shared<Zel::ZelPropertyPane>(set, nullptr, nullptr, "ZelPropertyView", true, true, true,
                                                      std::nullopt, 110);
        pane->SetDock(Forms::DockStyle::Fill);
        pane->SetBorderStyle(Forms::BorderStyle::FixedSingle);
        split->GetPanel2()->GetControls().Add(pane);
        properties->GetContentPanel()->GetControls().Add(split);

        groups->GetControls().Add(placement);
        groups->GetControls().Add(display);
        groups->GetControls().Add(properties);
        strips->GetContentPanel()->GetControls().Add(groups);
        form.GetControls().Add(strips);
        form.Show();
    }
};

int Brightness(Color c) { return c.R + c.G + c.B; }

// The brightness of the darkest pixel inside r.
int Darkest(const Bitmap& bmp, Rectangle r) {
    int darkest = 3 * 255;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x) darkest = std::min(darkest, Brightness(bmp.GetPixel(x, y)));
    return darkest;
}

// A control's bounds in the window's coordinates.
Rectangle InWindow(const Forms::Control& control) {
    Rectangle r = control.GetBounds();
    for (const Forms::Control* p = control.GetParent(); p; p = p->GetParent()) {
        r.X += p->GetLeft() + p->GetBorderWidth();
        r.Y += p->GetTop() + p->GetBorderWidth();
    }
    return r;
}

class ShowcaseTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(Resources(), nullptr); }
    static const Corvane::Olvenor::UI::ResourceSet* Resources() {
        return Corvane::Olvenor::UI::ResourceSet::Find("Corvane.Olvenor.UI.PlacementToolbar.resources");
    }

    Showcase s;
    std::shared_ptr<Bitmap> picture = s.form.RenderToBitmap();
};

}  // namespace

TEST_F(ShowcaseTest, SavesAsAPngWithTheSamePixels) {
    const std::string path = OutputPath("paint_showcase.png");
    s.form.SavePng(path);
    auto back = Bitmap::FromPng(path);
    ASSERT_EQ(back->GetSize(), s.form.GetSize());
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
            ASSERT_FALSE(c.R > c.G + 24 && c.B > c.G + 24) << "pink at " << x << "," << y;
        }
    const Color background = picture->GetPixel(band.Right() - 2, band.Y + 2);
    for (const auto& item : s.toolStrip->GetItems()) {
        Rectangle r = item->GetBounds();
        r.X += band.X;
        r.Y += band.Y;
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
    EXPECT_NE(picture->GetPixel(3, display.Y + 3), picture->GetPixel(3, display.Y - 3));
}

TEST_F(ShowcaseTest, OnlyTheCheckedBoxHasAMark) {
    auto inside = [&](const Forms::CheckBox& box) {
        Rectangle r = box.GetBoxRectangle();
        const Rectangle at = InWindow(box);
        return Rectangle{at.X + r.X + 2, at.Y + r.Y + 2, r.Width - 4, r.Height - 4};
    };
    EXPECT_LT(Darkest(*picture, inside(*s.keepAngle)), 200);
    EXPECT_GT(Darkest(*picture, inside(*s.mirror)), 700);
}

TEST_F(ShowcaseTest, GreyedTextIsLighter) {
    if (!Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    EXPECT_GT(Darkest(*picture, InWindow(*s.disabledLabel)), Darkest(*picture, InWindow(*s.cellLabel)) + 150);
    // The read-only first row of the property pane against the editable second one.
    const Rectangle pane = InWindow(*s.pane);
    const int row = Zel::ZelPropertyPane::RowHeight;
    ASSERT_TRUE(s.pane->GetRows()[0].ReadOnly);
    ASSERT_FALSE(s.pane->GetRows()[1].ReadOnly);
    const Rectangle readOnly{pane.X + 2, pane.Y + 2, pane.Width - 4, row - 3};
    const Rectangle editable{pane.X + 2, pane.Y + row + 2, pane.Width - 4, row - 3};
    EXPECT_GT(Darkest(*picture, readOnly), Darkest(*picture, editable) + 150);
}

TEST_F(ShowcaseTest, ADockedPanelSavesAsItLooksInTheWindow) {
    const std::string path = OutputPath("paint_showcase_properties.png");
    s.properties->SavePng(path);
    auto panel = Bitmap::FromPng(path);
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
        const int b = pane.GetBorderWidth();
        auto bmp = pane.RenderToBitmap();
        const int row = Zel::ZelPropertyPane::RowHeight;
        for (int line : {1, 2}) {
            EXPECT_EQ(bmp->GetPixel(120, b + line * row - 1), Color::ControlDark()) << b << " line " << line;
            EXPECT_NE(bmp->GetPixel(120, b + line * row - 2), Color::ControlDark()) << b << " line " << line;
        }
        EXPECT_EQ(bmp->GetPixel(b + 60, b + 5), Color::ControlDark()) << b;  // the column line
        EXPECT_EQ(bmp->GetPixel(b + 2, b + 2), Color::Control()) << b;       // the name column
        // The editable row's value cell is white, the read-only one's a shade of grey.
        EXPECT_EQ(bmp->GetPixel(150 - b, b + 2), Color::Window()) << b;
        const Color readOnly = bmp->GetPixel(150 - b, b + row + 2);
        EXPECT_LT(readOnly.R, 255) << b;
        EXPECT_GT(readOnly.R, Color::Control().R) << b;
    }
}
