/*
 * Checks how a stack of collapsible groups lays itself out, paints and appears in a text dump of a
 * whole window. The layout tests share a fixture whose container is 300 pixels wide and already
 * holds two groups, so a test changes one group and reads where the other lands. Positions are
 * read straight after a change, with no explicit layout call, so the controls have to restack
 * inside the setters. The remaining tests build their own controls: a docked window for the dump,
 * a bare container for its settings and a parentless group for the pixel checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlTreeDump.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextRenderer.h"
#include "platform/forms/ToolStrip.h"
#include "platform/forms/ToolStripContainer.h"
#include "platform/groupcontrols/GroupPanel.h"
#include "platform/groupcontrols/GroupPanelContainer.h"

namespace Forms = System::Windows::Forms;
using Corvane::UI::Controls::WinForms::GroupDisplayState;
using Corvane::UI::Controls::WinForms::GroupPanel;
using Corvane::UI::Controls::WinForms::GroupPanelContainer;
using System::Drawing::Rectangle;

TEST(DumpTree, DockedWindowLayout) {
    Forms::Form form;
    form.SetName("form");
    form.SetText("Settings");
    form.SetSize({320, 400});
    auto tsc = std::make_shared<Forms::ToolStripContainer>();
    tsc->SetName("_toolStripContainer");
    tsc->SetDock(Forms::DockStyle::Fill);
    auto strip = std::make_shared<Forms::ToolStrip>();
    strip->SetName("toolStrip");
    strip->SetText("toolStrip");
    // The strip keeps this width of 283 although it is docked in a window 320 wide. Its height of
    // 25 sets the height of the panel around it, which leaves 400 - 25 = 375 for the content.
    strip->SetSize({283, 25});
    auto save = std::make_shared<Forms::ToolStripButton>("Save");
    save->SetName("saveBtn");
    strip->GetItems().Add(save);
    auto main = std::make_shared<Forms::Panel>();
    main->SetName("_panelMain");
    main->SetDock(Forms::DockStyle::Fill);
    auto groups = std::make_shared<GroupPanelContainer>();
    groups->SetName("_grpPanel");
    groups->SetDock(Forms::DockStyle::Fill);
    auto first = std::make_shared<GroupPanel>();
    first->SetTitle("First");
    auto check = std::make_shared<Forms::CheckBox>();
    check->SetName("chk");
    check->SetText("Mirror");
    first->GetContentPanel()->GetControls().Add(check);
    auto second = std::make_shared<GroupPanel>();
    second->SetTitle("Second");
    // Collapsed before it has a parent, so the state has to survive being added to the container
    // below.
    second->Collapse();

    // The form is joined last, so its size of 320 by 400 has to travel down through a finished
    // subtree to the innermost group.
    tsc->GetTopToolStripPanel()->GetControls().Add(strip);
    tsc->GetContentPanel()->GetControls().Add(main);
    main->GetControls().Add(groups);
    groups->GetControls().Add(first);
    groups->GetControls().Add(second);
    form.GetControls().Add(tsc);

    // Bounds are relative to the parent, so the main panel starts at (0,0) inside a content panel
    // that starts at y 25. The first group is 49 high: 22 for the title bar and 27 for the
    // content, made up of the check box's 24 and 3 more below it. The collapsed second group
    // follows at y 49 with a content height of 0. Indentation and the closing newline are part of
    // the comparison.
    EXPECT_EQ(Forms::DumpControlTree(form), R"(System.Windows.Forms.Form name="form" text="Settings" bounds=(0,0,320,400) dock=None
  System.Windows.Forms.ToolStripContainer name="_toolStripContainer" text="" bounds=(0,0,320,400) dock=Fill
    System.Windows.Forms.ToolStripPanel name="" text="" bounds=(0,0,320,25) dock=Top
      System.Windows.Forms.ToolStrip name="toolStrip" text="toolStrip" bounds=(0,0,283,25) dock=Top
        item System.Windows.Forms.ToolStripButton name="saveBtn" text="Save"
    System.Windows.Forms.ToolStripContentPanel name="" text="" bounds=(0,25,320,375) dock=Fill
      System.Windows.Forms.Panel name="_panelMain" text="" bounds=(0,0,320,375) dock=Fill
        Corvane.UI.Controls.WinForms.GroupPanelContainer name="_grpPanel" text="" bounds=(0,0,320,375) dock=Fill
          Corvane.UI.Controls.WinForms.GroupPanel name="" text="First" bounds=(0,0,320,49) dock=None
            Corvane.UI.Controls.WinForms.GroupContentPanel name="" text="" bounds=(0,22,320,27) dock=None
              System.Windows.Forms.CheckBox name="chk" text="Mirror" bounds=(0,0,104,24) dock=None
          Corvane.UI.Controls.WinForms.GroupPanel name="" text="Second" bounds=(0,49,320,22) dock=None
            Corvane.UI.Controls.WinForms.GroupContentPanel name="" text="" bounds=(0,22,320,0) dock=None
)");
}

namespace {

class GroupStack : public ::testing::Test {
protected:
    void SetUp() override {
        // The container has its width before the groups arrive, so they are laid out at 300 from
        // the start.
        container.SetSize({300, 400});
        first->SetTitle("First");
        second->SetTitle("Second");
        container.GetControls().Add(first);
        container.GetControls().Add(second);
    }
    std::shared_ptr<Forms::Panel> Content(int height) {
        auto p = std::make_shared<Forms::Panel>();
        // Without this the child's margin would count towards the content height, and sums such as
        // title bar + 50 would no longer hold.
        p->SetMargin(Forms::Padding(0));
        p->SetSize({100, height});
        return p;
    }
    GroupPanelContainer container;
    std::shared_ptr<GroupPanel> first = std::make_shared<GroupPanel>();
    std::shared_ptr<GroupPanel> second = std::make_shared<GroupPanel>();
};

}  // namespace

TEST_F(GroupStack, NewGroupsAreExpandedAndEmptyOnesKeepTheirOwnHeight) {
    // The number is checked beside the name, so reordering the enumerators breaks this test.
    EXPECT_EQ(static_cast<int>(first->GetDisplayState()), 0);
    EXPECT_EQ(first->GetDisplayState(), GroupDisplayState::Expanded);
    // An empty group does not shrink to its bar: it stays 100 high, split into 22 for the bar and
    // 78 for the content.
    EXPECT_EQ(first->GetBounds(), (Rectangle{0, 0, 300, 100}));
    EXPECT_EQ(second->GetBounds(), (Rectangle{0, 100, 300, 100}));
    EXPECT_EQ(first->GetContentPanel()->GetParent(), first.get());
    EXPECT_EQ(first->GetContentPanel()->GetBounds(), (Rectangle{0, GroupPanel::TitleBarHeight, 300, 78}));
}

TEST_F(GroupStack, ContentAddedLaterRestacksTheGroups) {
    first->GetContentPanel()->GetControls().Add(Content(50));
    EXPECT_EQ(first->GetBounds(), (Rectangle{0, 0, 300, GroupPanel::TitleBarHeight + 50}));
    EXPECT_EQ(second->GetTop(), GroupPanel::TitleBarHeight + 50);
    // Resizing a child that is already inside has to pass up through the content panel and its
    // group to the container, which moves second from 72 to 102.
    first->GetContentPanel()->GetControls()[0]->SetHeight(80);
    EXPECT_EQ(second->GetTop(), GroupPanel::TitleBarHeight + 80);
    first->GetContentPanel()->SetPadding(Forms::Padding(5));
    // A padding of 5 on all sides adds 5 and not 10, as one edge of it counts towards the height.
    EXPECT_EQ(second->GetTop(), GroupPanel::TitleBarHeight + 80 + 5);
}

TEST_F(GroupStack, CollapsingLeavesTheTitleBarOnly) {
    first->GetContentPanel()->GetControls().Add(Content(50));
    first->Collapse();
    EXPECT_EQ(first->GetHeight(), GroupPanel::TitleBarHeight);
    EXPECT_FALSE(first->GetContentPanel()->GetVisible());
    EXPECT_EQ(second->GetTop(), GroupPanel::TitleBarHeight);
    // The content height is not lost while collapsed: reopening gives 22 + 50 again.
    first->SetDisplayState(GroupDisplayState::Expanded);
    EXPECT_EQ(first->GetHeight(), GroupPanel::TitleBarHeight + 50);
    EXPECT_TRUE(first->GetContentPanel()->IsVisibleInTree());
}

TEST_F(GroupStack, HiddenGroupsTakeNoRoomAndTheWidthFollowsTheContainer) {
    first->SetVisible(false);
    EXPECT_EQ(second->GetTop(), 0);
    container.SetSize({250, 400});
    // The new width has to reach second while first is hidden, and go on to its content panel.
    EXPECT_EQ(second->GetWidth(), 250);
    EXPECT_EQ(second->GetContentPanel()->GetWidth(), 250);
}

TEST_F(GroupStack, WithoutMultipleOpenGroupsExpandingOneCollapsesTheOthers) {
    EXPECT_TRUE(container.GetAllowMultipleOpenGroups());
    container.SetAllowMultipleOpenGroups(false);
    // Both groups were open, so turning the setting off closes one at once; the first in the stack
    // stays open.
    EXPECT_TRUE(first->IsExpanded());
    EXPECT_FALSE(second->IsExpanded());
    second->Expand();
    EXPECT_FALSE(first->IsExpanded());
    EXPECT_TRUE(second->IsExpanded());
}

TEST(GroupPanelContainerSettings, AreKeptAsSet) {
    GroupPanelContainer c;
    c.SetAllowGroupHeaderContextMenuManagement(true);
    c.SetAllowGroupPanelReordering(true);
    c.SetAllowGroupPanelShowHide(true);
    c.SetAllowMultipleOpenGroups(false);
    EXPECT_TRUE(c.GetAllowGroupHeaderContextMenuManagement());
    EXPECT_TRUE(c.GetAllowGroupPanelReordering());
    EXPECT_TRUE(c.GetAllowGroupPanelShowHide());
    EXPECT_FALSE(c.GetAllowMultipleOpenGroups());
}

TEST(GroupPanelPainting, TitleBarShowsTheGlyphAndTheTitle) {
    GroupPanel group;
    group.SetSize({200, 60});
    auto plain = group.RenderToBitmap();
    // Read while the group is expanded and used for the collapsed bitmap too, so the glyph must
    // keep its place when the state changes.
    const Rectangle glyph = group.GetGlyphRectangle();
    const auto centre = plain->GetPixel(glyph.X + glyph.Width / 2, glyph.Y + glyph.Height / 2);
    // The three channels add up to 765 for white, so a sum below 300 means dark ink in the middle
    // of the glyph.
    EXPECT_LT(centre.R + centre.G + centre.B, 300);
    EXPECT_EQ(plain->GetPixel(5, 30), System::Drawing::Color::Control());  // content area below the bar
    group.Collapse();
    auto collapsed = group.RenderToBitmap();
    // The glyph turns over: its top row and bottom row swap ink.
    int changed = 0;
    for (int y = glyph.Y; y < glyph.Bottom(); ++y)
        for (int x = glyph.X; x < glyph.Right(); ++x)
            if (!(plain->GetPixel(x, y) == collapsed->GetPixel(x, y))) ++changed;
    EXPECT_GT(changed, 10);

    // The group is still collapsed, so the title is what sets this bitmap apart from the previous
    // one.
    group.SetTitle("Options");
    auto titled = group.RenderToBitmap();
    int inked = 0;
    // Stops at the left edge of the glyph, which keeps the glyph's own ink out of the count.
    for (int y = 0; y < GroupPanel::TitleBarHeight; ++y)
        for (int x = 0; x < glyph.X; ++x)
            if (!(titled->GetPixel(x, y) == collapsed->GetPixel(x, y))) ++inked;
    // Without a font no text is drawn, and the same comparison must then find no changed pixel.
    if (Forms::TextRenderer::IsFontAvailable())
        EXPECT_GT(inked, 20);
    else
        EXPECT_EQ(inked, 0);
}
