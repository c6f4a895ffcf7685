#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Panel.h"
#include "platform/forms/SplitContainer.h"
#include "platform/forms/ToolStrip.h"
#include "platform/forms/ToolStripContainer.h"
#include "platform/system/Exception.h"
#include "TestPrinters.h"

namespace Forms = System::Windows::Forms;
using Forms::AnchorStyles;
using Forms::DockStyle;
using Forms::Panel;
using System::Drawing::Rectangle;

namespace {

// The panel comes back without a parent, so docking and anchoring have nothing to act on until a
// test adds it.
std::shared_ptr<Panel> Child(Rectangle bounds, DockStyle dock = DockStyle::None,
                             AnchorStyles anchor = AnchorStyles::Top | AnchorStyles::Left) {
    auto p = std::make_shared<Panel>();
    p->SetBounds(bounds);
    p->SetAnchor(anchor);
    p->SetDock(dock);
    return p;
}

}  // namespace

TEST(LayoutSuspension, SuspendedLayoutRunsNoPassAndResumeRunsExactlyOne) {
    Panel parent;
    parent.SetSize({200, 100});
    // Pass counts are read as differences from here, because sizing the parent may already have
    // run a pass.
    const int before = parent.GetLayoutPassCount();
    parent.SuspendLayout();
    parent.SuspendLayout();
    parent.GetControls().Add(Child({0, 0, 10, 10}, DockStyle::Top));
    parent.GetControls().Add(Child({0, 0, 10, 10}, DockStyle::Fill));
    parent.SetSize({300, 200});
    // Even a direct request runs nothing while suspended. It joins those of the two additions and
    // the resize, and all of them end in a single pass.
    parent.PerformLayout();
    EXPECT_EQ(parent.GetLayoutPassCount(), before);
    EXPECT_TRUE(parent.IsLayoutPending());
    parent.ResumeLayout(true);  // inner level: still suspended
    EXPECT_EQ(parent.GetLayoutPassCount(), before);
    EXPECT_TRUE(parent.IsLayoutSuspended());
    parent.ResumeLayout(true);
    EXPECT_EQ(parent.GetLayoutPassCount(), before + 1);
    EXPECT_FALSE(parent.IsLayoutPending());
    EXPECT_EQ(parent.GetControls()[0]->GetBounds(), (Rectangle{0, 0, 300, 10}));
    // The Fill child was added last and so docks first: it takes the whole 300 x 200, and the Top
    // child lies over its upper 10 rows.
    EXPECT_EQ(parent.GetControls()[1]->GetBounds(), (Rectangle{0, 0, 300, 200}));
}

TEST(LayoutSuspension, ResumeWithoutLayoutRunsNoneAndPerformLayoutRunsOne) {
    Panel parent;
    parent.SuspendLayout();
    parent.GetControls().Add(Child({0, 0, 10, 10}, DockStyle::Fill));
    parent.ResumeLayout(false);
    const int before = parent.GetLayoutPassCount();
    // Resuming with false does not place the child; it keeps the size it was created with until
    // PerformLayout.
    EXPECT_EQ(parent.GetControls()[0]->GetBounds(), (Rectangle{0, 0, 10, 10}));
    parent.PerformLayout();
    EXPECT_EQ(parent.GetLayoutPassCount(), before + 1);
    // 200 x 100 is the size a panel has here without any SetSize.
    EXPECT_EQ(parent.GetControls()[0]->GetBounds(), (Rectangle{0, 0, 200, 100}));
    parent.ResumeLayout(true);  // unbalanced: ignored
    EXPECT_EQ(parent.GetLayoutPassCount(), before + 1);
}

// A child resumed without a pass keeps its requests for the parent's next pass, even one that
// leaves the child where it was; a child still suspended keeps them longer.
TEST(LayoutSuspension, ResumedChildRunsItsPendingPassAtTheParentsNextPass) {
    Panel parent;
    parent.SetSize({200, 100});
    auto resumed = Child({0, 0, 5, 5}, DockStyle::Fill);
    auto suspended = Child({0, 0, 5, 5}, DockStyle::Fill);
    parent.GetControls().Add(resumed);
    parent.GetControls().Add(suspended);
    // Suspended only after they were added, so both children already have their final 200 x 100.
    // The parent's next pass will not resize them, and a pass in them can come only from the
    // pending request.
    resumed->SuspendLayout();
    suspended->SuspendLayout();
    auto inResumed = Child({0, 0, 10, 10}, DockStyle::Fill);
    auto inSuspended = Child({0, 0, 10, 10}, DockStyle::Fill);
    resumed->GetControls().Add(inResumed);
    suspended->GetControls().Add(inSuspended);
    resumed->ResumeLayout(false);
    // The rest of the test means nothing without a pending request, hence ASSERT and not EXPECT.
    ASSERT_TRUE(resumed->IsLayoutPending());
    const int passes = resumed->GetLayoutPassCount();

    parent.PerformLayout();
    EXPECT_EQ(resumed->GetBounds(), (Rectangle{0, 0, 200, 100})) << "the parent's pass did not move it";
    EXPECT_EQ(resumed->GetLayoutPassCount(), passes + 1);
    EXPECT_FALSE(resumed->IsLayoutPending());
    EXPECT_EQ(inResumed->GetBounds(), (Rectangle{0, 0, 200, 100}));
    EXPECT_TRUE(suspended->IsLayoutPending());
    EXPECT_EQ(inSuspended->GetBounds(), (Rectangle{0, 0, 10, 10}));

    // The first pass used up the request, so a second pass over unchanged bounds must not reach
    // the child again.
    parent.PerformLayout();
    EXPECT_EQ(resumed->GetLayoutPassCount(), passes + 1) << "nothing pending any more";
    // The request made during the suspension is still there after the resume, and the next pass of
    // the parent carries it out.
    suspended->ResumeLayout(false);
    parent.PerformLayout();
    EXPECT_EQ(inSuspended->GetBounds(), (Rectangle{0, 0, 200, 100}));
}

constexpr AnchorStyles kTL = AnchorStyles::Top | AnchorStyles::Left;
constexpr AnchorStyles kRB = AnchorStyles::Right | AnchorStyles::Bottom;
constexpr AnchorStyles kLR = AnchorStyles::Left | AnchorStyles::Right | AnchorStyles::Top;
constexpr AnchorStyles kAll = AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right;
constexpr AnchorStyles kTBL = AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left;

// The anchor matters only in rows whose dock is None; the docked rows all pass TL. `expected`
// holds the bounds after the optional resize.
struct ChildSetup {
    Rectangle bounds;
    DockStyle dock;
    AnchorStyles anchor;
    bool visible;
    Rectangle expected;
};

struct LayoutCase {
    const char* name;
    // One value for all four sides.
    int padding;
    Forms::BorderStyle border;
    System::Drawing::Size resizeTo;  // {0, 0}: the parent stays 200 x 100
    std::vector<ChildSetup> children;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class DockAndAnchor : public ::testing::TestWithParam<LayoutCase> {};

// Children are added in table order; the last one added docks first.
TEST_P(DockAndAnchor, PlacesChildren) {
    const LayoutCase& c = GetParam();
    Panel parent;
    parent.SetSize({200, 100});
    // Border and padding are set before any child is added, so every pass already works with the
    // reduced area.
    parent.SetBorderStyle(c.border);
    parent.SetPadding(Forms::Padding(c.padding));
    std::vector<std::shared_ptr<Panel>> children;
    for (const auto& setup : c.children) {
        auto child = Child(setup.bounds, setup.dock, setup.anchor);
        // Hidden before it is added, so a hidden child does not take room even for one pass.
        child->SetVisible(setup.visible);
        parent.GetControls().Add(child);
        children.push_back(child);
    }
    // Comes after the children, because anchoring keeps the distances to the parent's edges as
    // they were at 200 x 100; resizing earlier would leave nothing to follow.
    if (c.resizeTo.Width > 0) parent.SetSize(c.resizeTo);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->GetBounds(), c.children[i].expected) << c.name << ", child " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DockAndAnchor,
    ::testing::Values(
        LayoutCase{"FillAddedFirstTakesWhatTheTopLeaves", 0, Forms::BorderStyle::None, {},
                   {{{0, 0, 5, 5}, DockStyle::Fill, kTL, true, {0, 20, 200, 80}},
                    {{0, 0, 5, 20}, DockStyle::Top, kTL, true, {0, 0, 200, 20}}}},
        LayoutCase{"FillAddedLastIgnoresLaterEdges", 0, Forms::BorderStyle::None, {},
                   {{{0, 0, 5, 20}, DockStyle::Top, kTL, true, {0, 0, 200, 20}},
                    {{0, 0, 5, 5}, DockStyle::Fill, kTL, true, {0, 0, 200, 100}}}},
        LayoutCase{"LastTopIsOutermost", 0, Forms::BorderStyle::None, {},
                   {{{0, 0, 5, 20}, DockStyle::Top, kTL, true, {0, 30, 200, 20}},
                    {{0, 0, 5, 30}, DockStyle::Top, kTL, true, {0, 0, 200, 30}}}},
        LayoutCase{"EdgesShareTheRest", 0, Forms::BorderStyle::None, {},
                   {{{0, 0, 5, 5}, DockStyle::Fill, kTL, true, {50, 0, 110, 90}},
                    {{0, 0, 40, 5}, DockStyle::Right, kTL, true, {160, 0, 40, 90}},
                    {{0, 0, 50, 5}, DockStyle::Left, kTL, true, {0, 0, 50, 90}},
                    {{0, 0, 5, 10}, DockStyle::Bottom, kTL, true, {0, 90, 200, 10}}}},
        LayoutCase{"PaddingAndBorderShrinkTheDockArea", 5, Forms::BorderStyle::Fixed3D, {},
                   {{{0, 0, 5, 5}, DockStyle::Fill, kTL, true, {5, 5, 186, 86}}}},
        LayoutCase{"TwoFillsOverlap", 0, Forms::BorderStyle::None, {},
                   {{{0, 0, 5, 5}, DockStyle::Fill, kTL, true, {0, 0, 200, 100}},
                    {{0, 0, 5, 5}, DockStyle::Fill, kTL, true, {0, 0, 200, 100}}}},
        LayoutCase{"TooTallTopIsCut", 0, Forms::BorderStyle::None, {},
                   {{{0, 0, 5, 150}, DockStyle::Top, kTL, true, {0, 0, 200, 100}}}},
        LayoutCase{"HiddenDockedChildTakesNoRoom", 0, Forms::BorderStyle::None, {},
                   {{{0, 0, 5, 5}, DockStyle::Fill, kTL, true, {0, 0, 200, 100}},
                    {{0, 0, 5, 20}, DockStyle::Top, kTL, false, {0, 0, 5, 20}}}},
        LayoutCase{"DockedChildrenFollowTheParent", 0, Forms::BorderStyle::None, {300, 160},
                   {{{0, 0, 5, 5}, DockStyle::Fill, kTL, true, {0, 20, 300, 140}},
                    {{0, 0, 5, 20}, DockStyle::Top, kTL, true, {0, 0, 300, 20}}}},
        LayoutCase{"AnchorsOnGrowth", 0, Forms::BorderStyle::None, {300, 160},
                   {{{10, 10, 50, 20}, DockStyle::None, kTL, true, {10, 10, 50, 20}},
                    {{140, 70, 50, 20}, DockStyle::None, kRB, true, {240, 130, 50, 20}},
                    {{10, 10, 180, 20}, DockStyle::None, kLR, true, {10, 10, 280, 20}},
                    {{10, 10, 180, 80}, DockStyle::None, kAll, true, {10, 10, 280, 140}},
                    {{75, 40, 50, 20}, DockStyle::None, AnchorStyles::None, true, {125, 70, 50, 20}},
                    {{10, 10, 50, 80}, DockStyle::None, kTBL, true, {10, 10, 50, 140}}}},
        LayoutCase{"AnchorsOnShrinkNeverGoNegative", 0, Forms::BorderStyle::None, {150, 50},
                   {{{140, 70, 50, 20}, DockStyle::None, kRB, true, {90, 20, 50, 20}},
                    {{10, 10, 180, 80}, DockStyle::None, kAll, true, {10, 10, 130, 30}},
                    {{10, 10, 20, 20}, DockStyle::None, kAll, true, {10, 10, 0, 0}}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(Dock, UndockingRestoresTheRequestedBounds) {
    Panel parent;
    parent.SetSize({200, 100});
    auto child = Child({10, 10, 40, 30});
    parent.GetControls().Add(child);
    child->SetDock(DockStyle::Fill);
    EXPECT_EQ(child->GetBounds(), (Rectangle{0, 0, 200, 100}));
    // Only the size of the remembered bounds changes; the location stays 10,10. Undocking
    // therefore gives the first location with the second size.
    child->SetSize({60, 70});  // remembered, the dock still decides
    EXPECT_EQ(child->GetBounds(), (Rectangle{0, 0, 200, 100}));
    child->SetDock(DockStyle::None);
    EXPECT_EQ(child->GetBounds(), (Rectangle{10, 10, 60, 70}));
}

TEST(Dock, LayoutPassesCascadeOnlyToResizedChildren) {
    Panel parent;
    parent.SetSize({200, 100});
    auto filled = Child({0, 0, 5, 5}, DockStyle::Fill);
    auto fixed = Child({0, 0, 5, 5});
    parent.GetControls().Add(filled);
    parent.GetControls().Add(fixed);
    // Read after both children are in place, so the passes caused by adding them do not count.
    const int filledPasses = filled->GetLayoutPassCount();
    const int fixedPasses = fixed->GetLayoutPassCount();
    const int parentPasses = parent.GetLayoutPassCount();
    // The Fill child follows the new size and lays out its own content once. The other is anchored
    // to the top left, keeps its size and so needs no pass.
    parent.SetSize({250, 120});
    EXPECT_EQ(parent.GetLayoutPassCount(), parentPasses + 1);
    EXPECT_EQ(filled->GetLayoutPassCount(), filledPasses + 1);
    EXPECT_EQ(fixed->GetLayoutPassCount(), fixedPasses);
}

TEST(ToolStripContainerLayout, TopPanelTakesItsStripsHeightsAndContentTheRest) {
    Forms::ToolStripContainer container;
    container.SetSize({320, 650});
    const auto& top = container.GetTopToolStripPanel();
    const auto& content = container.GetContentPanel();
    // Without strips the top panel is 0 high but still as wide as the container, and the content
    // gets all 650 rows.
    EXPECT_EQ(top->GetBounds(), (Rectangle{0, 0, 320, 0}));
    EXPECT_EQ(content->GetBounds(), (Rectangle{0, 0, 320, 650}));

    auto first = std::make_shared<Forms::ToolStrip>();
    first->SetSize({283, 25});
    auto second = std::make_shared<Forms::ToolStrip>();
    second->SetSize({100, 30});
    // Suspending the container also has to hold back the passes that come from strips added to its
    // inner panel.
    container.SuspendLayout();
    top->GetControls().Add(first);
    top->GetControls().Add(second);
    // Read just before the resume, so the one pass counted below is the one that places
    // everything.
    const int passes = container.GetLayoutPassCount();
    container.ResumeLayout(true);
    EXPECT_EQ(container.GetLayoutPassCount(), passes + 1);
    // The heights add up, 25 + 30 = 55, and the content gets 650 - 55 = 595. The strips keep their
    // own widths of 283 and 100 and are not stretched to 320.
    EXPECT_EQ(top->GetBounds(), (Rectangle{0, 0, 320, 55}));
    EXPECT_EQ(first->GetBounds(), (Rectangle{0, 0, 283, 25}));
    EXPECT_EQ(second->GetBounds(), (Rectangle{0, 25, 100, 30}));
    EXPECT_EQ(content->GetBounds(), (Rectangle{0, 55, 320, 595}));

    // The remaining strip moves up, so the panel shrinks to 30 and the content grows to 650 - 30 =
    // 620.
    top->GetControls().Remove(first.get());  // not suspended: lays out at once
    EXPECT_EQ(content->GetBounds(), (Rectangle{0, 30, 320, 620}));
}

TEST(SplitContainerLayout, HorizontalStacksPanel1AboveThePanel2) {
    Forms::SplitContainer split;
    split.SetSize({500, 620});
    split.SetOrientation(Forms::Orientation::Horizontal);
    // Has no lasting effect: the splitter distance and the container decide the panel's bounds, as
    // the 500 x 300 below shows.
    split.GetPanel1()->SetSize({300, 550});
    split.SetSplitterWidth(6);
    split.SetSplitterDistance(300);
    // Horizontally split, the distance is the height of panel 1. The bar covers rows 300 to 305,
    // so panel 2 starts at 306 and gets 620 - 306 = 314.
    EXPECT_EQ(split.GetPanel1()->GetBounds(), (Rectangle{0, 0, 500, 300}));
    EXPECT_EQ(split.GetPanel2()->GetBounds(), (Rectangle{0, 306, 500, 314}));
    // The distance of 300 is kept and now counts as a width, which leaves panel 2 with 500 - 306 =
    // 194.
    split.SetOrientation(Forms::Orientation::Vertical);
    EXPECT_EQ(split.GetPanel1()->GetBounds(), (Rectangle{0, 0, 300, 620}));
    EXPECT_EQ(split.GetPanel2()->GetBounds(), (Rectangle{306, 0, 194, 620}));
    split.SetSplitterDistance(1000);  // beyond the control: panel 2 shrinks to nothing
    EXPECT_EQ(split.GetPanel2()->GetWidth(), 0);
    // Too large a distance is accepted and cut by the layout, but a negative one is refused, as is
    // a bar without width.
    EXPECT_THROW(split.SetSplitterDistance(-1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(split.SetSplitterWidth(0), System::ArgumentOutOfRangeException);
    // The refused value must not have been stored before the exception was thrown.
    EXPECT_EQ(split.GetSplitterWidth(), 6);
}
