/*
 * Builds one fixed window with real controls and gives the painting tests the means to find and
 * measure what it draws. The Showcase constructor assembles the tree from the inside out, with the
 * controls in group panels, the panels in a container and that container under a tool strip, and
 * shows the form last. Tests reach the controls through the public members, turn a control's
 * bounds into picture coordinates with InWindow and judge dark and light areas with Darkest.
 * Sizes, texts and the order of rows and groups are relied on by the tests, so a change here
 * shifts their expectations.
 */
#pragma once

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

// The pixel-checked showcase window, shared by the painting tests.
namespace ShowcaseWindow {

namespace Forms = System::Windows::Forms;
namespace Groups = Corvane::UI::Controls::WinForms;
namespace Zel = Corvane::ZelObjects;
using System::Drawing::Bitmap;
using System::Drawing::Color;
using System::Drawing::Rectangle;

// The folder is made on demand; create_directories accepts one that exists already and throws if
// it cannot make it.
inline std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(OLV_TEST_OUTPUT_DIR);
    return std::string(OLV_TEST_OUTPUT_DIR) + "/" + name;
}

// Makes a control, adds it to the parent and hands it back. Parent and caller share ownership, so
// a result that is not stored, as with the "Angle" label, lives on in the parent.
template <class T>
std::shared_ptr<T> Place(Forms::Control& parent, Rectangle bounds, std::string text = {}) {
    auto control = std::make_shared<T>();
    control->SetBounds(bounds);
    // An empty text means that SetText is not called, so the control keeps whatever text it starts
    // with, as the combo box does.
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
    // This pointer and the others without an initializer stay null until the constructor body
    // places or creates their objects.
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
        // The pictures may be missing: the buttons are then made without an image, and
        // ShowcaseTest checks for the resource set on its own.
        const auto* resources =
            Corvane::Olvenor::UI::ResourceSet::Find("Corvane.Olvenor.UI.PlacementToolbar.resources");
        for (const char* name : {"saveInstanceBtn.Image", "loadInstanceBtn.Image", "apply.Image"}) {
            auto button = std::make_shared<Forms::ToolStripButton>();
            // The resource key doubles as the button's name, so a failed check on an item can say
            // which picture it concerns.
            button->SetName(name);
            button->SetText(name);
            button->SetDisplayStyle(Forms::ToolStripItemDisplayStyle::Image);
            // Magenta marks the see-through parts of the pictures; without this line they would be
            // painted as pink areas.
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
        // One checked and one unchecked box of the same size let a test compare a mark with an
        // empty square.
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
        // The orientation stacks the two panels. With 26 pixels the upper one just holds its
        // label, which ends at 2 + 22 = 24, and the pane gets the rest.
        split->SetSplitterDistance(26);
        Place<Forms::Label>(*split->GetPanel1(), {8, 2, 270, 22}, "Beam  B-1");
        auto schema = Zel::ZelSchema::Create("Showcase");
        auto cls = schema->CreateClass("Beam");
        // The order of these calls is the order of the pane's rows, which tests address by index.
        // The third argument makes a property read-only, so GUID in row 0 is greyed and Label in
        // row 1 can be edited.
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
        // The pane takes a set of lists, so the single beam is wrapped twice. The last argument
        // places the line between name and value column, counted from inside the border.
        pane = std::make_shared<Zel::ZelPropertyPane>(set, nullptr, nullptr, "ZelPropertyView", true, true, true,
                                                      std::nullopt, 110);
        pane->SetDock(Forms::DockStyle::Fill);
        pane->SetBorderStyle(Forms::BorderStyle::FixedSingle);
        split->GetPanel2()->GetControls().Add(pane);
        properties->GetContentPanel()->GetControls().Add(split);

        // Groups stack from the top in the order they are added, so folding placement moves both
        // others.
        groups->GetControls().Add(placement);
        groups->GetControls().Add(display);
        groups->GetControls().Add(properties);
        strips->GetContentPanel()->GetControls().Add(groups);
        form.GetControls().Add(strips);
        // Shown last, when the whole tree is in place.
        form.Show();
    }
};

// Runs from 0 for black to 765 for white; alpha does not count.
inline int Brightness(Color c) { return c.R + c.G + c.B; }

// The brightness of the darkest pixel inside r.
inline int Darkest(const Bitmap& bmp, Rectangle r) {
    // Starts at white, the highest possible sum, so an empty rectangle reports 765 and not a dark
    // pixel.
    int darkest = 3 * 255;
    for (int y = r.Y; y < r.Bottom(); ++y)
        for (int x = r.X; x < r.Right(); ++x) darkest = std::min(darkest, Brightness(bmp.GetPixel(x, y)));
    return darkest;
}

// A control's bounds in the window's coordinates.
inline Rectangle InWindow(const Forms::Control& control) {
    // Bounds count from inside the parent's border, so each ancestor adds its position and its
    // border width. A control at x 8 in a parent at x 20 with a border of 1 lies at 8 + 20 + 1 =
    // 29. The walk includes the topmost ancestor.
    Rectangle r = control.GetBounds();
    for (const Forms::Control* p = control.GetParent(); p; p = p->GetParent()) {
        r.X += p->GetLeft() + p->GetBorderWidth();
        r.Y += p->GetTop() + p->GetBorderWidth();
    }
    return r;
}

}  // namespace ShowcaseWindow
