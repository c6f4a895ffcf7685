/*
 * Checks a view that shows one object's properties in a pane, and the resize handler that fits
 * such a pane into its parent. The view wraps the instance in a list and that list in a list set,
 * which the pane reads to build its rows. Changing a value leaves the rows stale until a refresh,
 * while switching the instance replaces the list's single entry and rebuilds them. The resize
 * tests share a static guard flag with all views, so their fixture clears it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Panel.h"
#include "platform/zel/PropertyManager.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelPropertyPane.h"
#include "platform/zel/ZelSchema.h"
#include "ui/contracts/CentralLocalized.h"
#include "ui/views/ZelPropertyView.h"

namespace {

using Corvane::Olvenor::UI::ZelPropertyView;
using Corvane::Properties::PropertyManager;
using Corvane::ZelObjects::IZelInstance;
using Corvane::ZelObjects::IZelPropertyValue;
using Corvane::ZelObjects::ZelInstance;
using Corvane::ZelObjects::ZelPropertyPane;
using Corvane::ZelObjects::ZelSchema;
using Corvane::ZelObjects::ZelValueKind;
using System::Drawing::Size;
using System::Windows::Forms::AnchorStyles;
using System::Windows::Forms::Control;
using System::Windows::Forms::DockStyle;
using System::Windows::Forms::Panel;

// Opens the view's lists to the tests.
class ExposedView : public ZelPropertyView {
public:
    using ZelPropertyView::ZelPropertyView;
    using ZelPropertyView::_propertyPane;
    using ZelPropertyView::listSet;
    using ZelPropertyView::lst;
};

// Keeps the pane's row order, so comparisons against the result check order as well as content.
std::vector<std::string> RowNames(const ZelPropertyPane& pane) {
    std::vector<std::string> names;
    for (const auto& row : pane.GetRows()) names.push_back(row.Name);
    return names;
}

class ZelPropertyViewTest : public testing::Test {
protected:
    // The extra reference kept in the fixture makes each instance live at least as long as the
    // test body, whatever the view itself holds.
    std::shared_ptr<ZelInstance> NewInstance() {
        auto instance = doorClass->CreateInstance();
        instances.push_back(instance);
        return instance;
    }
    std::shared_ptr<ExposedView> NewView(std::shared_ptr<IZelInstance> instance) {
        return std::make_shared<ExposedView>(std::move(instance));
    }

    std::shared_ptr<ZelSchema> schema = ZelSchema::Create("Doors");
    // This initialiser runs during construction and uses schema, so it has to stay declared after
    // it. Serial is the read-only property; the defaults give a new instance the label "D1".
    std::shared_ptr<Corvane::ZelObjects::ZelClass> doorClass = [this] {
        auto cls = schema->CreateClass("Door");
        cls->AddProperty("Width", ZelValueKind::Double, false, 0.9)
            .AddProperty("Label", ZelValueKind::String, false, std::string("D1"))
            .AddProperty("Serial", ZelValueKind::Integer, true, 7);
        return cls;
    }();
    // Declared last, so these references are dropped before the class and the schema are.
    std::vector<std::shared_ptr<ZelInstance>> instances;
};

TEST_F(ZelPropertyViewTest, ShowsThePaneUnderTheLocalizedTitle) {
    auto instance = NewInstance();
    auto view = NewView(instance);

    EXPECT_EQ(view->GetTitle(), Corvane::Olvenor::Resources::CentralLocalized::PROPERTIES_TITLE());
    // Catches a title resource that holds the bare identifier, which the comparison above would
    // let through.
    EXPECT_NE(view->GetTitle(), "ZelProperty");
    auto pane = std::dynamic_pointer_cast<ZelPropertyPane>(view->GetInnerControl());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane, view->_propertyPane);
    // The name is compared letter for letter, so this spelling has to match the one the view
    // passes to the pane.
    EXPECT_EQ(pane->GetName(), "ZelPropertyDailog");
    auto group = std::dynamic_pointer_cast<Corvane::UI::Controls::WinForms::GroupPanel>(view->GetControl());
    ASSERT_NE(group, nullptr);
    // The pane sits in the group's content panel, not directly in the group that GetControl
    // returns.
    EXPECT_EQ(pane->GetParent(), group->GetContentPanel().get());

    EXPECT_EQ(pane->GetAutoScaleDimensions(), (System::Drawing::SizeF{8, 16}));
    EXPECT_EQ(pane->GetAutoScaleMode(), System::Windows::Forms::AutoScaleMode::Font);
    EXPECT_EQ(pane->GetMargin(), System::Windows::Forms::Padding(4));
    EXPECT_EQ(pane->GetRequestedBounds().Height, 600);
    // Anchor and dock are both expected to read back as set, so setting one must not reset the
    // other.
    EXPECT_EQ(pane->GetAnchor(), AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right);
    EXPECT_EQ(pane->GetDock(), DockStyle::Top);
    EXPECT_TRUE(pane->GetEnabled());
}

TEST_F(ZelPropertyViewTest, PaneIsMadeWithTheViewsListSetAndSettings) {
    auto instance = NewInstance();
    auto view = NewView(instance);
    const auto& pane = *view->_propertyPane;

    // A pointer comparison: the pane works on the view's own set and not on a copy, which is what
    // lets later changes to the list reach it.
    EXPECT_EQ(pane.GetInstanceListSet(), view->listSet);
    ASSERT_EQ(view->listSet->Count(), 1u);
    EXPECT_EQ((*view->listSet)[0], view->lst);
    ASSERT_EQ(view->lst->Count(), 1u);
    EXPECT_EQ((*view->lst)[0], instance);
    EXPECT_FALSE(view->lst->GetHas2DData());

    EXPECT_TRUE(pane.GetShowReadOnlyValues());
    EXPECT_TRUE(pane.GetAllowEditing());
    EXPECT_TRUE(pane.GetShowGridLines());
    // No text at all, which is a different state from an empty string.
    EXPECT_FALSE(pane.GetEmptyText().has_value());
    EXPECT_EQ(pane.GetNameColumnWidth(), 200);
    // Every value shows, the read-only one included.
    EXPECT_EQ(RowNames(pane), (std::vector<std::string>{"Width", "Label", "Serial"}));
}

// Filters and menu providers are the property manager's; registered ones take effect.
TEST_F(ZelPropertyViewTest, PaneUsesThePropertyManagersFiltersAndMenus) {
    struct HideLabel : Corvane::Properties::IPropertyFilter {
        bool Accepts(const IZelPropertyValue& value) const override { return value.GetAccessString() != "Label"; }
    };
    struct ResetMenu : Corvane::Properties::IMenuProvider {
        std::vector<std::string> GetMenuItems(const IZelPropertyValue&) const override { return {"Reset"}; }
    };
    // The manager is a process-wide singleton, so whatever is registered here would also affect
    // views made by later tests.
    auto& manager = PropertyManager::GetInstance();
    auto filter = std::make_shared<HideLabel>();
    auto menu = std::make_shared<ResetMenu>();
    manager.GetPropertyFilters()->Add(filter);
    manager.GetMenuProviders()->Add(menu);
    // Removes both registrations when the scope ends, also after an exception. It is declared
    // before the view, so the view is destroyed first and the providers are still registered while
    // it exists.
    struct Unregister {
        PropertyManager& m;
        std::shared_ptr<HideLabel> f;
        std::shared_ptr<ResetMenu> p;
        ~Unregister() {
            m.GetPropertyFilters()->Remove(f);
            m.GetMenuProviders()->Remove(p);
        }
    } unregister{manager, filter, menu};

    // Made after the registrations, so the first set of rows is already filtered: Label is
    // rejected, and Width and Serial remain.
    auto view = NewView(NewInstance());
    EXPECT_EQ(RowNames(*view->_propertyPane), (std::vector<std::string>{"Width", "Serial"}));
    EXPECT_EQ(view->_propertyPane->GetMenuItems(0), (std::vector<std::string>{"Reset"}));
}

TEST_F(ZelPropertyViewTest, SetInstanceKeepsOneInstanceInTheSameLists) {
    auto view = NewView(NewInstance());
    // Copies of the pointers taken before the switch, to prove later that the same objects are
    // still in use.
    const auto list = view->lst;
    const auto set = view->listSet;
    const auto pane = view->_propertyPane;
    auto second = NewInstance();
    auto third = NewInstance();
    // Set before the instance is shown, so "D3" in the rows can only come from this instance; the
    // other two keep "D1".
    third->SetValue("Label", std::string("D3"));

    view->SetInstance(second);
    // Two switches in a row show that the entry is replaced: if instances were appended, the count
    // would be 3 instead of 1.
    view->SetInstance(third);

    EXPECT_EQ(view->lst, list);
    EXPECT_EQ(view->listSet, set);
    EXPECT_EQ(view->_propertyPane, pane);
    ASSERT_EQ(list->Count(), 1u);
    EXPECT_EQ((*list)[0], third);
    ASSERT_EQ(set->Count(), 1u);
    EXPECT_EQ((*set)[0], list);
    EXPECT_FALSE(list->GetHas2DData());
    EXPECT_EQ(pane->GetInstanceListSet(), set);
    EXPECT_EQ(view->GetInnerControl(), pane);

    ASSERT_EQ(pane->GetRows().size(), 3u);
    // Rows must point at the new instance's values. Equal texts alone would not show this, since
    // Width and Serial have the same defaults in all three instances.
    for (const auto& row : pane->GetRows()) EXPECT_EQ(row.Value->GetInstance(), third.get()) << row.Name;
    EXPECT_EQ(pane->GetRows()[1].ValueText, "D3");
}

TEST_F(ZelPropertyViewTest, SetInstanceToNoneShowsNothing) {
    auto view = NewView(NewInstance());
    view->SetInstance(nullptr);
    ASSERT_EQ(view->lst->Count(), 1u);
    // "None" is stored as a null entry, so the list still has one element and code that reads it
    // has to expect null.
    EXPECT_EQ((*view->lst)[0], nullptr);
    EXPECT_TRUE(view->_propertyPane->GetRows().empty());
}

TEST_F(ZelPropertyViewTest, RefreshPropertiesShowsCurrentValues) {
    auto instance = NewInstance();
    auto view = NewView(instance);
    instance->SetValue("Label", std::string("Front door"));
    // Changes the instance behind the view's back in two ways, one new text and one value fewer,
    // so the refresh has to rebuild the rows and not just update their texts.
    instance->RemoveValue(instance->GetPropertyValue("Serial"));
    EXPECT_EQ(view->_propertyPane->GetRows()[1].ValueText, "D1") << "rows are not rebuilt on their own";

    view->RefreshProperties();
    EXPECT_EQ(RowNames(*view->_propertyPane), (std::vector<std::string>{"Width", "Label"}));
    EXPECT_EQ(view->_propertyPane->GetRows()[1].ValueText, "Front door");
}

TEST_F(ZelPropertyViewTest, RefreshPropertiesWithoutPaneDoesNothing) {
    auto view = NewView(NewInstance());
    // With the pane gone, both calls below must skip it without dereferencing null, yet
    // SetInstance still has to keep the list at one entry.
    view->_propertyPane = nullptr;
    view->RefreshProperties();
    view->SetInstance(NewInstance());
    EXPECT_EQ(view->lst->Count(), 1u);
}

// Resizing: a pane inside a 500 by 400 panel, not docked, so that only OnResize sizes it.
class ZelPropertyViewResize : public ZelPropertyViewTest {
protected:
    void SetUp() override {
        // The flag is static and outlives a test. Left set by an earlier one, it would make
        // OnResize return at once and the pane would keep its size.
        ZelPropertyView::inResize = false;
        view = NewView(NewInstance());
        parent->SetSize({500, 400});
        parent->GetControls().Add(pane);
        // 100 by 100 is the starting size that the tests below compare with to see that nothing
        // was resized.
        pane->SetBounds({0, 0, 100, 100});
    }
    void TearDown() override { ZelPropertyView::inResize = false; }

    std::shared_ptr<ZelPropertyPane> NewPane() {
        // Null set, filters and menu providers are enough here, because the resize tests never
        // look at rows.
        return std::make_shared<ZelPropertyPane>(nullptr, nullptr, nullptr, "pane", true, true, true, std::nullopt, 100);
    }

    std::shared_ptr<ExposedView> view;
    std::shared_ptr<Panel> parent = std::make_shared<Panel>();
    std::shared_ptr<ZelPropertyPane> pane = NewPane();
};

TEST_F(ZelPropertyViewResize, FitsThePaneIntoItsParent) {
    view->OnResize(pane.get(), System::EventArgs::Empty());
    // The handler leaves 12 pixels in each direction: 500 - 12 = 488 and 400 - 12 = 388.
    EXPECT_EQ(pane->GetSize(), (Size{488, 388}));
    EXPECT_FALSE(ZelPropertyView::inResize);
}

TEST_F(ZelPropertyViewResize, ChangesNothingForOtherSendersOrWhileResizing) {
    // This pane is never added to a parent, so there is no size to fit it to.
    auto orphan = NewPane();
    orphan->SetSize({100, 100});
    auto other = std::make_shared<Panel>();
    parent->GetControls().Add(other);
    // This panel has the same parent as the pane, so its type is the one reason for leaving it
    // alone.
    other->SetBounds({0, 0, 100, 100});

    struct Case {
        const char* what;
        Control* sender;
        bool alreadyResizing;
    };
    const Case cases[] = {
        {"not a pane", other.get(), false},
        {"no sender", nullptr, false},
        {"pane without parent", orphan.get(), false},
        {"nested call", pane.get(), true},
    };
    for (const auto& c : cases) {
        // The last case leaves the flag set; TearDown clears it again.
        ZelPropertyView::inResize = c.alreadyResizing;
        view->OnResize(c.sender, System::EventArgs::Empty());
        if (c.sender) {
            EXPECT_EQ(c.sender->GetSize(), (Size{100, 100})) << c.what;
        }
        // The fixture's pane is checked in each case, so a handler that ignored its sender and
        // sized some other pane would be noticed.
        EXPECT_EQ(pane->GetSize(), (Size{100, 100})) << c.what;
        // The flag must be left as it was found. If a nested call cleared it, the outer call would
        // lose its protection halfway through.
        EXPECT_EQ(ZelPropertyView::inResize, c.alreadyResizing) << c.what;
    }
}

TEST_F(ZelPropertyViewResize, SizeChangeItCausesIsIgnored) {
    int calls = 0;
    // Counts every call, including those the guard turns away, before passing it on to the view.
    auto counting = System::Delegate<const System::EventArgs&>::FromCallable(
        [&](System::Object* sender, const System::EventArgs& e) {
            ++calls;
            view->OnResize(sender, e);
        });
    pane->AddResize(counting);

    pane->SetSize({50, 60});  // raises Resize; the handler fits the pane, which raises it again
    EXPECT_EQ(pane->GetSize(), (Size{488, 388}));
    // SetSize raises the first call, which sets the guard and resizes the pane to 488 by 388; that
    // raises the second call, which returns at once.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ZelPropertyView::inResize);
}

TEST_F(ZelPropertyViewResize, GuardIsSharedByAllViews) {
    auto otherView = NewView(NewInstance());
    auto otherPane = NewPane();
    parent->GetControls().Add(otherPane);
    otherPane->SetBounds({0, 0, 100, 100});
    // While this view fits its pane, a resize of another view's pane is ignored.
    pane->AddResize(System::Delegate<const System::EventArgs&>::FromCallable(
        [&](System::Object*, const System::EventArgs& e) { otherView->OnResize(otherPane.get(), e); }));

    // Growing the pane raises Resize while the guard is set, so the nested call for the other pane
    // returns early. With a flag per view, that pane would have become 488 by 388 too.
    view->OnResize(pane.get(), System::EventArgs::Empty());
    EXPECT_EQ(pane->GetSize(), (Size{488, 388}));
    EXPECT_EQ(otherPane->GetSize(), (Size{100, 100}));
}

TEST_F(ZelPropertyViewResize, FailingSizeHandlerLeavesGuardCleared) {
    // Attached after SetUp has sized the pane, so the exception first occurs inside OnResize,
    // while the guard is set.
    pane->AddResize(System::Delegate<const System::EventArgs&>::FromCallable(
        [](System::Object*, const System::EventArgs&) { throw std::runtime_error("handler failed"); }));
    EXPECT_THROW(view->OnResize(pane.get(), System::EventArgs::Empty()), std::runtime_error);
    // The guard has to be cleared during unwinding as well; otherwise one failing handler would
    // stop resizing in all views from then on.
    EXPECT_FALSE(ZelPropertyView::inResize);
}

}  // namespace
