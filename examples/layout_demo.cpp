// Lays out a window the way a docked tool-settings panel is laid out (a tool strip container,
// a group panel container, two group panels) and prints its control tree.
#include <cstdio>
#include <memory>

#include "platform/forms/ControlTreeDump.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/ToolStrip.h"
#include "platform/forms/ToolStripButton.h"
#include "platform/forms/ToolStripContainer.h"
#include "platform/groupcontrols/GroupPanel.h"
#include "platform/groupcontrols/GroupPanelContainer.h"

using namespace System::Windows::Forms;
using namespace Corvane::UI::Controls::WinForms;

int main(int argc, char** argv) {
    Form window;
    window.SetText("Layout demo");
    window.SetSize({320, 480});

    auto strips = std::make_shared<ToolStripContainer>();
    strips->SetName("_toolStripContainer");
    strips->SetDock(DockStyle::Fill);
    auto strip = std::make_shared<ToolStrip>();
    strip->SetName("toolStrip");
    strip->SetText("toolStrip");
    auto button = std::make_shared<ToolStripButton>();
    button->SetName("applyBtn");
    button->SetText("Apply");
    strip->GetItems().Add(button);
    strips->GetTopToolStripPanel()->GetControls().Add(strip);

    auto main = std::make_shared<Panel>();
    main->SetName("_panelMain");
    main->SetDock(DockStyle::Fill);
    auto groups = std::make_shared<GroupPanelContainer>();
    groups->SetName("_grpPanel");
    groups->SetDock(DockStyle::Fill);
    for (const char* title : {"Dimensions", "Material"}) {
        auto group = std::make_shared<GroupPanel>();
        group->SetTitle(title);
        auto label = std::make_shared<Label>();
        label->SetName(std::string("lbl") + title);
        label->SetText(title);
        // Off the group's edges, as a form designer places it.
        label->SetLocation({8, 4});
        group->GetContentPanel()->GetControls().Add(label);
        groups->GetControls().Add(group);
    }
    main->GetControls().Add(groups);
    strips->GetContentPanel()->GetControls().Add(main);
    window.GetControls().Add(strips);
    window.Show();

    std::fputs(DumpControlTree(window).c_str(), stdout);
    if (argc > 1) {
        window.SavePng(argv[1]);
        std::printf("picture: %s\n", argv[1]);
    }
    return 0;
}
