/*
 * Takes a split property container through ShowTool and CloseTool and checks where the inner
 * control of each view ends up, which calls are logged and what is released. The views come from
 * the callback given to Make, and the layout is looked at after ShowTool. Views and containers
 * write to one shared journal, so a test clears it just before the step whose calls it compares.
 */
#include <gtest/gtest.h>

#include "tests/containers/ContainerFixtures.h"

namespace ContainerTests {
namespace {

// Adds no behaviour: the using lines make the inherited panes public, so that a test can compare
// parents by pointer.
class SplitPanel : public Panel22 {
public:
    using Panel22::Panel22;
    using Panel22::m_mainPanel;
    using Panel22::m_splitter;
};

TEST_F(ContainerTest, SplitPlacesPriorityOneOnTopOthersBelowInListOrder) {
    std::shared_ptr<RecordingView> a, b, c;
    auto p = Make<SplitPanel>([&](UI::PropertyViewList& list) {
        a = std::make_shared<RecordingView>(journal, "A", 2);
        b = std::make_shared<RecordingView>(journal, "B", 1);
        c = std::make_shared<RecordingView>(journal, "C", 0);
        list.insert(list.end(), {a, b, c});
    });
    journal.entries.clear();
    p->ShowTool();
    EXPECT_EQ(b->GetInnerControl()->GetParent(), p->m_mainPanel.get());
    EXPECT_EQ(p->m_mainPanel->GetParent(), p->m_splitter->GetPanel1().get());
    // List order, not priority order: A (2) comes before C (0), which a sort by priority would
    // turn round.
    const auto& bottom = p->m_splitter->GetPanel2()->GetControls();
    ASSERT_EQ(bottom.Count(), 2u);
    EXPECT_EQ(bottom[0].get(), a->GetInnerControl().get());
    EXPECT_EQ(bottom[1].get(), c->GetInnerControl().get());
    for (const auto& v : {a, b, c}) {
        EXPECT_EQ(v->GetInnerControl()->GetDock(), Forms::DockStyle::Fill);
        EXPECT_EQ(v->GetControl()->GetTabIndex(), v->GetPriority());
        EXPECT_EQ(v->GetControl()->GetParent(), nullptr) << "group panels are never shown here";
    }
    EXPECT_EQ(p->GetPropertyViews(), (UI::PropertyViewList{a, b, c}));
    // The third entry since the clear: one call takes the text boxes of all three views, in list
    // order.
    EXPECT_EQ(journal.entries[2], "Deserialize [txtA,txtB,txtC] Beam");
}

TEST_F(ContainerTest, SplitLayoutTreeAndUnplacedGroupPanelContainer) {
    auto p = Make<SplitPanel>(nullptr);
    p->ShowTool();
    auto* layout = p->Layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(p->m_splitter->GetParent(), layout->GetContentPanel().get());
    EXPECT_EQ(p->m_splitter->GetOrientation(), Forms::Orientation::Horizontal);
    EXPECT_EQ(p->m_splitter->GetSplitterDistance(), 300);
    EXPECT_EQ(p->m_splitter->GetSplitterWidth(), 6);
    EXPECT_EQ(p->m_mainPanel->GetBorderStyle(), Forms::BorderStyle::Fixed3D);
    EXPECT_EQ(p->m_grpPanelContainer->GetName(), "_grpPanel");
    // The group panel container is created and set up, yet it has no parent and holds nothing.
    EXPECT_EQ(p->m_grpPanelContainer->GetParent(), nullptr);
    EXPECT_EQ(p->m_grpPanelContainer->GetControls().Count(), 0u);
    EXPECT_TRUE(p->m_grpPanelContainer->GetAllowMultipleOpenGroups());
    EXPECT_EQ(p->GetText(), "Beam settings") << "a non-empty title is the window's text here too";
}

TEST_F(ContainerTest, SplitToolStripOfPriorityOneGoesToTheBandAndUnfitViewsAreNotPlaced) {
    auto strip = std::make_shared<Forms::ToolStrip>();
    std::shared_ptr<PlainView> plain;
    std::shared_ptr<RecordingView> empty;
    auto p = Make<SplitPanel>([&](UI::PropertyViewList& list) {
        // Priority 1 would put this view in the top pane, but its inner control is a tool strip,
        // which goes to the band instead.
        list.push_back(std::make_shared<RecordingView>(journal, "T", 1, strip));
        plain = std::make_shared<PlainView>(3);
        list.push_back(plain);
        empty = std::make_shared<RecordingView>(journal, "E", 2);
        empty->SetInnerControl(nullptr);
        list.push_back(empty);
    });
    p->ShowTool();
    EXPECT_EQ(strip->GetParent(), p->Layout()->GetTopToolStripPanel().get());
    EXPECT_EQ(p->m_mainPanel->GetControls().Count(), 0u) << "the top pane stays empty";
    EXPECT_EQ(plain->GetControl()->GetParent(), nullptr);
    EXPECT_EQ(plain->GetControl()->GetTabIndex(), 3);
    EXPECT_EQ(p->m_splitter->GetPanel2()->GetControls().Count(), 0u);
    journal.entries.clear();
    instance->SetValue("Length", 2.5);
    // Notifications are grouped by kind, not by view: both views get the value before either gets
    // the instance.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"T.value", "E.value", "T.instance", "E.instance"}))
        << "views that fit no rule are still subscribed";
}

TEST_F(ContainerTest, SplitContainerKeepsItsOwnClassWideFlag) {
    auto panel = Make(nullptr);
    panel->ShowTool();
    auto split = Make<SplitPanel>(nullptr);
    journal.entries.clear();
    split->ShowTool();
    // The full opening sequence runs although a container of the other class is already open, so
    // the two classes do not share a flag.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"GetControls", "ClassName", "Deserialize [] Beam", "OnShown"}));
    auto secondSplit = Make<SplitPanel>(nullptr);
    journal.entries.clear();
    secondSplit->ShowTool();
    EXPECT_TRUE(journal.entries.empty()) << "another split container holds the flag";
    split->CloseTool();
    // The first panel is still open here and holds its class's flag, so this one logs nothing.
    auto other = Make(nullptr);
    journal.entries.clear();
    other->ShowTool();
    EXPECT_TRUE(journal.entries.empty()) << "closing a split container leaves the other class's flag alone";
}

TEST_F(ContainerTest, SplitReleaseTakesTheUnplacedGroupPanelContainer) {
    // With no parent, the group panel container is not released through a control tree. The weak
    // pointer shows whether anything still owns it once the panel is gone.
    std::weak_ptr<Forms::Control> groups;
    {
        auto p = Make<SplitPanel>(nullptr);
        p->ShowTool();
        groups = p->m_grpPanelContainer;
        p->CloseTool();
    }
    EXPECT_TRUE(groups.expired());
}

}  // namespace
}  // namespace ContainerTests
