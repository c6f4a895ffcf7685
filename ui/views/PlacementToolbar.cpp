/*
 * Builds a user control around a tool strip with image buttons for save, load and apply. The
 * constructor creates the controls, fills the strip, then passes each button through one helper
 * that sets its picture, name, size and text from the resource set and the localized strings.
 * Layout is suspended while this happens and run once at the end. The controls are shared
 * pointers, so a view can take the strip and buttons and use them outside this control.
 */
#include "ui/views/PlacementToolbar.h"

#include <string>

#include "platform/system/Exception.h"
#include "ui/contracts/CentralLocalized.h"
#include "ui/resources/ResourceSet.h"

namespace Corvane::Olvenor::UI {

using System::Drawing::Color;
using System::Windows::Forms::ToolStrip;
using System::Windows::Forms::ToolStripButton;
using System::Windows::Forms::ToolStripItemDisplayStyle;

namespace {

const ResourceSet& ToolbarResources() {
    const auto* set = ResourceSet::Find("Corvane.Olvenor.UI.PlacementToolbar.resources");
    // The set is compiled into ui_resources; its absence means a broken build, not bad input.
    if (!set)
        throw System::InvalidOperationException(
            "The resource set \"Corvane.Olvenor.UI.PlacementToolbar.resources\" is missing.");
    return *set;
}

// The image key is passed apart from the button name because the two need not match: applyBtn
// takes its picture from "apply.Image".
void SetUpButton(ToolStripButton& button, const ResourceSet& resources, const std::string& name,
                 const std::string& imageName, const std::string& text) {
    button.SetDisplayStyle(ToolStripItemDisplayStyle::Image);
    button.SetImage(resources.GetImage(imageName));
    // Magenta pixels in the picture are drawn as transparent.
    button.SetImageTransparentColor(Color::FromArgb(255, 0, 255));
    button.SetName(name);
    button.SetSize({23, 22});
    // Shown as the tool tip, since only the image is drawn.
    button.SetText(text);
}

}  // namespace

PlacementToolbar::PlacementToolbar() {
    using Resources::CentralLocalized;

    toolStrip = std::make_shared<ToolStrip>();
    saveInstanceBtn = std::make_shared<ToolStripButton>();
    loadInstanceBtn = std::make_shared<ToolStripButton>();
    applyBtn = std::make_shared<ToolStripButton>();
    // Both the strip and this control are suspended, so adding items and setting sizes does not
    // trigger a layout each time. Each suspension needs its matching resume below.
    toolStrip->SuspendLayout();
    SuspendLayout();

    // The order of adding is the order on the strip: save, load, apply.
    toolStrip->GetItems().Add(saveInstanceBtn);
    toolStrip->GetItems().Add(loadInstanceBtn);
    toolStrip->GetItems().Add(applyBtn);
    toolStrip->SetLocation({0, 0});
    toolStrip->SetName("toolStrip");
    toolStrip->SetSize({283, 25});
    toolStrip->SetTabIndex(0);
    toolStrip->SetText("toolStrip");

    const ResourceSet& resources = ToolbarResources();
    SetUpButton(*saveInstanceBtn, resources, "saveInstanceBtn", "saveInstanceBtn.Image",
                CentralLocalized::SAVE_INSTANCE());
    SetUpButton(*loadInstanceBtn, resources, "loadInstanceBtn", "loadInstanceBtn.Image",
                CentralLocalized::LOAD_INSTANCE());
    SetUpButton(*applyBtn, resources, "applyBtn", "apply.Image", CentralLocalized::APPLY());

    SetAutoScaleDimensions({6.0F, 13.0F});
    SetAutoScaleMode(System::Windows::Forms::AutoScaleMode::Font);
    GetControls().Add(toolStrip);
    SetName("PlacementToolbar");
    SetSize({283, 31});

    // Passing false resumes without running a pending layout; the explicit PerformLayout that
    // follows does it once. The strip goes first, so its items are arranged before the control
    // lays out its children.
    toolStrip->ResumeLayout(false);
    toolStrip->PerformLayout();
    ResumeLayout(false);
    PerformLayout();
}

}  // namespace Corvane::Olvenor::UI
