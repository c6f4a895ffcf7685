/*
 * Builds small trees of bare controls in memory and checks the rules the toolkit keeps for them:
 * parent links, visibility, sizes, event order and painting. The tests act through the public
 * calls and read the outcome from getters, from event handlers, or from subclasses that record
 * what the toolkit sends them. Those subclasses write their entry first and then call the base
 * class, so the toolkit's normal handling still runs. Every test makes its own controls, so none
 * depends on another or on their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Message.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/ToolStrip.h"
#include "platform/system/Exception.h"

namespace Forms = System::Windows::Forms;
using Forms::Control;
using Forms::Panel;

namespace {

// Adds nothing to Panel. It stands for a type outside the toolkit, whose full name carries no
// namespace.
class MyPanel : public Panel {};

// Records the notifications the toolkit sends to a control.
class Recorder : public Control {
public:
    std::vector<std::string> log;

protected:
    // Reads the parent at the moment of the notice, so the entry shows whether the link was
    // already updated by then. A control without a parent logs "parent:none".
    void OnParentChanged(const System::EventArgs& e) override {
        log.push_back(std::string("parent:") + (GetParent() ? GetParent()->GetName() : "none"));
        Control::OnParentChanged(e);
    }
    void OnParentVisibleChanged(const System::EventArgs& e) override {
        log.push_back("parentVisible");
        Control::OnParentVisibleChanged(e);
    }
};

// Returns a shared pointer because the child collection takes its controls that way. The name is
// what Find looks for.
std::shared_ptr<Panel> NamedPanel(const std::string& name) {
    auto p = std::make_shared<Panel>();
    p->SetName(name);
    return p;
}

}  // namespace

TEST(ControlTypeNames, ReportTheirNamespaceQualifiedNames) {
    EXPECT_EQ(Forms::ComboBox().GetTypeFullName(), "System.Windows.Forms.ComboBox");
    EXPECT_EQ(Forms::CheckBox().GetTypeFullName(), "System.Windows.Forms.CheckBox");
    EXPECT_EQ(Forms::TextBox().GetTypeFullName(), "System.Windows.Forms.TextBox");
    EXPECT_EQ(Forms::ToolStrip().GetTypeFullName(), "System.Windows.Forms.ToolStrip");
    EXPECT_EQ(Forms::ToolStripButton().GetTypeFullName(), "System.Windows.Forms.ToolStripButton");
    EXPECT_EQ(MyPanel().GetTypeFullName(), "MyPanel");
}

// Children are kept in the order they were added. A name that is not there makes Find return null
// and does not throw.
TEST(ControlTree, ChildrenKeepTheirOrderAndKnowTheirParent) {
    auto parent = NamedPanel("parent");
    auto a = NamedPanel("a");
    auto b = NamedPanel("b");
    parent->GetControls().Add(a);
    parent->GetControls().Add(b);
    // ASSERT stops the test here on a wrong count, before the indexing below could go out of
    // range.
    ASSERT_EQ(parent->GetControls().Count(), 2u);
    EXPECT_EQ(parent->GetControls()[0], a);
    EXPECT_EQ(parent->GetControls()[1], b);
    EXPECT_EQ(a->GetParent(), parent.get());
    EXPECT_EQ(parent->GetControls().Find("b"), b);
    EXPECT_EQ(parent->GetControls().Find("zz"), nullptr);
    EXPECT_TRUE(parent->HasChildren());
}

TEST(ControlTree, AddingToANewParentTakesTheControlFromTheOldOne) {
    auto first = NamedPanel("first");
    auto second = NamedPanel("second");
    auto child = std::make_shared<Recorder>();
    first->GetControls().Add(child);
    // No Remove is needed before this. The move counts as one change of parent, so the log has no
    // "parent:none" between its two entries.
    second->GetControls().Add(child);
    EXPECT_EQ(first->GetControls().Count(), 0u);
    EXPECT_TRUE(second->GetControls().Contains(child.get()));
    EXPECT_EQ(child->GetParent(), second.get());
    // One notification per move, naming the parent after the move.
    EXPECT_EQ(child->log, (std::vector<std::string>{"parent:first", "parent:second"}));
}

TEST(ControlTree, RemovalClearsTheParentAndNotifies) {
    auto parent = NamedPanel("p");
    auto child = std::make_shared<Recorder>();
    parent->GetControls().Add(child);
    parent->GetControls().Remove(child.get());
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->log.back(), "parent:none");
    parent->GetControls().Remove(child.get());  // not a child any more: nothing happens
    // The two entries are "parent:p" and "parent:none"; the second Remove added none.
    EXPECT_EQ(child->log.size(), 2u);
}

TEST(ControlTree, AddingAnExistingChildMovesItToTheEnd) {
    auto parent = NamedPanel("p");
    auto a = NamedPanel("a");
    auto b = NamedPanel("b");
    parent->GetControls().Add(a);
    parent->GetControls().Add(b);
    // Turns the order a, b into b, a. The count stays 2 because the control is moved and not
    // listed twice.
    parent->GetControls().Add(a);
    ASSERT_EQ(parent->GetControls().Count(), 2u);
    EXPECT_EQ(parent->GetControls()[1], a);
}

TEST(ControlTree, RejectsNullCyclesAndTopLevelWindows) {
    auto root = NamedPanel("root");
    auto child = NamedPanel("child");
    root->GetControls().Add(child);
    EXPECT_THROW(root->GetControls().Add(nullptr), System::ArgumentNullException);
    // Would make the root a child of its own child and close a loop. Adding a control to itself,
    // next, is the shortest such loop.
    EXPECT_THROW(child->GetControls().Add(root), System::ArgumentException);
    EXPECT_THROW(child->GetControls().Add(child), System::ArgumentException);
    EXPECT_THROW(root->GetControls().Add(std::make_shared<Forms::Form>()), System::ArgumentException);
    // The refused calls must leave the tree as it was: the child keeps its parent and the root
    // still has none.
    EXPECT_EQ(child->GetParent(), root.get());
    EXPECT_EQ(root->GetParent(), nullptr);
}

TEST(ControlTree, DisposeDetachesAndDisposesTheSubtree) {
    auto root = NamedPanel("root");
    auto middle = NamedPanel("middle");
    auto leaf = NamedPanel("leaf");
    root->GetControls().Add(middle);
    middle->GetControls().Add(leaf);
    middle->Dispose();
    // A second Dispose must do no harm.
    middle->Dispose();
    EXPECT_TRUE(middle->IsDisposed());
    // Disposing goes down to the children. The local pointers keep both objects alive, so their
    // state can still be read here.
    EXPECT_TRUE(leaf->IsDisposed());
    EXPECT_FALSE(root->HasChildren());
    EXPECT_FALSE(middle->HasChildren());
    EXPECT_EQ(leaf->GetParent(), nullptr);
}

TEST(ControlTree, AChildOutlivingItsParentHasNoParent) {
    auto child = NamedPanel("child");
    {
        auto parent = NamedPanel("parent");
        parent->GetControls().Add(child);
    }
    // The parent is gone at the end of the block while the child lives on. GetParent returns a
    // plain pointer, so the dying parent has to clear it or it would dangle.
    EXPECT_EQ(child->GetParent(), nullptr);
}

TEST(ControlTree, ParentVisibilityChangesReachEveryShownDescendant) {
    auto root = NamedPanel("root");
    auto middle = std::make_shared<Recorder>();
    auto leaf = std::make_shared<Recorder>();
    root->GetControls().Add(middle);
    middle->GetControls().Add(leaf);
    root->SetVisible(false);
    EXPECT_EQ(middle->log.back(), "parentVisible");
    EXPECT_EQ(leaf->log.back(), "parentVisible");
    // The two getters answer different questions: this one takes the ancestors into account, while
    // GetVisible gives the control's own setting, which hiding the root does not touch.
    EXPECT_FALSE(leaf->IsVisibleInTree());
    EXPECT_TRUE(leaf->GetVisible());

    middle->SetVisible(false);
    // Cleared after the middle control was hidden, so a notice from that step cannot be taken for
    // one caused by showing the root.
    leaf->log.clear();
    root->SetVisible(true);  // below a hidden control nothing changes on screen
    EXPECT_TRUE(leaf->log.empty());
    EXPECT_FALSE(leaf->IsVisibleInTree());
}

TEST(ControlProperties, ValidateAndKeepTheirValues) {
    Panel p;
    p.SetTabIndex(5);
    EXPECT_EQ(p.GetTabIndex(), 5);
    EXPECT_THROW(p.SetTabIndex(-1), System::ArgumentOutOfRangeException);
    // The refused value leaves the earlier one in place.
    EXPECT_EQ(p.GetTabIndex(), 5);
    p.SetSize({-5, 10});
    // A negative width becomes 0 without an exception, unlike the negative tab index.
    EXPECT_EQ(p.GetSize(), (System::Drawing::Size{0, 10}));
    p.SetBorderStyle(Forms::BorderStyle::Fixed3D);
    p.SetSize({50, 40});
    // The 3D border takes 2 on every side: 50 - 4 = 46 and 40 - 4 = 36.
    EXPECT_EQ(p.GetClientSize(), (System::Drawing::Size{46, 36}));
    p.SetStyle(Forms::ControlStyles::DoubleBuffer | Forms::ControlStyles::Opaque, true);
    EXPECT_TRUE(p.GetStyle(Forms::ControlStyles::DoubleBuffer));
    p.SetStyle(Forms::ControlStyles::DoubleBuffer, false);
    EXPECT_FALSE(p.GetStyle(Forms::ControlStyles::DoubleBuffer));
    // Clearing one style flag must leave the others that were set with it.
    EXPECT_TRUE(p.GetStyle(Forms::ControlStyles::Opaque));
}

TEST(ControlEvents, SizeChangesRaiseResizeSizeChangedAndClientSizeChangedInOrder) {
    Panel p;
    std::vector<std::string> order;
    auto log = [&](const char* what) {
        // Takes the label by value, because the parameter is gone by the time the event is raised,
        // and the list by reference, so that all handlers write to the same one.
        return Forms::EventHandler::FromCallable(
            [&order, what](System::Object*, const System::EventArgs&) { order.push_back(what); });
    };
    p.AddResize(log("resize"));
    p.AddSizeChanged(log("size"));
    p.AddClientSizeChanged(log("client"));
    p.AddLocationChanged(log("location"));
    // Changes position and size in one call, which raises the location event before the three for
    // the size.
    p.SetBounds(1, 2, 30, 40);
    EXPECT_EQ(order, (std::vector<std::string>{"location", "resize", "size", "client"}));
    order.clear();
    // The same bounds again are no change, so nothing is raised.
    p.SetBounds(1, 2, 30, 40);
    EXPECT_TRUE(order.empty());
}

struct MessageCase {
    const char* name;
    int msg;
    intptr_t wparam;
    const char* text;
};
// gtest finds this by the argument's type and prints the case's name instead of its bytes.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class MessageText : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageText, UsesTheToolkitForm) {
    const auto& c = GetParam();
    // Window handle and lparam are passed as 0, so the cases differ in message number and wparam.
    // Numbers come out in hexadecimal, 255 as 0xff, and a number without a known name, such as
    // 0x1234, has no part in brackets.
    EXPECT_EQ(Forms::Message::Create(0, c.msg, c.wparam, 0).ToString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageText,
    ::testing::Values(
        MessageCase{"Paint", 0xf, 0, "msg=0xf (WM_PAINT) hwnd=0x0 wparam=0x0 lparam=0x0 result=0x0"},
        MessageCase{"WindowPosChanged", 0x47, 0,
                    "msg=0x47 (WM_WINDOWPOSCHANGED) hwnd=0x0 wparam=0x0 lparam=0x0 result=0x0"},
        MessageCase{"ImeSetContext", 0x281, 1,
                    "msg=0x281 (WM_IME_SETCONTEXT) hwnd=0x0 wparam=0x1 lparam=0x0 result=0x0"},
        MessageCase{"Size", 0x5, 0, "msg=0x5 (WM_SIZE) hwnd=0x0 wparam=0x0 lparam=0x0 result=0x0"},
        MessageCase{"UnknownMessage", 0x1234, 255, "msg=0x1234 hwnd=0x0 wparam=0xff lparam=0x0 result=0x0"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
class MessageSpy : public Panel {
public:
    std::vector<int> seen;
    std::vector<bool> hadGraphics;
    // Forwarding to the base class is what turns WM_PAINT into a call of OnPaint; without it the
    // second list would stay empty.
    void WndProc(Forms::Message& m) override {
        seen.push_back(m.Msg);
        Panel::WndProc(m);
    }

protected:
    void OnPaint(Forms::PaintEventArgs& e) override {
        hadGraphics.push_back(e.GetGraphics() != nullptr);
        Panel::OnPaint(e);
    }
};
}  // namespace

// The paint count goes 1, 1, 2, 2: the first Update paints, the next finds nothing to do, Refresh
// asks for a new paint and does it at once, and a hidden control is not painted.
TEST(ControlMessages, UpdatePaintsOnlyWhenInvalidatedAndShown) {
    MessageSpy spy;
    spy.Update();  // new controls start out needing a paint
    EXPECT_EQ(spy.GetPaintCount(), 1);
    EXPECT_EQ(spy.seen, std::vector<int>{Forms::WindowMessages::WM_PAINT});
    EXPECT_EQ(spy.hadGraphics, std::vector<bool>{true});
    spy.Update();
    EXPECT_EQ(spy.GetPaintCount(), 1);
    spy.Refresh();
    EXPECT_EQ(spy.GetPaintCount(), 2);
    spy.SetVisible(false);
    spy.Refresh();
    EXPECT_EQ(spy.GetPaintCount(), 2);
    // A message sent directly passes through WndProc as well, but does not count as a paint.
    spy.SendMessage(0x47);
    EXPECT_EQ(spy.seen.back(), 0x47);
    EXPECT_EQ(spy.GetPaintCount(), 2);
}
