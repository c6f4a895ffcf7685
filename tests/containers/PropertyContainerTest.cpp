/*
 * Checks the property containers through the fixtures' journal. The usual pattern is to make a
 * container, show it, clear the journal, do one thing and compare the complete list of entries, so
 * an extra, missing or reordered call fails the test. The cases follow a container's life:
 * creation, sorting and placing of views, notifications, storing and restoring, closes that fail
 * or are cancelled, layout and release. The flag shared by containers of one class matters in
 * several of them, because it decides whether a newly shown container runs its load and shown
 * handlers.
 */
#include <gtest/gtest.h>

#include "platform/forms/ControlTreeDump.h"
#include "platform/system/Exception.h"
#include "tests/containers/ContainerFixtures.h"

namespace ContainerTests {
namespace {

using Corvane::QrixPlatformNET::AddIn;

// Keeps the order of the child collection, so a comparison checks order as well as presence.
std::vector<std::string> ChildNames(const Forms::Control& c) {
    std::vector<std::string> names;
    for (const auto& child : c.GetControls()) names.push_back(child->GetName());
    return names;
}

TEST_F(ContainerTest, CreationRunsViewFactoryOnceBeforeTitleAndSubscription) {
    auto p = Make([&](UI::PropertyViewList& list) {
        // The instance is not subscribed yet: a change now reaches nobody.
        instance->SetValue("Length", 2.0);
        list.push_back(std::make_shared<RecordingView>(journal, "A", 0));
    });
    // A single entry shows that the factory ran once, with an empty list and before the title was
    // set. The change to 2.0 made inside it left no entry.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"CreatePropertyViews 0 title="}));
    EXPECT_EQ(p->GetText(), "Beam settings");
    EXPECT_EQ(p->GetPropertyViews().size(), 1u);
    p->ShowTool();
    journal.entries.clear();
    instance->SetValue("Length", 3.0);
    // One SetValue gives two notifications, the value change first and the instance change after
    // it.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.value", "A.instance"}));
}

// Made without Create, a container is only half made until ShowTool finishes the creation: no
// views, no title, and an instance change before that reaches nobody.
TEST_F(ContainerTest, MadeWithMakeSharedTheViewsComeOnlyWithShowTool) {
    auto p = std::make_shared<Panel21>(
        journal, [&](UI::PropertyViewList& list) { list.push_back(std::make_shared<RecordingView>(journal, "A", 0)); },
        vorn, "Beam settings", nullptr);
    EXPECT_TRUE(journal.entries.empty()) << "CreatePropertyViews has not run";
    EXPECT_TRUE(p->GetPropertyViews().empty());
    EXPECT_NE(p->GetText(), "Beam settings");
    instance->SetValue("Length", 2.0);
    EXPECT_TRUE(journal.entries.empty());

    p->ShowTool();
    EXPECT_EQ(journal.entries.front(), "CreatePropertyViews 0 title=");
    EXPECT_EQ(p->GetPropertyViews().size(), 1u);
    EXPECT_EQ(p->GetText(), "Beam settings");
    journal.entries.clear();
    instance->SetValue("Length", 3.0);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.value", "A.instance"}));
    // Closed by hand, because TearDown only closes containers that Make has recorded.
    p->CloseTool();
}

TEST_F(ContainerTest, ViewsAreSortedByPriorityPlacedAndGivenTabIndices) {
    std::vector<std::shared_ptr<RecordingView>> views;
    auto p = Make([&](UI::PropertyViewList& list) {
        // Given out of order on purpose: views[0] has priority 5, views[1] has 0 and views[2] has
        // 3, so the sorted order is views[1], views[2], views[0].
        for (int prio : {5, 0, 3}) {
            views.push_back(std::make_shared<RecordingView>(journal, "P" + std::to_string(prio), prio));
            list.push_back(views.back());
        }
    });
    p->ShowTool();
    std::vector<int> order, tabs;
    for (const auto& v : p->GetPropertyViews()) order.push_back(v->GetPriority());
    EXPECT_EQ(order, (std::vector<int>{0, 3, 5}));
    std::vector<Forms::Control*> placed;
    for (const auto& c : p->m_grpPanelContainer->GetControls()) {
        placed.push_back(c.get());
        tabs.push_back(c->GetTabIndex());
    }
    EXPECT_EQ(placed, (std::vector<Forms::Control*>{views[1]->GetControl().get(), views[2]->GetControl().get(),
                                                    views[0]->GetControl().get()}));
    // The tab index is the priority itself and not the position, hence 0, 3, 5 rather than 0, 1,
    // 2.
    EXPECT_EQ(tabs, (std::vector<int>{0, 3, 5}));
}

TEST_F(ContainerTest, NegativePriorityViewIsNeitherPlacedNorSubscribedButItsControlIsStored) {
    std::shared_ptr<RecordingView> hidden;
    auto p = Make([&](UI::PropertyViewList& list) {
        hidden = std::make_shared<RecordingView>(journal, "H", -1);
        // A marker value: it is still 7 after ShowTool only if the hidden view gets no tab index
        // from its priority of -1.
        hidden->GetControl()->SetTabIndex(7);
        list.push_back(hidden);
        list.push_back(std::make_shared<RecordingView>(journal, "Z", 0));
    });
    p->ShowTool();
    EXPECT_EQ(hidden->GetControl()->GetParent(), nullptr);
    EXPECT_EQ(hidden->GetControl()->GetTabIndex(), 7);
    journal.entries.clear();
    instance->SetValue("Length", 9.0);
    // Only Z reports the change, since the hidden view was not subscribed.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Z.value", "Z.instance"}));
    journal.entries.clear();
    p->CloseTool();
    EXPECT_EQ(journal.entries[0], "GetControls");
    // Entry 1 is the class name read, so the store is entry 2. The hidden view's text box is in
    // the stored list although it was not placed.
    EXPECT_EQ(journal.entries[2], "Serialize [txtH,txtZ] Beam");
}

TEST_F(ContainerTest, PlacementRules) {
    // Three kinds of view are placed by three rules: one whose inner control is a tool strip, an
    // ordinary group panel view, and a view that is no group panel view at all.
    auto strip = std::make_shared<Forms::ToolStrip>();
    strip->SetName("toolStrip");
    std::shared_ptr<RecordingView> toolbar, group;
    std::shared_ptr<PlainView> plain;
    auto p = Make([&](UI::PropertyViewList& list) {
        toolbar = std::make_shared<RecordingView>(journal, "T", 0, strip);
        group = std::make_shared<RecordingView>(journal, "G", 1);
        plain = std::make_shared<PlainView>(2);
        list.push_back(toolbar);
        list.push_back(group);
        list.push_back(plain);
    });
    p->ShowTool();
    auto* layout = p->Layout();
    ASSERT_NE(layout, nullptr);
    // The strip itself moves to the top band, out of the group panel that the view wrapped around
    // it.
    EXPECT_EQ(strip->GetParent(), layout->GetTopToolStripPanel().get());
    EXPECT_EQ(toolbar->GetControl()->GetParent(), nullptr) << "the toolbar's group panel goes nowhere";
    EXPECT_EQ(group->GetControl()->GetParent(), p->m_grpPanelContainer.get());
    EXPECT_EQ(plain->GetControl()->GetParent(), layout->GetContentPanel().get());
    // The plain control sits beside the main panel in the content area, not inside the stack of
    // group panels.
    EXPECT_EQ(ChildNames(*layout->GetContentPanel()), (std::vector<std::string>{"_panelMain", "plain"}));
    auto controls = p->GetControls(p->GetPropertyViews());
    EXPECT_EQ(RecordingSerializer::Describe(controls), "[toolStrip,txtG]") << "the plain view is left out";
}

TEST_F(ContainerTest, EmptyViewListStillBuildsAttachesAndShows) {
    auto addIn = std::make_shared<AddIn>("Beams");
    SimulatedHost::RegisterAddIn(addIn);
    // A null factory adds no views, yet the container must still be laid out, attached to the host
    // and restored.
    auto p = Make(nullptr);
    p->ShowTool();
    EXPECT_TRUE(p->IsShown());
    ASSERT_EQ(SimulatedHost::GetAttachedWindows().size(), 1u);
    const auto attached = SimulatedHost::GetAttachedWindows()[0];
    // The host keeps an Adapter pointer, so p is cast to that base before the addresses are
    // compared.
    EXPECT_EQ(attached.window, static_cast<Corvane::QrixPlatformNET::Adapter*>(p.get()));
    EXPECT_EQ(attached.owner, addIn) << "the add-in is looked up by the empty task id";
    EXPECT_TRUE(attached.flag);
    // Searched for instead of comparing the whole list, because only the restore with an empty
    // control list matters here.
    EXPECT_NE(std::find(journal.entries.begin(), journal.entries.end(), "Deserialize [] Beam"), journal.entries.end());
}

TEST_F(ContainerTest, NoAddInAnywhereAttachesWithoutOwner) {
    auto p = Make(nullptr);
    p->ShowTool();
    ASSERT_EQ(SimulatedHost::GetAttachedWindows().size(), 1u);
    // Having no owner does not stop the attachment: the window is still listed once, with a null
    // owner.
    EXPECT_EQ(SimulatedHost::GetAttachedWindows()[0].owner, nullptr);
}

TEST_F(ContainerTest, ValueChangeReachesEveryValueHandlerThenEveryInstanceHandler) {
    std::vector<std::shared_ptr<RecordingView>> views;
    // Both views have priority 0, so the order seen below is the order in which they were added.
    auto p = Make([&](UI::PropertyViewList& list) {
        for (const char* n : {"V1", "V2"}) {
            views.push_back(std::make_shared<RecordingView>(journal, n, 0));
            list.push_back(views.back());
        }
    });
    p->ShowTool();
    journal.entries.clear();
    instance->SetValue("Label", std::string("B-2"));
    // Grouped by event and not by view: V2 hears of the value before V1 hears of the instance. A
    // handler for the value change therefore runs before any view has had its instance
    // notification.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"V1.value", "V2.value", "V1.instance", "V2.instance"}));
    for (const auto& v : views) {
        // The cast to Object makes both sides the same pointer type. The container passes on the
        // original sender and does not put itself in its place.
        EXPECT_EQ(v->lastSender, static_cast<System::Object*>(instance.get())) << "the data instance is the sender";
        EXPECT_EQ(v->lastInstance, instance.get());
    }
    journal.entries.clear();
    p->RaiseSchemaChanged();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"V1.schema", "V2.schema"}));
}

TEST_F(ContainerTest, TitleRules) {
    struct Case {
        std::string title;
        std::string expectedText;
    };
    // Read from a panel made without Create, whose title has not been applied. Comparing with this
    // text avoids writing the default into the test.
    const std::string defaultText = Panel21(journal, nullptr, nullptr, "", nullptr).GetText();
    for (const Case& c : {Case{"", defaultText}, Case{"Beam settings", "Beam settings"}}) {
        auto p = Make(nullptr, c.title);
        // An empty title leaves the default text alone instead of blanking it.
        EXPECT_EQ(p->GetText(), c.expectedText) << "title \"" << c.title << "\"";
    }
}

TEST_F(ContainerTest, WithoutInstanceReadsFailWithThePropertyName) {
    auto p = Make(nullptr, "", false);
    EXPECT_EQ(p->GetVornZelObject(), nullptr);
    struct Case {
        const char* message;
        std::function<void()> read;
    };
    // Each read must fail with a message that names the property, so that the error tells which
    // one was asked for without an instance.
    const Case cases[] = {
        {"ClassName", [&] { (void)p->GetClassName(); }},
        {"ZelInstance", [&] { (void)p->GetZelInstance(); }},
        {"ZelSchema", [&] { (void)p->GetZelSchema(); }},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // Reached only when the read did not throw. It records the failure without leaving the
            // loop, so the remaining reads are still checked.
            ADD_FAILURE() << c.message << " did not fail";
        } catch (const System::NullReferenceException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // A subclass may point the tool object at a bare data instance.
    p->m_toolObject = instance;
    // The same three reads now succeed on the same container, so they look at the tool object at
    // the time of the call and also accept an instance without its wrapper.
    EXPECT_EQ(p->GetClassName(), "Beam");
    EXPECT_EQ(p->GetZelInstance(), instance);
    EXPECT_EQ(p->GetZelSchema(), schema);
}

TEST_F(ContainerTest, WithoutInstanceNothingIsSubscribed) {
    auto p = Make([&](UI::PropertyViewList& list) { list.push_back(std::make_shared<RecordingView>(journal, "A", 0)); },
                  "", false);
    // Restoring needs the class name, and reading that without an instance throws, so the
    // serializer is taken away before the tool is shown.
    p->SetSerialization(nullptr);
    p->ShowTool();
    journal.entries.clear();
    instance->SetValue("Length", 4.0);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(ContainerTest, LoadRestoresWithControlsCollectedBeforeTheClassNameAndCloseStores) {
    auto p = Make([&](UI::PropertyViewList& list) { list.push_back(std::make_shared<RecordingView>(journal, "A", 0)); });
    journal.entries.clear();
    p->ShowTool();
    // The order matters to a subclass that overrides these hooks: its controls are collected
    // before the class name is read, and the values are restored before OnShown, so a shown
    // handler already sees them.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"GetControls", "ClassName", "Deserialize [txtA] Beam", "OnShown"}));
    journal.entries.clear();
    p->CloseTool();
    // Storing comes before OnClosed, while the controls are still in their window.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"GetControls", "ClassName", "Serialize [txtA] Beam", "OnClosed 3"}));
    EXPECT_FALSE(p->IsShown());
    EXPECT_TRUE(SimulatedHost::GetAttachedWindows().empty());
}

TEST_F(ContainerTest, SerializerReportingFailureIsIgnored) {
    // Makes both Serialize and Deserialize return false. Neither showing nor closing may react to
    // that; only an exception is reported to the caller.
    serializer->result = false;
    auto p = Make(nullptr);
    p->ShowTool();
    p->CloseTool();
    EXPECT_FALSE(p->IsShown());
}

// Values that cannot be stored (no model, a missing folder, a full disk) once kept the window
// open and attached. The close finishes, every step in its order, and the failure comes after.
class CloseFailureTest : public ContainerTest {
protected:
    template <class P>
    void ExpectCloseFinishesBeforeTheFailure() {
        // Set before the container is shown, which does no harm because failStore affects storing
        // and not restoring.
        serializer->failStore = true;
        auto p = Make<P>(nullptr);
        p->ShowTool();
        journal.entries.clear();
        EXPECT_THROW(p->CloseTool(), System::IOException);
        // "OnClosed 3" after the failed Serialize shows that the exception is held back until the
        // close is complete and only then reaches the caller of CloseTool.
        EXPECT_EQ(journal.entries,
                  (std::vector<std::string>{"GetControls", "ClassName", "Serialize [] Beam", "OnClosed 3"}));
        EXPECT_FALSE(p->IsShown());
        EXPECT_FALSE(SimulatedHost::IsAttached(p.get()));
        // The flag is cleared: the next container of the class restores its values.
        serializer->failStore = false;
        auto q = Make<P>(nullptr);
        // Cleared after Make, so that the entry from creating the views does not get into the
        // comparison.
        journal.entries.clear();
        q->ShowTool();
        // A flag left set by the failed close would leave this list empty, as the load and shown
        // handlers would not run.
        EXPECT_EQ(journal.entries,
                  (std::vector<std::string>{"GetControls", "ClassName", "Deserialize [] Beam", "OnShown"}));
        q->CloseTool();
    }
};

TEST_F(CloseFailureTest, ValuesThatCannotBeStoredStillCloseTheWindowThenReport) {
    ExpectCloseFinishesBeforeTheFailure<Panel21>();
}

TEST_F(CloseFailureTest, SplitContainerWhoseValuesCannotBeStoredStillClosesThenReports) {
    ExpectCloseFinishesBeforeTheFailure<Panel22>();
}

TEST_F(ContainerTest, CancelledCloseWhoseValuesCannotBeStoredStaysOpenAndReports) {
    serializer->failStore = true;
    auto p = Make(nullptr);
    p->ShowTool();
    // Two things go wrong in one close: the handler cancels it and the store throws. The exception
    // must still come out, and the cancel must still keep the window open and attached.
    p->cancelClose = true;
    EXPECT_THROW(p->CloseTool(), System::IOException);
    EXPECT_TRUE(p->IsShown());
    EXPECT_TRUE(SimulatedHost::IsAttached(p.get()));
    // Both causes are removed before the last close, or the window would stay open and CloseAll in
    // TearDown would throw again.
    serializer->failStore = false;
    p->cancelClose = false;
    p->CloseTool();
}

TEST_F(ContainerTest, CancelledCloseKeepsTheWindowOpenAttachedAndTheFlagSet) {
    auto p = Make(nullptr);
    p->ShowTool();
    p->cancelClose = true;
    journal.entries.clear();
    p->CloseTool();
    EXPECT_TRUE(p->IsShown());
    EXPECT_TRUE(SimulatedHost::IsAttached(p.get()));
    // The values are stored even though the close is cancelled; only the "OnClosed 3" entry is
    // absent.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"GetControls", "ClassName", "Serialize [] Beam"}));
    // The flag is still held: another container of the class does not subscribe its handlers.
    auto q = Make(nullptr);
    journal.entries.clear();
    q->ShowTool();
    EXPECT_TRUE(journal.entries.empty());
    p->cancelClose = false;
    // Cleared so that the last entry can only come from the second close of p.
    journal.entries.clear();
    p->CloseTool();
    EXPECT_EQ(journal.entries.back(), "OnClosed 3") << "a later close starts again and stores again";
}

TEST_F(ContainerTest, ClassWideFlagDecidesWhichContainerRestores) {
    // Both are made before either is shown, so the flag is still free for the first ShowTool to
    // take.
    auto first = Make(nullptr);
    auto second = Make(nullptr);
    journal.entries.clear();
    first->ShowTool();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"GetControls", "ClassName", "Deserialize [] Beam", "OnShown"}));
    journal.entries.clear();
    second->ShowTool();
    EXPECT_TRUE(journal.entries.empty()) << "the second container's OnLoad never runs";
    second->CloseTool();  // clears the flag while the first is still open
    EXPECT_TRUE(first->IsShown());
    // The first container is still open, yet the third one restores: the flag does not count open
    // containers, and one close releases it for the whole class.
    auto third = Make(nullptr);
    journal.entries.clear();
    third->ShowTool();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"GetControls", "ClassName", "Deserialize [] Beam", "OnShown"}));
}

TEST_F(ContainerTest, HookContract) {
    auto p = Make(nullptr);
    auto types = p->GetApplicationTypes();
    ASSERT_EQ(types, (std::vector<std::string>{"QuarrixEvents"}));
    types[0] = "changed";
    EXPECT_EQ(p->GetApplicationTypes(), (std::vector<std::string>{"QuarrixEvents"}));
    // An arbitrary marker. The callback answers false for a known event with arguments as well as
    // for an empty name with null arguments, and must leave the return code at 42 both times.
    std::int32_t returnCode = 42;
    System::Object args;
    EXPECT_FALSE(p->EventCallback("QuarrixEvents", 7, &args, returnCode));
    EXPECT_FALSE(p->EventCallback("", -1, nullptr, returnCode));
    EXPECT_EQ(returnCode, 42);
    // Reading and setting both throw, the setter even when it is given null.
    EXPECT_THROW(p->GetToolStateInstanceContainer(), System::NotImplementedException);
    EXPECT_THROW(p->SetToolStateInstanceContainer(nullptr), System::NotImplementedException);
}

TEST_F(ContainerTest, ControlTreeAfterShowTool) {
    // Added as Size and then Name, with priorities 1 and 0, so the tree must show them the other
    // way round.
    auto p = Make([&](UI::PropertyViewList& list) {
        list.push_back(std::make_shared<RecordingView>(journal, "Size", 1));
        list.push_back(std::make_shared<RecordingView>(journal, "Name", 0));
    });
    p->SetSerialization(nullptr);
    p->ShowTool();
    const std::string dump = Forms::DumpControlTree(*p);
    std::vector<std::string> types;
    // Cuts each line down to its indent and type name. The search for a space starts behind the
    // indent, so the leading spaces stay and the comparison covers nesting depth as well as type.
    // A last line without a newline ends the loop by moving pos to the end of the dump.
    for (size_t pos = 0; pos < dump.size();) {
        size_t end = dump.find('\n', pos);
        std::string line = dump.substr(pos, end - pos);
        types.push_back(line.substr(0, line.find(' ', line.find_first_not_of(' '))));
        pos = end == std::string::npos ? dump.size() : end + 1;
    }
    const std::vector<std::string> expected = {
        "ContainerTests.TestContainer<Corvane.Olvenor.UI.AbstractPropertyContainer>",
        "  System.Windows.Forms.ToolStripContainer",
        "    System.Windows.Forms.ToolStripPanel",
        "    System.Windows.Forms.ToolStripContentPanel",
        "      System.Windows.Forms.Panel",
        "        Corvane.UI.Controls.WinForms.GroupPanelContainer",
        "          Corvane.UI.Controls.WinForms.GroupPanel",
        "            Corvane.UI.Controls.WinForms.GroupContentPanel",
        "              System.Windows.Forms.TextBox",
        "          Corvane.UI.Controls.WinForms.GroupPanel",
        "            Corvane.UI.Controls.WinForms.GroupContentPanel",
        "              System.Windows.Forms.TextBox",
    };
    EXPECT_EQ(types, expected) << dump;
    // The type list leaves out names and texts, so these are looked up in the full dump.
    EXPECT_NE(dump.find("name=\"_toolStripContainer\" text=\"toolStripContainer1\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("name=\"_panelMain\""), std::string::npos);
    EXPECT_NE(dump.find("name=\"_grpPanel\""), std::string::npos);
    EXPECT_LT(dump.find("txtName"), dump.find("txtSize")) << "priority 0 comes first";
}

// The window's first display lays out what ShowTool left; a later ShowTool (it builds a new
// layout in the shown window) must lay out its stack itself.
TEST_F(ContainerTest, EveryShowToolStacksTheGroupPanelsWithoutAToolStrip) {
    std::vector<std::shared_ptr<RecordingView>> views;
    auto p = Make([&](UI::PropertyViewList& list) {
        for (int prio : {0, 1, 2}) {
            views.push_back(std::make_shared<RecordingView>(journal, "V" + std::to_string(prio), prio));
            list.push_back(views.back());
        }
    });
    p->SetSerialization(nullptr);
    // The window is not closed between the two calls, so the second one works on a window that is
    // already shown.
    for (const char* call : {"first", "second"}) {
        SCOPED_TRACE(call);
        p->ShowTool();
        // Fetched anew in each round, because ShowTool builds a new layout and the earlier stack
        // is no longer the one on display.
        const auto& stack = *p->m_grpPanelContainer;
        // Rules out a stack that was not laid out, whose small sizes could make the bounds below
        // agree by accident. It is an assertion that ends the test, since the bounds mean nothing
        // without it.
        ASSERT_GT(stack.GetWidth(), 200) << "the stack fills its panel";
        int top = 0;
        for (const auto& v : views) {
            const auto b = v->GetControl()->GetBounds();
            // Each panel starts where the one above ends, fills the width and has its preferred
            // height. If each height were 50, the tops would be 0, 50 and 100.
            EXPECT_EQ(b, (System::Drawing::Rectangle{0, top, stack.GetClientSize().Width,
                                                     v->GetControl()->GetPreferredSize().Height}));
            top = b.Bottom();
        }
    }
}

// Notes the tool strip container's pass count when the container first asks it for its control,
// that is once the layout is built and the placement has begun.
class ProbeView : public RecordingView {
public:
    ProbeView(Journal& journal, std::function<int()> passes)
        : RecordingView(journal, "Probe", 0), m_passes(std::move(passes)) {}
    std::shared_ptr<Forms::Control> GetControl() const override {
        // Only the first call takes the count; later calls leave it as it is.
        if (passesAtPlacement < 0) passesAtPlacement = m_passes();
        return RecordingView::GetControl();
    }
    // Mutable because GetControl is const. The value -1 means that the control has not been asked
    // for yet.
    mutable int passesAtPlacement = -1;

private:
    std::function<int()> m_passes;
};

TEST_F(ContainerTest, OneLayoutPassOfTheToolStripContainerAtTheEndWhateverTheViewCount) {
    // With 40, the twenty odd-numbered views are tool strips and the twenty even-numbered ones
    // text boxes. The single pass must hold for all three counts, so placing a view must not cost
    // a pass of its own.
    for (int count : {0, 1, 40}) {
        std::shared_ptr<ProbeView> probe;
        std::shared_ptr<Panel21> p;
        int passesAtLoad = -1;
        p = Make([&](UI::PropertyViewList& list) {
            // p is captured by reference because it is still null while Make runs this factory.
            // The probe reads it only at placement, when Make has returned and the layout exists.
            probe = std::make_shared<ProbeView>(journal, [&] { return p->Layout()->GetLayoutPassCount(); });
            // Priority 0 puts the probe ahead of the other views, whose priorities start at 1, so
            // its count is taken at the beginning of the placement.
            list.push_back(probe);
            // Tool strips among them: each one placed grows the band the container lays out.
            for (int i = 0; i < count; ++i)
                list.push_back(std::make_shared<RecordingView>(journal, "V" + std::to_string(i), i + 1,
                                                               i % 2 ? std::make_shared<Forms::ToolStrip>() : nullptr));
        });
        p->SetSerialization(nullptr);
        // Takes the second count when the window loads, which is after the placement and before
        // the window is first shown.
        p->AddLoad(Forms::EventHandler::FromCallable(
            [&](System::Object*, const System::EventArgs&) { passesAtLoad = p->Layout()->GetLayoutPassCount(); }));
        p->ShowTool();
        // Makes sure the probe was asked for its control; a leftover -1 would spoil the difference
        // below.
        ASSERT_GE(probe->passesAtPlacement, 0);
        EXPECT_EQ(passesAtLoad - probe->passesAtPlacement, 1) << count << " more views";
        EXPECT_EQ(p->Layout()->GetLayoutPassCount(), passesAtLoad) << "none more when the window is first shown";
        p->CloseTool();
    }
}

TEST_F(ContainerTest, ReleasedContainerIsNotReachedThroughItsInstance) {
    std::weak_ptr<RecordingView> weakView;
    {
        // p is the only owner of the container, as the fixture's list is weak, and v leaves its
        // scope when the factory returns. The end of this block therefore destroys container and
        // view together.
        auto p = Make([&](UI::PropertyViewList& list) {
            auto v = std::make_shared<RecordingView>(journal, "A", 0);
            weakView = v;
            list.push_back(v);
        });
        p->ShowTool();
        p->CloseTool();
        journal.entries.clear();
        instance->SetValue("Length", 5.0);
        EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.value", "A.instance"}))
            << "subscriptions outlive CloseTool";
    }
    EXPECT_TRUE(weakView.expired()) << "the views go with their container";
    journal.entries.clear();
    // The instance lives on in the fixture and can still be changed after its container is gone.
    // An entry here would mean that a destroyed view had been called.
    instance->SetValue("Length", 6.0);
    instance->SetValue("Length", 7.0);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(ContainerTest, ResetZelInstanceSubscribesOnceMore) {
    auto p = Make([&](UI::PropertyViewList& list) { list.push_back(std::make_shared<RecordingView>(journal, "A", 0)); });
    p->ShowTool();
    p->ResetZelInstance();
    journal.entries.clear();
    instance->SetValue("Length", 8.0);
    // The call adds a second subscription and leaves the first in place, so one change runs
    // through the view twice, each time as value and then instance. Calling it on a container that
    // is already subscribed therefore doubles the work of every handler.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.value", "A.instance", "A.value", "A.instance"}));
}

}  // namespace
}  // namespace ContainerTests
