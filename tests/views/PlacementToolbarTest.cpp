/*
 * Checks the placement toolbar control and the view that wraps it in a group panel. The kButtons
 * table drives the toolbar tests: its order is the expected item order, and each row supplies the
 * name, text and image one button is compared with. The BaseToolbarView tests reach the tool strip
 * through the inner control, show that the view's button fields are the very items displayed, and
 * then send instance changes to see which buttons become enabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/Panel.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"
#include "ui/contracts/CentralLocalized.h"
#include "ui/resources/ResourceSet.h"
#include "ui/views/BaseToolbarView.h"
#include "ui/views/PlacementToolbar.h"

namespace {

using Corvane::Olvenor::Interfaces::ZelInstanceChangedEventArgs;
using Corvane::Olvenor::Resources::CentralLocalized;
using Corvane::Olvenor::UI::BaseToolbarView;
using Corvane::Olvenor::UI::PlacementToolbar;
using Corvane::Olvenor::UI::ResourceSet;
using System::Drawing::Color;
using System::Drawing::Size;
using System::Drawing::SizeF;
using System::Windows::Forms::AutoScaleMode;
using System::Windows::Forms::Control;
using System::Windows::Forms::ToolStrip;
using System::Windows::Forms::ToolStripButton;
using System::Windows::Forms::ToolStripItemDisplayStyle;

using ButtonField = std::shared_ptr<ToolStripButton> PlacementToolbar::*;

// Expected properties of one button, with the field given as a member pointer so the same row can
// be applied to any toolbar object.
struct ButtonCase {
    ButtonField field;
    const char* name;
    // Kept apart from the name because the key does not always follow from it: applyBtn uses
    // apply.Image.
    const char* image;
    // A function rather than a string, so the localized text is read while the test runs and not
    // during static initialization.
    const std::string& (*text)();
    // Side length in pixels; the images are square.
    int imageSize;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// Rows must stay in display order, because ButtonsComeInOrderSaveLoadApply compares row i with
// item i.
const ButtonCase kButtons[] = {
    {&PlacementToolbar::saveInstanceBtn, "saveInstanceBtn", "saveInstanceBtn.Image", &CentralLocalized::SAVE_INSTANCE, 32},
    {&PlacementToolbar::loadInstanceBtn, "loadInstanceBtn", "loadInstanceBtn.Image", &CentralLocalized::LOAD_INSTANCE, 16},
    {&PlacementToolbar::applyBtn, "applyBtn", "apply.Image", &CentralLocalized::APPLY, 16},
};

// Compares by value, as two bitmaps with the same content may be separate objects. The size check
// comes first so the loops never read outside the second bitmap.
bool SamePixels(const System::Drawing::Bitmap& a, const System::Drawing::Bitmap& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

TEST(PlacementToolbar, HoldsItsToolStripAsOnlyChild) {
    PlacementToolbar bar;
    EXPECT_EQ(bar.GetName(), "PlacementToolbar");
    EXPECT_EQ(bar.GetSize(), (Size{283, 31}));
    EXPECT_EQ(bar.GetAutoScaleDimensions(), (SizeF{6, 13}));
    EXPECT_EQ(bar.GetAutoScaleMode(), AutoScaleMode::Font);
    // Fatal on failure, because the next line indexes the first child.
    ASSERT_EQ(bar.GetControls().Count(), 1u);
    EXPECT_EQ(bar.GetControls()[0], bar.toolStrip);
    EXPECT_EQ(bar.toolStrip->GetParent(), &bar);
    // Construction must leave neither the toolbar nor its strip with layout suspended, or later
    // size changes would not be laid out.
    EXPECT_FALSE(bar.IsLayoutSuspended());
    EXPECT_FALSE(bar.toolStrip->IsLayoutSuspended());

    const ToolStrip& strip = *bar.toolStrip;
    EXPECT_EQ(strip.GetName(), "toolStrip");
    EXPECT_EQ(strip.GetText(), "toolStrip");
    EXPECT_EQ(strip.GetLocation(), (System::Drawing::Point{0, 0}));
    EXPECT_EQ(strip.GetSize(), (Size{283, 25}));
    EXPECT_EQ(strip.GetTabIndex(), 0);
}

TEST(PlacementToolbar, ButtonsComeInOrderSaveLoadApply) {
    PlacementToolbar bar;
    const auto& items = bar.toolStrip->GetItems();
    // Stops here on a different count, so the loop cannot index past the items.
    ASSERT_EQ(items.Count(), std::size(kButtons));
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const auto& button = bar.*kButtons[i].field;
        ASSERT_NE(button, nullptr) << kButtons[i].name;
        EXPECT_EQ(items[i], button) << kButtons[i].name;
        EXPECT_EQ(button->GetOwner(), bar.toolStrip.get());
    }
}

class ToolbarButton : public testing::TestWithParam<ButtonCase> {};

TEST_P(ToolbarButton, IsAnImageButtonWithLocalizedText) {
    const auto& c = GetParam();
    PlacementToolbar bar;
    const ToolStripButton& button = *(bar.*c.field);
    EXPECT_EQ(button.GetName(), c.name);
    EXPECT_EQ(button.GetDisplayStyle(), ToolStripItemDisplayStyle::Image);
    EXPECT_EQ(button.GetImageTransparentColor(), Color::FromArgb(255, 0, 255));
    EXPECT_EQ(button.GetSize(), (Size{23, 22}));
    EXPECT_EQ(button.GetText(), c.text());
    // The comparison above would also pass if both texts were empty; this rules that out.
    EXPECT_FALSE(button.GetText().empty());
    EXPECT_EQ(button.GetToolTipText(), c.text());
    EXPECT_TRUE(button.GetEnabled());

    ASSERT_NE(button.GetImage(), nullptr);
    EXPECT_EQ(button.GetImage()->GetSize(), (Size{c.imageSize, c.imageSize}));
    const auto* resources = ResourceSet::Find("Corvane.Olvenor.UI.PlacementToolbar.resources");
    ASSERT_NE(resources, nullptr);
    // The expected image is read straight from the resource set, so a button given another
    // button's image fails even when the sizes agree, as for load and apply at 16 by 16.
    EXPECT_TRUE(SamePixels(*button.GetImage(), *resources->GetImage(c.image)));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarButton, testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

// Adding the strip to another panel takes it out of the toolbar, since a control has one parent.
// The toolbar's field still refers to the strip, and the three buttons move along with it.
TEST(PlacementToolbar, IsEmptyOnceItsToolStripMoved) {
    PlacementToolbar bar;
    auto elsewhere = std::make_shared<System::Windows::Forms::Panel>();
    elsewhere->GetControls().Add(bar.toolStrip);
    EXPECT_EQ(bar.GetControls().Count(), 0u);
    EXPECT_FALSE(bar.HasChildren());
    EXPECT_EQ(bar.toolStrip->GetParent(), elsewhere.get());
    EXPECT_EQ(bar.toolStrip->GetItems().Count(), 3u);
}

// Compares pointers, not pixels: the images may look the same but must be separate objects for
// each toolbar.
TEST(PlacementToolbar, ToolbarsDoNotShareButtonsOrImages) {
    PlacementToolbar first, second;
    EXPECT_NE(first.applyBtn, second.applyBtn);
    EXPECT_NE(first.applyBtn->GetImage(), second.applyBtn->GetImage());
}

class BaseToolbarViewTest : public testing::Test {
protected:
    // Held by pointer, as add-ins hold views.
    std::shared_ptr<BaseToolbarView> held = std::make_shared<BaseToolbarView>("Placement");
    // Must be declared after held, because members are initialized in declaration order and this
    // dereferences it.
    BaseToolbarView& view = *held;

    // Gives null when the inner control is not a ToolStrip.
    std::shared_ptr<ToolStrip> Strip() const { return std::dynamic_pointer_cast<ToolStrip>(view.GetInnerControl()); }
};

TEST_F(BaseToolbarViewTest, InnerControlIsTheToolStripInTheContentPanel) {
    EXPECT_EQ(view.GetTitle(), "Placement");
    auto strip = Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetName(), "toolStrip");
    auto group = std::dynamic_pointer_cast<Corvane::UI::Controls::WinForms::GroupPanel>(view.GetControl());
    ASSERT_NE(group, nullptr);
    const auto& content = group->GetContentPanel()->GetControls();
    ASSERT_EQ(content.Count(), 1u);
    EXPECT_EQ(content[0], strip);
    EXPECT_EQ(strip->GetParent(), group->GetContentPanel().get());
}

TEST_F(BaseToolbarViewTest, ButtonFieldsAreTheShownItems) {
    auto strip = Strip();
    ASSERT_NE(strip, nullptr);
    const auto& items = strip->GetItems();
    ASSERT_EQ(items.Count(), 3u);
    EXPECT_EQ(items[0], view.saveInstanceBtn);
    EXPECT_EQ(items[1], view.loadInstanceBtn);
    EXPECT_EQ(items[2], view.applyBtn);
    EXPECT_EQ(items[0]->GetName(), "saveInstanceBtn");
    EXPECT_EQ(items[1]->GetName(), "loadInstanceBtn");
    EXPECT_EQ(items[2]->GetName(), "applyBtn");

    // Changing a button through the view's field must show on the displayed item, and its
    // neighbour must stay enabled.
    view.applyBtn->SetEnabled(false);
    EXPECT_FALSE(items[2]->GetEnabled());
    EXPECT_TRUE(items[0]->GetEnabled());
}

TEST_F(BaseToolbarViewTest, InstanceChangeEnablesApplyOnly) {
    auto schema = Corvane::ZelObjects::ZelSchema::Create("Test");
    auto instance = Corvane::ZelObjects::ZelInstance::Create(schema->CreateClass("Item"));
    // The arguments are built from a raw pointer, so instance has to stay in scope for the whole
    // loop.
    const ZelInstanceChangedEventArgs withInstance(instance.get()), withoutInstance(nullptr);
    Control sender;

    struct Case {
        bool applyBefore;
        System::Object* sender;
        const ZelInstanceChangedEventArgs* args;
    };
    // Covers a change to no instance, a change with a sender, and an apply button that is already
    // enabled. All three must end with apply enabled, so the handler neither depends on an
    // instance being present nor toggles the state.
    const Case cases[] = {
        {false, nullptr, &withoutInstance},
        {false, &sender, &withInstance},
        {true, nullptr, &withInstance},
    };
    for (const auto& c : cases) {
        // Save and load start disabled so that enabling them by mistake would be noticed.
        view.saveInstanceBtn->SetEnabled(false);
        view.loadInstanceBtn->SetEnabled(false);
        view.applyBtn->SetEnabled(c.applyBefore);
        // Through the contract, as a container calls it.
        Corvane::Olvenor::Interfaces::IPropertyView& asView = view;
        asView.OnZelInstanceChanged(c.sender, *c.args);
        EXPECT_TRUE(view.applyBtn->GetEnabled()) << "apply enabled before: " << c.applyBefore;
        EXPECT_FALSE(view.saveInstanceBtn->GetEnabled());
        EXPECT_FALSE(view.loadInstanceBtn->GetEnabled());
    }
}

TEST_F(BaseToolbarViewTest, InstanceChangeWithApplyFieldClearedDoesNothing) {
    // Holds the third item, the apply button, so its state can still be read after the view's
    // field is cleared.
    auto shown = Strip()->GetItems()[2];
    shown->SetEnabled(false);
    view.applyBtn = nullptr;
    view.OnZelInstanceChanged(nullptr, ZelInstanceChangedEventArgs(nullptr));
    // The button is still on the strip but stays disabled: the handler works through the field,
    // accepts null there and does not look the button up among the items.
    EXPECT_FALSE(shown->GetEnabled());
}

}  // namespace
